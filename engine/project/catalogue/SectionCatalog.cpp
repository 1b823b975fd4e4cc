// The section catalogue: reading, grouping, look-ups, search and ranges.
#include "engine/project/catalogue/SectionCatalog.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <iterator>
#include <limits>
#include <map>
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

double MinPropagating(double accumulator, double value) {
  if (std::isnan(accumulator) || std::isnan(value)) return std::numeric_limits<double>::quiet_NaN();
  return std::min(accumulator, value);
}

double MaxPropagating(double accumulator, double value) {
  if (std::isnan(accumulator) || std::isnan(value)) return std::numeric_limits<double>::quiet_NaN();
  return std::max(accumulator, value);
}

std::string ReadAll(std::istream& stream) {
  return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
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

}  // namespace

struct SectionCatalog::Contents {
  std::map<std::string, std::shared_ptr<const ItemsByName>, std::less<>> ByKind;
  std::map<std::string, std::vector<IndexedItem>, std::less<>> Index;  // in name order
  std::map<std::string, CatalogueItem, std::less<>> ByAnyName;
  std::map<std::string, KindRanges, std::less<>> Ranges;
  std::vector<CatalogueLoadReport> Reports;
  std::size_t Count = 0;
};

struct SectionCatalog::Slot {
  services::SharedSlot<const Contents> Value{std::make_shared<const Contents>()};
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
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  util::DelimitedTextReader splitter;
  std::shared_ptr<const codes::PropertyColumns> columns;
  std::vector<PlainTextColumn> plainText;
  std::size_t cellCount = 0;
  const RowReader reader;
  int lineNumber = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = TrimCell(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++lineNumber;
    if (line.empty()) continue;  // empty lines are not rows
    try {
      auto cells = splitter.ParseRow(line);
      if (!cells) continue;
      if (!columns) {
        std::vector<std::string> headerCells;
        for (auto& cell : *cells) headerCells.push_back(cell.value_or(std::string()));
        const auto parsed = CatalogueHeader::ParseAll(headerCells);
        auto index = std::make_shared<codes::PropertyColumns>();
        for (std::size_t at = 0; at < parsed.size(); ++at) {
          const auto& column = parsed[at];
          if (!column.FlagC) index->Add(column.Name, column, static_cast<int>(at));
          if (column.FlagA && !column.FlagB && !column.FlagC) {
            plainText.push_back({column.Name, column, static_cast<int>(at)});
          }
        }
        columns = std::move(index);
        cellCount = parsed.size();
        continue;
      }
      if (cells->size() != cellCount) {
        throw std::invalid_argument("The catalogue row has " + std::to_string(cells->size()) + " cells; the header has " +
                                    std::to_string(cellCount));
      }
      std::vector<std::string> texts;
      texts.reserve(cells->size());
      for (auto& cell : *cells) texts.push_back(cell ? *std::move(cell) : std::string());
      auto row = std::make_shared<const codes::PropertyRegistry>(columns, std::move(texts));
      if (auto item = reader.Read(std::move(row), plainText)) {
        items.push_back(*std::move(item));
        lines.push_back(lineNumber);
      }
    } catch (const std::exception& failure) {
      if (!columns) {
        reports.push_back({std::string(resourceName), std::nullopt, failure.what()});
        return;
      }
      reports.push_back({std::string(resourceName), lineNumber, failure.what()});
    }
  }
  if (!columns) reports.push_back({std::string(resourceName), std::nullopt, "The catalogue text has no header line"});
}

// ---- The catalogue

SectionCatalog::SectionCatalog(std::shared_ptr<const util::IContentSource> source)
    : source_(std::move(source)), slot_(std::make_unique<Slot>()) {}

SectionCatalog::~SectionCatalog() = default;

std::shared_ptr<SectionCatalog> SectionCatalog::Current() { return CurrentSlot().Load(); }

void SectionCatalog::SetCurrent(std::shared_ptr<SectionCatalog> catalogue) { CurrentSlot().Store(std::move(catalogue)); }

