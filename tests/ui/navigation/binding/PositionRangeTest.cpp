// The selected segment of a page's member and the range label the controller publishes for it.
#include "ui/navigation/binding/PositionRange.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"
#include "tests/ui/navigation/binding/BindingFakes.h"

namespace ui::navigation {
namespace {

using engine::records::BoundedSegment;
using std::chrono::milliseconds;
using testing::Metres;
using testing::ControllerFixture;

BoundedSegment Segment(double start, double end) {
  return {numeric::BoundedDouble(start, 1.0), numeric::BoundedDouble(end, 1.0),
          numeric::BoundedDouble(end - start, 1.0), false};
}

// A 6 m member in three segments.
const std::vector<BoundedSegment> kSegments = {Segment(0.0, 2.0), Segment(2.0, 5.0), Segment(5.0, 6.0)};


TEST(PositionRange, SelectTakesTheSegmentsEndsOrNothingOutsideTheList) {
  ControllerFixture f;
  PositionRange range(f.controller);
  struct Case {
    std::int32_t index;
    double start, end;
    bool changed;
  };
  // Run in order: each row starts from the one before.
  const Case cases[] = {
      {1, 2.0, 5.0, true}, {1, 2.0, 5.0, false}, {-1, 0.0, 0.0, true}, {0, 0.0, 2.0, true},
      {3, 0.0, 0.0, true},  // one past the last segment
      {-5, 0.0, 0.0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(c.changed, range.Select(kSegments, c.index));
    EXPECT_EQ(c.index, range.Index());
    EXPECT_EQ(c.start, range.Start());
    EXPECT_EQ(c.end, range.End());
  }
}

// A segment holds its start but not its end; a position outside every segment (the member end
// included) selects the last one.
TEST(PositionRange, SelectForFindsTheSegmentHoldingThePosition) {
  struct Case {
    const char* name;
    std::optional<double> position;
    std::int32_t index;
  };
  const Case cases[] = {
      {"no position", std::nullopt, 0}, {"member start", 0.0, 0},  {"inside the first", 1.5, 0},
      {"on a joint", 2.0, 1},          {"inside the second", 4.999, 1}, {"member end", 6.0, 2},
      {"beyond the end", 7.0, 2},      {"before the start", -1.0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerFixture f;
    std::vector<std::int32_t> told;
    f.controller.SetCallbackC([&](std::span<const BoundedSegment> s, std::int32_t i) {
      EXPECT_EQ(kSegments.size(), s.size());
      told.push_back(i);
    });
    if (c.position) f.controller.SetPrimaryQuantity(Metres(*c.position));
    f.controller.Range().SelectFor(kSegments);
    EXPECT_EQ(c.index, f.controller.Range().Index());
    EXPECT_EQ(std::vector<std::int32_t>{c.index}, told);
  }
}

TEST(PositionRange, EndsWithinTheirErrorOfZeroCountAsZero) {
  ControllerFixture f;
  // A start of 1e-16 with an error of 100 is zero (|v| <= 100 * 2e-15), so position 0 lies in it.
  const std::vector<BoundedSegment> segments = {
      {numeric::BoundedDouble(1e-16, 100.0), numeric::BoundedDouble(3.0, 1.0), numeric::BoundedDouble(3.0, 1.0)},
      Segment(3.0, 6.0)};
  f.controller.Range().SelectFor(segments);
  EXPECT_EQ(0, f.controller.Range().Index());
  EXPECT_EQ(0.0, f.controller.Range().Start());
}

TEST(PositionRange, AnEmptyListChangesNothingAndTellsNoOne) {
  ControllerFixture f;
  int told = 0;
  f.controller.SetCallbackC([&](std::span<const BoundedSegment>, std::int32_t) { ++told; });
  auto& range = f.controller.Range();
  range.Select(kSegments, 1);
  range.SelectFor({});
  range.Update();  // no presentation: the default list is empty
  EXPECT_EQ(1, range.Index());
  EXPECT_EQ(2.0, range.Start());
  EXPECT_EQ(5.0, range.End());
  EXPECT_EQ(0, told);
}

TEST(PositionRange, UpdateReadsThePresentationsSegments) {
  ControllerFixture f;
  SectionPresentation p;
  p.Result = std::make_shared<PresentationResult>(PresentationResult{{}, kSegments, {}});
  f.controller.SetPresentation(p);
  f.controller.SetPrimaryQuantity(Metres(5.5));
  f.controller.Range().Update();
  EXPECT_EQ(2, f.controller.Range().Index());
  EXPECT_EQ(5.0, f.controller.Range().Start());
  EXPECT_EQ(6.0, f.controller.Range().End());
}

// The virtual clock, in place before the controller is made and until it is gone.
struct ClockScope {
  platform::VirtualClock clock;
  platform::Runtime::Scope scope{clock.Pool(), clock.Main()};
};

// A controller showing a 6 m member whose range is the segment from 2 m to 5 m, with the labels
// NotifyG and the spans NotifyA deliver.
struct LabelFixture : ClockScope, ControllerFixture {
  explicit LabelFixture(bool withLength = true) {
    SectionPresentation p;
    p.MemberPart = PresentationMemberPart{withLength ? std::optional(Metres(6.0)) : std::nullopt};
    p.Status = PresentationStatus::Failed;
    p.Result = std::make_shared<PresentationResult>(PresentationResult{{}, kSegments, {}});
    controller.SetPresentation(p);
    controller.NotifyG.SetHandler([this](RangeLabel l) { labels.push_back(std::move(l)); });
    controller.NotifyA.SetHandler([this](PositionSpan s) { spans.push_back(std::move(s)); });
    controller.Range().Select(kSegments, 1);
  }

  std::vector<RangeLabel> labels;
  std::vector<PositionSpan> spans;
};

// 1 ft = 0.3048 m: 2 m = 6.56 ft, 5 m = 16.4 ft, 3 m = 9.84 ft, 6 m = 19.7 ft; the label writes
// two significant digits with the unit close.
TEST(PageController, RangeLabelShowsTheSegmentsEndsOrItsLengthInThePageUnits) {
  struct Case {
    const char* name;
    bool feet;
    bool absolute;
    const char *from, *to, *zero, *length;
  };
  const Case cases[] = {
      {"metres, absolute", false, true, "2m", "5m", "0m", "6m"},
      {"metres, relative", false, false, "0m", "3m", "0m", "6m"},
      {"feet, absolute", true, true, "6.6ft", "16ft", "0ft", "20ft"},
      {"feet, relative", true, false, "0ft", "9.8ft", "0ft", "20ft"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LabelFixture f;
    auto units = numeric::UnitPreferences::Create();
    if (c.feet) units.SetUnit(numeric::QuantityKindTags::Length, numeric::UnitDefinitions::Foot().Key);
    f.controller.SetPageUnits(units);
    f.controller.SetAbsolutePositions(c.absolute);
    const auto label = f.controller.BuildRangeLabel();
    ASSERT_TRUE(label);
    EXPECT_EQ(c.from, label->FromText);
    EXPECT_EQ(c.to, label->ToText);
    EXPECT_EQ(c.zero, label->ZeroText);
    EXPECT_EQ(c.length, label->QuantityText);
    EXPECT_EQ(c.absolute, label->Absolute);
    EXPECT_EQ(c.absolute ? 0 : 1, label->Style);
    EXPECT_EQ(2.0, label->Start);
    EXPECT_EQ(5.0, label->End);
  }
}

TEST(PageController, NoRangeLabelWithoutAMemberLength) {
  struct Case {
    const char* name;
    std::function<void(LabelFixture&)> arrange;
  };
  const Case cases[] = {
      {"no presentation", [](LabelFixture& f) { f.controller.SetPresentation(std::nullopt); }},
      {"no member part",
       [](LabelFixture& f) {
         auto p = *f.controller.Presentation();
         p.MemberPart.reset();
         f.controller.SetPresentation(p);
       }},
      {"no length", [](LabelFixture&) {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LabelFixture f(/*withLength=*/false);
    c.arrange(f);
    EXPECT_FALSE(f.controller.BuildRangeLabel());
    f.controller.PublishRangeLabel();
    f.controller.Range().SelectFor(kSegments);
    f.clock.AdvanceBy(milliseconds(1000));
    EXPECT_TRUE(f.labels.empty());
  }
}

// A new range reaches CallbackC and, 50 ms later, NotifyG with the label of the new segment.
TEST(PageController, ARangeChangeIsToldAndItsLabelPublished) {
  LabelFixture f;
  std::vector<std::int32_t> told;
  f.controller.SetCallbackC([&](std::span<const BoundedSegment>, std::int32_t i) { told.push_back(i); });
  f.controller.SetPrimaryQuantity(Metres(0.5));
  f.controller.Range().SelectFor(kSegments);
  EXPECT_EQ(std::vector<std::int32_t>{0}, told);
  f.clock.AdvanceBy(milliseconds(49));
  EXPECT_TRUE(f.labels.empty());
  f.clock.AdvanceBy(milliseconds(1));
  ASSERT_EQ(1u, f.labels.size());
  EXPECT_EQ("0m", f.labels[0].FromText);
  EXPECT_EQ("2m", f.labels[0].ToText);
}

// Each toggle publishes the label in the new form and posts the span with the new flag; two
// toggles restore the first labels.
TEST(PageController, TogglingAbsolutePositionsPublishesTheLabelAndTheSpan) {
  LabelFixture f;
  const auto first = f.controller.BuildRangeLabel();
  f.controller.ToggleAbsolutePositions();
  EXPECT_FALSE(f.controller.AbsolutePositions());
  f.clock.AdvanceBy(milliseconds(60));  // NotifyG 50 ms, NotifyA 50 ms on this phone
  ASSERT_EQ(1u, f.labels.size());
  EXPECT_EQ("0m", f.labels[0].FromText);
  EXPECT_EQ("3m", f.labels[0].ToText);
  ASSERT_EQ(1u, f.spans.size());
  EXPECT_FALSE(f.spans[0].Absolute);
  EXPECT_EQ(kSegments.size(), f.spans[0].Segments.size());
  EXPECT_EQ(PresentationStatus::Failed, f.spans[0].Status);

  f.controller.ToggleAbsolutePositions();
  f.clock.AdvanceBy(milliseconds(60));
  ASSERT_EQ(2u, f.labels.size());
  EXPECT_EQ(first->FromText, f.labels[1].FromText);
  EXPECT_EQ(first->ToText, f.labels[1].ToText);
  EXPECT_TRUE(f.spans[1].Absolute);

  // Without a result the span carries no segments and no status.
  auto p = *f.controller.Presentation();
  p.Result.reset();
  f.controller.SetPresentation(p);
  f.controller.ToggleAbsolutePositions();
  f.clock.AdvanceBy(milliseconds(60));
  ASSERT_EQ(3u, f.spans.size());
  EXPECT_TRUE(f.spans[2].Segments.empty());
  EXPECT_EQ(PresentationStatus::None, f.spans[2].Status);
}

}  // namespace
}  // namespace ui::navigation
