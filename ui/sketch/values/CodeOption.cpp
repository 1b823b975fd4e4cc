/*
 * Builds the table of options once and answers questions about single records. BuildTable looks up
 * the titles in the text registry and gives each row one of three shared code lists, so rows of
 * the same group hold the same list object. Equality and hash both go by that object's address,
 * not by the list's contents. All keeps the finished table for the rest of the run, so a later
 * change of language does not reach its titles.
 */
#include "ui/sketch/values/CodeOption.h"

#include <algorithm>
#include <functional>
#include <sstream>
#include <string_view>

#include "engine/checks/strengths/DesignCode.h"
#include "util/core/KeyedRegistry.h"
#include "util/core/TextRegistry.h"

namespace ui::sketch {

namespace {

using engine::checks::DesignCodeKey;

// The registry keys of the titles, by title number.
constexpr std::array<std::string_view, 13> kTitleKeys = {
    "CodeOption.Tension",          "CodeOption.Slenderness",     "CodeOption.SectionClass",
    "CodeOption.ShearBuckling",    "CodeOption.Torsion",         "CodeOption.BendingAxial",
    "CodeOption.BendingShearAxial", "CodeOption.FlexuralBuckling", "CodeOption.Compression",
    "CodeOption.LateralTorsional", "CodeOption.Shear",           "CodeOption.CombinedForces",
    "CodeOption.Deflection",
};
// Added to the titles that two options share.
constexpr std::string_view kMajorAxisSuffix = " (y)";
constexpr std::string_view kMinorAxisSuffix = " (z)";
constexpr std::string_view kGeneralMethodSuffix = " (general method)";

// The number is a zero-based index into kTitleKeys; at() throws std::out_of_range above 12. The
// suffix is appended after the lookup and is therefore the same in all languages.
std::string Title(std::size_t number, std::string_view suffix = {}) {
  std::string text = util::GetLocalizedText(util::TextRegistry::Default(), kTitleKeys.at(number));
  text += suffix;
  return text;
}

std::array<CodeOption, CodeOption::kCount> BuildTable() {
  const auto all = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{
      std::string(DesignCodeKey::AllowableStress), std::string(DesignCodeKey::StrengthDesign),
      std::string(DesignCodeKey::PartialFactor)});
  const auto american = std::make_shared<const std::vector<std::string>>(
      std::vector<std::string>{std::string(DesignCodeKey::AllowableStress), std::string(DesignCodeKey::StrengthDesign)});
  const auto partial =
      std::make_shared<const std::vector<std::string>>(std::vector<std::string>{std::string(DesignCodeKey::PartialFactor)});
  // Title numbers fall behind the ids because Title(7) and Title(9) each serve two rows: id 10
  // takes Title(8) and id 13 takes Title(10). Id 12 stands before id 11, so a position is not
  // always id - 1: index 10 holds id 12. Look rows up by id or key, not by index.
  return {{
      {1, Title(0), "tension", all},
      {2, Title(1), "slenderness", american},
      {3, Title(2), "section-class", partial},
      {4, Title(3), "shear-buckling", partial},
      {5, Title(4), "torsion", partial},
      {6, Title(5), "bending-axial", partial},
      {7, Title(6), "bending-shear-axial", partial},
      {8, Title(7, kMajorAxisSuffix), "flexural-buckling-y", partial},
      {9, Title(7, kMinorAxisSuffix), "flexural-buckling-z", partial},
      {10, Title(8), "compression", all},
      {12, Title(9), "lateral-torsional", all},
      {11, Title(9, kGeneralMethodSuffix), "lateral-torsional-general", partial},
      {13, Title(10), "shear", all},
      {14, Title(11), "combined-forces", american},
      {15, Title(12), "deflection", american},
  }};
}

}  // namespace

// A record without a code list applies to no design code. The comparison is exact, including upper
// and lower case.
bool CodeOption::AppliesTo(std::string_view designCode) const {
  return codes_ && std::find(codes_->begin(), codes_->end(), designCode) != codes_->end();
}

// Hashes the list pointer rather than the codes, in step with operator==, so equal records get
// equal hashes. Since an address takes part, the result can differ from run to run and must not be
// stored.
std::size_t CodeOption::GetHashCode() const {
  std::size_t hash = std::hash<std::int32_t>{}(id_);
  for (const std::size_t part : {std::hash<std::string>{}(title_), std::hash<std::string>{}(key_),
                                 std::hash<const void*>{}(codes_.get())}) {
    hash = hash * 31 + part;
  }
  return hash;
}

// A missing list is written as "none" and an empty one as "[]", so the two can be told apart.
std::string CodeOption::ToString() const {
  std::ostringstream text;
  text << "CodeOption { Id = " << id_ << ", Title = " << title_ << ", Key = " << key_ << ", Codes = ";
  if (!codes_) {
    text << "none";
  } else {
    text << '[';
    for (std::size_t i = 0; i < codes_->size(); ++i) text << (i ? ", " : "") << (*codes_)[i];
    text << ']';
  }
  text << " }";
  return text.str();
}

const std::array<CodeOption, CodeOption::kCount>& CodeOption::All() {
  // A local static is initialised once even when several threads make the first call together.
  static const std::array<CodeOption, kCount> table = BuildTable();
  return table;
}

}  // namespace ui::sketch
