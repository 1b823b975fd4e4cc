// The section catalogue: reading, grouping, look-ups by name (through the name index or the
// loaded tables), search and ranges.
#include "engine/project/catalogue/SectionCatalog.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <istream>
#include <iterator>
#include <limits>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include "engine/codes/catalogue/PropertyRegistry.h"
#include "engine/codes/catalogue/PropertySet.h"
#include "engine/codes/sections/ShapeKinds.h"
#include "engine/project/catalogue/CatalogueHeader.h"
#include "engine/project/catalogue/SearchTexts.h"
#include "engine/project/catalogue/SearchTokens.h"
#include "services/core/Gzip.h"
#include "services/core/Log.h"
#include "services/core/TextFiles.h"
#include "services/guard/SharedSlot.h"
#include "util/base/Md5.h"
#include "util/core/ContentSource.h"
#include "util/core/DelimitedTextReader.h"

namespace engine::project {

namespace {

using codes::PropertyCode;
using codes::PropertySet;

std::string_view TrimCell(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

bool IsShapeKind(std::string_view kind) {
  return std::find(codes::ShapeKinds::kAll.begin(), codes::ShapeKinds::kAll.end(), kind) !=
         codes::ShapeKinds::kAll.end();
}

// One item with its search words: one word list per search text (the entry's words, then the
// words of the joined values). The views point into `Words`, whose strings stay in place when the
// vector is moved.
struct IndexedItem {
  CatalogueItem Item;
  std::vector<std::string> Words;
  std::vector<std::vector<std::string_view>> Lists;
};

// Where an item's row is: the table's place among the loaded ones and the row's line.
struct RowPlace {
  int Table = 0;
  int Line = 0;
  friend auto operator<=>(const RowPlace&, const RowPlace&) = default;
};

// An item a name finds, with the place of its row.
struct NamedItem {
  CatalogueItem Item;
  RowPlace Place;
};

double MinPropagating(double accumulator, double value) {
  if (std::isnan(accumulator) || std::isnan(value)) return std::numeric_limits<double>::quiet_NaN();
  return std::min(accumulator, value);
}

double MaxPropagating(double accumulator, double value) {
  if (std::isnan(accumulator) || std::isnan(value)) return std::numeric_limits<double>::quiet_NaN();
  return std::max(accumulator, value);
}

std::string ReadAll(std::istream& stream) {
  std::ostringstream bytes;
  bytes << stream.rdbuf();
  return std::move(bytes).str();
}

// The text of a resource by its file kind; std::invalid_argument for any other name.
std::string OpenText(const util::IContentSource& source, std::string_view name, bool& found) {
  const bool gzip = name.ends_with(SectionCatalog::kGzipSuffix);
  if (!gzip && !name.ends_with(SectionCatalog::kPlainSuffix)) {
    throw std::invalid_argument("Unsupported catalogue file '" + std::string(name) + "'; expected " +
                                std::string(SectionCatalog::kPlainSuffix) + " or " +
                                std::string(SectionCatalog::kGzipSuffix));
  }
  auto stream = source.OpenResource(name);
  found = stream != nullptr;
  if (!stream) return {};
  std::string bytes = ReadAll(*stream);
  if (gzip) bytes = services::Gzip::Decompress(bytes, services::TextFiles::kMaxTextBytes);
  return bytes;
}

// One table of a load: its text, or why it has none.
struct TableText {
  std::string Name;
  std::string Text;
  std::optional<std::string> Failure;
};

TableText ReadTable(const util::IContentSource& source, const std::string& name) {
  TableText table{name, {}, std::nullopt};
  try {
    bool found = false;
    table.Text = OpenText(source, name, found);
    if (!found) table.Failure = "The catalogue resource does not exist";
  } catch (const std::exception& failure) {
    table.Failure = failure.what();
  }
  return table;
}

std::vector<TableText> ReadTables(const util::IContentSource& source, std::span<const std::string> names) {
  std::vector<TableText> tables;
  tables.reserve(names.size());
  for (const std::string& name : names) tables.push_back(ReadTable(source, name));
  return tables;
}

// Reads a catalogue text line by line: lines are counted from 1 at every line feed, lines empty
// after trimming are no rows, the first line with cells is the header and each later one a row.
class TableReader {
 public:
  explicit TableReader(std::string_view text) : rest_(text) {
    if (rest_.starts_with("\xEF\xBB\xBF")) rest_.remove_prefix(3);
  }

  // The next line that is not empty after trimming; false at the end.
  bool NextLine(std::string_view& line) {
    while (!rest_.empty()) {
      const auto end = rest_.find('\n');
      line = TrimCell(rest_.substr(0, end));
      rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
      ++number_;
      if (!line.empty()) return true;
    }
    return false;
  }
  // The number of the line NextLine gave last.
  [[nodiscard]] int LineNumber() const { return number_; }
  [[nodiscard]] bool HasHeader() const { return columns_ != nullptr; }
  [[nodiscard]] std::size_t CellCount() const { return cellCount_; }

  // Reads the line as the header (the columns of every later row), or as a row: its item, none
  // when its kind is none of the shape kinds. Failures as ReadText reports them.
  std::optional<PropertySet> Read(std::string_view line) {
    auto cells = splitter_.ParseRow(line);
    if (!cells) return std::nullopt;
    if (!columns_) {
      ReadHeader(*cells);
      return std::nullopt;
    }
    if (cells->size() != cellCount_) {
      throw std::invalid_argument("The catalogue row has " + std::to_string(cells->size()) + " cells; the header has " +
                                  std::to_string(cellCount_));
    }
    std::vector<std::string> texts;
    texts.reserve(cells->size());
    for (auto& cell : *cells) texts.push_back(cell ? *std::move(cell) : std::string());
    return reader_.Read(std::make_shared<const codes::PropertyRegistry>(columns_, std::move(texts)), plainText_);
  }

 private:
  void ReadHeader(const util::DelimitedTextReader::Row& cells) {
    std::vector<std::string> headerCells;
    headerCells.reserve(cells.size());
    for (const auto& cell : cells) headerCells.push_back(cell.value_or(std::string()));
    const auto parsed = CatalogueHeader::ParseAll(headerCells);
    auto index = std::make_shared<codes::PropertyColumns>();
    for (std::size_t at = 0; at < parsed.size(); ++at) {
      const auto& column = parsed[at];
      if (!column.FlagC) index->Add(column.Name, column, static_cast<int>(at));
      if (column.FlagA && !column.FlagB && !column.FlagC) {
        plainText_.push_back({column.Name, column, static_cast<int>(at)});
      }
    }
    columns_ = std::move(index);
    cellCount_ = parsed.size();
  }

  std::string_view rest_;
  int number_ = 0;
  util::DelimitedTextReader splitter_;
  std::shared_ptr<const codes::PropertyColumns> columns_;
  std::vector<PlainTextColumn> plainText_;
  std::size_t cellCount_ = 0;
  RowReader reader_;
};

// The item of the row at the line of the text (its header read first); none when that line
// holds no item or a line before it fails.
std::optional<PropertySet> ReadRowAt(std::string_view text, int line) {
  TableReader reader(text);
  std::string_view current;
  while (reader.NextLine(current)) {
    if (reader.LineNumber() == line) return reader.HasHeader() ? reader.Read(current) : std::nullopt;
    if (reader.LineNumber() > line) return std::nullopt;
    if (!reader.HasHeader()) (void)reader.Read(current);
  }
  return std::nullopt;
}

// The item shared, with its search texts (each designation joined with the row's values).
CatalogueItem ShareItem(PropertySet item, const std::vector<std::string>& entries, const std::string& joined) {
  auto texts = std::make_shared<std::vector<std::string>>();
  texts->reserve(entries.size());
  for (const std::string& entry : entries) texts->push_back(*SearchTokenizer::JoinWith(entry, joined));
  item.Extra = std::move(texts);
  return std::make_shared<const PropertySet>(std::move(item));
}

IndexedItem IndexWords(CatalogueItem item, const std::vector<std::string>& entries, const std::string& joined) {
  const SearchTokenizer& tokenizer = SearchTokenizer::Instance();
  IndexedItem indexed;
  indexed.Item = std::move(item);
  std::vector<std::size_t> starts;
  for (const std::string& entry : entries) {
    starts.push_back(indexed.Words.size());
    for (std::string& word : tokenizer.Words(entry)) indexed.Words.push_back(std::move(word));
  }
  const std::size_t joinedStart = indexed.Words.size();
  for (std::string& word : tokenizer.Words(joined)) indexed.Words.push_back(std::move(word));
  for (std::size_t e = 0; e < entries.size(); ++e) {
    const std::size_t stop = e + 1 < entries.size() ? starts[e + 1] : joinedStart;
    std::vector<std::string_view> list;
    list.reserve(stop - starts[e] + indexed.Words.size() - joinedStart);
    for (std::size_t w = starts[e]; w < stop; ++w) list.emplace_back(indexed.Words[w]);
    for (std::size_t w = joinedStart; w < indexed.Words.size(); ++w) list.emplace_back(indexed.Words[w]);
    indexed.Lists.push_back(std::move(list));
  }
  return indexed;
}

// The digest that ties the name index to a table: MD5 of its text, 32 lower-case hex digits.
std::string TableDigest(std::string_view text) {
  const auto digest = util::Md5Digest(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * digest.size());
  for (const std::uint8_t byte : digest) {
    hex.push_back(kHex[byte >> 4]);
    hex.push_back(kHex[byte & 0x0F]);
  }
  return hex;
}

// The name index as read: the tables it was made from with their digests, and every name with
// the place of its row, in byte order of the names.
//
// The text: a first line "section name index 1", a line "tables <n>", n lines "<digest>\t<table
// resource>", a line "names <m>", m lines "<name>\t<table number from 0>\t<line>".
struct NameIndex {
  struct Table {
    std::string Name;
    std::string Digest;
  };
  struct Entry {
    std::string Name;
    RowPlace Place;
  };
  std::vector<Table> Tables;
  std::vector<Entry> Entries;
};

constexpr std::string_view kIndexTitle = "section name index 1";

// Splits the text at tabs.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  while (true) {
    const auto tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// The index the text holds; none for a text that is not one (any line out of its form).
std::optional<NameIndex> ParseNameIndex(std::string_view text) {
  std::size_t at = 0;
  const auto nextLine = [&text, &at](std::string_view& line) {
    if (at >= text.size()) return false;
    const auto end = text.find('\n', at);
    line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    at = end == std::string_view::npos ? text.size() : end + 1;
    return true;
  };
  const auto counted = [&nextLine](std::string_view word) -> std::optional<int> {
    std::string_view line;
    if (!nextLine(line) || !line.starts_with(word) || line.size() <= word.size() || line[word.size()] != ' ') {
      return std::nullopt;
    }
    return WholeNumber(line.substr(word.size() + 1));
  };
  std::string_view line;
  if (!nextLine(line) || line != kIndexTitle) return std::nullopt;
  NameIndex index;
  const auto tables = counted("tables");
  if (!tables) return std::nullopt;
  for (int t = 0; t < *tables; ++t) {
    if (!nextLine(line)) return std::nullopt;
    const auto fields = Fields(line);
    if (fields.size() != 2) return std::nullopt;
    index.Tables.push_back({std::string(fields[1]), std::string(fields[0])});
  }
  const auto names = counted("names");
  if (!names) return std::nullopt;
  index.Entries.reserve(static_cast<std::size_t>(*names));
  for (int n = 0; n < *names; ++n) {
    if (!nextLine(line)) return std::nullopt;
    const auto fields = Fields(line);
    if (fields.size() != 3) return std::nullopt;
    const auto table = WholeNumber(fields[1]);
    const auto row = WholeNumber(fields[2]);
    if (!table || !row || *table >= *tables) return std::nullopt;
    if (!index.Entries.empty() && !(index.Entries.back().Name < fields[0])) return std::nullopt;
    index.Entries.push_back({std::string(fields[0]), {*table, *row}});
  }
  if (nextLine(line)) return std::nullopt;
  return index;
}

// Whether the index was made from exactly these tables: the same names in the same order, each
// read and of the same digest.
bool IndexMatches(const NameIndex& index, std::span<const TableText> tables) {
  if (index.Tables.size() != tables.size()) return false;
  for (std::size_t t = 0; t < tables.size(); ++t) {
    if (tables[t].Failure || index.Tables[t].Name != tables[t].Name) return false;
    if (index.Tables[t].Digest != TableDigest(tables[t].Text)) return false;
  }
  return true;
}

}  // namespace

struct SectionCatalog::Contents {
  std::map<std::string, std::shared_ptr<const ItemsByName>, std::less<>> ByKind;
  std::map<std::string, std::vector<IndexedItem>, std::less<>> Index;  // in name order
  std::map<std::string, NamedItem, std::less<>> ByAnyName;
  std::map<std::string, KindRanges, std::less<>> Ranges;
  std::vector<CatalogueLoadReport> Reports;
  std::size_t Count = 0;
};

namespace {

// The contents of the tables; the reports are those of the load, in order. An item whose row was
// made before (`made`, by place) is that object again.
std::shared_ptr<SectionCatalog::Contents> BuildContents(std::span<const TableText> tables,
                                                        const std::map<RowPlace, CatalogueItem>& made) {
  std::vector<PropertySet> items;
  std::vector<RowPlace> places;
  std::vector<CatalogueLoadReport> reports;
  std::vector<int> lines;
  for (std::size_t t = 0; t < tables.size(); ++t) {
    const TableText& table = tables[t];
    if (table.Failure) {
      reports.push_back({table.Name, std::nullopt, *table.Failure});
      continue;
    }
    lines.clear();
    SectionCatalog::ReadText(table.Text, table.Name, items, lines, reports);
    for (const int line : lines) places.push_back({static_cast<int>(t), line});
  }

  auto contents = std::make_shared<SectionCatalog::Contents>();
  std::map<std::string, std::shared_ptr<ItemsByName>, std::less<>> byKind;
  std::map<const PropertySet*, RowPlace> placeOf;
  std::map<std::string, std::vector<IndexedItem>, std::less<>> index;
  for (std::size_t at = 0; at < items.size(); ++at) {
    PropertySet& item = items[at];
    const std::string& origin = tables[static_cast<std::size_t>(places[at].Table)].Name;
    const auto name = item.Name();
    if (!name) {
      reports.push_back({origin, places[at].Line, "The catalogue row has no Name"});
      continue;
    }
    auto& kindItems = byKind[item.KindName];
    if (!kindItems) kindItems = std::make_shared<ItemsByName>();
    if (kindItems->contains(*name)) {
      reports.push_back({origin, places[at].Line, "A second " + item.KindName + " named '" + *name + "' is left out"});
      continue;
    }
    const auto entries = SearchTexts::Entries(item);
    const std::string joined = SearchTexts::JoinedValues(item);
    const auto before = made.find(places[at]);
    CatalogueItem shared = before != made.end() ? before->second : ShareItem(std::move(item), entries, joined);
    kindItems->emplace(*name, shared);
    placeOf.emplace(shared.get(), places[at]);
    index[shared->KindName].push_back(IndexWords(shared, entries, joined));
    ++contents->Count;
  }
  for (auto& [kind, list] : index) {
    std::sort(list.begin(), list.end(),
              [](const IndexedItem& a, const IndexedItem& b) { return *a.Item->Name() < *b.Item->Name(); });
  }
  // Every name an item is found by, first kind (in the fixed order) and first item winning.
  for (std::string_view kind : codes::ShapeKinds::kAll) {
    const auto found = byKind.find(kind);
    if (found == byKind.end()) continue;
    for (const auto& [name, item] : *found->second) {
      const NamedItem named{item, placeOf.at(item.get())};
      for (auto alias : {item->Name(), item->AlternativeName(), item->SecondName(), item->SecondAlternativeName()}) {
        if (alias && !alias->empty()) contents->ByAnyName.emplace(*alias, named);
      }
      for (const std::string& part : RowReader::NamesOf(*item)) {
        if (!part.empty()) contents->ByAnyName.emplace(part, named);
      }
    }
  }
  for (std::string_view kind : codes::ShapeKinds::kAll) {
    const auto found = byKind.find(kind);
    static const ItemsByName kNone;
    contents->Ranges.insert_or_assign(std::string(kind),
                                      SectionCatalog::ComputeRanges(found == byKind.end() ? kNone : *found->second));
  }
  for (auto& [kind, items_] : byKind) contents->ByKind.emplace(kind, std::move(items_));
  contents->Index = std::move(index);
  contents->Reports = std::move(reports);
  return contents;
}

void LogReports(std::span<const CatalogueLoadReport> reports) {
  for (const CatalogueLoadReport& report : reports) {
    services::Log::Level2("Catalogue " + report.Resource +
                          (report.Line ? " line " + std::to_string(*report.Line) : std::string()) + ": " +
                          report.Reason);
  }
}

}  // namespace

// The published contents, and the tables a load on demand waits to read with what the name index
// answered meanwhile.
struct SectionCatalog::Slot {
  services::SharedSlot<const Contents> Value{std::make_shared<const Contents>()};
  // Set while tables wait; read without the lock so that a loaded catalogue takes no lock.
  std::atomic<bool> Waiting{false};

