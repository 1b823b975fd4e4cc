// The content without a page: where its three parts go (closed forms of the section's layout),
// how it maps member positions to x and back, the rows and the band of the chart area, what the
// marker strip's two labels say and what typing a distance into them does, and the sizes at which
// there is no mapping (a member of no length, a chart of no width), where nothing may turn into
// a NaN position.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/drawing/LabelLayout.h"
#include "services/guard/Exceptions.h"
#include "tests/ui/results/figures/ResultFiguresTestSupport.h"
#include "tests/ui/sketch/diagrams/DiagramFixture.h"

namespace diagramtest {
namespace {

using geometry::Box2D;
using ui::sketch::DiagramSection;

// A recorder that also keeps the rectangles filled on it.
class FillRecorder : public geometry::DrawingRecorder {
 public:
  using DrawingRecorder::DrawingRecorder;
  void FillRectangle(const geometry::Brush* brush, double x, double y, double width, double height) override {
    fills.push_back(Box2D::Init(x, y, width, height));
    DrawingRecorder::FillRectangle(brush, x, y, width, height);
  }
  void DrawText(std::string_view text, const geometry::FontSpec& font, const geometry::Brush* brush, double x,
                double y) override {
    texts.push_back({std::string(text), x, y, MeasureText(text, font).X()});
    DrawingRecorder::DrawText(text, font, brush, x, y);
  }
  struct Drawn {
    std::string text;
    double x;
    double y;
    double width;
  };
  [[nodiscard]] const Drawn* Find(const std::string& text) const {
    for (const Drawn& drawn : texts) {
      if (drawn.text == text) return &drawn;
    }
    return nullptr;
  }
  std::vector<Box2D> fills;
  std::vector<Drawn> texts;
};

std::string LabelText(const ui::sketch::DiagramValueLayer& layer) {
  const auto& content = layer.Label().Geometry().Placement().Layout;
  return content && layer.Label().Shown() ? content->ToString() : "<hidden>";
}

class DiagramContent : public ::testing::Test {
 protected:
  // Laid out in a box of the width and drawn once, as a draw pass does.
  void Draw(double width, double height = 160.0) {
    FillRecorder recorder(width, height);
    parts_.section->LayoutFrames(Box2D::Init(0, 0, width, height));
    parts_.section->DrawContent(recorder);
    fills_ = recorder.fills;
  }
  [[nodiscard]] DiagramSection& Section() const { return *parts_.section; }
  [[nodiscard]] ui::sketch::DiagramMarkerStrip& Strip() const { return parts_.section->MarkerStrip(); }

