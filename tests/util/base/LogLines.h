#pragma once

// The lines the log writes while a test runs, caught through the log's seam, for the tests that
// check what a parser reports.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace util::testlog {

// Every line logged since the test cleared it: its level and its text.
inline std::vector<std::pair<int, std::string>> g_lines;

inline void RecordLine(int level, std::string_view line) { g_lines.emplace_back(level, std::string(line)); }

}  // namespace util::testlog
