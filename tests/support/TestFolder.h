// A fresh, empty folder per test under the system's temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

namespace testsupport {

// <temp>/<prefix><running test's name>-<process id>, emptied of anything an earlier run left
// there. The process id keeps test runs of several checkouts or builds at once apart. The test
// removes it again when it is done.
inline std::filesystem::path FreshTestFolder(std::string_view prefix) {
  const auto folder = std::filesystem::temp_directory_path() /
                      (std::string(prefix) + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                       std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace testsupport
