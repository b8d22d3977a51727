#pragma once
// Runs the auraclash executable this build made with arguments, capturing what it prints.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "support/paths.h"

namespace test {

struct ExeRun {
  int status;          ///< the exit status, -1 when it did not exit
  std::string output;  ///< stdout and stderr together
};

inline ExeRun runExe(const std::string& args) {
  std::string cmd = executablePath() + " " + args + " 2>&1";
  ExeRun r{-1, {}};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 512> buf{};
  while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
  int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

}  // namespace test
