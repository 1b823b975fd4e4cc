// The styled control: press feedback and the release highlight on the virtual clock, the theme
// styles, style-change detection, background and shadow drawing, and the measured size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/AsyncTask.h"
#include "services/core/Scheduler.h"
#include "services/guard/Exceptions.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/framework/controls/ControlFakes.h"
#include "ui/framework/controls/StyledControl.h"
#include "ui/framework/theme/Theme.h"

namespace controltests {
namespace {

using ui::framework::ControlStyle;
using ui::framework::StylePart;
using ui::framework::ThemeStyleOptions;
using util::VisualStyle;

// Sets the fill and nothing else, so two styles made here differ only in that colour.
VisualStyle Filled(ColorRgba fill) {
  VisualStyle style;
  style.FillColor = fill;
  return style;
}

class StyledControlTest : public ControlTest {
 protected:
  // Gives the two looks different fills, so FillOf shows which style is in effect. The counting
  // wrapper adds the number of refreshes that later tests read.
  std::shared_ptr<Counting<PlainStyled>> MakeControl() {
    auto control = std::make_shared<Counting<PlainStyled>>();
    control->SetNormalStyle(Filled(kNormal));
    control->SetAlternateStyle(Filled(kPressed));
    return control;
  }
  // Reads the optional fill without a check, so it needs a control whose effective style has one.
  // MakeControl sets a fill on both styles.
  static ColorRgba FillOf(const PlainStyled& control) { return *control.GetEffectiveStyle().FillColor; }

