// The tall rows and the material group header as the screens show them: placed on a page of the
// platform's harness and drawn into a recorder whose text metrics the tests state by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/FontSpec.h"
#include "geometry/drawing/GraphicsPlatform.h"
#include "services/guard/Exceptions.h"
#include "tests/support/FixedMetrics.h"
#include "tests/ui/ios/host/PeerFixture.h"
#include "ui/framework/theme/Theme.h"
#include "ui/screens/rows/MaterialGroupHeader.h"
#include "ui/screens/rows/TallRows.h"

namespace ui::screens {
namespace {

// Every text measures (8, 10): a one-letter badge value in the 18-point font.
class EightWide : public geometry::ITextMeasurer {
 public:
  // Text and font are ignored, so the expected badge sizes can be worked out by hand.
  numeric::DoubleVector MeasureText(std::string_view, const geometry::FontSpec&) override {
    return numeric::DoubleVector::CreateXY(8.0, 10.0);
  }
};

// Logs the texts drawn with their anchors and font sizes, measuring by fixed metrics.
class SizedTextLog : public testsupport::FixedMetricRecorder {
 public:
  SizedTextLog() : FixedMetricRecorder(400, 400) {}
  struct Text {
    std::string text;
    double x;
    double y;
    double size;
    geometry::FontSpec font;
  };
  std::vector<Text> texts;

