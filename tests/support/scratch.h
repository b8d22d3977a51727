#pragma once
// Temporary files of tests, unique to the process and to the running test (suite, name and
// parameter), so two suites run at once from one build tree, or one test binary twice, never
// share one.
//
//   testsupport::ScratchFolder dir;                  // made empty now, removed when it goes
//   auto out = testsupport::scratchFolderOfTest("shots");  // removed when the test ends
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

/// <temp>/auraclash-<pid>-<Suite.Test>[-<purpose>]; not created. Outside a test, the test
/// part is left out.
inline std::filesystem::path scratchPath(std::string_view purpose = {}) {
  std::string name = "auraclash-" + std::to_string(::getpid());
  if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
    std::string test = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : test)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') c = '_';
    name += "-" + test.substr(0, 160);  // a file name has room for 255 bytes
  }
  if (!purpose.empty()) name += "-" + std::string(purpose);
  return std::filesystem::temp_directory_path() / name;
}

/// A fresh, empty folder at scratchPath(purpose) (numbered, so one test may hold several),
/// removed with all it holds when this goes.
class ScratchFolder {
 public:
  explicit ScratchFolder(std::string_view purpose = {})
      : path_(scratchPath(purpose).string() + "-" + std::to_string(serial()++)) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(std::string_view name) const { return (path_ / name).string(); }

 private:
  static int& serial() {
    static int n = 0;
    return n;
  }
  std::filesystem::path path_;
};

namespace detail {
// Removes the folders handed out for the test that just ended; AURACLASH_KEEP_TEST_FILES keeps
// them (to look at a window test's screenshots).
class RemoveAtTestEnd : public ::testing::EmptyTestEventListener {
 public:
  std::vector<std::filesystem::path> folders;
  void OnTestEnd(const ::testing::TestInfo&) override {
    if (!std::getenv("AURACLASH_KEEP_TEST_FILES"))
      for (const auto& f : folders) {
        std::error_code ignored;
        std::filesystem::remove_all(f, ignored);
      }
    folders.clear();
  }
};
inline RemoveAtTestEnd& removeAtTestEnd() {
  static RemoveAtTestEnd* listener = [] {
    auto* l = new RemoveAtTestEnd;  // the listener list owns it
    ::testing::UnitTest::GetInstance()->listeners().Append(l);
    return l;
  }();
  return *listener;
}
}  // namespace detail

/// The folder scratchPath(purpose), made now (emptied if it was there) and removed when the
/// running test ends.
inline std::filesystem::path scratchFolderOfTest(std::string_view purpose = {}) {
  const auto path = scratchPath(purpose);
  auto& pending = detail::removeAtTestEnd().folders;
  if (std::find(pending.begin(), pending.end(), path) == pending.end()) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    pending.push_back(path);
  }
  return path;
}

}  // namespace testsupport