  static constexpr ColorRgba kNormal{255, 10, 10, 10};
  static constexpr ColorRgba kPressed{255, 200, 200, 200};
};

// A refused press leaves no trace, so the release that follows has nothing to end: it starts no
// highlight and leaves no work on the clock.
TEST_F(StyledControlTest, APressRefusedByThePredicateLeavesTheLookAndItsReleaseDoesNothing) {
  const auto control = MakeControl();
  control->SetPressPredicate([] { return false; });
  control->OnPressChanged(true);
  EXPECT_FALSE(control->IsPressed());
  EXPECT_FALSE(control->IsHighlighted());
  control->OnPressChanged(false);
  EXPECT_FALSE(control->ReleaseHighlight());
  EXPECT_EQ(clock_.PendingCount(), 0);  // no end was scheduled

  // Swaps the predicate on the same control to show that the refusal was caused by the predicate
  // and does not last.
  control->SetPressPredicate([] { return true; });
  control->OnPressChanged(true);
  EXPECT_TRUE(control->IsPressed());
  EXPECT_EQ(FillOf(*control), kPressed);
}

TEST_F(StyledControlTest, TheReleaseHighlightEndsAfterTheBaseDelayOnTheMainThread) {
  const auto control = MakeControl();
  control->OnPressChanged(true);
  control->OnPressChanged(false);
  EXPECT_FALSE(control->IsPressed());
  EXPECT_TRUE(control->ReleaseHighlight());
  // The press is over, yet the control keeps its pressed look for as long as the release highlight
  // lasts.
  EXPECT_EQ(FillOf(*control), kPressed);

  // One millisecond short of the delay, so the highlight must still be on. The single step below
  // then pins the end to exactly 175.
  clock_.AdvanceBy(platform::Milliseconds(174));
  EXPECT_TRUE(control->ReleaseHighlight());
  EXPECT_TRUE(control->IsHighlighted());
  // Remembers the count so that the check below can ask for at least one more refresh when the
  // highlight ends, without fixing how many.
  const int before = control->refreshes;
  clock_.AdvanceBy(platform::Milliseconds(1));  // 175 ms: the framework's base delay
  EXPECT_FALSE(control->ReleaseHighlight());
  EXPECT_FALSE(control->IsHighlighted());
  EXPECT_EQ(FillOf(*control), kNormal);
  EXPECT_GT(control->refreshes, before);
  // The end ran on the main thread: its main-thread check did not fail.
  EXPECT_TRUE(Reports().empty());
}

TEST_F(StyledControlTest, EndingTheHighlightOffTheMainThreadFailsItsCheck) {
  const auto control = MakeControl();
  (void)services::Scheduler::Post([control] { control->EndReleaseHighlight(); });
  // The posted call runs only when the clock is driven, so nothing has been reported before this
  // line. The failed check arrives as a report and is not thrown into the test.
  clock_.RunUntilIdle();
  ASSERT_EQ(Reports().size(), 1U);
  // Asks only that the report names the method, not for its whole text.
  EXPECT_NE(Reports()[0].find("EndReleaseHighlight"), std::string::npos);
}

// Turning the delay off still leaves the end as separate work. Right after the release the
// highlight is on, so a caller can rely on seeing it once.
TEST_F(StyledControlTest, WithoutTheDelayTheHighlightEndsOnALaterTurnNeverInsideTheRelease) {
  const auto control = MakeControl();
  control->SetDelayRelease(false);
  control->OnPressChanged(true);
  control->OnPressChanged(false);
  EXPECT_TRUE(control->ReleaseHighlight());
  // Runs the work that is already due without advancing the clock by any amount, which shows that
  // no waiting time is involved.
  clock_.RunUntilIdle();
  EXPECT_FALSE(control->ReleaseHighlight());
  EXPECT_EQ(FillOf(*control), kNormal);
}

// The first release plans its end for 175 ms and a new press does not cancel it. Pressed again at
// 100 ms, the control loses its highlight 75 ms later, although the press is still held.
TEST_F(StyledControlTest, ASecondPressDuringTheHighlightIsEndedByTheEarlierScheduledEnd) {
  const auto control = MakeControl();
  control->OnPressChanged(true);
  control->OnPressChanged(false);
  clock_.AdvanceBy(platform::Milliseconds(100));
  control->OnPressChanged(true);  // pressed again while the first highlight lasts
  EXPECT_TRUE(control->IsPressed());
  clock_.AdvanceBy(platform::Milliseconds(75));  // the first end comes due
  EXPECT_FALSE(control->ReleaseHighlight());
  EXPECT_FALSE(control->IsHighlighted());
  EXPECT_TRUE(control->IsPressed());  // the press itself is still held
}

TEST_F(StyledControlTest, WithAnAsynchronousTapTheHighlightLastsUntilTheTapFinishesAndPressesAreIgnored) {
  const auto control = Placed(MakeControl(), 100.0, 44.0);
  // Lets the test decide when the tap finishes: its task stays open until SetResult is called
  // below.
  platform::TaskSource<void> work;
  // The lambda holds its own copy of the source. The SetResult call further down completes the
  // task handed out here, so both copies stand for the same work.
  control->SetAsyncTapAction([work](ui::framework::Element&) { return work.Task(); });
  control->OnPressChanged(true);
  control->OnPressChanged(false);
  // Starts the tap after the release, in the order the pointer router uses. The highlight is
  // already on by then, and its end is left to the tap.
  control->Activate();
  clock_.RunUntilIdle();
  EXPECT_EQ(clock_.PendingCount(), 0);  // no end was scheduled
  // Far beyond the 175 ms of the ordinary delay, so a highlight that is still on cannot be waiting
  // for a timer.
  clock_.AdvanceBy(platform::Milliseconds(1000));
  EXPECT_TRUE(control->ReleaseHighlight());
  ASSERT_TRUE(control->InputSignal().IsEntered());

  control->OnPressChanged(true);  // the running tap holds the input signal
  EXPECT_FALSE(control->IsPressed());

  work.SetResult();
  // The control reacts to the finished task in work that runs on the clock, so the highlight is
  // checked only after that work is done.
  clock_.RunUntilIdle();
  EXPECT_FALSE(control->ReleaseHighlight());
  EXPECT_EQ(FillOf(*control), kNormal);
}

// The comparison is made with the look that was last drawn, not with the one at the last refresh.
// Drawing is therefore what settles a change.
TEST_F(StyledControlTest, RefreshIfStyleChangedComparesWithTheLastRenderedLook) {
  const auto control = Placed(MakeControl(), 100.0, 44.0);
  control->RefreshIfStyleChanged();  // never rendered: always
  EXPECT_EQ(control->refreshes, 1);

  CallTarget target;
  control->Draw(target);
  // A new style object with the same values does not count as a change, because looks are compared
  // by content.
  control->SetNormalStyle(Filled(kNormal));  // the same look again
  control->RefreshIfStyleChanged();
  EXPECT_EQ(control->refreshes, 1);

  control->SetNormalStyle(Filled(ColorRgba(255, 1, 2, 3)));
  control->RefreshIfStyleChanged();
  control->RefreshIfStyleChanged();  // every call until the next rendering
  // One refresh from before plus two here makes 3. A refresh alone does not record the new look,
  // so the second call finds the same difference again.
  EXPECT_EQ(control->refreshes, 3);
  control->Draw(target);
  control->RefreshIfStyleChanged();
  EXPECT_EQ(control->refreshes, 3);
}

// Distinct colours for every part of a control style, so a look tells which part it came from.
ControlStyle DistinctStyle() {
  ControlStyle style;
  style.Base.Font = geometry::FontSpec("Body Sans", 14.0);
  style.Title.Font = geometry::FontSpec("Body Sans", 22.0);
  // The position in this array is the part's number, from 1 for Text to 9 for TextTertiary. The
  // expected values in the theme test rest on it, so reordering the list breaks them.
  StylePart* parts[] = {&style.Text,   &style.Accent, &style.Selected,      &style.SelectedFaint, &style.SelectedStrong,
                        &style.Normal, &style.Muted,  &style.TextSecondary, &style.TextTertiary};
  int n = 1;
  for (StylePart* part : parts) {
    // The number goes into red for the main colour and into green for the second. For the sixth
    // part, Normal, that is 255,6,0,0 and 255,0,6,0, so a mix-up of the two would show.
    part->Main = ColorRgba(255, n, 0, 0);
    part->Second = ColorRgba(255, 0, n, 0);
    ++n;
  }
  return style;
}

TEST_F(StyledControlTest, ApplyThemeTakesTheBaseAndTheFillsByPrecedence) {
  const ControlStyle style = DistinctStyle();
  const StylePart overrideNormal{ColorRgba(255, 90, 0, 0), ColorRgba(255, 0, 90, 0)};
  // Has a main colour but no second one, which shows that an override may be given in part.
  const StylePart overridePressed{ColorRgba(255, 91, 0, 0), std::nullopt};
  VisualStyle overrideBase;
  overrideBase.Font = geometry::FontSpec("Body Sans", 30.0);

  struct Case {
    const char* name;
    // The rows name only the options they need and leave the rest at their defaults. Designated
    // initialisers must follow the order in which the fields are declared.
    ThemeStyleOptions options;
    double fontSize;
    int normalRed;   // red of the normal text colour: the part's number
    int pressedRed;  // likewise for the alternate style
    // The red of the extra colour, which follows the selection alone: 4 when selected and 8
    // otherwise. With both selected and disabled the text colours turn to 9, but this one stays 4.
    int detailRed;
  };
  // Part numbers: 1 Text, 2 Accent, 3 Selected, 4 SelectedFaint, 5 SelectedStrong, 6 Normal,
  // 7 Muted, 8 TextSecondary, 9 TextTertiary.
  const Case cases[] = {
      {"plain: body style, Text and Accent", {}, 14.0, 1, 2, 8},
      {"useBaseStyle: the title style", {.UseBaseStyle = true}, 22.0, 1, 2, 8},
      {"override wins over useBaseStyle", {.Override = overrideBase, .UseBaseStyle = true}, 30.0, 1, 2, 8},
      {"asButton: Normal", {.AsButton = true}, 14.0, 6, 2, 8},
      {"asItem: Muted", {.AsItem = true}, 14.0, 7, 2, 8},
      {"asButton wins over asItem", {.AsButton = true, .AsItem = true}, 14.0, 6, 2, 8},
      {"overrides win", {.AsButton = true, .NormalOverride = overrideNormal, .PressedOverride = overridePressed},
       14.0, 90, 91, 8},
      {"selected: Selected and SelectedStrong over the overrides",
       {.Selected = true, .NormalOverride = overrideNormal, .PressedOverride = overridePressed}, 14.0, 3, 5, 4},
      {"disabled: TextTertiary for both", {.Disabled = true, .AsButton = true}, 14.0, 9, 9, 8},
      {"disabled wins over selected", {.Selected = true, .Disabled = true}, 14.0, 9, 9, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh control for each row, so no style from an earlier row can carry over.
    PlainStyled control;
    control.ApplyTheme(style, c.options);
    EXPECT_EQ(control.NormalStyle().Font->Size(), c.fontSize);
    EXPECT_EQ(control.NormalStyle().TextColor->R, c.normalRed);
    EXPECT_EQ(control.AlternateStyle().TextColor->R, c.pressedRed);
    EXPECT_EQ(control.NormalStyle().ExtraColor->R, c.detailRed);
    EXPECT_EQ(control.AlternateStyle().ExtraColor->R, c.detailRed);
  }
}

TEST_F(StyledControlTest, FillsReplaceTheBaseFillOnlyWhenSetUnlessAnAccentIsGiven) {
  ControlStyle style = DistinctStyle();
  // Gives the base a fill that none of the parts uses, so the checks can tell a kept base fill
  // from a replaced one.
  style.Title.FillColor = ColorRgba(255, 7, 7, 7);
  // Takes the fill away from the part behind the alternate style, while Normal keeps its own. The
  // two styles then show both outcomes in a single call.
  style.Accent.Second = std::nullopt;
  PlainStyled control;
  control.ApplyThemeStyles(style, std::nullopt);
  // The Normal part has a fill, 255,0,6,0, and it replaces the 7,7,7 of the base.
  EXPECT_EQ(*control.NormalStyle().FillColor, *style.Normal.Second);
  EXPECT_EQ(*control.AlternateStyle().FillColor, *style.Title.FillColor);  // the accent part has no fill
  // Over an accent, a missing fill is transparent and the accent shows through.
  control.ApplyThemeStyles(style, ColorRgba(255, 40, 50, 60));
  EXPECT_EQ(*control.AlternateStyle().FillColor, ColorRgba(255, 40, 50, 60));
}

TEST_F(StyledControlTest, ScaledStylesEnlargeTheFontAndOutlineInTheBorderSourcesColour) {
  ControlStyle style = DistinctStyle();
  // Differs from the border source's background, so the pen colour checked below can only have
  // come from the border argument.
  style.Background = ColorRgba(255, 1, 1, 1);
  ControlStyle border;
  border.Background = ColorRgba(255, 0, 0, 200);
  PlainStyled control;
  // Switched off first, so that the check after the loop can show that applying the scaled styles
  // turns it back on.
  control.SetDelayRelease(false);
  control.ApplyThemeStylesScaled(border, style);
  for (const VisualStyle* each : {&control.NormalStyle(), &control.AlternateStyle()}) {
    // The title font of 22 is enlarged by half: 22 * 1.5 = 33.
    EXPECT_EQ(each->Font->Size(), 33.0);
    // The next two lines read through the pen, so the test has to stop here if there is none.
    ASSERT_TRUE(each->Pen);
    EXPECT_EQ(each->Pen->Color(), border.Background);
    EXPECT_EQ(each->Pen->Width(), 1.0);
  }
  EXPECT_EQ(control.NormalStyle().TextColor->R, 1);  // Text
  EXPECT_TRUE(control.DelayRelease());

  // The scaled font is derived from the title style's font. Without one there is nothing to
  // enlarge, and the call fails with a message that says so.
  style.Title.Font.reset();
  testsupport::ExpectFailure<services::NullReferenceError>([&] { control.ApplyThemeStylesScaled(border, style); },
                                                           "the control style's title style has no font to scale");
}

TEST_F(StyledControlTest, TheBackgroundFillsThePaddedBoxUnclippedAndRoundedWithACornerRadius) {
  const auto control = Placed(MakeControl(), 100.0, 44.0);
  control->SetPadding(ui::framework::Margins(60.0));  // wider than the frame
  CallTarget target;
  control->Draw(target);
  ASSERT_EQ(target.calls.size(), 1U);
  // The size is not clamped at zero: 100 - 2 * 60 = -20 wide and 44 - 2 * 60 = -76 high. The fill
  // is still sent to the target with these values.
  EXPECT_EQ(target.calls[0], "fill rect 60 60 -20 -76 color " + ColorText(kNormal));

  VisualStyle rounded = Filled(kNormal);
  rounded.CornerRadius = 6.0;
  control->SetNormalStyle(rounded);
  // Padding of 2 on each side leaves 96 by 40, starting at 2, 2. The corner radius turns the same
  // fill into a rounded one.
  control->SetPadding(ui::framework::Margins(2.0));
  target.calls.clear();
  control->Draw(target);
  EXPECT_EQ(target.calls, (std::vector<std::string>{"fill rounded 2 2 96 40 r 6 color " + ColorText(kNormal)}));
}

// Draws one small rectangle as its content, with a size and colour unlike the background's, so the
// log shows where the content falls among the other calls.
class ContentProbe : public PlainStyled {
 public:
  void DrawContent(geometry::IDrawingTarget& target) override {
    const geometry::SolidBrush ink(ColorRgba(255, 0, 0, 0));
    target.FillRectangle(&ink, 1.0, 1.0, 2.0, 2.0);
  }
};

// The background is filled before the shadow begins and so casts none. The shadow opens just
// before the content and is closed again right after it, so it cannot spread to later drawing.
TEST_F(StyledControlTest, AShadowColourWrapsOnlyTheContentInAShadow) {
  const auto control = Placed(std::make_shared<ContentProbe>(), 100.0, 44.0);
  control->SetNormalStyle(Filled(kNormal));
  control->SetShadowColor(ColorRgba(128, 0, 0, 0));
  CallTarget target;
  control->Draw(target);
  EXPECT_EQ(target.calls, (std::vector<std::string>{"fill rect 0 0 100 44 color " + ColorText(kNormal),
                                                    "shadow 0.5 1 128/0/0/0 blur 2",
                                                    "fill rect 1 1 2 2 color 255/0/0/0", "end shadow"}));
}

// The control needs no peer to be measured. A requested size is taken whole, even when its height
// of 30 is below the usual 44.
TEST_F(StyledControlTest, MeasureIsTheRequestedSizeElse44HighAndNeedsATheme) {
  PlainStyled control;
  EXPECT_EQ(control.Measure(), numeric::DoubleVector::CreateXY(0.0, 44.0));
  control.SetRequestedSize(numeric::DoubleVector::CreateXY(80.0, 30.0));
  EXPECT_EQ(control.Measure(), numeric::DoubleVector::CreateXY(80.0, 30.0));
  // Withdraws the request, so the height must come from the theme once more and the missing theme
  // is noticed.
  control.SetRequestedSize(numeric::DoubleVector());
  ui::framework::Theme::SetCurrent(nullptr);
  EXPECT_THROW((void)control.Measure(), services::NullReferenceError);
}

}  // namespace
}  // namespace controltests