  resultfigurestest::InstalledTheme theme_{false};
  DiagramParts parts_;
  std::vector<Box2D> fills_;
};

// --- Layout ---

TEST_F(DiagramContent, PlacesItsPartsByTheClosedForms) {
  struct Case {
    Box2D box;
    bool marker;
    bool span;
  };
  const Case cases[] = {
      {Box2D::Init(0, 0, 390, 160), true, false},
      {Box2D::Init(10, 20, 844, 200), true, true},
      {Box2D::Init(0, 0, 390, 160), false, false},  // both strips hidden: the chart takes the whole height
      {Box2D::Init(5, 7, 100, 120), true, true},    // narrower than 132: the inner width is 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box.ToString());
    Strip().SetVisible(c.marker);
    Section().SpanStrip().SetVisible(c.span);
    Section().LayoutFrames(c.box);
    const double x = c.box.X(), y = c.box.Y(), w = c.box.Width(), h = c.box.Height();
    const double inset = std::min(66.0, w / 2);
    const double innerX = x + inset, innerW = std::max(w - 2 * inset, 0.0);
    const double hm = c.marker ? 44.0 : 0.0, hs = c.span ? 44.0 : 0.0;
    EXPECT_EQ(Section().MarkerStripHeight(), hm);
    EXPECT_EQ(Section().SpanStripHeight(), hs);
    EXPECT_EQ(Section().ChartArea().Frame(), Box2D::Init(innerX, y, innerW, h - hm - hs));
    EXPECT_EQ(Section().ChartArea().Top(), y + hm);
    EXPECT_EQ(Section().ChartArea().BaseY(), y);
    EXPECT_EQ(Section().ChartArea().Left(), innerX);
    EXPECT_EQ(Section().ChartArea().Width(), innerW);
    EXPECT_EQ(Strip().Frame(), Box2D::Init(innerX, y, innerW, h));
    EXPECT_EQ(Strip().LabelY(), y + 14);
    EXPECT_EQ(Section().SpanStrip().Frame(), Box2D::Init(innerX, y + hm + h - hm - hs, innerW, hs));
  }
}

TEST_F(DiagramContent, MeasuresItsContentHeightAndATallRowWhateverItsWidth) {
  EXPECT_EQ(DiagramSection::Measure(22.0), numeric::DoubleVector::CreateXY(0, 88));
}

TEST_F(DiagramContent, SplitsTheChartFrameIntoRowsWithAGapUnderEach) {
  using ui::results::LayerEntry;
  struct Case {
    std::vector<LayerEntry> tracks;
    std::int32_t rows;
    double rowHeight;
  };
  const Case cases[] = {
      {{{nullptr, 0, true}, {nullptr, 0, true}}, 1, 200 - 66},  // one row in 200: 134
      {{}, 0, 200 - 66},                                         // no tracks: drawn as one row
      {{{nullptr, 0, false}}, 0, 200 - 66},                      // none counted
      {{{nullptr, 0, true}, {nullptr, 1, true}}, 2, 100 - 66},
  };
  for (const Case& c : cases) {
    Section().ChartArea().SetTracks(c.tracks);
    Section().ChartArea().SetFrame(Box2D::Init(66, 0, 258, 200), 44, 0);
    EXPECT_EQ(Section().ChartArea().RowCount(), c.rows);
    const ui::results::RowLayout rowLayout = Section().ChartArea().ChartRows();
    EXPECT_EQ(rowLayout.X, 66);
    EXPECT_EQ(rowLayout.Top, 44);
    EXPECT_EQ(rowLayout.Length, 258);
    EXPECT_EQ(rowLayout.RowHeight, c.rowHeight);
    EXPECT_EQ(rowLayout.Offset, 33);
    EXPECT_EQ(rowLayout.Gap, 66);
    EXPECT_EQ(rowLayout.Extra, 0);
  }
}

// --- Mapping and band ---

TEST_F(DiagramContent, MapsMemberPositionsToTheChartFrameAndBack) {
  parts_.ShowResult(kSpan);
  Section().LayoutFrames(Box2D::Init(0, 0, 390, 160));
  // The chart runs from 66 to 324 (258 wide): 1.5 m of 6 m is a quarter of it.
  EXPECT_DOUBLE_EQ(*Section().XOfPosition(1.5), 66 + 258 * 0.25);
  EXPECT_DOUBLE_EQ(*Section().PositionAtX(66 + 258 * 0.25), 1.5);
  parts_.controller->SetOrigin(1.0);
  EXPECT_DOUBLE_EQ(*Section().XOfPosition(2.5), 66 + 258 * 0.25);
  EXPECT_DOUBLE_EQ(*Section().PositionAtX(66), 1.0);
}

TEST_F(DiagramContent, ShadesTheBandOverTheChartFrameAndPassesANegativeWidthThrough) {
  parts_.ShowResult(kSpan);
  Section().ChartArea().SetBandStart(1.5);
  Section().ChartArea().SetBandEnd(3.0);
  Draw(390);
  ASSERT_FALSE(fills_.empty());
  // (x1, Top, x2 - x1, FrameH) with x at 66 + 258 p / 6; the marker strip's 44 above it.
  EXPECT_EQ(fills_.front(), Box2D::Init(66 + 64.5, 44, 64.5, 116));

  Section().ChartArea().SetBandStart(3.0);
  Section().ChartArea().SetBandEnd(1.5);
  Draw(390);
  ASSERT_FALSE(fills_.empty());
  EXPECT_EQ(fills_.front().Width(), -64.5);
}

// --- Span strip ---

TEST_F(DiagramContent, AHiddenSpanStripOrOneWithoutLabelsDrawsNothing) {
  parts_.ShowResult(kSpan);
  Section().LayoutFrames(Box2D::Init(0, 0, 390, 160));
  auto& strip = Section().SpanStrip();
  strip.SetFrame(Box2D::Init(66, 116, 258, 44));
  for (const bool visible : {false, true}) {
    strip.SetVisible(visible);
    strip.SetLabels(visible ? std::nullopt : std::optional(ui::sketch::SpanLabels{"a", "b", "", "", "L", true, 1, 2}));
    FillRecorder recorder(390, 160);
    strip.Draw(recorder, Section());
    EXPECT_TRUE(recorder.IsEmpty());
  }
}

TEST_F(DiagramContent, PlacesTheSpanTextsBesideTheirPointsAndTheCaptionByTheMemberLine) {
  parts_.ShowResult(kSpan);
  Section().SpanStrip().SetVisible(true);
  Section().LayoutFrames(Box2D::Init(0, 0, 390, 160));
  // The strip runs from 66 to 324 at y 116 to 160 (centre 138); 1.5 m and 3 m lie at 130.5 and 195.
  for (const bool member : {true, false}) {
    SCOPED_TRACE(member ? "with the member line" : "segment only");
    Section().SpanStrip().SetLabels(ui::sketch::SpanLabels{"from", "to", "start", "end", "Lb", member, 1.5, 3.0});
    FillRecorder recorder(390, 160);
    Section().SpanStrip().Draw(recorder, Section());
    ASSERT_TRUE(recorder.Find("from") && recorder.Find("to") && recorder.Find("Lb"));
    EXPECT_EQ(recorder.Find("from")->x, 130.5 + 2.5);
    EXPECT_EQ(recorder.Find("to")->x, 195 + 2.5);
    const auto& caption = *recorder.Find("Lb");
    if (member) {
      ASSERT_TRUE(recorder.Find("start") && recorder.Find("end"));
      EXPECT_EQ(recorder.Find("start")->x, 66 + 2.5);
      EXPECT_EQ(recorder.Find("start")->y, 138);
      EXPECT_EQ(recorder.Find("end")->x, 324 + 2.5);
      // Centred on half the strip's left x: the middle of the margin left of it.
      EXPECT_DOUBLE_EQ(caption.x + caption.width / 2, 33);
    } else {
      EXPECT_FALSE(recorder.Find("start"));
      // Right-aligned, ending 8 before the segment.
      EXPECT_DOUBLE_EQ(caption.x + caption.width, 130.5 - 8);
    }
  }
}

// --- Marker labels and typed distances ---

TEST_F(DiagramContent, LabelsTheDistancesFromTheStartAndFromTheEnd) {
  parts_.ShowResult(kSpan);
  Draw(390);
  // The span row writes the lengths without their unit.
  EXPECT_EQ(LabelText(*Strip().StartLayer()), "1.5");
  EXPECT_EQ(LabelText(*Strip().EndLayer()), "4.5");
  ASSERT_TRUE(Strip().MarkerX().has_value());
  EXPECT_DOUBLE_EQ(*Strip().MarkerX(), 66 + 64.5);
  EXPECT_EQ(*Strip().MarkerBounds(), Box2D::FromCorners(66 + 64.5 - 44, 0, 66 + 64.5 + 44, 160));
}

TEST_F(DiagramContent, KeepsATypedDistanceWithinTheMember) {
  parts_.ShowResult(kSpan);
  struct Case {
    bool fromEnd;
    double number;
    numeric::UnitKey unit;
    double position;
  };
  const Case cases[] = {
      {true, 2.0, Metres(), 4.0},   // 2 m from the end of 6 m
      {true, 7.0, Metres(), 0.0},   // beyond the member: at its start
      {true, 0.0, Metres(), 6.0},   // nothing from the end: at the end
      {false, 7.0, Metres(), 6.0},  // beyond the member from the start: at its end
      {false, 2.5, Metres(), 2.5},
      {false, 5.0, Feet(), 1.524},  // 5 ft = 1.524 m
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.number) + (c.fromEnd ? " from the end" : " from the start"));
    parts_.page->position->SetPosition(numeric::Quantity(Metres(), 1.5));
    auto& layer = c.fromEnd ? *Strip().EndLayer() : *Strip().StartLayer();
    EXPECT_TRUE(layer.ApplyEnteredValue(c.number, c.number, c.unit));
    EXPECT_NEAR(parts_.Position(), c.position, 1e-12);
  }
}

