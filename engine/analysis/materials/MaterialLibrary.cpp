// The material library: table reading, size tables and the stored materials.
#include "engine/analysis/materials/MaterialLibrary.h"

#include <filesystem>
#include <istream>

#include "engine/analysis/materials/DocumentReader.h"
#include "engine/codes/catalogue/PropertyRegistry.h"
#include "engine/codes/materials/StoredMaterialDocument.h"
#include "numeric/DecimalQuantity.h"
#include "numeric/UnitDefinition.h"
#include "numeric/UnitDefinitions.h"
#include "services/core/ErrorSink.h"
#include "services/core/Log.h"
#include "services/core/SafeInvoke.h"
#include "services/guard/Guard.h"
#include "util/base/TextTrim.h"
#include "util/core/ContentSource.h"
#include "util/core/DelimitedTextReader.h"

namespace engine::analysis {

namespace {

// Reads stored material documents from a content source into records, and delimited text into size
// tables. LoadStored, ListStored and Find all read a document's text with ReadResource and parse
// it with ReadStored; the last two also convert the result with MaterialRecordFromData. That work
// runs under Guarded, which turns a failing document into a skipped entry so that a listing can go
// on. Converting a record can lead back into the table code, because a material may carry a size
// table as text.
constexpr std::string_view kLineByteOrderMark = "\xEF\xBB\xBF";

// The row parser's cells as texts (it leaves none absent for a line it splits).
std::vector<std::string> Cells(const util::DelimitedTextReader& reader, std::string_view line) {
  // A line the parser gives no row for yields an empty vector, which SplitTable handles separately
  // for the header.
  std::vector<std::string> cells;
  if (auto row = reader.ParseRow(line)) {
    for (auto& cell : *row) cells.push_back(std::move(cell).value_or(""));
  }
  return cells;
}

// The catalogue's invariant number reading (sign, point, exponent, white space around).
std::optional<double> ParseNumber(std::string_view text) { return codes::PropertyRegistry::ParseNumber(text); }

constexpr std::size_t kMaxKeyLength = 64;

// The ranges are spelled out so that the locale has no say. Neither slash nor backslash is among
// them, so a key cannot add a folder level.
bool IsKeyCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
         c == '-';
}

// A resource directly in the library folder whose name ends in the suffix.
bool IsLibraryResource(std::string_view name) {
  // With "<=" at least one character must stand between prefix and suffix, and the two cannot
  // overlap in a short name.
  if (name.size() <= MaterialLibrary::kNamePrefix.size() + MaterialLibrary::kNameSuffix.size()) return false;
  if (!name.starts_with(MaterialLibrary::kNamePrefix) || !name.ends_with(MaterialLibrary::kNameSuffix)) return false;
  return name.find('/', MaterialLibrary::kNamePrefix.size()) == std::string_view::npos;
}

std::string WhatOf(const std::exception_ptr& failure) {
  try {
    // Rethrowing is the way to reach what an exception_ptr holds. The pointer must not be null.
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "a failure of unknown type";
  }
}

// Runs the action under the guarded runner; a failure is reported there and listed as skipped.
bool Guarded(const std::string& name, std::vector<SkippedMaterial>& skipped, const std::function<void()>& action) {
  return services::SafeInvoke::TryRun(
      services::ErrorSink::Default(), action, "stored material " + name, "MaterialLibrary",
      [&](const std::exception_ptr& failure) { skipped.push_back({name, WhatOf(failure)}); });
}

std::shared_ptr<const util::IContentSource> SourceOr(std::shared_ptr<const util::IContentSource> source) {
  return source ? std::move(source) : util::ContentSource::Current();
}

// The resource's text (at most 16 MiB, a byte-order mark dropped); absent when there is no such
// resource. The stream is closed before this returns.
std::optional<std::string> ReadResource(const util::IContentSource& source, const std::string& name) {
  const std::unique_ptr<std::istream> stream = source.OpenResource(name);
  // Absent means that there is no such resource, while a stream that fails or is too long throws
  // from ReadAll. Find relies on this difference.
  if (!stream) return std::nullopt;
  return DocumentText::ReadAll(*stream, name);
}

// Reads one stored material document; std::invalid_argument with the reader's reasons when it
// was rejected.
codes::MaterialRecordData ReadStored(const std::string& name, std::string_view text) {
  codes::StoredMaterialReading reading = codes::StoredMaterialDocument::Read(text);
  // Reports alone do not reject a document. Without a record they are joined into the exception,
  // as in "first; second"; with one they are only logged and the material is kept.
  if (!reading.Record) {
    std::string reasons;
    for (const auto& report : reading.Reports) reasons += (reasons.empty() ? "" : "; ") + report;
    throw std::invalid_argument("the stored material \"" + name + "\" was rejected: " + reasons);
  }
  for (const auto& report : reading.Reports) services::Log::Level1("stored material \"" + name + "\": " + report);
  return *std::move(reading.Record);
}

// A listed resource's text; std::runtime_error when it is gone.
std::string ReadListed(const util::IContentSource& source, const std::string& name) {
  // The name came from the source's own listing, so absence is a failure here, whereas Find takes
  // it as no match.
  auto text = ReadResource(source, name);
  if (!text) throw std::runtime_error("the stored material \"" + name + "\" cannot be opened");
  return *std::move(text);
}

std::optional<numeric::Quantity> Convert(const std::optional<numeric::DecimalQuantity>& stored) {
  // An absent quantity stays absent and does not become a zero strength.
  if (!stored) return std::nullopt;
  return stored->ToQuantity();
}

codes::StrengthBandList Convert(const codes::StoredStrengthBandList& stored) {
  // An absent list stays null, while a stored list without bands becomes an empty list that is not
  // null.
  if (!stored) return nullptr;
  std::vector<codes::StrengthBand> bands;
  bands.reserve(stored->size());
  for (const auto& band : *stored) {
    bands.push_back(
        codes::StrengthBand::Of(band.ProductKind, band.MaxThickness.ToQuantity(), band.Strength.ToQuantity()));
  }
  return std::make_shared<const std::vector<codes::StrengthBand>>(std::move(bands));
}

}  // namespace

