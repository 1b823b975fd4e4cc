// The tag-to-kind and kind-to-primary-tag tables.
#include "numeric/QuantityKindTags.h"

#include <stdexcept>
#include <string>

namespace numeric {

namespace {

// Translates between kind tags and quantity kinds through two constant tables. Going from tag to
// kind is a scan of kRows, and going back is an index into kPrimary, so the entries of kPrimary
// must stay in the order of the kind codes. Several tags can share a kind, so a round trip ends at
// the primary tag: "SecondaryLength" gives the Length kind, which gives "Length".
struct TagRow {
  std::string_view tag;
  QuantityKind kind;
};

// The row order is the order All hands out, and a new row also changes the count of 15 written in
// All.
constexpr std::array<TagRow, 15> kRows = {{
    {QuantityKindTags::Length, QuantityKind::Length},
    {QuantityKindTags::SecondaryLength, QuantityKind::Length},
    {QuantityKindTags::SectionLength, QuantityKind::Length},
    {QuantityKindTags::Area, QuantityKind::Area},
    {QuantityKindTags::SectionModulus, QuantityKind::SectionModulus},
    {QuantityKindTags::SecondMoment, QuantityKind::SecondMoment},
    {QuantityKindTags::WarpingConstant, QuantityKind::WarpingConstant},
    {QuantityKindTags::Force, QuantityKind::Force},
    {QuantityKindTags::ForcePerLength, QuantityKind::ForcePerLength},
    {QuantityKindTags::ForcePerVolume, QuantityKind::ForcePerVolume},
    {QuantityKindTags::Moment, QuantityKind::Moment},
    {QuantityKindTags::Stress, QuantityKind::Stress},
    {QuantityKindTags::SecondaryStress, QuantityKind::Stress},
    {QuantityKindTags::Angle, QuantityKind::Angle},
    {QuantityKindTags::Dimensionless, QuantityKind::Dimensionless},
}};

// Indexed by kind code.
constexpr std::array<std::string_view, kQuantityKindCount> kPrimary = {
    QuantityKindTags::Length,         QuantityKindTags::Area,   QuantityKindTags::SectionModulus,
    QuantityKindTags::SecondMoment,   QuantityKindTags::WarpingConstant, QuantityKindTags::Force,
    QuantityKindTags::ForcePerLength, QuantityKindTags::ForcePerVolume,  QuantityKindTags::Moment,
    QuantityKindTags::Stress,         QuantityKindTags::Angle,  QuantityKindTags::Dimensionless};

}  // namespace

QuantityKind QuantityKindTags::KindOf(std::string_view tag) {
  for (const TagRow& row : kRows) {
    // The match is exact, including case.
    if (row.tag == tag) return row.kind;
  }
  throw std::out_of_range("Unknown quantity kind tag '" + std::string(tag) + "'");
}

std::string_view QuantityKindTags::TagOf(QuantityKind kind) {
  const int code = static_cast<int>(kind);
  // The range test has to come before the index: a negative code cast to size_t would become a
  // huge one.
  if (code < 0 || code >= kQuantityKindCount) {
    throw std::out_of_range("No kind tag for quantity kind " + QuantityKindName(kind));
  }
  return kPrimary[static_cast<std::size_t>(code)];
}

const std::array<std::string_view, 15>& QuantityKindTags::All() {
  // Built once, on the first call, so the returned reference stays valid for later callers.
  static const std::array<std::string_view, 15> tags = [] {
    std::array<std::string_view, 15> result{};
    for (std::size_t i = 0; i < kRows.size(); ++i) result[i] = kRows[i].tag;
    return result;
  }();
  return tags;
}

}  // namespace numeric