TEST_F(DiagramContent, TakesTheTypedUnitForTheLabelItWasTypedIn) {
  parts_.ShowResult(kSpan);
  // From the end: the end unit only; the position keeps its unit.
  EXPECT_TRUE(Strip().EndLayer()->ApplyEnteredValue(3.0, 3.0, Feet()));
  EXPECT_EQ(parts_.page->position->EndUnit(), Feet());
  EXPECT_EQ(parts_.page->position->Position().EffectiveDisplayUnit(), Metres());
  EXPECT_NEAR(parts_.Position(), 6.0 - 0.9144, 1e-12);
  // From the start: the position's unit.
  EXPECT_TRUE(Strip().StartLayer()->ApplyEnteredValue(3.0, 3.0, Feet()));
  EXPECT_EQ(parts_.page->position->Position().EffectiveDisplayUnit(), Feet());
  EXPECT_EQ(parts_.page->position->EndUnit(), Feet());
}

TEST_F(DiagramContent, AnEmptyOrUnreadableEntryChangesNothing) {
  parts_.ShowResult(kSpan);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (const auto& layer : Strip().Items()) {
    EXPECT_FALSE(layer->ApplyEnteredValue(std::nullopt, 0.0, Metres()));
    EXPECT_FALSE(layer->ApplyEnteredValue(nan, nan, Metres()));
    EXPECT_FALSE(layer->ApplyEnteredValue(inf, inf, Metres()));
    EXPECT_EQ(parts_.Position(), 1.5);
  }
  EXPECT_TRUE(parts_.controller->PendingItems().empty());
}

