// The main calculation screen's own small sections: the design code row for each key and its
// bounded, centred frame; the info text's height rule; the page text shown from the design and
// written back by the user, one model write per keystroke with no echo.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/drawing/DrawingRecorder.h"
#include "services/guard/Exceptions.h"
#include "tests/ui/calculation/screen/MainScreenFixture.h"
#include "ui/calculation/screen/DesignCodeSection.h"
#include "ui/calculation/screen/ResultFigurePanel.h"
#include "ui/calculation/screen/TextSections.h"
#include "ui/framework/theme/Theme.h"

namespace mainscreentest {
namespace {

using ui::calculation::DesignCodeSection;
using ui::calculation::InfoTextSection;
using ui::calculation::PageTextSection;

class ScreenSectionsTest : public MainScreenFixture {
 protected:
  template <class Section>
  std::shared_ptr<Section> ShowAt(std::shared_ptr<Section> section, double width, double height) {
    Show<platform::View>(section, {0, 40, width, height});
    return section;
  }
};

TEST_F(ScreenSectionsTest, TheDesignCodeRowNamesTheCodeOfItsKeyAndEmptiesItForAnyOther) {
  const auto section = ShowAt(std::make_shared<DesignCodeSection>(), 375, 83);
  ASSERT_NE(section->Control(), nullptr);
  struct Case {
    std::optional<std::string_view> key;
    const char* title;
    const char* name;
    const char* badge;
  };
  // The strength-design and allowable-stress codes share their badge; keys compare exactly.
  for (const Case& c : {Case{"LRFD", "LRFD", "Load and resistance factor design", "US"},
                        Case{"ASD", "ASD", "Allowable strength design", "US"},
                        Case{"EU", "Partial factors", "Partial factor design", "EU"}, Case{std::nullopt, "", "", ""},
                        Case{"lrfd", "", "", ""}, Case{"AISC", "", "", ""}}) {
    SCOPED_TRACE(std::string(c.key.value_or("none")));
    // A stale colour shows that the colour is set for every key.
    section->Control()->SetBadgeColor(geometry::ColorRgba(0, 0, 0, 0));
    section->ShowDesignCode(c.key);
    EXPECT_EQ(section->Control()->Caption(), c.title);
    EXPECT_EQ(section->Control()->Subtitle(), c.name);
    EXPECT_EQ(section->Control()->ValueText(), c.badge);
    EXPECT_EQ(section->Control()->BadgeColor(), geometry::figures::ThemePalette::ForName("Slate").Base);
  }
  // Built without its row, the section cannot show a code.
  DesignCodeSection unbuilt;
  EXPECT_THROW(unbuilt.ShowDesignCode("LRFD"), services::NullReferenceError);
}

// s = round(44/3) = 15. W = 375, padding 15 + 15: half = (375 - 15 - 30) / 2 = 165, the row 345
// wide at x = 15. W = 1024: half = 489.5, capped at 264, the row 543 wide at round(240.5) = 240
// (ties to even). W = 300 without padding: half = 142.5 → 142 (even), the row 299 at
// round(0.5) = 0. A NaN width passes through.
TEST(DesignCodeRowFrame, IsCentredAtTwiceTheHalfPlusTheGapWithTheHalfAtMostSixRows) {
  const ui::framework::Margins standard(15.0);
  struct Case {
    double width;
    ui::framework::Margins padding;
    double x;
    double rowWidth;
  };
  for (const Case& c :
       {Case{375, standard, 15, 345}, Case{1024, standard, 240, 543}, Case{300, ui::framework::Margins(0.0), 0, 299}}) {
    SCOPED_TRACE(c.width);
    const auto row = DesignCodeSection::RowFrameFor(c.width, c.padding);
    EXPECT_DOUBLE_EQ(row.X, c.x);
    EXPECT_DOUBLE_EQ(row.Width, c.rowWidth);
  }
  const auto nan = DesignCodeSection::RowFrameFor(std::numeric_limits<double>::quiet_NaN(), standard);
  EXPECT_TRUE(std::isnan(nan.Width));
  EXPECT_TRUE(std::isnan(nan.X));
}

TEST_F(ScreenSectionsTest, TheDesignCodeRowIsLaidOutAtItsFrameBelowTheStandardPadding) {
  const auto section = ShowAt(std::make_shared<DesignCodeSection>(), 375, 83);
  section->ShowDesignCode("LRFD");
  harness_.RunUntilIdle();
  const geometry::Box2D frame = section->Control()->Frame();
  EXPECT_DOUBLE_EQ(frame.X(), 15.0);
  EXPECT_DOUBLE_EQ(frame.Y(), 15.0);
  EXPECT_DOUBLE_EQ(frame.Width(), 345.0);
  // The row (53) and the padding above and below it.
  EXPECT_DOUBLE_EQ(section->MeasureHeight(375), 53.0 + 30.0);
}

// P = 15, P/2 = round(7.5) = 8: 264 + 2 × (8 + 8) = 296 up to the regular width of 400 included,
// 176 + 32 = 208 above it.
TEST_F(ScreenSectionsTest, TheInfoTextIsTallOnNarrowScreensAndCountsItsInsetsTwice) {
  const auto section = ShowAt(std::make_shared<InfoTextSection>(), 375, 296);
  EXPECT_DOUBLE_EQ(section->MeasureHeight(375), 296.0);
  EXPECT_DOUBLE_EQ(section->MeasureHeight(400), 296.0);
  EXPECT_DOUBLE_EQ(section->MeasureHeight(401), 208.0);
  ASSERT_NE(section->TextView(), nullptr);
  EXPECT_FALSE(section->TextView()->GetPeerValue().value_or("").empty());
  const geometry::Box2D text = section->TextView()->Frame();
  EXPECT_DOUBLE_EQ(text.X(), 15.0);
  EXPECT_DOUBLE_EQ(text.Y(), 8.0);
  EXPECT_DOUBLE_EQ(text.Width(), 345.0);
  EXPECT_DOUBLE_EQ(text.Height(), 280.0);
}

class PageTextTest : public ScreenSectionsTest {
 protected:
  PageTextTest() {
    design_ = std::make_shared<nav::testing::GatedDesign>(controller_.Gate(), log_);
    controller_.Gate().Run([&] { controller_.Presenter().SetSource(design_); });
    // The store hands the design back, so every store ends in the page's source-changed
    // callback, which refreshes what shows the design: here the section.
    documents_->nextSave.Source = design_;
    controller_.SetCallbackJ([this](const auto&, const auto&) {
      ++refreshes_;
      if (section_) section_->Refresh();
    });
  }
  void Open() {
    section_ = std::make_shared<PageTextSection>();
    section_->SetController(&controller_);
    ShowAt(section_, 375, 236);
    section_->Refresh();
    harness_.RunUntilIdle();
    log_.clear();
  }
  [[nodiscard]] int Writes() const {
    int writes = 0;
    for (const auto& line : log_) writes += line == "write text3" ? 1 : 0;
    return writes;
  }

