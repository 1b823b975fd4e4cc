// A grouped collection (section -> items) flattened into the rows of a sectioned list: every
// section gives a header row, one row per item and a footer row.
//
// Item keys map to row numbers so a list view can go from an item to its row and back in
// constant time. An item key held twice keeps its last row. The index is immutable; InsertAt
// and Map build new ones.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "util/base/InsertionOrderedMap.h"

namespace util {

enum class SectionRowKind { Header = 0, Footer = 1, Item = 2 };

template <class SectionKey, class ItemKey, class ItemValue>
struct SectionRow {
  SectionKey Section{};
  std::optional<ItemKey> Key;      // absent in header and footer rows
  std::optional<ItemValue> Value;  // absent in header and footer rows
  int Position = 0;                // 0 header, 1..n items, n + 1 footer
  int SectionNumber = 0;
  SectionRowKind Kind = SectionRowKind::Header;

  friend bool operator==(const SectionRow&, const SectionRow&) = default;
};

template <class SectionKey, class ItemKey, class ItemValue>
class SectionIndex {
 public:
  using Item = std::pair<ItemKey, ItemValue>;
  using Source = InsertionOrderedMap<SectionKey, std::vector<Item>>;
  using Row = SectionRow<SectionKey, ItemKey, ItemValue>;

  SectionIndex() = default;
  explicit SectionIndex(Source source) : source_(std::move(source)) {
    for (const auto& [section, items] : source_) itemCount_ += static_cast<int>(items.size());
    rows_.reserve(static_cast<std::size_t>(itemCount_) + 2 * source_.size());
    for (const auto& [section, items] : source_) {
      const int number = static_cast<int>(sectionKeys_.size());
      sectionKeys_.push_back(section);
      int position = 0;
      rows_.push_back(Row{section, std::nullopt, std::nullopt, position++, number, SectionRowKind::Header});
      for (const auto& [key, value] : items) {
        rowOfItem_[key] = static_cast<int>(rows_.size());
        rows_.push_back(Row{section, key, value, position++, number, SectionRowKind::Item});
      }
      rows_.push_back(Row{section, std::nullopt, std::nullopt, position, number, SectionRowKind::Footer});
    }
  }

  // The one shared empty index of these types.
  static const SectionIndex& Empty() {
    static const SectionIndex empty;
    return empty;
  }

  // Groups a flat sequence by section key; items of a repeated section stay in one section in
  // sequence order, sections in the order their keys first occur.
  template <class Range, class SectionOf, class ItemOf>
  static SectionIndex Group(const Range& items, SectionOf sectionOf, ItemOf itemOf) {
    Source source;
    for (const auto& item : items) source[sectionOf(item)].push_back(itemOf(item));
    return SectionIndex(std::move(source));
  }

  [[nodiscard]] const Source& Sections() const { return source_; }
  [[nodiscard]] const std::vector<Row>& Rows() const { return rows_; }
  [[nodiscard]] const std::vector<SectionKey>& SectionKeys() const { return sectionKeys_; }
  [[nodiscard]] int ItemCount() const { return itemCount_; }

  // The section's items; empty when the key is no section.
  [[nodiscard]] std::vector<Item> ItemsOf(const SectionKey& section) const {
    const auto* items = source_.Find(section);
    return items == nullptr ? std::vector<Item>{} : *items;
  }

  [[nodiscard]] std::optional<int> RowNumberOf(const ItemKey& key) const {
    const auto it = rowOfItem_.find(key);
    if (it == rowOfItem_.end()) return std::nullopt;
    return it->second;
  }
  [[nodiscard]] std::optional<Row> RowOf(const ItemKey& key) const {
    const auto number = RowNumberOf(key);
    if (!number) return std::nullopt;
    return rows_[static_cast<std::size_t>(*number)];
  }

  // A new index with the item inserted into the row's section right after the row: first in
  // the section for its header row, last for its footer row. A row number outside the rows
  // throws std::out_of_range.
  [[nodiscard]] SectionIndex InsertAt(int rowNumber, ItemKey key, ItemValue value) const {
    if (rowNumber < 0 || static_cast<std::size_t>(rowNumber) >= rows_.size()) {
      throw std::out_of_range("section row " + std::to_string(rowNumber) + " is outside the " +
                              std::to_string(rows_.size()) + " rows");
    }
    const Row& row = rows_[static_cast<std::size_t>(rowNumber)];
    Source copy = source_;
    auto& items = *copy.Find(row.Section);
    // The footer's position is one past the last item: clamp it to the list's end.
    const auto at = std::min(static_cast<std::size_t>(row.Position), items.size());
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), Item{std::move(key), std::move(value)});
    return SectionIndex(std::move(copy));
  }

  // A new index with every section's items mapped through the function.
  template <class F>
  [[nodiscard]] SectionIndex Map(F mapSection) const {
    Source mapped;
    for (const auto& [section, items] : source_) mapped.Set(section, mapSection(section, items));
    return SectionIndex(std::move(mapped));
  }

 private:
  Source source_;
  std::unordered_map<ItemKey, int> rowOfItem_;
  std::vector<Row> rows_;
  std::vector<SectionKey> sectionKeys_;
  int itemCount_ = 0;
};

}  // namespace util
