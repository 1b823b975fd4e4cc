// The position of a row in a sectioned list: its section and its row within the section.
#pragma once

#include <compare>
#include <string>

namespace platform {

class RowPath {
 public:
  constexpr RowPath() = default;
  constexpr RowPath(int row, int section) : section_(section), row_(row) {}

  [[nodiscard]] constexpr int Row() const { return row_; }
  [[nodiscard]] constexpr int Section() const { return section_; }
  // "[section, row]"
  [[nodiscard]] std::string ToString() const;

  // Ordered by section, then row.
  friend constexpr auto operator<=>(const RowPath&, const RowPath&) = default;

 private:
  int section_ = 0;
  int row_ = 0;
};

}  // namespace platform
