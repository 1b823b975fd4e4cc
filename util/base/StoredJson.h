// The conventions of the JSON form of every stored document (stored materials, designs,
// projects), written once:
//   - member names are the record's field names; an absent optional value is left out;
//   - a decimal is a JSON string holding its exact text ("200", "77.20"); a JSON number is
//     refused, because it has already passed through binary floating point;
//   - a decimal quantity is {"Value": "<decimal>", "UnitSymbol": "<symbol>"} with
//     "DisplayUnit": "<symbol>" when it has one;
//   - units are named by the texts of the unit catalogue (a unit's symbol or alternate text);
//   - members a reader does not know are ignored and reported;
//   - a document over 16 MiB is refused before it is parsed.
//
// The header stays free of the JSON library: the functions that take or make JSON values are
// small templates over the value type, instantiated by the mapping sources, which include
// util/base/JsonText.h and pass util::JsonValue. Everything else takes and gives plain texts.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "numeric/Decimal.h"
#include "numeric/DecimalQuantity.h"
#include "numeric/UnitKey.h"

namespace util {

// A stored document, or a value inside one, that a reader refuses. The message names the member
// (as a path: "YieldStrengthBands[1].Strength.Value") and the fault.
class StoredDocumentError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

class StoredJson {
 public:
  static constexpr std::size_t kMaxDocumentBytes = std::size_t{16} << 20;
  static constexpr std::string_view kValue = "Value";
  static constexpr std::string_view kUnitSymbol = "UnitSymbol";
  static constexpr std::string_view kDisplayUnit = "DisplayUnit";

  // StoredDocumentError when a document of that many bytes is over kMaxDocumentBytes.
  static void CheckDocumentSize(std::size_t bytes);

  // The exact text of the decimal: invariant, every decimal of its scale, no exponent.
  [[nodiscard]] static std::string DecimalText(const numeric::Decimal& value);
  // The decimal the text holds (sign, digits, one optional point; more than 28 decimals round to
  // even). StoredDocumentError naming the member for any other text.
  [[nodiscard]] static numeric::Decimal ParseDecimal(std::string_view text, std::string_view member);

  // The text the unit is stored under: its symbol in the unit catalogue. StoredDocumentError for
  // a unit the catalogue does not list.
  [[nodiscard]] static std::string UnitSymbol(const numeric::UnitKey& unit);
  // The catalogue unit the text names (a symbol or an alternate text, exactly).
  // StoredDocumentError naming the member and the text when it names none.
  [[nodiscard]] static numeric::UnitKey UnitOfSymbol(std::string_view symbol, std::string_view member);

  // The names of `names` that `known` does not hold, in their order.
  [[nodiscard]] static std::vector<std::string> UnknownMembers(std::span<const std::string> names,
                                                               std::span<const std::string_view> known);
  // The report of one ignored member: "unknown member \"<path>\" ignored".
  [[nodiscard]] static std::string UnknownMemberReport(std::string_view path);

  // "<path>.<name>", or the name alone at the top.
  [[nodiscard]] static std::string MemberPath(std::string_view path, std::string_view name);

  // ---- JSON values (Json = util::JsonValue in the mapping sources).

  template <class Json>
  [[nodiscard]] static Json DecimalToJson(const numeric::Decimal& value) {
    return Json(DecimalText(value));
  }

  template <class Json>
  [[nodiscard]] static numeric::Decimal DecimalFromJson(const Json& value, std::string_view path) {
    if (value.is_string()) return ParseDecimal(value.template get_ref<const std::string&>(), path);
    if (value.is_number()) {
      throw StoredDocumentError("member " + std::string(path) +
                                ": a decimal must be stored as the JSON string of its exact text, not as a number");
    }
    throw StoredDocumentError("member " + std::string(path) + ": expected the text of a decimal");
  }

  // StoredDocumentError when the quantity's unit text names no catalogue unit (so a writer never
  // stores what its reader would refuse).
  template <class Json>
  [[nodiscard]] static Json DecimalQuantityToJson(const numeric::DecimalQuantity& quantity, std::string_view path) {
    (void)UnitOfSymbol(quantity.UnitSymbol(), MemberPath(path, kUnitSymbol));
    Json object = Json::object();
    object[std::string(kValue)] = DecimalText(quantity.Value());
    object[std::string(kUnitSymbol)] = quantity.UnitSymbol();
    if (quantity.DisplayUnit()) object[std::string(kDisplayUnit)] = UnitSymbol(*quantity.DisplayUnit());
    return object;
  }

  // The quantity keeps the unit text as stored, once it is known to name a catalogue unit.
  // Unknown members are ignored and their reports appended.
  template <class Json>
  [[nodiscard]] static numeric::DecimalQuantity DecimalQuantityFromJson(const Json& value, std::string_view path,
                                                                        std::vector<std::string>& reports) {
    if (!value.is_object()) {
      throw StoredDocumentError("member " + std::string(path) + ": expected an object of Value and UnitSymbol");
    }
    const Json* decimal = nullptr;
    const Json* symbol = nullptr;
    const Json* display = nullptr;
    for (const auto& [name, member] : value.items()) {
      if (name == kValue) {
        decimal = &member;
      } else if (name == kUnitSymbol) {
        symbol = &member;
      } else if (name == kDisplayUnit) {
        display = &member;
      } else {
        reports.push_back(UnknownMemberReport(MemberPath(path, name)));
      }
    }
    if (decimal == nullptr) throw StoredDocumentError("member " + MemberPath(path, kValue) + " is missing");
    if (symbol == nullptr || !symbol->is_string()) {
      throw StoredDocumentError("member " + MemberPath(path, kUnitSymbol) + " must be the text of a unit");
    }
    const numeric::Decimal number = DecimalFromJson(*decimal, MemberPath(path, kValue));
    const auto& unitText = symbol->template get_ref<const std::string&>();
    (void)UnitOfSymbol(unitText, MemberPath(path, kUnitSymbol));
    std::optional<numeric::UnitKey> displayUnit;
    if (display != nullptr && !display->is_null()) {
      if (!display->is_string()) {
        throw StoredDocumentError("member " + MemberPath(path, kDisplayUnit) + " must be the text of a unit");
      }
      displayUnit = UnitOfSymbol(display->template get_ref<const std::string&>(), MemberPath(path, kDisplayUnit));
    }
    return numeric::DecimalQuantity(number, unitText, std::move(displayUnit));
  }

  // The names of the object's members that `known` does not hold, in document order.
  template <class Json>
  [[nodiscard]] static std::vector<std::string> UnknownMembersOf(const Json& object,
                                                                 std::span<const std::string_view> known) {
    std::vector<std::string> names;
    for (const auto& [name, member] : object.items()) names.push_back(name);
    return UnknownMembers(names, known);
  }
};

}  // namespace util
