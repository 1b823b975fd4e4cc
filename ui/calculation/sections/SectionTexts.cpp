/*
 * Turns the enum keys of the calculation pages into registry keys and then into display text. Each
 * ToString overload joins its set's name and a member's name, and each SectionText overload looks
 * its key up in the default text registry through one shared template. The set name is needed
 * because members repeat between sets: Strength and Demand occur for both flexure and shear, Limit
 * and Value for both deflection and StressCCaptionKey. Nothing is cached here, so each call asks
 * the registry again.
 */
#include "ui/calculation/sections/SectionTexts.h"

#include "util/core/KeyedRegistry.h"
#include "util/core/TextRegistry.h"

namespace ui::calculation {

namespace {

// Both parts are copied into strings before they are joined, so the result does not depend on the
// lifetime of the views passed in. "ShearCaptionKey" and "Demand" give "ShearCaptionKey.Demand".
std::string SectionSetKey(std::string_view set, std::string_view member) {
  return std::string(set) + "." + std::string(member);
}

// The registry is fetched inside the call, not kept in a static, so a lookup uses whatever Default
// returns at that moment. A new key set needs its own ToString and SectionText overloads beside
// this template.
template <class Key>
std::string SectionTextOfKey(Key key) {
  return util::GetLocalizedText(util::TextRegistry::Default(), key);
}

}  // namespace

// The names are literals, independent of the enumerators: renaming an enumerator leaves the
// registry key as it was, while editing a literal changes which entry is found. The same holds for
// each overload below.
std::string ToString(PageTitleKey key) {
  constexpr std::string_view kSet = "PageTitleKey";
  // There is no default branch, so a compiler that checks switches over enums can warn when a new
  // enumerator is not handled.
  switch (key) {
    case PageTitleKey::Deflection:
      return SectionSetKey(kSet, "Deflection");
    case PageTitleKey::Flexure:
      return SectionSetKey(kSet, "Flexure");
    case PageTitleKey::FirstStressPart:
      return SectionSetKey(kSet, "FirstStressPart");
    case PageTitleKey::SecondStressPart:
      return SectionSetKey(kSet, "SecondStressPart");
    case PageTitleKey::NormalStress:
      return SectionSetKey(kSet, "NormalStress");
    case PageTitleKey::ShearStress:
      return SectionSetKey(kSet, "ShearStress");
    case PageTitleKey::Slope:
      return SectionSetKey(kSet, "Slope");
    case PageTitleKey::Shear:
      return SectionSetKey(kSet, "Shear");
    case PageTitleKey::LengthFormula:
      return SectionSetKey(kSet, "LengthFormula");
    case PageTitleKey::Tension:
      return SectionSetKey(kSet, "Tension");
    case PageTitleKey::Compression:
      return SectionSetKey(kSet, "Compression");
  }
  // Reached only by a number without an enumerator. The numbering has gaps, so a cast from 1 ends
  // here and gives "PageTitleKey.1", a well-formed key that still shows the offending value.
  return SectionSetKey(kSet, std::to_string(static_cast<std::int32_t>(key)));
}

// Slope, Deflection, ShearStress and NormalStress are also page titles; the set name keeps the
// symbol "SymbolTextKey.Slope" apart from the title "PageTitleKey.Slope".
std::string ToString(SymbolTextKey key) {
  constexpr std::string_view kSet = "SymbolTextKey";
  switch (key) {
    case SymbolTextKey::Moment:
      return SectionSetKey(kSet, "Moment");
    case SymbolTextKey::Slope:
      return SectionSetKey(kSet, "Slope");
    case SymbolTextKey::Deflection:
      return SectionSetKey(kSet, "Deflection");
    case SymbolTextKey::ShearStress:
      return SectionSetKey(kSet, "ShearStress");
    case SymbolTextKey::NormalStress:
      return SectionSetKey(kSet, "NormalStress");
  }
  return SectionSetKey(kSet, std::to_string(static_cast<std::int32_t>(key)));
}

// This set's values start at 13, so a zero-initialized key matches no case and becomes
// "CommonCaptionKey.0".
std::string ToString(CommonCaptionKey key) {
  constexpr std::string_view kSet = "CommonCaptionKey";
  switch (key) {
    case CommonCaptionKey::Ratio:
      return SectionSetKey(kSet, "Ratio");
    case CommonCaptionKey::NotApplicable:
      return SectionSetKey(kSet, "NotApplicable");
    case CommonCaptionKey::Unavailable:
      return SectionSetKey(kSet, "Unavailable");
  }
  return SectionSetKey(kSet, std::to_string(static_cast<std::int32_t>(key)));
}

// Both values, 0 and 1, are named, so a zero-initialized key reads as Limit and the numeric form
// starts at 2.
std::string ToString(DeflectionCaptionKey key) {
  constexpr std::string_view kSet = "DeflectionCaptionKey";
  switch (key) {
    case DeflectionCaptionKey::Limit:
      return SectionSetKey(kSet, "Limit");
    case DeflectionCaptionKey::Value:
      return SectionSetKey(kSet, "Value");
  }
  return SectionSetKey(kSet, std::to_string(static_cast<std::int32_t>(key)));
}

// The four specific local buckling captions are entries of their own beside the general
// LocalBuckling; none falls back to it here when its text is absent.
std::string ToString(FlexureCaptionKey key) {
  constexpr std::string_view kSet = "FlexureCaptionKey";
  switch (key) {
    case FlexureCaptionKey::Strength:
      return SectionSetKey(kSet, "Strength");
    case FlexureCaptionKey::Demand:
      return SectionSetKey(kSet, "Demand");
    case FlexureCaptionKey::Yielding:
      return SectionSetKey(kSet, "Yielding");
    case FlexureCaptionKey::LateralTorsionalBuckling:
      return SectionSetKey(kSet, "LateralTorsionalBuckling");
    case FlexureCaptionKey::LocalBuckling:
      return SectionSetKey(kSet, "LocalBuckling");
    case FlexureCaptionKey::FlangeLocalBuckling:
      return SectionSetKey(kSet, "FlangeLocalBuckling");
    case FlexureCaptionKey::CompressionFlangeLocalBuckling:
      return SectionSetKey(kSet, "CompressionFlangeLocalBuckling");
    case FlexureCaptionKey::WebLocalBuckling:
      return SectionSetKey(kSet, "WebLocalBuckling");
    case FlexureCaptionKey::StemLocalBuckling:
      return SectionSetKey(kSet, "StemLocalBuckling");
  }
  return SectionSetKey(kSet, std::to_string(static_cast<std::int32_t>(key)));
}

// Values 0 to 3 are named; 4 would give "ShearCaptionKey.4".
std::string ToString(ShearCaptionKey key) {
  constexpr std::string_view kSet = "ShearCaptionKey";
  switch (key) {
    case ShearCaptionKey::Strength:
      return SectionSetKey(kSet, "Strength");
    case ShearCaptionKey::Demand:
      return SectionSetKey(kSet, "Demand");
    case ShearCaptionKey::WithoutTensionField:
      return SectionSetKey(kSet, "WithoutTensionField");
    case ShearCaptionKey::WithTensionField:
      return SectionSetKey(kSet, "WithTensionField");
  }
  return SectionSetKey(kSet, std::to_string(static_cast<std::int32_t>(key)));
}

// One set serves two pages, so strength and demand carry the Tension or Compression prefix in the
// member name; a bare "Strength" would be ambiguous within the set.
std::string ToString(AxialCaptionKey key) {
  constexpr std::string_view kSet = "AxialCaptionKey";
  switch (key) {
    case AxialCaptionKey::TensionStrength:
      return SectionSetKey(kSet, "TensionStrength");
    case AxialCaptionKey::TensionYielding:
      return SectionSetKey(kSet, "TensionYielding");
    case AxialCaptionKey::TensionRupture:
      return SectionSetKey(kSet, "TensionRupture");
    case AxialCaptionKey::TensionDemand:
      return SectionSetKey(kSet, "TensionDemand");
    case AxialCaptionKey::CompressionStrength:
      return SectionSetKey(kSet, "CompressionStrength");
    case AxialCaptionKey::CompressionDemand:
      return SectionSetKey(kSet, "CompressionDemand");
    case AxialCaptionKey::FlexuralBucklingX:
      return SectionSetKey(kSet, "FlexuralBucklingX");
    case AxialCaptionKey::FlexuralBucklingY:
      return SectionSetKey(kSet, "FlexuralBucklingY");
    case AxialCaptionKey::TorsionalBuckling:
      return SectionSetKey(kSet, "TorsionalBuckling");
  }
  return SectionSetKey(kSet, std::to_string(static_cast<std::int32_t>(key)));
}

// First and Second tell apart the two checks of one page; the page picks between them by the
// check's position.
std::string ToString(StressCaptionKey key) {
  constexpr std::string_view kSet = "StressCaptionKey";
  switch (key) {
    case StressCaptionKey::FirstLimit:
      return SectionSetKey(kSet, "FirstLimit");
    case StressCaptionKey::FirstValue:
      return SectionSetKey(kSet, "FirstValue");
    case StressCaptionKey::SecondLimit:
      return SectionSetKey(kSet, "SecondLimit");
    case StressCaptionKey::SecondValue:
      return SectionSetKey(kSet, "SecondValue");
  }
  return SectionSetKey(kSet, std::to_string(static_cast<std::int32_t>(key)));
}

// The numbering is the reverse of DeflectionCaptionKey's: here Value is 0 and Limit is 1. Casting
// a number from one set to the other would therefore swap the two captions.
std::string ToString(StressCCaptionKey key) {
  constexpr std::string_view kSet = "StressCCaptionKey";
  switch (key) {
    case StressCCaptionKey::Value:
      return SectionSetKey(kSet, "Value");
    case StressCCaptionKey::Limit:
      return SectionSetKey(kSet, "Limit");
  }
  return SectionSetKey(kSet, std::to_string(static_cast<std::int32_t>(key)));
}

// One overload per key type rather than a public template, so callers can pass only the listed key
// sets and the registry headers stay out of the header.
std::string SectionText(PageTitleKey key) { return SectionTextOfKey(key); }
std::string SectionText(SymbolTextKey key) { return SectionTextOfKey(key); }
std::string SectionText(CommonCaptionKey key) { return SectionTextOfKey(key); }
std::string SectionText(DeflectionCaptionKey key) { return SectionTextOfKey(key); }
std::string SectionText(FlexureCaptionKey key) { return SectionTextOfKey(key); }
std::string SectionText(ShearCaptionKey key) { return SectionTextOfKey(key); }
std::string SectionText(AxialCaptionKey key) { return SectionTextOfKey(key); }
std::string SectionText(StressCaptionKey key) { return SectionTextOfKey(key); }
std::string SectionText(StressCCaptionKey key) { return SectionTextOfKey(key); }

}  // namespace ui::calculation
