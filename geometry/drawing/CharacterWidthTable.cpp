// CharacterWidthTable: character advance widths of one font face.
#include "geometry/drawing/CharacterWidthTable.h"

#include <nlohmann/json.hpp>

#include <istream>
#include <iterator>
#include <stdexcept>

#include "geometry/drawing/detail/BuiltInCharacterWidths.h"
#include "services/guard/SharedSlot.h"
#include "util/base/Utf8.h"

namespace geometry {

namespace {

using TableSlot = services::SharedSlot<const CharacterWidthTable>;

// Reads character widths from JSON, measures text with them and keeps two process-wide tables that
// choose the widths for a font face. The two slots start with non-owning pointers to built-in
// tables, so those tables must outlive every holder. ForFace tries the face slot first and falls
// back to the default slot. Load only builds a table; a caller must pass it to a setter before
// ForFace can return it.
std::shared_ptr<const CharacterWidthTable> BuiltIn(const CharacterWidthTable& table) {
  // The built-in tables live for the whole process; share them without copying.
  return std::shared_ptr<const CharacterWidthTable>(std::shared_ptr<void>(), &table);
}

// A function-local static is built on first use, so other static initialisers can call this in any
// order.
TableSlot& FaceSlot() {
  static TableSlot slot{BuiltIn(detail::BuiltInBoldWidths())};
  return slot;
}

TableSlot& DefaultSlot() {
  static TableSlot slot{BuiltIn(detail::BuiltInRegularWidths())};
  return slot;
}

}  // namespace

std::shared_ptr<CharacterWidthTable> CharacterWidthTable::Load(std::string name, std::istream& stream) {
  const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  // With exceptions off, malformed JSON gives a discarded value, which is not an object and so
  // ends in the same invalid_argument below.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!json.is_object()) {
    throw std::invalid_argument("character widths of '" + name + "': not a JSON object of characters to widths");
  }
  std::unordered_map<char32_t, double> widths;
  double sum = 0.0;
  // Starting at 0 keeps the line height from being negative, even if each width is.
  double largest = 0.0;
  for (const auto& [key, value] : json.items()) {
    std::size_t i = 0;
    // Decode moves i past one code point, so a key such as "ab" leaves i at 1 with size 2 and is
    // refused.
    const char32_t character = key.empty() ? 0 : util::Utf8::Decode(key, i);
    if (key.empty() || i != key.size() || !value.is_number()) {
      throw std::invalid_argument("character widths of '" + name + "': entry '" + key +
                                  "' is not a single character with a number");
    }
    const double width = value.get<double>();
    widths[character] = width;
    sum += width;
    if (width > largest) largest = width;
  }
  if (widths.empty()) throw std::invalid_argument("character widths of '" + name + "': no widths");
  // The mean goes first, then the largest: widths 0.5 and 0.7 give a default width of 0.6 and a
  // line height of 0.7.
  auto table = std::make_shared<CharacterWidthTable>(sum / static_cast<double>(widths.size()), largest);
  table->name_ = std::move(name);
  table->widths_ = std::move(widths);
  return table;
}

double CharacterWidthTable::WidthOf(char32_t character) const {
  const auto found = widths_.find(character);
  return found == widths_.end() ? defaultWidth_ : found->second;
}

double CharacterWidthTable::WidthOfText(std::string_view text) const {
  double sum = 0.0;
  for (std::size_t i = 0; i < text.size();) sum += WidthOf(util::Utf8::Decode(text, i));
  return sum;
}

std::shared_ptr<const CharacterWidthTable> CharacterWidthTable::FaceTable() { return FaceSlot().Load(); }

void CharacterWidthTable::SetFaceTable(std::shared_ptr<const CharacterWidthTable> table) {
  FaceSlot().Store(std::move(table));
}

std::shared_ptr<const CharacterWidthTable> CharacterWidthTable::DefaultTable() { return DefaultSlot().Load(); }

void CharacterWidthTable::SetDefaultTable(std::shared_ptr<const CharacterWidthTable> table) {
  DefaultSlot().Store(std::move(table));
}

// The slots are stored one after the other, so a concurrent reader can see one replaced before the
// other.
void CharacterWidthTable::InstallBuiltInTables() {
  SetFaceTable(BuiltIn(detail::BuiltInBoldWidths()));
  SetDefaultTable(BuiltIn(detail::BuiltInRegularWidths()));
}

std::shared_ptr<const CharacterWidthTable> CharacterWidthTable::ForFace(const std::optional<std::string>& face) {
  // The local pointer makes the test, the name comparison and the result use the same table, even
  // if the slot is replaced meanwhile.
  std::shared_ptr<const CharacterWidthTable> faceTable = FaceTable();
  if (faceTable && face && *face == faceTable->Name()) return faceTable;
  std::shared_ptr<const CharacterWidthTable> fallback = DefaultTable();
  if (!fallback) {
    throw std::logic_error("no default character-width table is installed: text cannot be measured");
  }
  return fallback;
}

}  // namespace geometry