  std::mutex Lock;  // guards the fields below and every load
  std::vector<std::string> WaitingNames;
  // Read on first need, once; the index is checked against them once.
  std::optional<std::vector<TableText>> Tables;
  std::optional<NameIndex> Index;
  // The items made from single rows, by place: the full load hands them out again.
  std::map<RowPlace, CatalogueItem> Made;

  // Under the lock: forgets what waits.
  void ClearWaiting() {
    Waiting.store(false, std::memory_order_release);
    WaitingNames.clear();
    Tables.reset();
    Index.reset();
    Made.clear();
  }

  // Under the lock: the waiting tables, read once, and the index when it matches them.
  void ReadWaiting(const util::IContentSource& source) {
    if (Tables) return;
    Tables = ReadTables(source, WaitingNames);
    if (auto text = source.ReadResourceText(kIndexResource)) {
      Index = ParseNameIndex(*text);
      if (Index && !IndexMatches(*Index, *Tables)) Index.reset();
    }
  }

  // Loads the waiting tables in full and publishes them.
  void LoadWaiting(const util::IContentSource& source) {
    if (!Waiting.load(std::memory_order_acquire)) return;
    std::lock_guard hold(Lock);
    if (!Waiting.load(std::memory_order_relaxed)) return;
    ReadWaiting(source);
    auto contents = BuildContents(*Tables, Made);
    LogReports(contents->Reports);
    Value.Store(std::move(contents));
    ClearWaiting();
  }