void MaterialLibrary::FailTable(const SkippedTableRow& row) {
  throw std::invalid_argument("line " + std::to_string(row.Line) + " of the table: " + row.Reason);
}

std::optional<numeric::Quantity> MaterialLibrary::ParseStressCell(std::string_view text) {
  // A blank cell means no strength for that size pair, and BuildSizeRow leaves it out. Text that
  // is not a number throws instead, so a typing error is not taken for a gap.
  if (util::TrimWhiteSpace(text).empty()) return std::nullopt;
  const auto value = ParseNumber(text);
  if (!value) throw std::invalid_argument("the strength \"" + std::string(text) + "\" is not a number");
  return numeric::Quantity::Create(numeric::UnitDefinitions::PoundPerSquareInch(), *value);
}

numeric::Quantity MaterialLibrary::ParseSizeKey(std::string_view text) {
  const auto value = ParseNumber(text);
  if (!value) throw std::invalid_argument("the size \"" + std::string(text) + "\" is not a number");
  return numeric::Quantity::Create(numeric::UnitDefinitions::Inch(), *value);
}

// The header sizes serve twice: as the key of each column and, picked by rowIndex, as the key of
// the row itself. With header 1, 2, 4 and row index 1, the cells blank, 50, 60 give the key 2 in
// and the points (2, 50) and (4, 60). The order of the rows must therefore match the order of the
// header.
codes::SizeTableRow MaterialLibrary::BuildSizeRow(const std::vector<std::optional<numeric::Quantity>>& cells,
                                                  const std::vector<std::string>& headerCells, int rowIndex) {
  std::vector<numeric::Quantity> keys;
  keys.reserve(headerCells.size());
  for (const auto& cell : headerCells) keys.push_back(ParseSizeKey(cell));
  // The negative test comes first, because the cast would turn -1 into a huge index. A table with
  // more rows than header sizes fails here.
  if (rowIndex < 0 || static_cast<std::size_t>(rowIndex) >= keys.size()) {
    throw std::out_of_range("row " + std::to_string(rowIndex) + " of the size table has no size in a header of " +
                            std::to_string(keys.size()));
  }
  codes::SizeTableRow row;
  row.Key = keys[static_cast<std::size_t>(rowIndex)];
  for (std::size_t c = 0; c < cells.size() && c < keys.size(); ++c) {
    if (cells[c]) row.Row.push_back({keys[c], *cells[c]});
  }
  return row;
}

