// SectionedList: the immutable snapshot of rows grouped into sections that the framework's
// sectioned lists show, flattened once so that counts, look-ups by flat index and the position of a
// row by its key need no search.
//
// A snapshot never changes: Remove and Insert build new ones, which the lists share as
// std::shared_ptr<const SectionedList>. Sections keep the order they were given in. Row keys are
// meant to be unique; when one occurs twice, IndexOf and FindEntry answer its first row.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ui::framework {

// One row: the key that identifies it and its payload.
template <class TKey, class TValue>
struct SectionedRow {
  TKey Key;
  TValue Value;

  friend bool operator==(const SectionedRow&, const SectionedRow&) = default;
};

// One row as the flattened list holds it.
template <class TSection, class TKey, class TValue>
struct SectionedEntry {
  TSection Section;
  TKey Key;
  TValue Value;
  // The row's position within its section, and its section's position among the sections.
  std::int32_t Row = 0;
  std::int32_t SectionIndex = 0;

  friend bool operator==(const SectionedEntry&, const SectionedEntry&) = default;
};

namespace detail {
[[noreturn]] void FailSectionedIndex(const char* what, std::int64_t index, std::int64_t count);
}  // namespace detail

template <class TSection, class TKey, class TValue, class TKeyHash = std::hash<TKey>>
class SectionedList {
 public:
  using Row = SectionedRow<TKey, TValue>;
  using Rows = std::vector<Row>;
  // The sections in order, each with its rows.
  using Sections = std::vector<std::pair<TSection, Rows>>;
  using Entry = SectionedEntry<TSection, TKey, TValue>;
  using Snapshot = std::shared_ptr<const SectionedList>;

  // The empty snapshot.
  SectionedList() = default;

  // The snapshot of the sections, in the order given (a section given twice stays twice).
  explicit SectionedList(Sections sections) : sections_(std::move(sections)) {
    std::size_t count = 0;
    for (const auto& [section, rows] : sections_) count += rows.size();
    entries_.reserve(count);
    rowIndex_.reserve(count);
    sectionKeys_.reserve(sections_.size());
    std::int32_t sectionIndex = 0;
    for (const auto& [section, rows] : sections_) {
      sectionKeys_.push_back(section);
      std::int32_t row = 0;
      for (const auto& item : rows) {
        rowIndex_.emplace(item.Key, static_cast<std::int32_t>(entries_.size()));
        entries_.push_back(Entry{section, item.Key, item.Value, row++, sectionIndex});
      }
      ++sectionIndex;
    }
  }

  // Groups (section, key, value) triples by section in the order the sections first appear,
  // each section's rows in sequence order.
  [[nodiscard]] static SectionedList FromRows(std::span<const std::tuple<TSection, TKey, TValue>> rows) {
    Sections sections;
    for (const auto& [section, key, value] : rows) {
      auto found = FindSection(sections, section);
      if (found == sections.end()) {
        sections.emplace_back(section, Rows{});
        found = std::prev(sections.end());
      }
      found->second.push_back(Row{key, value});
    }
    return SectionedList(std::move(sections));
  }

  [[nodiscard]] const Sections& SectionRows() const { return sections_; }
  [[nodiscard]] const std::vector<Entry>& Entries() const { return entries_; }
  [[nodiscard]] std::int32_t Count() const { return static_cast<std::int32_t>(entries_.size()); }
  [[nodiscard]] const std::vector<TSection>& SectionKeys() const { return sectionKeys_; }

  // The section's rows; empty when the snapshot lacks the section.
  [[nodiscard]] const Rows& RowsOf(const TSection& section) const {
    static const Rows kNone;
    const auto found = FindSection(sections_, section);
    return found == sections_.end() ? kNone : found->second;
  }

  // The flat index of the row with the key (a hash look-up), or none.
  [[nodiscard]] std::optional<std::int32_t> IndexOf(const TKey& key) const {
    const auto found = rowIndex_.find(key);
    if (found == rowIndex_.end()) return std::nullopt;
    return found->second;
  }

  [[nodiscard]] std::optional<Entry> FindEntry(const TKey& key) const {
    const auto index = IndexOf(key);
    if (!index) return std::nullopt;
    return entries_[static_cast<std::size_t>(*index)];
  }

  // A snapshot without the rows whose key equals the key. Sections that become empty stay.
  [[nodiscard]] Snapshot Remove(const TKey& key) const {
    Sections sections;
    sections.reserve(sections_.size());
    for (const auto& [section, rows] : sections_) {
      Rows kept;
      kept.reserve(rows.size());
      for (const auto& item : rows) {
        if (!(item.Key == key)) kept.push_back(item);
      }
      sections.emplace_back(section, std::move(kept));
    }
    return std::make_shared<const SectionedList>(std::move(sections));
  }

  // A snapshot with the row inserted before the row at the flat index, in that row's section; at
  // index Count the row is appended to the last section (an empty one too). std::out_of_range for
  // an index outside 0..Count, and for any index when the snapshot has no section (InsertAt
  // names the section).
  [[nodiscard]] Snapshot Insert(std::int32_t index, const TKey& key, const TValue& value) const {
    if (index < 0 || index > Count() || sections_.empty()) {
      detail::FailSectionedIndex("flat row index", index, sections_.empty() ? -1 : Count());
    }
    if (index == Count()) {
      const auto last = static_cast<std::int32_t>(sections_.size()) - 1;
      return InsertInto(last, static_cast<std::int32_t>(sections_.back().second.size()), key, value);
    }
    const auto& entry = entries_[static_cast<std::size_t>(index)];
    return InsertInto(entry.SectionIndex, entry.Row, key, value);
  }

  // A snapshot with the row inserted before the section's row `row` (its row count appends). A
  // section the snapshot lacks is added at the end with the row (`row` must then be 0).
  // std::out_of_range for a row outside 0..the section's row count.
  [[nodiscard]] Snapshot InsertAt(const TSection& section, std::int32_t row, const TKey& key,
                                  const TValue& value) const {
    const auto found = FindSection(sections_, section);
    if (found == sections_.end()) {
      if (row != 0) detail::FailSectionedIndex("row of a new section", row, 0);
      Sections sections = sections_;
      sections.emplace_back(section, Rows{Row{key, value}});
      return std::make_shared<const SectionedList>(std::move(sections));
    }
    const auto rowCount = static_cast<std::int32_t>(found->second.size());
    if (row < 0 || row > rowCount) detail::FailSectionedIndex("row of the section", row, rowCount);
    return InsertInto(static_cast<std::int32_t>(found - sections_.begin()), row, key, value);
  }

  friend bool operator==(const SectionedList& a, const SectionedList& b) { return a.sections_ == b.sections_; }

 private:
  template <class S>
  static auto FindSection(S& sections, const TSection& section) {
    auto it = sections.begin();
    for (; it != sections.end(); ++it) {
      if (it->first == section) break;
    }
    return it;
  }

  // The caller has checked both positions.
  [[nodiscard]] Snapshot InsertInto(std::int32_t sectionIndex, std::int32_t row, const TKey& key,
                                    const TValue& value) const {
    Sections sections = sections_;
    auto& rows = sections[static_cast<std::size_t>(sectionIndex)].second;
    rows.insert(rows.begin() + row, Row{key, value});
    return std::make_shared<const SectionedList>(std::move(sections));
  }

  Sections sections_;
  std::unordered_map<TKey, std::int32_t, TKeyHash> rowIndex_;
  std::vector<Entry> entries_;
  std::vector<TSection> sectionKeys_;
};

}  // namespace ui::framework
