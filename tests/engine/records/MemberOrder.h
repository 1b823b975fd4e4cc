// A check shared by the record tests: the members a text form lists, in order.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine::records::testing_support {

// Passes when `text` is "Name { A = ..., B = ..., ... }" with exactly these members in this
// order: each "A = " is found after the previous one, at the start or after ", ", and the text
// holds no other " = " (so the values printed must not contain one: no nested records and no
// quantities with a display unit).
inline ::testing::AssertionResult ListsMembersInOrder(std::string_view text, std::string_view recordName,
                                                      std::initializer_list<std::string_view> members) {
  const std::string opening = std::string(recordName) + " { ";
  if (text.substr(0, opening.size()) != opening) {
    return ::testing::AssertionFailure() << "text does not open with '" << opening << "': " << text;
  }
  std::size_t at = opening.size();
  bool first = true;
  for (const auto member : members) {
    const std::string wanted = (first ? "" : ", ") + std::string(member) + " = ";
    const std::size_t found = first ? (text.compare(at, wanted.size(), wanted) == 0 ? at : std::string::npos)
                                    : text.find(wanted, at);
    if (found == std::string::npos) {
      return ::testing::AssertionFailure() << "member '" << member << "' not found in order in: " << text;
    }
    at = found + wanted.size();
    first = false;
  }
  std::size_t count = 0;
  for (std::size_t i = text.find(" = "); i != std::string::npos; i = text.find(" = ", i + 3)) ++count;
  if (count != members.size()) {
    return ::testing::AssertionFailure() << "expected " << members.size() << " members, the text has " << count
                                         << ": " << text;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace engine::records::testing_support
