// The section catalogue: the catalogue sections a user can pick, one item per row of the
// comma-separated catalogue resources that ship with the application, grouped by shape kind.
//
// Loading never empties the catalogue for one bad line: each resource is read on its own; a
// resource whose header (or file kind) fails is reported and skipped, a row that fails is
// reported with its line and skipped, and every other row loads. The loaded contents replace the
// old ones as a whole (one immutable object published through a locked slot), so a reader on any
// thread sees the old catalogue or the new one, never a mixture.
//
// Resources are the direct children of `catalogue/` ending in ".csv" (plain UTF-8) or ".csv.gz"
// (the same text gzip-compressed). A section that is in no loaded table may still be found in a
// single-section resource `catalogue/sections/<encoded name>.csv`.
//
// The program's catalogue reads its tables on first need, and a look-up by name needs little: the
// name index that ships beside the tables (`catalogue/name-index.tsv`, made with the tables by the
// catalogue generator) gives the table and line of every name, so only that row is made into an
// item. The index is used only when it was made from exactly the tables there are (their names
// and digests); otherwise, and for every other question, the catalogue loads every table as Load
// does. An item is made once: a later full load hands out the same object.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/codes/catalogue/CatalogueColumn.h"

namespace engine::codes {
struct PropertySet;
class PropertyRegistry;
}  // namespace engine::codes

namespace util {
class IContentSource;
}

namespace engine::project {

using CatalogueItem = std::shared_ptr<const codes::PropertySet>;
// The items of one shape kind by name (code 6).
using ItemsByName = std::map<std::string, CatalogueItem, std::less<>>;

// The extents of one shape kind, SI values: A over code 18 (else 15), B over code 15.
struct KindRanges {
  std::pair<double, double> A;
  std::pair<double, double> B;
  friend bool operator==(const KindRanges&, const KindRanges&) = default;
};

// One resource or row that did not load.
struct CatalogueLoadReport {
  std::string Resource;
  std::optional<int> Line;  // 1-based line of a bad row; absent for a whole resource
  std::string Reason;
  friend bool operator==(const CatalogueLoadReport&, const CatalogueLoadReport&) = default;
};

// A plain text column: its name and position.
struct PlainTextColumn {
  std::string Name;
  codes::CatalogueColumn Column;
  int Index = 0;
};

// Turns catalogue rows into items.
class RowReader {
 public:
  // The fixed key of the names column ('|'-joined spellings a search should find) and of the
  // region column ('|'-joined region codes).
  static constexpr std::string_view kNamesKey = "Names";
  static constexpr std::string_view kRegionsKey = "Regions";

  // The item of the row; none when its kind is not one of the eleven shape kinds.
  // std::invalid_argument when the row has no kind, or when a quantity column holds a text that
  // is neither blank nor a number (naming the column and the text).
  [[nodiscard]] std::optional<codes::PropertySet> Read(std::shared_ptr<const codes::PropertyRegistry> row,
                                                       std::span<const PlainTextColumn> plainTextColumns) const;
  // (column name, the row's text of it). std::invalid_argument for a column that is not a plain
  // text column.
  [[nodiscard]] static std::pair<std::string, std::optional<std::string>> ReadText(const codes::PropertyRegistry& row,
                                                                                   const PlainTextColumn& column);
  // The value split at each '|', every part trimmed, empty parts kept.
  [[nodiscard]] static std::vector<std::string> SplitNames(std::string_view value);
  // The names-column parts of the item's row (none when it has no names column).
  [[nodiscard]] static std::vector<std::string> NamesOf(const codes::PropertySet& item);
};

class SectionCatalog {
 public:
  static constexpr std::string_view kPrefix = "catalogue";
  static constexpr std::string_view kSectionsPrefix = "catalogue/sections";
  static constexpr std::string_view kSeparator = "/";
  static constexpr std::string_view kPlainSuffix = ".csv";
  static constexpr std::string_view kGzipSuffix = ".csv.gz";
  static constexpr std::string_view kIndexResource = "catalogue/name-index.tsv";