  // Keeps the font as well as its size, so a test can measure the text again in exactly the font
  // it was drawn with. The base's DrawText is not called.
  void DrawText(std::string_view text, const geometry::FontSpec& font, const geometry::Brush*, double x,
                double y) override {
    texts.push_back({std::string(text), x, y, font.Size(), font});
  }
};

// The resources are the first base, so they are constructed before the peer fixture and destroyed
// after it.
class TallRowTest : private hosttests::ShippedResources, public hosttests::PeerFixture {
 protected:
  template <class T>
  std::shared_ptr<T> Placed(std::shared_ptr<T> row, double width, double height) {
    // Returns the same row it was given, so a test can go on changing its properties once it is on
    // the page.
    Show<platform::View>(row, {0, 0, width, height});
    return row;
  }
};

TEST_F(TallRowTest, ABadgeSizesItsColumnInLayoutAndDrawingChangesNothing) {
  EightWide measurer;
  auto row = std::make_shared<TallValueControl>();
  row->SetPadding(framework::Margins(0.0, 0.0, 15.0, 0.0));
  // The maximum of 44 leaves room for the 18-point badge, so the column follows the measured badge
  // instead of its fixed 66.
  row->SetMaxValueWidth(44.0);
  row->SetValueText(std::string("W"));
  row->LayoutBadge(measurer);
  ASSERT_TRUE(row->MeasuredBadge().has_value());
  // b = 8 + 2 x 5 = 18; the column is inset 15 + 18 + 2 = 35.
  EXPECT_EQ(row->MeasuredBadge()->Width, 18.0);
  EXPECT_EQ(row->LeadingWidth(), 35.0);

  Placed(row, 390.0, 53.0);
  // Drawing twice into separate recorders shows that the first pass leaves nothing behind that
  // alters the second, neither the column width nor the drawn elements.
  SizedTextLog first;
  SizedTextLog second;
  row->Draw(first);
  row->Draw(second);
  EXPECT_EQ(row->LeadingWidth(), 35.0);
  EXPECT_EQ(first.Elements(), second.Elements());

  // With the maximum width still set, an absent value leaves the column at 0, not at 66.
  row->SetValueText(std::nullopt);
  row->LayoutBadge(measurer);
  EXPECT_EQ(row->LeadingWidth(), 0.0);

  // Without a maximum width the column keeps its 66 whatever the value.
  auto fixed = std::make_shared<TallValueControl>();
  fixed->SetValueText(std::string("A long value text"));
  fixed->LayoutBadge(measurer);
  EXPECT_EQ(fixed->LeadingWidth(), 66.0);
}

TEST_F(TallRowTest, ARowIs53HighAndRefusesANegativeContentHeight) {
  TallLabeledControl row;
  EXPECT_EQ(row.Measure().X(), 0.0);
  EXPECT_EQ(row.Measure().Y(), 53.0);
  EXPECT_EQ(row.ContentHeight(), 53.0);
  // Zero and NaN pass the check just as an ordinary height does; a change to the check must keep
  // accepting both.
  for (const double height : {0.0, std::numeric_limits<double>::quiet_NaN(), 44.0}) {
    row.SetContentHeight(height);
    EXPECT_NO_THROW(row.ValidateHeight()) << height;
  }
  // The setter takes the negative height without complaint. The error comes only when
  // ValidateHeight is called.
  row.SetContentHeight(-1.0);
  EXPECT_THROW(row.ValidateHeight(), services::InvalidOperationError);
  row.BoldCaption = true;
  // Bold takes the family of the theme's FontB12 but not necessarily its size: the caption stays
  // at 14 points.
  EXPECT_EQ(row.CaptionFont().Family(), framework::Theme::Current()->FontB12().Family());
  EXPECT_EQ(row.CaptionFont().Size(), 14.0);
}

TEST_F(TallRowTest, TheCheckGlyphSits49FromTheRightEdgeOnlyOnACheckableCheckedRow) {
  auto row = Placed(std::make_shared<TallLabeledControl>(), 390.0, 53.0);
  row->SetCaption(std::string("Metric"));
  // Draws into a new log on each call, so the result reflects the flags at that moment. It returns
  // every glyph's x, so comparing with a one-element list also proves the glyph is drawn just
  // once.
  const auto glyphs = [&row] {
    SizedTextLog log;
    row->Draw(log);
    std::vector<double> xs;
    for (const auto& text : log.texts) {
      if (text.text == TallLabeledControl::CheckGlyph()) xs.push_back(text.x);
    }
    return xs;
  };
  // Checked is set first, on its own, to show that it draws nothing until the row is also
  // checkable.
  row->Checked = true;
  EXPECT_TRUE(glyphs().empty());
  row->Checkable = true;
  EXPECT_EQ(glyphs(), (std::vector<double>{390.0 - 49.0}));
}

TEST_F(TallRowTest, TextsStartAfterTheColumnAndALongCaptionShrinksWithinTheRow) {
  auto row = Placed(std::make_shared<TallLabeledControl>(), 300.0, 53.0);
  row->SetCaption(std::string("A caption far longer than the two hundred points the row leaves it"));
  row->SetSubtitle(std::string("Subtitle"));
  SizedTextLog log;
  row->Draw(log);
  // Stops the test before the indexing below. The caption is drawn first and the subtitle second.
  ASSERT_EQ(log.texts.size(), 2U);
  const auto& caption = log.texts[0];
  // The row has no value column of its own to measure, yet its texts still start after the default
  // 66, plus a gap of 5.
  EXPECT_EQ(caption.x, 66.0 + 5.0);
  EXPECT_LT(caption.size, 14.0);
  // A = 300 - 71 - 15 = 214: the shrunk caption fits it by the metrics the shrinking measures with.
  const auto measuring = geometry::GraphicsPlatform::RequireCurrent()->MeasuringTarget();
  EXPECT_LE(measuring->MeasureText(*row->Caption(), caption.font).X(), 300.0 - 71.0 - 15.0);
  // Caption above subtitle, the block centred on the row.
  const auto& subtitle = log.texts[1];
  // y grows downwards, so the larger value is the lower line.
  EXPECT_GT(subtitle.y, caption.y);
}

TEST_F(TallRowTest, ACaptionAloneIsCentredVertically) {
  auto row = Placed(std::make_shared<TallLabeledControl>(), 300.0, 53.0);
  row->SetCaption(std::string("Only"));
  SizedTextLog log;
  row->Draw(log);
  ASSERT_EQ(log.texts.size(), 1U);
  const double lineHeight = TallLabeledControl::BaseCaptionFont().LineHeight();
  // 26.5 is half of the 53-point row, and the text's anchor lies half a line below that. A line
  // height of 16, for example, would put it at 34.5.
  EXPECT_DOUBLE_EQ(log.texts[0].y, 26.5 + lineHeight / 2.0);
}

TEST(MaterialGroupHeader, LinesSitInOneCentredBlockAndDropAbsentTexts) {
  // For a height of 44 the tops are 0.15 x 44 = 6.6 and 0.55 x 44 = 24.2. Binary doubles cannot
  // hold these exactly, hence the tolerance.
  EXPECT_NEAR(MaterialGroupHeader::FirstLineBox(320.0, 44.0).Y(), 6.6, 1e-12);
  EXPECT_NEAR(MaterialGroupHeader::SecondLineBox(320.0, 44.0).Y(), 24.2, 1e-12);
  EXPECT_EQ(MaterialGroupHeader::FirstLineBox(320.0, 44.0).X(), 15.0);
  // An inset of 15 on both sides: 320 - 2 x 15 = 290.
  EXPECT_EQ(MaterialGroupHeader::FirstLineBox(320.0, 44.0).Width(), 290.0);

  MaterialGroupHeader header;
  header.SetSourceKind(std::string("Steel"));
  // With only one part present the line has no separator before or after it.
  EXPECT_EQ(header.FirstLineText(), "Steel");
  EXPECT_EQ(header.SecondLineText(), "");
  header.SetStandard(std::string("eu"));
  header.SetGroupText(std::string("Hot rolled"));
  header.SetSubgroupText(std::string("EN 10025-2"));
  // The parts follow the line's own order, not the order of the setters: the kind was set first
  // but comes second. The standard is given as "eu" and shown in capitals.
  EXPECT_EQ(header.FirstLineText(), "EU \u00b7 Steel \u00b7 Hot rolled");
  EXPECT_EQ(header.SecondLineText(), "EN 10025-2");
}

}  // namespace
}  // namespace ui::screens
