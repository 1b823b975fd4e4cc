/*
 * Renders the symbol scenes of the sketch's members onto one drawing target. Create builds the
 * three style sets once per call, chooses one for each scene and hands a copy to RenderMember,
 * which sets the scene up again and renders it. Nothing is kept here between calls: the settings
 * go into the scenes themselves, so a draw changes the scenes it is given. The theme is checked
 * before the first style set is built, so a missing theme fails before anything reaches the
 * target.
 */
#include "ui/sketch/frame/SketchView.h"

#include <cmath>
#include <stdexcept>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/ColorShades.h"
#include "geometry/drawing/Pen.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/theme/ControlStyle.h"
#include "ui/symbols/scene/SymbolScene.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::sketch {

using geometry::ColorRgba;
using numeric::DoubleVector;
using symbols::DrawingStyleSet;

namespace {

// The result is never null, so a caller can dereference it at once. Create calls this for the
// check alone, CreateMutedStyles for the theme itself.
std::shared_ptr<symbols::AppTheme> RequireTheme() {
  auto theme = symbols::AppTheme::Current();
  if (!theme) throw services::NullReferenceError("the sketch needs the application theme");
  return theme;
}

// A stroke of no width: the scene's profile fill is left out.
std::shared_ptr<const geometry::Pen> NoWidthPen() {
  auto pen = std::make_shared<geometry::Pen>();
  pen->SetWidth(0.0);
  return pen;
}

}  // namespace

void SketchView::Create(geometry::IDrawingTarget& target, const std::optional<std::string>& selectedMemberId,
                        const SketchState& state, const MemberPoints& memberPoints,
                        const engine::records::EditorSelection& selection, bool resultShown,
                        const UnitContext& units) {
  RequireTheme();
  const DrawingStyleSet neutral = CreateNeutralStyles();
  const DrawingStyleSet focus = CreateFocusStyles();
  const DrawingStyleSet muted = CreateMutedStyles();
  const std::optional<std::string>& endMember = selection.SelectedId;
  for (const auto& [memberId, memberScene] : state.MemberScenes) {
    // This test comes before the lookup of end points, so a member without a drawing needs no
    // entry in memberPoints.
    if (!memberScene || !memberScene->Scene()) continue;
    const auto points = memberPoints.find(memberId);
    if (points == memberPoints.end()) {
      // The throw ends the loop part way: scenes earlier in the order are already on the target.
      throw std::out_of_range("the sketch has no end points for the member scene of " + memberId.value_or("(none)"));
    }
    // An entry without a member id equals no selected id, so it takes the muted set once a member
    // end is selected.
    const DrawingStyleSet& style = !endMember ? neutral : *endMember == memberId ? focus : muted;
    // The style follows the selected end while this flag follows the selected member, and the two
    // may differ. With member A selected and no end selected, A shows all its elements in the
    // neutral style.
    const bool isSelected = selectedMemberId.has_value() && *selectedMemberId == memberId;
    RenderMember(target, *memberScene->Scene(), points->second, style, isSelected,
                 DrawsLabels(memberId, selectedMemberId, resultShown), units);
  }
}

bool SketchView::DrawsLabels(const std::optional<std::string>& memberId,
                             const std::optional<std::string>& selectedMemberId, bool resultShown) {
  // A selected member settles the answer alone, and resultShown is not looked at. With A selected,
  // A gives true and B false, whether or not a result is shown.
  if (selectedMemberId) return *selectedMemberId == memberId;
  return !resultShown;
}

