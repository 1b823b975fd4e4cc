// The stored material document, mapped field by field.
#include "engine/codes/materials/StoredMaterialDocument.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

#include "util/base/JsonText.h"
#include "util/base/StoredJson.h"

namespace engine::codes {

namespace {

using numeric::DecimalQuantity;
using util::JsonValue;
using util::StoredDocumentError;
using util::StoredJson;
using D = MaterialRecordData;

// Ties a JSON member name to the record field that holds it. Reading and writing both go through
// the tables below, so a field has the same name in both directions. The type parameter keeps one
// table per kind of value, each with its own conversion.
template <class T>
struct Member {
  std::string_view Name;
  T D::*Field;
};

// ExtraItems is carried as plain text here; this mapping does not look inside it.
constexpr Member<std::optional<std::string>> kTexts[] = {{"Name", &D::Name},
                                                         {"Region", &D::Region},
                                                         {"Designation", &D::Designation},
                                                         {"Standard", &D::Standard},
                                                         {"TypeKey", &D::TypeKey},
                                                         {"ExtraText1", &D::ExtraText1},
                                                         {"ExtraText2", &D::ExtraText2},
                                                         {"Category", &D::Category},
                                                         {"ExtraText3", &D::ExtraText3},
                                                         {"ExtraText4", &D::ExtraText4},
                                                         {"Grade", &D::Grade},
                                                         {"ExtraItems", &D::ExtraItems}};

// These fields are not optional in the record, so a document without them is refused. ReadRecord
// tracks them with two flags and counts any entry other than ElasticModulus as the unit weight; a
// third entry here needs a flag of its own there.
constexpr Member<DecimalQuantity> kRequiredQuantities[] = {{"ElasticModulus", &D::ElasticModulus},
                                                           {"UnitWeight", &D::UnitWeight}};

constexpr Member<std::optional<DecimalQuantity>> kOptionalQuantities[] = {
    {"ExtraQuantity1", &D::ExtraQuantity1},           {"YieldStrength", &D::YieldStrength},
    {"ShearYieldStrength", &D::ShearYieldStrength},   {"TensileStrength", &D::TensileStrength},
    {"CompressiveStrength", &D::CompressiveStrength}, {"ShearStrength", &D::ShearStrength},
    {"ExtraQuantity2", &D::ExtraQuantity2},           {"ExtraQuantity3", &D::ExtraQuantity3},
    {"ExtraQuantity4", &D::ExtraQuantity4},           {"ExtraQuantity5", &D::ExtraQuantity5}};

constexpr Member<StoredStrengthBandList> kBandLists[] = {{"YieldStrengthBands", &D::YieldStrengthBands},
                                                         {"TensileStrengthBands", &D::TensileStrengthBands}};

// The range is the only field of its type, so it is matched by name instead of through a table.
constexpr std::string_view kRange = "TensileStrengthRange";
constexpr std::string_view kProductKind = "ProductKind";
constexpr std::string_view kMaxThickness = "MaxThickness";
constexpr std::string_view kStrength = "Strength";
constexpr std::string_view kMinimum = "Minimum";
constexpr std::string_view kMaximum = "Maximum";

// T must be named by the caller, since it cannot be deduced from the table. The result points into
// the table itself, or is null when the name is not listed, which lets callers chain one table
// after another.
template <class T>
const Member<T>* Find(const auto& table, std::string_view name) {
  for (const auto& member : table) {
    if (member.Name == name) return &member;
  }
  return nullptr;
}

// Index 2 of YieldStrengthBands becomes "YieldStrengthBands[2]", so a message names the exact
// band.
std::string Path(std::string_view path, std::size_t index) {
  return std::string(path) + "[" + std::to_string(index) + "]";
}

// Turns JSON values into field values under one policy: a value of the wrong shape throws and ends
// the reading, while an unknown member is only reported. The methods are const and can still add
// reports, because the reader holds a reference to the list and not the list itself.
class Reader {
 public:
  explicit Reader(std::vector<std::string>& reports) : reports_(reports) {}

  std::optional<std::string> Text(const JsonValue& value, std::string_view path) const {
    if (value.is_null()) return std::nullopt;
    if (!value.is_string()) throw StoredDocumentError("member " + std::string(path) + " must be a text");
    return value.get<std::string>();
  }

  DecimalQuantity Quantity(const JsonValue& value, std::string_view path) const {
    return StoredJson::DecimalQuantityFromJson(value, path, reports_);
  }

  std::optional<DecimalQuantity> OptionalQuantity(const JsonValue& value, std::string_view path) const {
    if (value.is_null()) return std::nullopt;
    return Quantity(value, path);
  }

