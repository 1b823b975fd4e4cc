// Tests of the span records and the kind texts.
#include "engine/records/SpanRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/records/ElementKindTags.h"
#include "tests/engine/records/RecordTestValues.h"

namespace engine::records {
namespace {

using testvalues::Support;

// Checks how a load span answers questions about positions and its end supports, and that the kind
// texts stay distinct. A span holds its supports by shared pointer, so the support tests turn on
// which object is held as well as on its kind. Supports come from a small helper that sets only
// kind and position.
TEST(SpanRecords, ContainsTakesTheStartAndOptionallyTheEnd) {
  LoadSpan span;
  span.StartPosition = 2;
  span.EndPosition = 5;
  EXPECT_EQ(3, span.Length());
  struct Case {
    bool inclusiveEnd;
    double x;
    bool inside;
  };
  // The start 2 is inside with or without the flag, while the end 5 is inside only with it. NaN
  // fails every ordered comparison, so it is outside in both modes.
  const Case cases[] = {{false, 2, true},     {false, 4.999, true}, {false, 5, false}, {true, 5, true},
                        {false, 1.999, false}, {true, 1.999, false}, {false, NAN, false}, {true, NAN, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + (c.inclusiveEnd ? " inclusive" : ""));
    EXPECT_EQ(c.inside, span.Contains(c.inclusiveEnd, c.x));
  }
}

TEST(SpanRecords, FreeEndsAndSupportIdentity) {
  LoadSpan span;
  span.StartSupport = Support(ElementKindTags::Pinned, 0);
  span.EndSupport = Support(ElementKindTags::FreeEnd, 4);
  EXPECT_TRUE(span.HasFreeEnd());
  // Only the end support is replaced, so the change from true to false comes from its kind alone;
  // the position stays 4.
  const LoadSpan supported = span.With(&LoadSpan::EndSupport, std::shared_ptr<const SpanSupport>(
                                                                  Support(ElementKindTags::Roller, 4)));
  EXPECT_FALSE(supported.HasFreeEnd());

  // Supports have no value equality: equal members in two objects make unequal spans.
  const LoadSpan twin = span.With(&LoadSpan::StartSupport, std::shared_ptr<const SpanSupport>(
                                                               Support(ElementKindTags::Pinned, 0)));
  EXPECT_FALSE(span == twin);
  // A copied span points to the same support objects, which is why it is equal where twin is not.
  EXPECT_TRUE(span == LoadSpan(span));
  EXPECT_NE(std::string::npos, span.ToString().find("FreeEnd at 4"));
}

TEST(SpanRecords, KindTextsAreDistinctAndShareTheQuantityTags) {
  EXPECT_EQ(numeric::QuantityKindTags::Force, ElementKindTags::Force);
  EXPECT_EQ(numeric::QuantityKindTags::Moment, ElementKindTags::Moment);
  const std::set<std::string_view> all{ElementKindTags::Force,        ElementKindTags::Moment,
                                       ElementKindTags::Distributed,  ElementKindTags::Fixed,
                                       ElementKindTags::HingedSupport, ElementKindTags::Pinned,
                                       ElementKindTags::AxialSupport, ElementKindTags::Roller,
                                       ElementKindTags::Hinge,        ElementKindTags::Spring,
                                       ElementKindTags::FreeEnd};
  // A set drops repeated texts, so a size of 11 proves that the eleven entries differ from one
  // another. A new kind text has to be added to the list and to this count.
  EXPECT_EQ(11u, all.size());
}

}  // namespace
}  // namespace engine::records