  std::vector<std::string> log_;
  std::shared_ptr<nav::testing::GatedDesign> design_;
  std::shared_ptr<PageTextSection> section_;
  int refreshes_ = 0;
};

TEST_F(PageTextTest, ShowsTheDesignsNotesOrTheEmptyTextAndMeasuresTheTextAndItsPadding) {
  Open();
  EXPECT_EQ(section_->TextView()->GetPeerValue(), "");
  design_->Text5 = "Camber 20 mm";
  section_->Refresh();
  harness_.RunUntilIdle();
  EXPECT_EQ(section_->TextView()->GetPeerValue(), "Camber 20 mm");
  // 2 × 8 + 220; the view 15 in from either side, 8 down.
  EXPECT_DOUBLE_EQ(section_->Measure().Y(), 236.0);
  const geometry::Box2D text = section_->TextView()->Frame();
  EXPECT_DOUBLE_EQ(text.X(), 15.0);
  EXPECT_DOUBLE_EQ(text.Y(), 8.0);
  EXPECT_DOUBLE_EQ(text.Width(), 345.0);
  EXPECT_DOUBLE_EQ(text.Height(), 220.0);
  EXPECT_EQ(log_, std::vector<std::string>{}) << "showing the notes wrote the design";
}

// The loop a careless refresh would close: a keystroke writes the design, the store refreshes the
// section, the refresh sets the view's text, and a view that reported that set would write again.
TEST_F(PageTextTest, EachKeystrokeWritesTheDesignOnceAndTheRefreshItCausesWritesNothingBack) {
  Open();
  Tap(*section_->TextView());
  ASSERT_TRUE(harness_.TypeText("Note"));
  harness_.RunUntilIdle();
  EXPECT_EQ(Writes(), 4);
  EXPECT_EQ(refreshes_, 4);
  EXPECT_EQ(design_->Text5, "Note");
  // The caret stayed at the end: the next key appends.
  ASSERT_TRUE(harness_.TypeText("s"));
  harness_.RunUntilIdle();
  EXPECT_EQ(section_->TextView()->GetPeerValue(), "Notes");
  EXPECT_EQ(design_->Text5, "Notes");
  EXPECT_EQ(Writes(), 5);
  // Emptied, the design holds no notes at all.
  for (int i = 0; i < 5; ++i) harness_.PressBackspace();
  harness_.RunUntilIdle();
  EXPECT_EQ(design_->Text5, std::nullopt);
  EXPECT_EQ(Writes(), 10);

  // A text the program sets raises no change: a refresh with new notes writes nothing.
  log_.clear();
  design_->Text5 = "From the store";
  section_->Refresh();
  harness_.RunUntilIdle();
  EXPECT_EQ(section_->TextView()->GetPeerValue(), "From the store");
  EXPECT_EQ(Writes(), 0);
}

TEST(PageTextSection, NeedsItsControllerToRefresh) {
  PageTextSection section;
  EXPECT_THROW(section.Refresh(), services::NullReferenceError);
  EXPECT_THROW(section.OnTextChanged("x"), services::NullReferenceError);
}

// The subtitle is centred under the caption: with the caption's height h and the subtitle's
// size (w, hs) the subtitle's line bottom is at centre + h / 2 + hs.
TEST_F(ScreenSectionsTest, TheSubtitledLabelDrawsItsSecondLineCentredUnderTheCaption) {
  auto label = std::make_shared<ui::calculation::SubtitledLabel>();
  label->SetText("Span");
  label->SetSubtitle("6 m");
  const auto theme = ui::framework::Theme::Current();
  util::VisualStyle style;
  style.Font = theme->Font14();
  style.TextColor = geometry::ColorRgba(255, 0, 0, 0);
  label->SetNormalStyle(style);
  ShowAt(label, 120, 66);

  class TextLog : public geometry::DrawingRecorder {
   public:
    TextLog() : DrawingRecorder(120, 66) {}
    void DrawText(std::string_view text, const geometry::FontSpec& font, const geometry::Brush* brush, double x,
                  double y) override {
      texts.push_back({std::string(text), x, y});
      DrawingRecorder::DrawText(text, font, brush, x, y);
    }
    struct Drawn {
      std::string text;
      double x, y;
    };
    std::vector<Drawn> texts;
  } log;
  label->DrawContent(log);
  ASSERT_FALSE(log.texts.empty());
  const auto& subtitle = log.texts.back();
  EXPECT_EQ(subtitle.text, "6 m");
  const auto captionSize = log.MeasureText("Span", *style.Font);
  const auto subtitleSize = log.MeasureText("6 m", theme->Font12());
  EXPECT_DOUBLE_EQ(subtitle.x, 60.0 - subtitleSize.X() / 2.0);
  EXPECT_DOUBLE_EQ(subtitle.y, 33.0 + captionSize.Y() / 2.0 + subtitleSize.Y());
}

TEST_F(ScreenSectionsTest, TheResultFigurePanelsDrawTheirOwnContents) {
  auto first = std::make_shared<ui::calculation::FirstResultFigurePanel>();
  auto second = std::make_shared<ui::calculation::SecondResultFigurePanel>();
  EXPECT_NE(dynamic_cast<const ui::results::StressFigureContent*>(first->Content().get()), nullptr);
  EXPECT_NE(dynamic_cast<const ui::results::CombinedStressFigureContent*>(second->Content().get()), nullptr);
  EXPECT_NE(first->Content(), second->Content());
  ShowAt(first, 60, 264);
  first->CreateSeries();
  geometry::DrawingRecorder recorder(60, 264);
  EXPECT_NO_THROW(first->DrawContent(recorder));
}

}  // namespace
}  // namespace mainscreentest