  // Null gives no list, while an empty array gives a list without bands. Write keeps the two
  // apart: it omits the first and writes the second as an empty array. The bands keep their
  // document order, and one faulty band fails the whole document.
  StoredStrengthBandList Bands(const JsonValue& value, std::string_view path) const {
    if (value.is_null()) return nullptr;
    if (!value.is_array()) throw StoredDocumentError("member " + std::string(path) + " must be an array of bands");
    std::vector<StoredStrengthBand> bands;
    for (std::size_t i = 0; i < value.size(); ++i) bands.push_back(Band(value.at(i), Path(path, i)));
    return std::make_shared<const std::vector<StoredStrengthBand>>(std::move(bands));
  }

  std::optional<StoredStrengthRange> Range(const JsonValue& value, std::string_view path) const {
    if (value.is_null()) return std::nullopt;
    if (!value.is_object()) throw StoredDocumentError("member " + std::string(path) + " must be an object");
    // The members are located first and converted afterwards, so they may come in either order.
    // The pointers refer to elements of value, which outlives them.
    const JsonValue* minimum = nullptr;
    const JsonValue* maximum = nullptr;
    for (const auto& [name, member] : value.items()) {
      if (name == kMinimum) {
        minimum = &member;
      } else if (name == kMaximum) {
        maximum = &member;
      } else {
        reports_.push_back(StoredJson::UnknownMemberReport(StoredJson::MemberPath(path, name)));
      }
    }
    // Tests presence only. A Minimum of null counts as present and goes on to the quantity
    // conversion.
    if (minimum == nullptr || maximum == nullptr) {
      throw StoredDocumentError("member " + std::string(path) + " needs both Minimum and Maximum");
    }
    StoredStrengthRange range;
    range.Minimum = Quantity(*minimum, StoredJson::MemberPath(path, kMinimum));
    range.Maximum = Quantity(*maximum, StoredJson::MemberPath(path, kMaximum));
    return range;
  }

 private:
  StoredStrengthBand Band(const JsonValue& value, const std::string& path) const {
    if (!value.is_object()) throw StoredDocumentError("member " + path + " must be an object");
    const JsonValue* kind = nullptr;
    const JsonValue* thickness = nullptr;
    const JsonValue* strength = nullptr;
    for (const auto& [name, member] : value.items()) {
      if (name == kProductKind) {
        kind = &member;
      } else if (name == kMaxThickness) {
        thickness = &member;
      } else if (name == kStrength) {
        strength = &member;
      } else {
        reports_.push_back(StoredJson::UnknownMemberReport(StoredJson::MemberPath(path, name)));
      }
    }
    if (kind == nullptr || thickness == nullptr || strength == nullptr) {
      throw StoredDocumentError("member " + path + " needs ProductKind, MaxThickness and Strength");
    }
    const std::string kindPath = StoredJson::MemberPath(path, kProductKind);
    // A text such as "1" or a fraction such as 1.5 stops here, before the number is read.
    if (!kind->is_number_integer()) throw StoredDocumentError("member " + kindPath + " must be 0, 1 or 2");
    // Read in 64 bits and checked before it is narrowed. Narrowed first, 4294967297 would turn
    // into 1 and pass as a section.
    const auto number = kind->get<std::int64_t>();
    if (number < 0 || number > 2) {
      throw StoredDocumentError("member " + kindPath + ": product kind " + std::to_string(number) +
                                " is none of 0 (every product), 1 (sections) and 2 (solid bars)");
    }
    StoredStrengthBand band;
    band.ProductKind = static_cast<std::int32_t>(number);
    band.MaxThickness = Quantity(*thickness, StoredJson::MemberPath(path, kMaxThickness));
    band.Strength = Quantity(*strength, StoredJson::MemberPath(path, kStrength));
    return band;
  }