bool MaterialLibrary::HasPoints(const codes::SizeTableRow& row) { return !row.Row.empty(); }

codes::SizeTable MaterialLibrary::ReadSizeTable(std::string_view text) {
  std::vector<codes::SizeTableRow> rows = ParseTable(text, &ParseStressCell, &BuildSizeRow);
  // Rows without points are removed only after all keys are assigned, so dropping one does not
  // shift the sizes of the rows after it.
  std::erase_if(rows, [](const codes::SizeTableRow& row) { return !HasPoints(row); });
  return codes::SizeTable(std::move(rows));
}

std::optional<std::string> MaterialLibrary::ResourceNameOf(std::string_view key) {
  // A key that breaks the rules is refused, not repaired, so two different keys cannot end up at
  // the same resource.
  if (key.empty() || key.size() > kMaxKeyLength) return std::nullopt;
  for (const char c : key) {
    if (!IsKeyCharacter(c)) return std::nullopt;
  }
  std::string name = std::string(kNamePrefix).append(key).append(kNameSuffix);
  // The characters above leave no separator; the normal form must still be the folder and one
  // file in it, so no key can name anything outside the library.
  const std::filesystem::path normal = std::filesystem::path(name).lexically_normal();
  // Walks the normal form: the library folder first, then one part that is a real name, then
  // nothing more.
  auto part = normal.begin();
  if (part == normal.end() || *part != kLibraryName) return std::nullopt;
  if (++part == normal.end() || *part == "." || *part == "..") return std::nullopt;
  if (++part != normal.end()) return std::nullopt;
  return name;
}

StoredListing<codes::MaterialRecordData> MaterialLibrary::LoadStored(std::shared_ptr<const util::IContentSource> source) {
  source = SourceOr(std::move(source));
  StoredListing<codes::MaterialRecordData> listing;
  for (const std::string& name : source->ResourceNames()) {
    if (!IsLibraryResource(name)) continue;
    // push_back runs only once the document has been read and parsed, so a failing one leaves an
    // entry in Skipped and none in Materials.
    Guarded(name, listing.Skipped, [&] { listing.Materials.push_back(ReadStored(name, ReadListed(*source, name))); });
  }
  return listing;
}

StoredListing<codes::MaterialRecord> MaterialLibrary::ListStored(std::shared_ptr<const util::IContentSource> source) {
  source = SourceOr(std::move(source));
  StoredListing<codes::MaterialRecord> listing;
  for (const std::string& name : source->ResourceNames()) {
    if (!IsLibraryResource(name)) continue;
    Guarded(name, listing.Skipped,
            [&] { listing.Materials.push_back(MaterialRecordFromData(ReadStored(name, ReadListed(*source, name)))); });
  }
  return listing;
}

std::string MaterialLookup::UnreadableText(std::string_view key) const {
  return "the stored material \"" + std::string(key) +
         "\" cannot be read: " + (Unreadable ? Unreadable->Reason : std::string("no reason was given"));
}

// A refused key is reported through the guard and, if that returns, gives an empty lookup. A key
// without a resource also gives an empty lookup, with no report. A document that exists but fails
// to read or convert gives a lookup with Unreadable set, so callers should test that before taking
// the material as missing.
MaterialLookup MaterialLibrary::Find(std::string_view key, std::shared_ptr<const util::IContentSource> source) {
  const std::optional<std::string> name = ResourceNameOf(key);
  if (!name) {
    services::Guard::Fail(services::Guard::Soft(),
                          "the material key \"" + std::string(key) +
                              "\" names no stored material: a key is 1 to 64 ASCII letters, digits, '_', '.' or '-'");
    return {};
  }
  source = SourceOr(std::move(source));
  MaterialLookup lookup;
  std::vector<SkippedMaterial> skipped;
  Guarded(*name, skipped, [&] {
    const std::optional<std::string> text = ReadResource(*source, *name);
    if (!text) return;  // no such material: nothing to report
    lookup.Material = MaterialRecordFromData(ReadStored(*name, *text));
  });
  // Only one document was attempted, so the first entry is its failure.
  if (!skipped.empty()) lookup.Unreadable = std::move(skipped.front());
  return lookup;
}