std::shared_ptr<SectionCatalog> SectionCatalog::CreateCurrent(std::shared_ptr<const util::IContentSource> source) {
  auto catalogue = std::make_shared<SectionCatalog>(std::move(source));
  const auto& effective = catalogue->source_ ? catalogue->source_ : util::ContentSource::Current();
  catalogue->Load(ListResources(*effective));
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

std::shared_ptr<const SectionCatalog::Contents> SectionCatalog::Snapshot() const { return slot_->Value.Load(); }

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
  const auto& source = source_ ? source_ : util::ContentSource::Current();
  std::vector<PropertySet> items;
  std::vector<int> lines;
  std::vector<std::string> origins;
  std::vector<CatalogueLoadReport> reports;
  for (const std::string& name : resourceNames) {
    try {
      bool found = false;
      const std::string text = OpenText(*source, name, found);
      if (!found) {
        reports.push_back({name, std::nullopt, "The catalogue resource does not exist"});
        continue;
      }
      ReadText(text, name, items, lines, reports);
      origins.resize(items.size(), name);
    } catch (const std::exception& failure) {
      reports.push_back({name, std::nullopt, failure.what()});
    }
  }

  auto contents = std::make_shared<Contents>();
  std::map<std::string, std::shared_ptr<ItemsByName>, std::less<>> byKind;
  std::map<std::string, std::vector<IndexedItem>, std::less<>> index;
  const SearchTokenizer& tokenizer = SearchTokenizer::Instance();
  for (std::size_t at = 0; at < items.size(); ++at) {
    PropertySet& item = items[at];
    const auto name = item.Name();
    if (!name) {
      reports.push_back({origins[at], lines[at], "The catalogue row has no Name"});
      continue;
    }
    auto& kindItems = byKind[item.KindName];
    if (!kindItems) kindItems = std::make_shared<ItemsByName>();
    if (kindItems->contains(*name)) {
      reports.push_back({origins[at], lines[at], "A second " + item.KindName + " named '" + *name + "' is left out"});
      continue;
    }
    const auto entries = SearchTexts::Entries(item);
    const std::string joined = SearchTexts::JoinedValues(item);
    auto texts = std::make_shared<std::vector<std::string>>();
    for (const std::string& entry : entries) texts->push_back(*SearchTokenizer::JoinWith(entry, joined));
    item.Extra = std::move(texts);

    IndexedItem indexed;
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
    auto shared = std::make_shared<const PropertySet>(std::move(item));
    indexed.Item = shared;
    kindItems->emplace(*name, shared);
    index[shared->KindName].push_back(std::move(indexed));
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
      for (auto alias : {item->Name(), item->AlternativeName(), item->SecondName(), item->SecondAlternativeName()}) {
        if (alias && !alias->empty()) contents->ByAnyName.emplace(*alias, item);
      }
      for (const std::string& part : RowReader::NamesOf(*item)) {
        if (!part.empty()) contents->ByAnyName.emplace(part, item);
      }
    }
  }
  for (std::string_view kind : codes::ShapeKinds::kAll) {
    const auto found = byKind.find(kind);
    static const ItemsByName kNone;
    contents->Ranges.insert_or_assign(std::string(kind), ComputeRanges(found == byKind.end() ? kNone : *found->second));
  }
  for (auto& [kind, items_] : byKind) contents->ByKind.emplace(kind, std::move(items_));
  contents->Index = std::move(index);
  for (const CatalogueLoadReport& report : reports) {
    services::Log::Level2("Catalogue " + report.Resource +
                          (report.Line ? " line " + std::to_string(*report.Line) : std::string()) + ": " +
                          report.Reason);
  }
  contents->Reports = reports;
  slot_->Value.Store(std::move(contents));
  return reports;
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
  const auto contents = Snapshot();
  const auto found = contents->ByAnyName.find(name);
  if (found != contents->ByAnyName.end()) return found->second;
  if (name.empty()) return nullptr;
  const auto& source = source_ ? source_ : util::ContentSource::Current();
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