  // The item of the name from the index while tables wait: `answered` is false when the index
  // cannot answer (nothing waits, no matching index, a row that does not read).
  CatalogueItem FindWaiting(const util::IContentSource& source, std::string_view name, bool& answered) {
    answered = false;
    if (!Waiting.load(std::memory_order_acquire)) return nullptr;
    std::lock_guard hold(Lock);
    if (!Waiting.load(std::memory_order_relaxed)) return nullptr;
    ReadWaiting(source);
    if (!Index) return nullptr;
    const auto& entries = Index->Entries;
    const auto found = std::lower_bound(entries.begin(), entries.end(), name,
                                        [](const NameIndex::Entry& e, std::string_view n) { return e.Name < n; });
    if (found == entries.end() || found->Name != name) {
      answered = true;
      return nullptr;
    }
    if (const auto before = Made.find(found->Place); before != Made.end()) {
      answered = true;
      return before->second;
    }
    std::optional<PropertySet> item;
    try {
      item = ReadRowAt((*Tables)[static_cast<std::size_t>(found->Place.Table)].Text, found->Place.Line);
    } catch (const std::exception&) {
      return nullptr;
    }
    if (!item) return nullptr;
    const auto entriesOfItem = SearchTexts::Entries(*item);
    const std::string joined = SearchTexts::JoinedValues(*item);
    CatalogueItem shared = ShareItem(*std::move(item), entriesOfItem, joined);
    Made.emplace(found->Place, shared);
    answered = true;
    return shared;
  }
};

namespace {

services::SharedSlot<SectionCatalog>& CurrentSlot() {
  static services::SharedSlot<SectionCatalog> slot;
  return slot;
}

}  // namespace

// ---- RowReader

std::optional<PropertySet> RowReader::Read(std::shared_ptr<const codes::PropertyRegistry> row,
                                           std::span<const PlainTextColumn> plainTextColumns) const {
  auto kind = row->Get(PropertyCode::Kind);
  if (!kind) throw std::invalid_argument("The catalogue row has no Kind");
  if (!IsShapeKind(*kind)) return std::nullopt;

  // A cell of a quantity column must be blank or a number.
  for (const auto& [key, entries] : row->Columns().Keys()) {
    for (const auto& entry : entries) {
      if (entry.Column.FlagA || entry.Column.FlagB || !entry.Column.Kind) continue;
      const std::string& cell = row->Cells()[static_cast<std::size_t>(entry.CellIndex)];
      if (codes::PropertyRegistry::IsBlank(cell)) continue;
      if (!codes::PropertyRegistry::ParseNumber(cell)) {
        throw std::invalid_argument("The catalogue cell '" + cell + "' of column '" + key + "' is no number");
      }
    }
  }

  auto attributes = std::make_shared<codes::AttributeMap>();
  for (const PlainTextColumn& column : plainTextColumns) {
    auto [name, value] = ReadText(*row, column);
    if (value) attributes->insert_or_assign(std::move(name), *std::move(value));
  }
  if (auto name = row->Get(PropertyCode::Name)) attributes->insert_or_assign(std::string(PropertySet::kKindAttribute), *name);

  auto regions = std::make_shared<std::vector<std::string>>();
  if (auto regionText = row->TryGet(kRegionsKey)) {
    for (std::string& region : SplitNames(*regionText)) {
      if (!region.empty()) regions->push_back(std::move(region));
    }
  }

  PropertySet set;
  set.KindName = *std::move(kind);
  set.Regions = std::move(regions);
  set.Properties = std::move(row);
  set.Attributes = std::move(attributes);
  return set;
}

std::pair<std::string, std::optional<std::string>> RowReader::ReadText(const codes::PropertyRegistry& row,
                                                                       const PlainTextColumn& column) {
  if (!column.Column.FlagA || column.Column.FlagB || column.Column.FlagC) {
    throw std::invalid_argument("The catalogue column '" + column.Name + "' is no plain text column");
  }
  const std::string& cell = row.Cells().at(static_cast<std::size_t>(column.Index));
  if (codes::PropertyRegistry::IsBlank(cell)) return {column.Name, std::nullopt};
  return {column.Name, cell};
}

std::vector<std::string> RowReader::SplitNames(std::string_view value) {
  std::vector<std::string> parts;
  while (true) {
    const auto bar = value.find('|');
    parts.emplace_back(TrimCell(value.substr(0, bar)));
    if (bar == std::string_view::npos) break;
    value.remove_prefix(bar + 1);
  }
  return parts;
}

std::vector<std::string> RowReader::NamesOf(const PropertySet& item) {
  if (!item.Properties) return {};
  auto value = item.Properties->TryGet(kNamesKey);
  return SplitNames(value ? std::string_view(*value) : std::string_view());
}

// ---- Reading

void SectionCatalog::ReadText(std::string_view text, std::string_view resourceName, std::vector<PropertySet>& items,
                              std::vector<int>& lines, std::vector<CatalogueLoadReport>& reports) {
  TableReader reader(text);
  std::string_view line;
  while (reader.NextLine(line)) {
    try {
      if (auto item = reader.Read(line)) {
        items.push_back(*std::move(item));
        lines.push_back(reader.LineNumber());
      }
    } catch (const std::exception& failure) {
      if (!reader.HasHeader()) {
        reports.push_back({std::string(resourceName), std::nullopt, failure.what()});
        return;
      }
      reports.push_back({std::string(resourceName), reader.LineNumber(), failure.what()});
    }
  }
  if (!reader.HasHeader()) reports.push_back({std::string(resourceName), std::nullopt, "The catalogue text has no header line"});
}

// ---- The catalogue

SectionCatalog::SectionCatalog(std::shared_ptr<const util::IContentSource> source)
    : source_(std::move(source)), slot_(std::make_unique<Slot>()) {}

SectionCatalog::~SectionCatalog() = default;

std::shared_ptr<SectionCatalog> SectionCatalog::Current() { return CurrentSlot().Load(); }

void SectionCatalog::SetCurrent(std::shared_ptr<SectionCatalog> catalogue) { CurrentSlot().Store(std::move(catalogue)); }

std::shared_ptr<SectionCatalog> SectionCatalog::CreateCurrent(std::shared_ptr<const util::IContentSource> source) {
  // The tables load later, on demand: they must come from the source they were listed from, not
  // from whichever source is current by then.
  if (!source) source = util::ContentSource::Current();
  auto catalogue = std::make_shared<SectionCatalog>(std::move(source));
  catalogue->LoadOnDemand(ListResources(*catalogue->Source()));
  SetCurrent(catalogue);
  return catalogue;
}

std::vector<std::string> SectionCatalog::ListResources(const util::IContentSource& source) {
  std::vector<std::string> names;
  const std::string prefix = std::string(kPrefix) + std::string(kSeparator);
  for (const std::string& name : source.ResourceNames()) {
    if (!name.starts_with(prefix)) continue;
    const std::string_view child = std::string_view(name).substr(prefix.size());
    if (child.find('/') != std::string_view::npos) continue;
    if (child.ends_with(kPlainSuffix) || child.ends_with(kGzipSuffix)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::shared_ptr<const SectionCatalog::Contents> SectionCatalog::Snapshot() const {
  slot_->LoadWaiting(*Source());
  return slot_->Value.Load();
}

std::shared_ptr<const util::IContentSource> SectionCatalog::Source() const {
  return source_ ? source_ : util::ContentSource::Current();
}

KindRanges SectionCatalog::ComputeRanges(const ItemsByName& items) {
  constexpr double kMax = std::numeric_limits<double>::max();
  KindRanges ranges{{kMax, -kMax}, {kMax, -kMax}};
  for (const auto& [name, item] : items) {
    auto b = item->TryGetQuantity(PropertyCode::Height);
    auto a = item->TryGetQuantity(PropertyCode::Width);
    if (!a) a = b;
    const double valueA = a ? a->BaseValue() : std::numeric_limits<double>::quiet_NaN();
    const double valueB = b ? b->BaseValue() : std::numeric_limits<double>::quiet_NaN();
    ranges.A = {MinPropagating(ranges.A.first, valueA), MaxPropagating(ranges.A.second, valueA)};
    ranges.B = {MinPropagating(ranges.B.first, valueB), MaxPropagating(ranges.B.second, valueB)};
  }
  return ranges;
}

std::vector<CatalogueLoadReport> SectionCatalog::Load(std::span<const std::string> resourceNames) {
  const auto source = Source();
  std::lock_guard hold(slot_->Lock);
  slot_->ClearWaiting();
  auto contents = BuildContents(ReadTables(*source, resourceNames), {});
  LogReports(contents->Reports);
  std::vector<CatalogueLoadReport> reports = contents->Reports;
  slot_->Value.Store(std::move(contents));
  return reports;
}

void SectionCatalog::LoadOnDemand(std::span<const std::string> resourceNames) {
  std::lock_guard hold(slot_->Lock);
  slot_->ClearWaiting();
  slot_->WaitingNames.assign(resourceNames.begin(), resourceNames.end());
  slot_->Waiting.store(true, std::memory_order_release);
}

std::string SectionCatalog::BuildNameIndex(std::span<const std::pair<std::string, std::string>> tables) {
  std::vector<TableText> texts;
  texts.reserve(tables.size());
  for (const auto& [name, text] : tables) texts.push_back({name, text, std::nullopt});
  const auto contents = BuildContents(texts, {});
  if (!contents->Reports.empty()) {
    const CatalogueLoadReport& first = contents->Reports.front();
    throw std::invalid_argument("The name index needs tables that load without a report; " + first.Resource +
                                (first.Line ? " line " + std::to_string(*first.Line) : std::string()) + ": " +
                                first.Reason);
  }
  std::string out = std::string(kIndexTitle) + "\ntables " + std::to_string(texts.size()) + "\n";
  for (const TableText& table : texts) out += TableDigest(table.Text) + "\t" + table.Name + "\n";
  out += "names " + std::to_string(contents->ByAnyName.size()) + "\n";
  for (const auto& [name, named] : contents->ByAnyName) {
    if (name.find_first_of("\t\r\n") != std::string::npos) {
      throw std::invalid_argument("The name index cannot hold the name '" + name + "': it holds a tab or a line break");
    }
    out += name + "\t" + std::to_string(named.Place.Table) + "\t" + std::to_string(named.Place.Line) + "\n";
  }
  return out;
}

std::vector<CatalogueLoadReport> SectionCatalog::Reports() const { return Snapshot()->Reports; }

std::size_t SectionCatalog::Count() const { return Snapshot()->Count; }

std::shared_ptr<const ItemsByName> SectionCatalog::ItemsOf(std::string_view shapeKind) const {
  const auto contents = Snapshot();
  const auto found = contents->ByKind.find(shapeKind);
  if (found != contents->ByKind.end()) return found->second;
  static const auto kEmpty = std::make_shared<const ItemsByName>();
  return kEmpty;
}

std::optional<KindRanges> SectionCatalog::TryGetRanges(std::string_view shapeKind) const {
  const auto contents = Snapshot();
  const auto found = contents->Ranges.find(shapeKind);
  if (found == contents->Ranges.end()) return std::nullopt;
  return found->second;
}

std::string SectionCatalog::SingleSectionResource(std::string_view sectionName) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (char c : sectionName) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                       c == '.' || c == ' ' || c == '-';
    if (plain) {
      encoded.push_back(c);
    } else {
      encoded.push_back('%');
      encoded.push_back(kHex[byte >> 4]);
      encoded.push_back(kHex[byte & 0x0F]);
    }
  }
  // "." and ".." would name folders, not files; the suffix keeps them file names.
  return std::string(kSectionsPrefix) + std::string(kSeparator) + encoded + std::string(kPlainSuffix);
}

CatalogueItem SectionCatalog::FindByName(std::string_view name) const {
  const auto source = Source();
  bool answered = false;
  if (CatalogueItem item = slot_->FindWaiting(*source, name, answered)) return item;
  if (!answered) {
    const auto contents = Snapshot();
    const auto found = contents->ByAnyName.find(name);
    if (found != contents->ByAnyName.end()) return found->second.Item;
  }
  if (name.empty()) return nullptr;
  const std::string resource = SingleSectionResource(name);
  bool exists = false;
  const std::string text = OpenText(*source, resource, exists);
  if (!exists) return nullptr;
  std::vector<PropertySet> items;
  std::vector<int> lines;
  std::vector<CatalogueLoadReport> reports;
  ReadText(text, resource, items, lines, reports);
  for (const CatalogueLoadReport& report : reports) services::Log::Level2("Catalogue " + resource + ": " + report.Reason);
  if (items.empty()) return nullptr;
  return std::make_shared<const PropertySet>(std::move(items.front()));
}

std::vector<CatalogueItem> SectionCatalog::Search(std::string_view shapeKind, std::string_view searchText,
                                                  std::optional<std::string_view> region) const {
  const auto contents = Snapshot();
  std::vector<CatalogueItem> result;
  const auto found = contents->Index.find(shapeKind);
  if (found == contents->Index.end()) return result;
  const std::string normalized(TrimCell(SearchTokenizer::Normalize(searchText)));
  const std::vector<std::string> words =
      normalized.empty() ? std::vector<std::string>() : SearchTokenizer::Instance().Words(normalized);
  const std::vector<std::string_view> query(words.begin(), words.end());
  for (const IndexedItem& indexed : found->second) {
    if (region) {
      const auto& regions = indexed.Item->Regions;
      if (!regions || std::find(regions->begin(), regions->end(), *region) == regions->end()) continue;
    }
    bool passes = query.empty();
    for (const auto& list : indexed.Lists) {
      if (passes) break;
      passes = SearchTokens::Match(query, list);
    }
    if (passes) result.push_back(indexed.Item);
  }
  return result;
}

}  // namespace engine::project
