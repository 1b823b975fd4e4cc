// The span split of a member and the placing of its loads on the spans.
//
// Expected values are worked by hand from the member's geometry: a span runs between two
// consecutive supports, a load keeps its intensity along the member, and positions move into
// each span's coordinates by subtracting the span start.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/analysis/member/LoadCases.h"
#include "engine/loads/LoadModel.h"
#include "engine/records/ElementKindTags.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"
#include "tests/support/MessageReporter.h"
#include "tests/support/TestSupport.h"
#include "tests/support/BoundedValues.h"

namespace engine::analysis {
namespace {

using numeric::BoundedDouble;
using records::ElementKindTags;
using records::LoadRecord;
using records::MemberDiagram;
using records::SpanSupport;

// Relative tolerance for the parts of distributed loads, whose end values are interpolated at the
// cuts. Span ends and point loads are compared exactly.
constexpr double kSplitTol = 1e-12;

using testsupport::F;

// Each call makes a new support object. Tests that check identity therefore keep the returned
// pointer and compare with it, since a second call with the same arguments gives a different
// object.
SupportRef Node(std::string_view kind, double position, const char* source = "N") {
  auto s = std::make_shared<SpanSupport>();
  s->Source = source;
  s->Kind = std::string(kind);
  s->Position = position;
  return s;
}

records::PointLoad Point(double value, double position) {
  records::PointLoad p;
  p.Id = "P";
  p.Value = F(value);
  p.Position = F(position);
  return p;
}

records::PointMoment Moment(double value, double position) {
  records::PointMoment m;
  m.Id = "M";
  m.Value = F(value);
  m.Position = F(position);
  return m;
}

// The start may lie beyond the end, which one case uses on purpose. The angle is a fixed 1.5 so
// that a test can see whether a part keeps it after the cut.
records::DistributedLoad Distributed(double startValue, double endValue, double start, double end) {
  records::DistributedLoad d;
  d.Id = "Q";
  d.StartValue = F(startValue);
  d.EndValue = F(endValue);
  d.StartPosition = F(start);
  d.EndPosition = F(end);
  d.Angle = F(1.5);
  return d;
}

// Modulus, inertia and area are set for the whole member and no span properties are given, so
// every span takes these three values unless a test adds its own list.
MemberDiagram Layout(double length, std::vector<SupportRef> supports, std::vector<LoadRecord> loads = {}) {
  MemberDiagram d;
  d.Length = length;
  d.Modulus = 2.1e11;
  d.Inertia = 8.356e-5;
  d.Area = 5.381e-3;
  d.Supports = std::make_shared<const std::vector<SupportRef>>(std::move(supports));
  d.Loads = std::make_shared<const std::vector<LoadRecord>>(std::move(loads));
  return d;
}

std::vector<loads::SpanLoads> Split(const MemberDiagram& layout) {
  std::optional<std::vector<loads::SpanLoads>> split = LoadCases::SplitIntoSpans(layout);
  // ADD_FAILURE records the failure and lets the function go on to return a value. The ASSERT
  // macros could not be used here, because they return from the function without one.
  if (!split) {
    ADD_FAILURE() << "no span split";
    return {};
  }
  return *split;
}

// Checks what holds for any split: the spans are in order, their ends match the supports they
// point to, and the last one alone is marked as last. An ASSERT that fails in here leaves this
// helper, not the test that called it.
void ExpectSpans(const std::vector<loads::SpanLoads>& split, const std::vector<std::pair<double, double>>& expected) {
  ASSERT_EQ(split.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    SCOPED_TRACE("span " + std::to_string(k));
    const records::LoadSpan& span = split[k].Span;
    EXPECT_EQ(span.StartPosition, expected[k].first);
    EXPECT_EQ(span.EndPosition, expected[k].second);
    EXPECT_EQ(span.IsLast, k + 1 == expected.size());
    ASSERT_TRUE(span.StartSupport && span.EndSupport);
    EXPECT_EQ(span.StartSupport->Position, span.StartPosition);
    EXPECT_EQ(span.EndSupport->Position, span.EndPosition);
    // Consecutive spans meet at one support object.
    if (k > 0) {
      // Identity matters and not just equal positions: the joint between two spans is one support,
      // so what is known about it cannot differ between the two sides.
      EXPECT_EQ(split[k - 1].Span.EndSupport.get(), span.StartSupport.get());
    }
  }
}

TEST(SpanSplit, SupportsDivideTheMemberInOrderWithFreeEndsAdded) {
  const SupportRef at2 = Node(ElementKindTags::Pinned, 2, "B");
  const SupportRef at4 = Node(ElementKindTags::Roller, 4, "C");
  struct Case {
    const char* source;
    MemberDiagram layout;
    std::vector<std::pair<double, double>> spans;
  };
  // The supports are sorted by position before they are paired, so 4, 2 gives the same spans as 2,
  // 4. Free ends are added at 0 and at the member length where no support stands. With no nodes
  // these two ends alone make the span 0 to 6, and with supports at both ends nothing is added.
  const Case cases[] = {
      {"nodes at 2 and 4 of 6", Layout(6, {at2, at4}), {{0, 2}, {2, 4}, {4, 6}}},
      {"nodes given as 4, 2", Layout(6, {at4, at2}), {{0, 2}, {2, 4}, {4, 6}}},
      {"no nodes", Layout(6, {}), {{0, 6}}},
      {"supports at both ends",
       Layout(6, {Node(ElementKindTags::Fixed, 6), Node(ElementKindTags::Pinned, 0)}),
       {{0, 6}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const std::vector<loads::SpanLoads> split = Split(c.layout);
    ExpectSpans(split, c.spans);
    for (const loads::SpanLoads& item : split) {
      EXPECT_EQ(item.Span.Modulus, 2.1e11);
      EXPECT_EQ(item.Span.Inertia, 8.356e-5);
      EXPECT_EQ(item.Span.Area, 5.381e-3);
    }
  }
  // The entered supports themselves are the inner ends; the added ones are free ends.
  const std::vector<loads::SpanLoads> split = Split(Layout(6, {at4, at2}));
  // Comparing shared pointers compares the objects they point to by address, so this shows that
  // the split passes the entered support on rather than a copy, even though the input order was
  // reversed.
  EXPECT_EQ(split[0].Span.EndSupport, at2);
  EXPECT_EQ(split[1].Span.EndSupport, at4);
  // The outer ends of the first and the last span, at 0 and 6, where the layout has no support.
  for (const SupportRef& end : {split[0].Span.StartSupport, split[2].Span.EndSupport}) {
    EXPECT_EQ(end->Kind, ElementKindTags::FreeEnd);
    EXPECT_FALSE(end->Source.has_value());
    EXPECT_FALSE(end->Settlement.has_value());
    EXPECT_EQ(end->Spring, 0);
  }
}

TEST(SpanSplit, PointLoadsAndMomentsGoToTheSpanTheyActOn) {
  const SupportRef pinned = Node(ElementKindTags::Pinned, 2);
  const SupportRef hinge = Node(ElementKindTags::Hinge, 4);
  // A force at an inner node belongs to the span that starts there; one at the member end to the
  // last span; a moment at a released joint to the span that ends there.
  const std::vector<loads::SpanLoads> split =
      Split(Layout(6, {pinned, hinge}, {Point(10, 2), Point(7, 6), Moment(5, 4), Moment(3, 2), Point(1, 0.5)}));
  // The spans are [0, 2], [2, 4] and [4, 6]. The middle one receives the force 10 at 2, the moment
  // 5 at 4 and the moment 3 at 2, in the order in which they were entered. The force at 6 goes to
  // the last span and the force at 0.5 to the first.
  ASSERT_EQ(split.size(), 3u);
  ASSERT_EQ(split[0].Loads.size(), 1u);
  ASSERT_EQ(split[1].Loads.size(), 3u);
  ASSERT_EQ(split[2].Loads.size(), 1u);

  // std::get throws when the load is of another kind, so a change in the order of the loads shows
  // up here as well as in the values below.
  const auto& atInnerNode = std::get<records::PointLoad>(*split[1].Loads[0]);
  EXPECT_EQ(atInnerNode.Position.Value(), 0);
  EXPECT_EQ(atInnerNode.Position.Error(), 0);  // an exact 0 keeps no bound
  const auto& atEnd = std::get<records::PointLoad>(*split[2].Loads[0]);
  EXPECT_EQ(atEnd.Position.Value(), 2);
  EXPECT_EQ(atEnd.Position.Error(), 6 + 4);  // the bound of 6 plus |4|
  EXPECT_EQ(atEnd.Value.Value(), 7);
  EXPECT_EQ(atEnd.Id, "P");

  // The hinge at 4 ends the span that starts at 2, so the local position is 4 - 2 = 2. Placed on
  // the next span, the moment would have had the local position 0 and acted on the other side of
  // the release.
  const auto& atHinge = std::get<records::PointMoment>(*split[1].Loads[1]);
  EXPECT_EQ(atHinge.Value.Value(), 5);
  EXPECT_EQ(atHinge.Position.Value(), 2);  // the local end of the span before the hinge
  const auto& atPin = std::get<records::PointMoment>(*split[1].Loads[2]);
  EXPECT_EQ(atPin.Position.Value(), 0);  // a pinned support does not release: the next span
  EXPECT_EQ(std::get<records::PointLoad>(*split[0].Loads[0]).Position.Value(), 0.5);
}

TEST(SpanSplit, DistributedLoadsAreCutAtTheSupportsTheyCross) {
  struct Part {
    // Positions are in the coordinates of the span, and the values are the intensities at those
    // two positions.
    double start, end, startValue, endValue;
  };
  struct Case {
    const char* source;
    MemberDiagram layout;
    std::vector<std::vector<Part>> parts;  // per span
  };
  // In the first case the part on [2, 4] becomes 0 to 2 and the part from 4 to 5 becomes 0 to 1.
  // In the second the load rises by 1 per unit of length, so the cut at 2 has the value 2, which
  // ends one part and starts the next. A load entered backwards is turned round with its values,
  // so it gives the same parts. In the last case the positions 3 and 5 shift to 1 and 3 while the
  // intensities stay.
  const Case cases[] = {
      {"uniform 2 from 1 to 5 over [0, 2], [2, 4], [4, 6]",
       Layout(6, {Node(ElementKindTags::Pinned, 2), Node(ElementKindTags::Pinned, 4)}, {Distributed(2, 2, 1, 5)}),
       {{{1, 2, 2, 2}}, {{0, 2, 2, 2}}, {{0, 1, 2, 2}}}},
      {"rising 0 to 4 over [0, 4] split at 2",
       Layout(4, {Node(ElementKindTags::Pinned, 2)}, {Distributed(0, 4, 0, 4)}),
       {{{0, 2, 0, 2}}, {{0, 2, 2, 4}}}},
      {"the same load entered from its end to its start",
       Layout(4, {Node(ElementKindTags::Pinned, 2)}, {Distributed(4, 0, 4, 0)}),
       {{{0, 2, 0, 2}}, {{0, 2, 2, 4}}}},
      {"within one span",
       Layout(6, {Node(ElementKindTags::Pinned, 2)}, {Distributed(1, 3, 3, 5)}),
       {{}, {{1, 3, 1, 3}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const std::vector<loads::SpanLoads> split = Split(c.layout);
    ASSERT_EQ(split.size(), c.parts.size());
    for (std::size_t k = 0; k < split.size(); ++k) {
      SCOPED_TRACE("span " + std::to_string(k));
      // A span that the load does not reach gets no part at all, rather than one of length zero.
      // The first span of the last case checks this.
      ASSERT_EQ(split[k].Loads.size(), c.parts[k].size());
      for (std::size_t i = 0; i < c.parts[k].size(); ++i) {
        const auto& part = std::get<records::DistributedLoad>(*split[k].Loads[i]);
        EXPECT_NEAR_REL(c.parts[k][i].start, part.StartPosition.Value(), kSplitTol);
        EXPECT_NEAR_REL(c.parts[k][i].end, part.EndPosition.Value(), kSplitTol);
        EXPECT_NEAR_REL(c.parts[k][i].startValue, part.StartValue.Value(), kSplitTol);
        EXPECT_NEAR_REL(c.parts[k][i].endValue, part.EndValue.Value(), kSplitTol);
        // Identifier and angle are not affected by the cut, so each part carries those of the load
        // it came from.
        EXPECT_EQ(part.Id, "Q");
        EXPECT_EQ(part.Angle, F(1.5));
      }
    }
  }
}

// Two supports at one position would otherwise leave a span of length zero between them. They are
// merged before the spans are made, so three entered supports give two spans.
TEST(SpanSplit, SupportsAtOnePositionBecomeOneSupportSharedByBothSpans) {
  const SupportRef pinned = Node(ElementKindTags::Pinned, 2, "B");
  const SupportRef hinge = Node(ElementKindTags::Hinge, 2, "H");
  const std::vector<loads::SpanLoads> split =
      Split(Layout(6, {Node(ElementKindTags::Fixed, 0, "A"), pinned, hinge}, {Moment(4, 2)}));
  ExpectSpans(split, {{0, 2}, {2, 6}});
  const SupportRef& merged = split[0].Span.EndSupport;
  EXPECT_EQ(merged->Kind, ElementKindTags::HingedSupport);  // the pin's restraints, the hinge's release
  EXPECT_EQ(merged->Source, "B");
  // The moment at the merged joint acts on the span that ends there.
  ASSERT_EQ(split[0].Loads.size(), 1u);
  // The merged support counts as a released joint because of the hinge, so the moment stays on the
  // span [0, 2] at its local end 2. At a plain pin it would have moved to the start of the next
  // span.
  EXPECT_EQ(std::get<records::PointMoment>(*split[0].Loads[0]).Position.Value(), 2);
  // The frame builder takes the split as it is.
  const records::FrameModel frame = loads::LoadModel::BuildFrameModel(split);
  // Two spans have four ends, but the merged support in the middle is shared, which leaves the
  // three nodes at 0, 2 and 6.
  EXPECT_EQ(frame.Nodes->size(), 3u);

  // A fixed support and a hinge at one place have no common kind. The split stops with an error
  // that names both supports instead of dropping one of them.
  testsupport::ExpectFailure<services::GuardFailure>(
      [] {
        (void)LoadCases::SplitIntoSpans(
            Layout(6, {Node(ElementKindTags::Fixed, 2, "F"), Node(ElementKindTags::Hinge, 2, "H")}));
      },
      "support \"F\" (kind \"Fixed\" at 2) and support \"H\" (kind \"Hinge\" at 2) cannot become one support: no "
      "support kind holds the restraints and the release of both");
}

TEST(SpanSplit, SpanValuesComeFromTheLayoutWhenItGivesThem) {
  MemberDiagram layout = Layout(6, {Node(ElementKindTags::Pinned, 2)});
  // The three numbers are modulus, inertia and area, with one entry for each span in order. The
  // second span takes 4, 5 and 6, and the member's own values are not used.
  layout.SpanProperties = std::make_shared<const std::vector<records::SpanStiffness>>(
      std::vector<records::SpanStiffness>{{1, 2, 3}, {4, 5, 6}});
  const std::vector<loads::SpanLoads> split = Split(layout);
  ASSERT_EQ(split.size(), 2u);
  EXPECT_EQ(split[1].Span.Modulus, 4);
  EXPECT_EQ(split[1].Span.Inertia, 5);
  EXPECT_EQ(split[1].Span.Area, 6);
  // The pin at 2 and the two added free ends make three supports and so two pairs. One entry is
  // too few, and the split fails rather than fall back on the values of the member.
  layout.SpanProperties =
      std::make_shared<const std::vector<records::SpanStiffness>>(std::vector<records::SpanStiffness>{{1, 2, 3}});
  testsupport::ExpectFailure<std::out_of_range>([&] { (void)LoadCases::SplitIntoSpans(layout); },
                                                "the member has 2 support pairs but 1 span stiffness entries");
  // The first argument counts supports, not spans: 4 supports give 3 entries. With 0 supports the
  // result is empty, so the count must not fall to -1.
  EXPECT_EQ(LoadCases::RepeatSpanValues(0, 1, 2, 3).size(), 0u);
  EXPECT_EQ(LoadCases::RepeatSpanValues(4, 1, 2, 3), (std::vector<records::SpanStiffness>(3, {1, 2, 3})));
}

// These failures throw, unlike a member without a valid length, which is reported and gets no
// split. A moment at a released joint belongs to the span that ends there, and at position 0 there
// is no such span. A NaN position cannot be put in order with the others, since any comparison
// with NaN by size is false.
TEST(SpanSplit, LoadsOnNoSpanAndMomentsBeforeTheFirstSpanFail) {
  testsupport::ExpectFailures({
      {"a force beyond the member", [] { (void)LoadCases::SplitIntoSpans(Layout(6, {}, {Point(1, 7)})); },
       testsupport::FailsWith<services::StrictGuardFailure>,
       "the load position 7 lies on no span of the member, which runs from 0 to 6"},
      {"a moment at a released joint at the member start",
       [] { (void)LoadCases::SplitIntoSpans(Layout(6, {Node(ElementKindTags::HingedSupport, 0)}, {Moment(1, 0)})); },
       testsupport::FailsWith<services::StrictGuardFailure>,
       "the point moment at 0 acts at a released joint at the start of the member, with no span before it"},
      {"a support at no finite position",
       [] { (void)LoadCases::SplitIntoSpans(Layout(6, {Node(ElementKindTags::Pinned, std::nan(""), "B")})); },
       testsupport::FailsWith<services::StrictGuardFailure>,
       "the position of a support must be finite; found Pinned at NaN (B)"},
      {"no span for a position", [] { (void)LoadCases::FindSpan({}, 1); },
       testsupport::FailsWith<services::StrictGuardFailure>,
       "the load position 1 lies on no span: the member has none"},
      {"an index outside the supports",
       [] {
         // Two supports make one span and one stiffness entry. The index passed to BuildSpan is
         // that of the support at the end of the span, so 1 is the sole valid value and 2 lies
         // outside the list.
         const std::vector<SupportRef> nodes{Node(ElementKindTags::Pinned, 0), Node(ElementKindTags::Pinned, 6)};
         (void)LoadCases::BuildSpan(nodes, LoadCases::RepeatSpanValues(2, 1, 1, 1), 2);
       },
       testsupport::FailsWith<std::out_of_range>,
       "a span ends at support 1 to 1 and takes one of 1 span stiffness entries; asked for 2"},
  });
  // These are the kinds that release the moment, which decides whether a moment at a support goes
  // to the span before it or the one after it. A pinned support and a free end do not count as
  // joints.
  EXPECT_TRUE(LoadCases::IsJointKind(ElementKindTags::HingedSupport));
  EXPECT_TRUE(LoadCases::IsJointKind(ElementKindTags::Hinge));
  EXPECT_FALSE(LoadCases::IsJointKind(ElementKindTags::Pinned));
  EXPECT_FALSE(LoadCases::IsJointKind(ElementKindTags::FreeEnd));
}

class SpanSplitReportTest : public ::testing::Test {
 protected:
  // Collects what the soft analysis guard reports. GoogleTest builds a new fixture for each test,
  // so the capture lasts for one test and its messages do not reach another.
  testsupport::CapturedReports reports_{services::Guard::SoftAnalysis()};
};

TEST_F(SpanSplitReportTest, AMemberWithoutLengthIsReportedAndGetsNoSplit) {
  struct Case {
    const char* source;
    double length;
    const char* message;
  };
  // Infinity is above 0 and fails on the other half of the condition, that the length must be
  // finite.
  const Case cases[] = {
      {"length 0", 0,
       "the member length must be finite and above 0; found 0, so the member has no span and its "
       "loads are placed on none"},
      {"negative length", -2,
       "the member length must be finite and above 0; found -2, so the member has no span "
       "and its loads are placed on none"},
      {"no finite length", std::numeric_limits<double>::infinity(),
       "the member length must be finite and above 0; found Infinity, so the member has no span and its loads are "
       "placed on none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // The capture is shared by the cases of this loop. Without clearing it, the count of one
    // message below would fail from the second case on.
    reports_->messages.clear();
    // The layout carries a force at 0, so the case shows that the loads are left unplaced too: the
    // result is an empty optional, not a list without spans, and the caller has to check for it.
    EXPECT_FALSE(LoadCases::SplitIntoSpans(Layout(c.length, {}, {Point(10, 0)})).has_value());
    ASSERT_EQ(reports_->messages.size(), 1u);
    EXPECT_EQ(reports_->messages[0], c.message);
  }
}

}  // namespace
}  // namespace engine::analysis
