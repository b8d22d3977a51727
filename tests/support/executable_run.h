#pragma once
// Runs the auraclash executable this build made and collects what it prints.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "support/paths.h"

namespace test {

struct ExecutableRun {
  int status = -1;     ///< the exit code; -1 when it did not exit normally
  std::string output;  ///< standard output and standard error together
};

inline ExecutableRun runExecutable(const std::string& args) {
  const std::string cmd = executablePath() + " " + args + " 2>&1";
  ExecutableRun r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 512> buf{};
  while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

}  // namespace test