void SketchView::RenderMember(geometry::IDrawingTarget& target, symbols::SymbolScene& scene,
                              const std::pair<DoubleVector, DoubleVector>& points, DrawingStyleSet style,
                              bool includeAll, bool drawLabels, const UnitContext& units) {
  const auto& [p0, p1] = points;
  // For p0 = (100, 200) and p1 = (400, 600) in the plane, d is (300, 400), the frame is 500 by
  // 352, the centre is (250, 400) and the angle is about 53.13 degrees, passed on as -53.13 in
  // radians. Coinciding points give a frame of no width and an angle of zero.
  const DoubleVector d = p1 - p0;
  const double viewLength = d.Length();
  const geometry::Box2D frame = geometry::Box2D::Init(0.0, 0.0, viewLength, FrameHeight);
  // The scene is handed a shared pointer, while units is a reference borrowed for this call, so a
  // new object is made from it on every draw.
  scene.SetUnitPreferences(std::make_shared<const numeric::UnitPreferences>(units.Units));
  scene.SetNumberFormat(units.Format());
  scene.SetStyle(std::move(style));
  scene.SetUseContentMargins(false);
  scene.SetFrameSize(DoubleVector::CreateXY(viewLength, FrameHeight));
  scene.SetIncludeAllElements(includeAll);
  // The scene turns its drawing by minus the angle it is given; the member's view direction is
  // atan2 of its view vector (y down), so the scene is given minus that.
  const double angle = std::atan2(d.Y(), d.X());
  scene.Render(target, frame.Start(), frame.End(), (p0 + p1) * 0.5, -angle, drawLabels);
}

DrawingStyleSet SketchView::CreateFocusStyles() {
  DrawingStyleSet set = DrawingStyleSet::CreateStandard();
  set.OptionD = true;
  set.SecondThinPen = nullptr;
  set.DashedPen = nullptr;
  set.WidePen = NoWidthPen();
  return set;
}

DrawingStyleSet SketchView::CreateNeutralStyles() {
  DrawingStyleSet set = DrawingStyleSet::CreateAlternate();
  set.SecondThinPen = nullptr;
  set.DashedPen = nullptr;
  set.WidePen = NoWidthPen();
  // The halving has to come before the copy to SecondaryLineWidth below: a width of 3.0 then gives
  // 1.5 for both lines.
  set.LineWidth *= 0.5;
  set.LineColor = set.LineColor.MultiplyAlpha(0.5);
  // A secondary colour the alternate set already has is kept at its own alpha; an unset one takes
  // the line colour after its alpha was halved.
  if (!set.SecondaryLineColor) set.SecondaryLineColor = set.LineColor;
  set.SecondaryLineWidth = set.LineWidth;
  set.AlternateFillColor = ColorRgba::Transparent;
  return set;
}

DrawingStyleSet SketchView::CreateMutedStyles() {
  const auto theme = RequireTheme();
  const bool dark = theme->PlatformStyleOption();
  const framework::ControlStyle style = theme->DefaultStyle();
  const geometry::ColorShades neutral = theme->AccentRamp();
  const ColorRgba base = dark ? neutral.Base.Blend(neutral.Positive, 0.2).MultiplyAlpha(0.8)
                              : neutral.Base.Blend(neutral.Positive, 0.1).ToTranslucentOverWhite();
  // Starts from a default set, not from the standard or alternate one, so anything not assigned
  // below keeps its default value.
  DrawingStyleSet set;
  set.FrameElements = true;
  set.OptionD = true;
  set.ThinLineWidth = 0.4;
  set.LineWidth = 1.5;
  // The factors add up by multiplication: in the dark case base already carries 0.8, so the lines
  // end at 0.8 x 0.5 = 0.4 of the blended colour's alpha.
  set.LineColor = base.MultiplyAlpha(0.5);
  set.SecondaryLineColor = set.LineColor;
  set.SecondaryLineWidth = 1.5;
  const ColorRgba ink =
      dark ? theme->PanelShades().Base.MultiplyAlpha(0.8) : theme->InkTint().ToTranslucentOverWhite();
  set.InkColor = ink;
  set.FaintInkColor = ink;
  const geometry::ColorShades amber = theme->HighlightShades();
  set.AccentColor = amber.Base.Blend(amber.Positive, 0.1);
  set.AlternateFillColor = ColorRgba::Transparent;
  set.SecondaryTextStyle.TextColor = style.TextSecondary.Main;
  set.SecondaryTextStyle.Font = theme->Font12();
  set.TextStyle.FillColor = ColorRgba::Transparent;
  set.TextStyle.TextColor = style.Text.Main.MultiplyAlpha(0.5);
  set.TextStyle.Font = theme->Font12();
  set.TagStyle.FillColor = theme->InkTint();
  set.TagStyle.TextColor = ColorRgba::White;
  return set;
}

}  // namespace ui::sketch