  // An empty catalogue over the content source (the current one when none is given).
  explicit SectionCatalog(std::shared_ptr<const util::IContentSource> source = nullptr);
  ~SectionCatalog();
  SectionCatalog(const SectionCatalog&) = delete;
  SectionCatalog& operator=(const SectionCatalog&) = delete;

  // The program's catalogue; empty until CreateCurrent.
  [[nodiscard]] static std::shared_ptr<SectionCatalog> Current();
  static void SetCurrent(std::shared_ptr<SectionCatalog> catalogue);
  // A new catalogue over the source, to be loaded from ListResources on first need
  // (LoadOnDemand), made current; returns it.
  static std::shared_ptr<SectionCatalog> CreateCurrent(std::shared_ptr<const util::IContentSource> source = nullptr);

  // The catalogue resources of the source: "catalogue/<name>" for each direct child ending in
  // one of the two suffixes, sorted.
  [[nodiscard]] static std::vector<std::string> ListResources(const util::IContentSource& source);
  // Reads the resources and publishes the new contents; returns the reports (also logged at
  // level 2). The contents are replaced even when every resource failed.
  std::vector<CatalogueLoadReport> Load(std::span<const std::string> resourceNames);
  // Takes the resources to load, but reads them only on first need: FindByName answers from the
  // name index when the index matches the resources, anything else loads them all (as Load, with
  // its reports) and replaces the contents then.
  void LoadOnDemand(std::span<const std::string> resourceNames);
  // The reports of the load that made the current contents.
  [[nodiscard]] std::vector<CatalogueLoadReport> Reports() const;

  // The items of the kind; an empty shared collection for a kind without items.
  [[nodiscard]] std::shared_ptr<const ItemsByName> ItemsOf(std::string_view shapeKind) const;
  // The item of that name (code 6, 7, 3, 4/5 or a names-column part), searched through the kinds
  // in their fixed order; else the first item of the single-section resource of that name; else
  // none.
  [[nodiscard]] CatalogueItem FindByName(std::string_view name) const;
  // The items of the kind, in name order, listed for the region (every item when no region is
  // given) whose search texts hold the words of the search text.
  [[nodiscard]] std::vector<CatalogueItem> Search(std::string_view shapeKind, std::string_view searchText,
                                                  std::optional<std::string_view> region = std::nullopt) const;
  // The stored ranges of the kind; every kind has them after a load.
  [[nodiscard]] std::optional<KindRanges> TryGetRanges(std::string_view shapeKind) const;
  // The number of items of all kinds.
  [[nodiscard]] std::size_t Count() const;

  // Reads one catalogue text (header line, then rows): the items in order and the reports.
  // A header failure gives no items and one report without line.
  static void ReadText(std::string_view text, std::string_view resourceName, std::vector<codes::PropertySet>& items,
                       std::vector<int>& lines, std::vector<CatalogueLoadReport>& reports);
  // The resource name of a single section: every character outside [A-Za-z0-9_. -] is
  // percent-encoded (a designation may hold '/'), so the name stays inside its folder.
  [[nodiscard]] static std::string SingleSectionResource(std::string_view sectionName);
  // The ranges of a kind's items (a kind without items keeps (+max, -max)).
  [[nodiscard]] static KindRanges ComputeRanges(const ItemsByName& items);
  // The text of the name index of the tables: (resource name, text) of every table in
  // ListResources order. One line per name FindByName answers from the tables, in byte order of
  // the names, with the table and line of its row; before them each table's name and digest.
  // std::invalid_argument when a table does not load without a report, or when a name holds a tab
  // or a line break (the index could not hold it).
  [[nodiscard]] static std::string BuildNameIndex(std::span<const std::pair<std::string, std::string>> tables);

  struct Contents;

 private:
  [[nodiscard]] std::shared_ptr<const Contents> Snapshot() const;
  [[nodiscard]] std::shared_ptr<const util::IContentSource> Source() const;

  std::shared_ptr<const util::IContentSource> source_;
  struct Slot;
  std::unique_ptr<Slot> slot_;
};

}  // namespace engine::project