TEST_F(DiagramContent, OffersTheShownDistanceBetweenZeroAndTheMemberLength) {
  parts_.ShowResult(kSpan);
  const auto start = Strip().StartLayer()->EditState();
  const auto end = Strip().EndLayer()->EditState();
  ASSERT_TRUE(start && end);
  EXPECT_EQ(start->GetQuantity(), numeric::Quantity(Metres(), 1.5));
  EXPECT_EQ(end->GetQuantity(), numeric::Quantity(Metres(), 4.5));
  EXPECT_EQ(end->LowerLimit()->BaseValue(), 0.0);
  EXPECT_EQ(end->UpperLimit(), numeric::Quantity(Metres(), kSpan));
  EXPECT_FALSE(Strip().StartLayer()->EntryShowsSign());
}

// --- Sizes without a mapping ---

TEST_F(DiagramContent, DrawsWithoutMarkerOrBandWhenNothingMaps) {
  struct Case {
    const char* name;
    double width;
    double length;
  };
  const Case cases[] = {{"chart width 0", 100, kSpan}, {"member length 0", 390, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    parts_.ShowResult(c.length);
    Section().ChartArea().SetBandStart(1.0);
    Section().ChartArea().SetBandEnd(2.0);
    ASSERT_NO_THROW(Draw(c.width));
    EXPECT_FALSE(Strip().MarkerX().has_value());
    EXPECT_FALSE(Strip().MarkerBounds().has_value());
    EXPECT_FALSE(Section().XOfPosition(1.0).has_value());
    EXPECT_FALSE(Section().PositionAtX(50).has_value());
    EXPECT_EQ(LabelText(*Strip().StartLayer()), "<hidden>");
    for (const Box2D& fill : fills_) EXPECT_TRUE(std::isfinite(fill.Width()));
    EXPECT_EQ(parts_.controller->HitTest(numeric::DoubleVector::CreateXY(50, 20)), ui::sketch::DiagramElement());
  }
}

TEST_F(DiagramContent, RefusesToWriteItsLabelsWithoutAPageToFormatThem) {
  parts_.ShowResult(kSpan);
  parts_.controller->SetPage(nullptr);
  EXPECT_THROW(Draw(390), services::NullReferenceError);
}

TEST_F(DiagramContent, TypingOnAMemberOfNoLengthKeepsThePositionFinite) {
  parts_.ShowResult(0.0);
  EXPECT_TRUE(Strip().EndLayer()->ApplyEnteredValue(2.0, 2.0, Metres()));
  EXPECT_EQ(parts_.Position(), 0.0);
}

}  // namespace
}  // namespace diagramtest