  // Not owned: the list must outlive the reader.
  std::vector<std::string>& reports_;
};

// Builds the record in one pass over the document, so members may come in any order. It throws at
// the first value it cannot accept; reports added up to then stay in the caller's list.
MaterialRecordData ReadRecord(std::string_view text, std::vector<std::string>& reports) {
  // Runs on the raw length, ahead of the parser, so the size is judged before any work is spent on
  // the content.
  StoredJson::CheckDocumentSize(text.size());
  const JsonValue document = util::JsonText::DeserializeValue(text);
  if (!document.is_object()) throw StoredDocumentError("a stored material must be a JSON object");
  const Reader reader(reports);
  MaterialRecordData record;
  bool hasModulus = false;
  bool hasUnitWeight = false;
  for (const auto& [name, value] : document.items()) {
    // No name appears in two tables, so the order of these tests does not affect the result.
    if (const auto* m = Find<std::optional<std::string>>(kTexts, name)) {
      record.*(m->Field) = reader.Text(value, name);
    } else if (const auto* q = Find<DecimalQuantity>(kRequiredQuantities, name)) {
      record.*(q->Field) = reader.Quantity(value, name);
      (q->Field == &D::ElasticModulus ? hasModulus : hasUnitWeight) = true;
    } else if (const auto* o = Find<std::optional<DecimalQuantity>>(kOptionalQuantities, name)) {
      record.*(o->Field) = reader.OptionalQuantity(value, name);
    } else if (const auto* b = Find<StoredStrengthBandList>(kBandLists, name)) {
      record.*(b->Field) = reader.Bands(value, name);
    } else if (name == kRange) {
      record.TensileStrengthRange = reader.Range(value, name);
    } else {
      // An unknown member does not stop the reading, but its value is not kept, so writing the
      // record again drops it.
      reports.push_back(StoredJson::UnknownMemberReport(name));
    }
  }
  // Can only be decided after the loop, when every member has been seen.
  if (!hasModulus) throw StoredDocumentError("member ElasticModulus is missing");
  if (!hasUnitWeight) throw StoredDocumentError("member UnitWeight is missing");
  return record;
}

JsonValue QuantityJson(const DecimalQuantity& quantity, std::string_view path) {
  return StoredJson::DecimalQuantityToJson<JsonValue>(quantity, path);
}

// The counterpart of Reader::Bands. All three members are written for each band, product kind 0
// included, because reading refuses a band that lacks one.
JsonValue BandsJson(const std::vector<StoredStrengthBand>& bands, std::string_view path) {
  JsonValue array = JsonValue::array();
  for (std::size_t i = 0; i < bands.size(); ++i) {
    const std::string at = Path(path, i);
    JsonValue band = JsonValue::object();
    band[std::string(kProductKind)] = bands[i].ProductKind;
    band[std::string(kMaxThickness)] = QuantityJson(bands[i].MaxThickness, StoredJson::MemberPath(at, kMaxThickness));
    band[std::string(kStrength)] = QuantityJson(bands[i].Strength, StoredJson::MemberPath(at, kStrength));
    array.push_back(std::move(band));
  }
  return array;
}

}  // namespace

// Turns any standard exception into a result without a record, so callers test Record instead of
// catching. Reports can also accompany a record that was read, for instance about unknown members,
// so a non-empty list alone does not mean rejection.
StoredMaterialReading StoredMaterialDocument::Read(std::string_view text) {
  StoredMaterialReading reading;
  try {
    reading.Record = ReadRecord(text, reading.Reports);
  } catch (const std::exception& failure) {
    reading.Record.reset();
    // Added last, after the reports gathered before the failure.
    reading.Reports.push_back(std::string("stored material rejected: ") + failure.what());
  }
  return reading;
}

// Walks the record's own list of field names and looks each one up in the tables. A new field must
// be added to both: a name found in no table is passed over silently. Unlike Read, nothing is
// caught here, so an exception from a conversion reaches the caller.
std::string StoredMaterialDocument::Write(const MaterialRecordData& record) {
  JsonValue document = JsonValue::object();
  for (const std::string_view name : MaterialRecordData::kFieldNames) {
    const std::string key(name);
    if (const auto* m = Find<std::optional<std::string>>(kTexts, name)) {
      // An absent value is left out instead of being written as null; reading treats both the same
      // way.
      if (const auto& text = record.*(m->Field)) document[key] = *text;
    } else if (const auto* q = Find<DecimalQuantity>(kRequiredQuantities, name)) {
      // Written unconditionally, since Read rejects a document that lacks either of the two.
      document[key] = QuantityJson(record.*(q->Field), name);
    } else if (const auto* o = Find<std::optional<DecimalQuantity>>(kOptionalQuantities, name)) {
      if (const auto& quantity = record.*(o->Field)) document[key] = QuantityJson(*quantity, name);
    } else if (const auto* b = Find<StoredStrengthBandList>(kBandLists, name)) {
      // Tests the pointer and not the number of bands, so an empty list is still written.
      if (const auto& bands = record.*(b->Field)) document[key] = BandsJson(*bands, name);
    } else if (name == kRange && record.TensileStrengthRange) {
      JsonValue range = JsonValue::object();
      range[std::string(kMinimum)] =
          QuantityJson(record.TensileStrengthRange->Minimum, StoredJson::MemberPath(name, kMinimum));
      range[std::string(kMaximum)] =
          QuantityJson(record.TensileStrengthRange->Maximum, StoredJson::MemberPath(name, kMaximum));
      document[key] = std::move(range);
    }
  }
  return util::JsonText::Serialize(document, util::JsonIndent::Indented);
}

}  // namespace engine::codes
