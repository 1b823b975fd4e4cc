// The section property definition table and its registry.
#include "engine/project/catalogue/SectionPropertyDefinitions.h"

#include <array>
#include <cstddef>

#include "engine/codes/materials/RegionCode.h"
#include "engine/codes/sections/ShapeKinds.h"
#include "geometry/drawing/LabelLayout.h"
#include "numeric/UnitDefinitions.h"
#include "util/core/LocalizedText.h"
#include "util/core/TextRegistry.h"

namespace engine::project {

namespace {

// The symbol texts, by number (kSymbolTexts[0] is T01). Entries that denote the same letter
// share one number.
constexpr std::array<std::string_view, 68> kSymbolTexts = {
    "W",   "G",    "A",   "d",   "h",    "D",    "i",    "b",    "bot",  "dᵢ",   // T01-T10
    "t",   "w",    "s",   "top", "2",    "f",    "sec",  "des",  "k",    "1",    // T11-T20
    "x",   "y",    "o",   "c",   "C",    "x̄",    "z",    "ȳ",    "e",    "o",    // T21-T30
    "p",   "2t",   "I",   "Z",   "pl,y", "S",    "el,y", "r",    "i",    "pl,z",  // T31-T40
    "el,z", "J",   "t",   "w1",  "w2",   "w3",   "Q",    "H",    "n",    "2",    // T41-T50
    "A",   "B",    "C",   "D",   "E",    "F",    "p",    "L",    "L",    "x",    // T51-T60
    "R",   "o",    "M",   "top", "bot",  "v",    "sc",   "u",                    // T61-T68
};

// One table row. Kind: a QuantityKind number, kNoKind, or kFixedUnit (code 70). Flags: letters
// A, B, C. Name key: a key text, "" for none, or "=" for the code's own member name. Overrides:
// "shape:key;..." by shape number. Symbol: "Txx" or "Txx_Tyy", a fraction "a / b" of two such.
// Variants: "K1:T05;K2:T06_T07" by standard-key position.
struct Row {
  // The number is cast to codes::PropertyCode in Build and becomes the key in the registry, so
  // each row needs its own code. A repeated code would replace the earlier row.
  int Code;
  // Numbers from 0 up are cast straight to numeric::QuantityKind, so they must follow the order of
  // that enum.
  int Kind;
  int Group;
  // Build looks for each letter on its own, so their order does not matter.
  std::string_view Flags;
  std::string_view NameKey;
  // The shape number is a zero-based index into codes::ShapeKinds::kAll. Reordering that list
  // would silently attach these keys to other shapes.
  std::string_view Overrides;
  std::string_view Symbol;
  // The number after K is a zero-based index into codes::RegionCode::kDefaultOrder, so K1 is its
  // second entry.
  std::string_view Variants;
};

// Both markers must stay negative, because Build takes any value from 0 up as a quantity kind.
// With kNoKind a definition has neither Kind nor FixedUnit; with kFixedUnit it has only FixedUnit.
constexpr int kNoKind = -1;
constexpr int kFixedUnit = -2;

// Kinds by number, for the table below.
constexpr int L = 0, Ar = 1, Sm = 2, Im = 3, Wc = 4, Fl = 6, Dl = 11;

// Rows are not in code order, and BuildTable hands them out in the order written here. Codes run
// from 0 to 108 without 2 and 21, which makes 107 rows.
constexpr Row kRows[] = {
    {0, kNoKind, 0, "AB", "", "", "", ""},
    {1, kNoKind, 0, "A", "", "", "", ""},
    {3, kNoKind, 0, "A", "", "", "", ""},
    {4, kNoKind, 0, "A", "", "", "", ""},
    {5, kNoKind, 0, "A", "", "", "", ""},
    {6, kNoKind, 0, "A", "", "", "", ""},
    {7, kNoKind, 0, "A", "", "", "", ""},
    {10, kNoKind, 0, "AB", "", "", "", ""},
    {11, kNoKind, 0, "AB", "", "", "", ""},
    {8, kNoKind, 0, "A", "", "", "", ""},
    {9, kNoKind, 0, "A", "", "", "", ""},
    {12, kNoKind, 0, "AC", "", "", "", ""},
    {13, Fl, 0, "", "2", "", "T01", "K2:T02"},
    {14, Ar, 3, "", "3", "", "T03", ""},
    {15, L, 1, "", "5", "3:9;8:7;7:23;6:25", "T04", "K1:T05;K4:T05;K2:T06;K7:T06"},
    {16, L, 1, "", "6", "", "T04_T07", "K1:T05_T07;K4:T05_T07"},
    {17, L, 1, "", "8", "", "T05", ""},
    {20, L, 1, "", "12", "", "T08_T09", ""},
    {18, L, 1, "", "10", "0:11;5:11;1:11;8:10;3:14", "T08", ""},
    {19, L, 1, "", "11", "", "T08", ""},
    {22, L, 1, "", "13", "", "T08", ""},
    {23, L, 1, "", "24", "", "T10", ""},
    {26, L, 1, "", "16", "", "T11_T12", "K2:T01;K7:T13_T12"},
    {27, L, 2, "", "71", "", "T13", "K1:T05_T12"},
    {28, L, 1, "", "17", "", "T11_T14", ""},
    {29, L, 9, "", "18", "", "T11_T14 / T15", ""},
    {24, L, 1, "", "19", "", "T11_T16", "K2:T13_T16;K7:T13_T16"},
    {25, L, 1, "", "20", "", "T11_T09", ""},
    {30, L, 1, "", "15", "", "T11", "K2:T13;K7:T13"},
    {31, L, 1, "", "21", "", "T11_T17", ""},
    {32, L, 1, "", "22", "", "T11_T18", "K2:T13_T18;K7:T13_T18"},
    {74, L, 2, "", "31", "", "T19_T18", ""},
    {75, L, 2, "", "32", "", "T19_T07", ""},
    {76, L, 2, "", "33", "", "T19_T20", ""},
    {46, L, 5, "", "30", "", "T21", "K1:T22_T23;K4:T24_T21;K7:T25_T21;K2:T26"},
    {51, L, 4, "", "30", "", "T22", "K1:T27_T23;K4:T24_T22;K7:T25_T22;K2:T28"},
    {40, L, 3, "", "30", "", "T21", ""},
    {60, L, 3, "", "34", "", "T29_T30", ""},
    {72, L, 5, "", "35", "", "T21_T31", ""},
    {73, L, 4, "", "36", "", "T22_T31", ""},
    {77, Dl, 9, "", "37", "", "T08_T16 / T32_T16", ""},
    {78, Dl, 9, "", "37", "", "T08 / T11", ""},
    {79, Dl, 9, "", "37", "", "T08 / T11_T18", ""},
    {80, Dl, 9, "", "37", "", "T05 / T11_T12", ""},
    {81, Dl, 9, "", "37", "", "T05 / T11_T18", ""},
    {82, Dl, 9, "", "37", "", "T06 / T11", ""},
    {41, Im, 4, "", "38", "", "T33_T21", ""},
    {42, Im, 3, "", "38", "", "T33", ""},
    {43, Sm, 4, "", "39", "", "T34_T21", "K1:T01_T35"},
    {38, Sm, 3, "", "40", "", "T36", ""},
    {44, Sm, 4, "", "40", "", "T36_T21", "K1:T01_T37"},
    {39, L, 3, "", "44", "", "T38", ""},
    {45, L, 4, "", "44", "", "T38_T21", "K1:T39_T21"},
    {47, Im, 5, "", "38", "", "T33_T22", ""},
    {48, Sm, 5, "", "39", "", "T34_T22", "K1:T01_T40"},
    {49, Sm, 5, "", "40", "", "T36_T22", "K1:T01_T41"},
    {50, L, 5, "", "44", "", "T38_T22", "K1:T39_T22"},
    {52, Im, 6, "", "38", "", "T33_T27", ""},
    {54, L, 6, "", "44", "", "T38_T27", ""},
    {57, L, 7, "", "44", "", "T38_T12", ""},
    {53, Sm, 6, "", "40", "", "T36_T27", ""},
    {56, Sm, 7, "", "40", "", "T36_T12", ""},
    {61, Im, 8, "", "41", "", "T42", "K1:T33_T11"},
    {63, Wc, 8, "", "42", "", "T25_T12", "K1:T33_T12;K7:T33_T12"},
    {62, Sm, 8, "", "43", "", "T25", ""},
    {64, Ar, 8, "", "46", "", "T01_T43", ""},
    {65, Im, 8, "", "47", "", "T36_T44", ""},
    {66, Im, 8, "", "47", "", "T36_T45", ""},
    {67, Im, 8, "", "47", "", "T36_T46", ""},
    {83, Sm, 9, "", "48", "", "T47_T16", ""},
    {84, Sm, 9, "", "49", "", "T47_T12", ""},
    {85, L, 8, "", "50", "", "T38_T30", ""},
    {86, Dl, 9, "", "51", "", "T48", ""},
    {71, Dl, 1, "", "52", "", "T49", ""},
    {87, Dl, 9, "", "53", "", "T47_T23", ""},
    {55, Im, 7, "", "38", "", "T33_T12", ""},
    {88, L, 9, "", "54", "", "T27_T03", ""},
    {89, L, 9, "", "55", "", "T27_T50", ""},
    {90, L, 9, "", "56", "", "T27_T25", ""},
    {91, L, 9, "", "57", "", "T12_T03", ""},
    {92, L, 9, "", "58", "", "T12_T50", ""},
    {93, L, 9, "", "59", "", "T12_T25", ""},
    {94, Sm, 9, "", "40", "", "T36_T51", ""},
    {95, Sm, 9, "", "40", "", "T36_T52", ""},
    {96, Sm, 9, "", "40", "", "T36_T53", ""},
    {97, Sm, 9, "", "40", "", "T36_T54", ""},
    {98, Sm, 9, "", "40", "", "T36_T55", ""},
    {99, Sm, 9, "", "40", "", "T36_T56", ""},
    {100, L, 3, "", "45", "", "T38_T57", ""},
    {101, L, 9, "", "60", "", "T05_T30", ""},
    {69, L, 9, "", "61", "", "T58_T03", ""},
    {68, L, 2, "", "62", "", "T58_T50", "K1:T03_T59"},
    {70, kFixedUnit, 9, "", "63", "", "T03_T60", ""},
    {34, L, 1, "", "26", "", "T38_T20", ""},
    {35, L, 1, "", "27", "", "T38_T15", ""},
    {36, L, 1, "", "28", "", "T61_T33", ""},
    {37, L, 1, "", "29", "", "T61_T62", ""},
    {103, kNoKind, 9, "A", "65", "", "T63", ""},
    {104, L, 9, "", "66", "", "T31_T64", ""},
    {105, L, 9, "", "66", "", "T31_T65", ""},
    {58, Ar, 3, "", "4", "", "T03_T66", ""},
    {108, L, 9, "", "67", "", "T23_T23", ""},
    {102, L, 3, "", "64", "", "T22_T23", ""},
    {59, L, 3, "", "68", "", "T22_T67", ""},
    {106, L, 9, "", "=", "", "T68_T39", ""},
    {107, L, 9, "", "=", "", "T68_T30", ""},
    {33, L, 1, "", "72", "", "T24", ""},
};
// Catches a row lost or added by accident while editing. It does not notice a code typed twice in
// place of another.
static_assert(std::size(kRows) == 107);

// Strips only the space character, not tabs or line breaks. The result is a view into the caller's
// text, and a text of nothing but spaces becomes empty.
std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// "T04" -> its text.
std::string SymbolText(std::string_view ref) {
  // Reads exactly the two characters after the T, so the reference must start at its T and have
  // two digits. "T04" gives 0 * 10 + 4 = 4, which is entry 3 of the array, "d".
  const int number = (ref[1] - '0') * 10 + (ref[2] - '0');
  // Numbers start at 1 and the array at 0. The index is not checked, so a reference must lie
  // between T01 and T68.
  return std::string(kSymbolTexts[static_cast<std::size_t>(number - 1)]);
}

std::shared_ptr<geometry::LabelLayout> ParseLabel(std::string_view text) {
  // The halves of a fraction arrive with the spaces around the slash. In " T15" the T would sit
  // where SymbolText expects the first digit, so the trim has to come first.
  text = TrimSpaces(text);
  const auto underscore = text.find('_');
  if (underscore == std::string_view::npos) return SectionPropertyDefinitions::Label(SymbolText(text), "");
  // "T04_T07" becomes the main text "d" with the subscript "i".
  return SectionPropertyDefinitions::Label(SymbolText(text.substr(0, underscore)),
                                           SymbolText(text.substr(underscore + 1)));
}

std::shared_ptr<const geometry::ILabelContent> ParseSymbol(std::string_view text) {
  // A row without a symbol yields a null pointer, which Describe passes on in the caption, so
  // users of a symbol must allow for null.
  if (text.empty()) return nullptr;
  const auto slash = text.find('/');
  if (slash == std::string_view::npos) return ParseLabel(text);
  // For "T11_T14 / T15" the numerator is "t" with the subscript "top" and the denominator is "2".
  // Only the first slash splits.
  return std::make_shared<geometry::FractionLayout>(ParseLabel(text.substr(0, slash)),
                                                    ParseLabel(text.substr(slash + 1)));
}

// Calls visit(left, right) for each "left:right" part of a ';'-separated list.
template <class Visit>
void ForEachPair(std::string_view list, Visit visit) {
  // An empty list makes no call at all, which is how rows without overrides or variants pass
  // through Build.
  while (!list.empty()) {
    const auto end = list.find(';');
    // For the last pair there is no semicolon, end is npos, and substr takes the whole remainder.
    // With "3:9;8:7" the first part is "3:9" and the second "8:7".
    const std::string_view part = list.substr(0, end);
    const auto colon = part.find(':');
    // Each part must contain a colon. Without one, npos + 1 wraps to 0 and the visitor would get
    // the whole part on both sides.
    visit(part.substr(0, colon), part.substr(colon + 1));
    // Needed to end the loop: with end at npos, end + 1 wraps to 0, nothing would be removed and
    // the last pair would repeat forever.
    if (end == std::string_view::npos) break;
    list.remove_prefix(end + 1);
  }
}

// Expects decimal digits only and checks neither the characters nor overflow. "11" goes 0, 1, 11;
// an empty text gives 0.
int Digits(std::string_view text) {
  int number = 0;
  for (char c : text) number = number * 10 + (c - '0');
  return number;
}

// Decodes one table row into a full definition. The texts in the row are trusted to be well
// formed, so a mistyped reference or index is not reported here.
SectionPropertyDefinition Build(const Row& row) {
  SectionPropertyDefinition definition;
  const auto code = static_cast<codes::PropertyCode>(row.Code);
  definition.Code = code;
  definition.Group = static_cast<PropertyGroup>(row.Group);
  if (row.Kind >= 0) definition.Kind = static_cast<numeric::QuantityKind>(row.Kind);
  if (row.Kind == kFixedUnit) definition.FixedUnit = numeric::UnitDefinitions::CustomUnit().Key;
  definition.FlagA = row.Flags.find('A') != std::string_view::npos;
  definition.FlagB = row.Flags.find('B') != std::string_view::npos;
  definition.FlagC = row.Flags.find('C') != std::string_view::npos;
  // Without a name key NameKeys stays unset, and Describe then leaves the caption's name at its
  // default. This is the case for the rows with codes 0 to 12.
  if (!row.NameKey.empty()) {
    NameKeyMap keys;
    // "=" takes the key from the code itself through ToString, as the rows for codes 106 and 107
    // do.
    keys.Default = row.NameKey == "=" ? codes::ToString(code) : std::string(row.NameKey);
    ForEachPair(row.Overrides, [&](std::string_view shape, std::string_view key) {
      // For code 15 the part "3:9" stores key "9" under the name found at kAll[3]. The name is
      // stored, not the number, because KeyFor compares shape names.
      keys.Overrides.emplace_back(std::string(codes::ShapeKinds::kAll[static_cast<std::size_t>(Digits(shape))]),
                                  std::string(key));
    });
    definition.NameKeys = std::move(keys);
  }
  definition.Symbol = ParseSymbol(row.Symbol);
  ForEachPair(row.Variants, [&](std::string_view key, std::string_view symbol) {
    // Drops the leading K before reading the number: "K1" gives 1.
    const auto position = static_cast<std::size_t>(Digits(key.substr(1)));
    // Each variant gets its own parsed symbol. For code 15, K1:T05 yields "h" and K2:T06 yields
    // "D", against the default "d" from T04.
    definition.Variants.push_back({std::string(codes::RegionCode::kDefaultOrder[position]), ParseSymbol(symbol)});
  });
  return definition;
}

}  // namespace

// The first override whose shape name matches exactly wins, and any other shape gets Default. The
// reference points into this map, so it must not outlive the map or a change to it.
const std::string& NameKeyMap::KeyFor(std::string_view shapeKind) const {
  for (const auto& [shape, key] : Overrides) {
    if (shape == shapeKind) return key;
  }
  return Default;
}

// Parses all rows anew on each call, so two tables share no symbol objects built here.
std::vector<SectionPropertyDefinition> SectionPropertyDefinitions::BuildTable() {
  std::vector<SectionPropertyDefinition> table;
  table.reserve(std::size(kRows));
  for (const Row& row : kRows) table.push_back(Build(row));
  return table;
}

std::shared_ptr<geometry::LabelLayout> SectionPropertyDefinitions::Label(std::string main, std::string subscript) {
  auto label = std::make_shared<geometry::LabelLayout>(std::move(main));
  // The subscript is set even when it is empty, as ParseLabel does for a reference without an
  // underscore.
  label->SetSubscript(std::move(subscript));
  return label;
}

// Builds the same kind of layout as ParseSymbol does for a fraction, but from the texts themselves
// instead of T numbers.
std::shared_ptr<geometry::FractionLayout> SectionPropertyDefinitions::Fraction(std::string numeratorMain,
                                                                               std::string numeratorSubscript,
                                                                               std::string denominatorMain,
                                                                               std::string denominatorSubscript) {
  return std::make_shared<geometry::FractionLayout>(Label(std::move(numeratorMain), std::move(numeratorSubscript)),
                                                    Label(std::move(denominatorMain), std::move(denominatorSubscript)));
}

std::string SectionPropertyDefinitions::AliasText(std::string_view text) {
  // Only a text equal to kAliasFrom as a whole is replaced; a longer text that contains it comes
  // back unchanged.
  return std::string(text == kAliasFrom ? kAliasTo : text);
}

const SectionPropertyRegistry& SectionPropertyRegistry::Instance() {
  // The registry is filled inside the initializer of a local static, so the language guarantees
  // that it is built once, on first use, and that concurrent first callers wait for the finished
  // table.
  static const SectionPropertyRegistry instance = [] {
    SectionPropertyRegistry registry;
    registry.Fill(SectionPropertyDefinitions::BuildTable());
    return registry;
  }();
  return instance;
}

// Overwrites entry by entry without clearing byCode_ and takes no lock, so callers must keep
// readers of the same registry away while it runs.
void SectionPropertyRegistry::Reload() { Fill(SectionPropertyDefinitions::BuildTable()); }

void SectionPropertyRegistry::Fill(std::vector<SectionPropertyDefinition> definitions) {
  for (auto& definition : definitions) {
    // The code is the map key, so a definition without one cannot be stored and is passed over.
    if (!definition.Code) continue;
    // std::move is only a cast here, so the key is read from the definition before
    // insert_or_assign moves its contents. For a repeated code the later definition wins.
    byCode_.insert_or_assign(static_cast<std::int32_t>(*definition.Code), std::move(definition));
  }
}

// Null means either that FromKey did not recognise the name or that its code has no definition.
const SectionPropertyDefinition* SectionPropertyRegistry::TryGet(std::string_view name) const {
  const auto code = codes::PropertyCodes::FromKey(name);
  return code ? Find(*code) : nullptr;
}

// The pointer refers to the entry inside byCode_, which the registry owns. Numbers 2 and 21, for
// example, have no row and give null.
const SectionPropertyDefinition* SectionPropertyRegistry::Find(codes::PropertyCode code) const {
  const auto found = byCode_.find(static_cast<std::int32_t>(code));
  return found == byCode_.end() ? nullptr : &found->second;
}

std::shared_ptr<const util::LocalizedText> SectionPropertyRegistry::NameFor(const NameKeyMap& keys,
                                                                            std::string_view shapeKind) {
  // Describe dereferences the result without a check, so this look-up has to return an object even
  // for a key without a text.
  return util::TextRegistry::Default().GetOrEmpty(keys.KeyFor(shapeKind));
}

std::optional<PropertyCaption> SectionPropertyRegistry::Describe(std::string_view name, std::string_view shapeKind,
                                                                 std::string_view standardKey,
                                                                 const util::LanguageChoice& language) const {
  const SectionPropertyDefinition* definition = TryGet(name);
  // An unknown name gives no caption at all, unlike an unknown shape or standard, which fall back
  // to the default name key and symbol.
  if (definition == nullptr || !definition->Code) return std::nullopt;
  PropertyCaption caption;
  caption.Code = static_cast<std::int32_t>(*definition->Code);
  caption.Group = definition->Group;
  // Set first as the default; it stays when no variant matches standardKey.
  caption.Symbol = definition->Symbol;
  for (const SymbolVariant& variant : definition->Variants) {
    if (variant.StandardKey == standardKey) {
      caption.Symbol = variant.Symbol;
      break;
    }
  }
  // The shape selects the text key and the language then selects the wording. For code 15, shape
  // number 8 uses key "7", while shape number 0 has no override and uses "5".
  if (definition->NameKeys) caption.Name = NameFor(*definition->NameKeys, shapeKind)->GetFor(language);
  return caption;
}

}  // namespace engine::project