void MaterialLibrary::SplitTable(std::string_view text, std::vector<std::string>& header,
                                 const std::function<void(const std::vector<std::string>& cells, int line)>& onRow,
                                 std::vector<SkippedTableRow>& skipped) {
  const util::DelimitedTextReader reader;
  int lineNumber = 0;
  bool first = true;
  // The "<=" gives an empty text one pass, which still produces a header. A text ending in a line
  // break gets one last empty line, skipped as blank. The text is cut at line breaks before the
  // row parser sees it, so a cell cannot contain one.
  for (std::size_t start = 0; start <= text.size();) {
    // Without a further line break find returns npos, and min brings it down to the end of the
    // text.
    const auto end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Counted before blank lines are skipped, so a reported number is the line's place in the text
    // and not its place among the rows.
    ++lineNumber;
    if (first) {
      first = false;
      // Removed before trimming and splitting, or the mark would become part of the first column's
      // name.
      if (line.starts_with(kLineByteOrderMark)) line.remove_prefix(kLineByteOrderMark.size());
      header = Cells(reader, util::TrimWhiteSpace(line));
      if (header.empty()) header.emplace_back();  // an empty header line names one empty column
      continue;
    }
    line = util::TrimWhiteSpace(line);
    if (line.empty()) continue;
    const std::vector<std::string> cells = Cells(reader, line);
    // A row of the wrong width is recorded and passed over, and the rows after it are still
    // delivered. Three cells under a header of four never reach onRow, so onRow can index cells by
    // header column.
    if (cells.size() != header.size()) {
      skipped.push_back({lineNumber, "line " + std::to_string(lineNumber) + " has " + std::to_string(cells.size()) +
                                         " cells, the header " + std::to_string(header.size())});
      continue;
    }
    onRow(cells, lineNumber);
  }
}

// Copies field by field, so a field added to both types keeps its default in the result until it
// is added here. The elastic modulus and unit weight are required and converted directly; the
// optional quantities go through Convert, which keeps absence.
codes::MaterialRecord MaterialRecordFromData(const codes::MaterialRecordData& data) {
  codes::MaterialRecord r;
  r.Name = data.Name;
  r.TypeKey = data.TypeKey;
  r.ExtraText1 = data.ExtraText1;
  r.ExtraText2 = data.ExtraText2;
  r.Category = data.Category;
  r.ExtraText3 = data.ExtraText3;
  r.Region = data.Region;
  r.Designation = data.Designation;
  r.Standard = data.Standard;
  r.ExtraText4 = data.ExtraText4;
  r.Grade = data.Grade;
  r.ElasticModulus = data.ElasticModulus.ToQuantity();
  r.ExtraQuantity1 = Convert(data.ExtraQuantity1);
  r.UnitWeight = data.UnitWeight.ToQuantity();
  r.YieldStrength = Convert(data.YieldStrength);
  r.YieldStrengthBands = Convert(data.YieldStrengthBands);
  r.ShearYieldStrength = Convert(data.ShearYieldStrength);
  r.TensileStrength = Convert(data.TensileStrength);
  if (data.TensileStrengthRange) {
    r.TensileStrengthRange = codes::StrengthRange::Of(data.TensileStrengthRange->Minimum.ToQuantity(),
                                                      data.TensileStrengthRange->Maximum.ToQuantity());
  }
  r.TensileStrengthBands = Convert(data.TensileStrengthBands);
  r.CompressiveStrength = Convert(data.CompressiveStrength);
  r.ShearStrength = Convert(data.ShearStrength);
  r.ExtraQuantity2 = Convert(data.ExtraQuantity2);
  r.ExtraQuantity3 = Convert(data.ExtraQuantity3);
  r.ExtraQuantity4 = Convert(data.ExtraQuantity4);
  r.ExtraQuantity5 = Convert(data.ExtraQuantity5);
  if (data.ExtraItems) {
    // The table text is parsed during conversion, and an exception from it leaves this function.
    // ListStored and Find catch it in their guard, while a direct caller must handle it.
    r.ExtraItems = codes::SizeTableRef(std::make_shared<const codes::SizeTable>(MaterialLibrary::ReadSizeTable(*data.ExtraItems)));
  }
  return r;
}

}  // namespace engine::analysis
