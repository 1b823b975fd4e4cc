// StyledControl: styles, press feedback and the release highlight, background and shadow drawing.
#include "ui/framework/controls/StyledControl.h"

#include <memory>
#include <utility>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/DrawingTargetExtensions.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "numeric/DoubleVector.h"
#include "platform/runtime/MainThread.h"
#include "services/core/ErrorSink.h"
#include "services/core/SafeInvoke.h"
#include "services/core/Scheduler.h"
#include "services/core/SyncSignal.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/theme/Theme.h"
#include "util/core/FrameworkOptions.h"

namespace ui::framework {

namespace {

using util::VisualStyle;

constexpr double kShadowOffsetX = 0.5;
constexpr double kShadowOffsetY = 1.0;
constexpr double kShadowBlur = 2.0;
constexpr double kScaledFontFactor = 1.5;
constexpr double kScaledBorderWidth = 1.0;
constexpr double kControlHeight = 44.0;

}  // namespace

// --- Styles ---

VisualStyle StyledControl::GetEffectiveStyle() const {
  // Either flag is enough for the alternate look, so both must be cleared before the control
  // returns to its normal style.
  if (IsHighlighted() || releaseHighlight_) return VisualStyle::Merge(alternateStyle_, normalStyle_);
  return normalStyle_;
}

void StyledControl::RefreshIfStyleChanged() {
  // AppliedStyle changes only in Render, so repeated calls before the next drawing each ask for a
  // refresh while the look still differs.
  if (!appliedStyle_ || *appliedStyle_ != GetEffectiveStyle()) Refresh();
}

// --- Press feedback ---

void StyledControl::OnPressChanged(bool pressed) {
  // While the asynchronous tap runs it holds the input signal, and the look stays as it is.
  if (InputSignal().IfEntered()) return;
  if (pressed) {
    // A refused press leaves isPressed_ unset, so the release that follows it is dropped below and
    // starts no highlight.
    if (pressPredicate_ && !pressPredicate_()) return;
    isPressed_.store(true);
    SetHighlighted(true);
    return;
  }
  if (!isPressed_.load()) return;
  isPressed_.store(false);
  // Set before the asynchronous case returns: there no timer is started, and OnAsyncTapFinished is
  // what ends the highlight.
  releaseHighlight_ = true;
  // With an asynchronous tap the highlight lasts until the tap has finished.
  if (AsyncTapAction()) return;
  // A delay of 0 still goes through the scheduler, so the highlight is not ended within this call.
  const int delay = delayRelease_ ? util::FrameworkOptions::Current()->BaseDelayMs : 0;
  const auto host = DispatcherAccess::Required();
  // Held weakly, so a pending highlight doesn't keep a discarded control alive.
  const std::weak_ptr<Element> weak = weak_from_this();
  (void)services::Scheduler::RunAfterDelay(delay, [host, weak] {
    host->RunOnMainThread([weak] {
      // Locked only once on the main thread, so the worker never holds a strong reference and
      // can't be the one that destroys the control. A control that is gone gives null, and nothing
      // is done.
      const auto self = std::static_pointer_cast<StyledControl>(weak.lock());
      if (!self) return;
      services::SafeInvoke::TryRun(
          services::ErrorSink::Default(), [&self] { self->EndReleaseHighlight(); }, "StyledControl",
          "end of the release highlight");
    });
  });
}

void StyledControl::EndReleaseHighlight() {
  PLATFORM_ASSERT_MAIN("StyledControl::EndReleaseHighlight");
  // Both flags are cleared before the refresh, since GetEffectiveStyle would still give the
  // alternate look if one of them stayed set.
  releaseHighlight_ = false;
  SetHighlighted(false);
  Refresh();
}

void StyledControl::OnAsyncTapFinished() { EndReleaseHighlight(); }

// --- Theme styles ---

void StyledControl::ApplyThemeStyles(const ControlStyle& style, const std::optional<geometry::ColorRgba>& accent) {
  normalStyle_ = VisualStyle::Blend(style.Title, style.Normal, accent);     // ButtonFill
  alternateStyle_ = VisualStyle::Blend(style.Title, style.Accent, accent);  // PressedFill
}

void StyledControl::ApplyThemeStylesB(const ControlStyle& style, const std::optional<geometry::ColorRgba>& accent) {
  normalStyle_ = VisualStyle::Blend(style.Title, style.Muted, accent);      // ItemFill
  alternateStyle_ = VisualStyle::Blend(style.Title, style.Accent, accent);  // PressedFill
}

void StyledControl::ApplyThemeStylesSelectable(const ControlStyle& style,
                                               const std::optional<geometry::ColorRgba>& accent, bool selected) {
  if (selected) {
    normalStyle_ = VisualStyle::Blend(style.Title, style.Selected, accent);           // SelectedFill
    alternateStyle_ = VisualStyle::Blend(style.Title, style.SelectedStrong, accent);  // SelectedPressedFill
  } else {
    ApplyThemeStylesB(style, accent);
  }
  // ApplyThemeStylesB doesn't refresh by itself, so this one check serves both branches.
  RefreshIfStyleChanged();
}

void StyledControl::ApplyThemeStylesScaled(const ControlStyle& borderSource, const ControlStyle& style) {
  const std::optional<geometry::ColorRgba> accent = style.Background;  // AccentColor
  VisualStyle normal = VisualStyle::Blend(style.Title, style.Text, accent);      // NormalFill
  VisualStyle alternate = VisualStyle::Blend(style.Title, style.Accent, accent);  // PressedFill
  // Works on the two local styles and stores them only after the loop. A missing font therefore
  // throws with the control's styles and DelayRelease unchanged.
  for (VisualStyle* each : {&normal, &alternate}) {
    if (!each->Font) throw services::NullReferenceError("the control style's title style has no font to scale");
    // A font of size 12 becomes 18. The result is stored in this control's style; the theme's
    // control style is const and keeps its own font.
    each->Font = each->Font->Scaled(kScaledFontFactor);
    each->Pen = std::make_shared<geometry::Pen>(borderSource.Background, kScaledBorderWidth);
  }
  normalStyle_ = std::move(normal);
  alternateStyle_ = std::move(alternate);
  delayRelease_ = true;
}

void StyledControl::ApplyTheme(const ControlStyle& style, const ThemeStyleOptions& options) {
  // Override wins over UseBaseStyle; with neither, the body style is used. The copy lets the next
  // line change the extra colour without touching the source.
  VisualStyle base = options.Override ? *options.Override : options.UseBaseStyle ? style.Title : style.Base;
  // Written over an Override's extra colour too. It follows Selected alone, so a control both
  // selected and disabled keeps the selected detail colour.
  base.ExtraColor = options.Selected ? style.SelectedFaint.Main : style.TextSecondary.Main;  // SelectedDetail, ItemDetail
  // The first match wins: override, button, item, then the plain text fill. The references point
  // into the arguments, so they hold only for this call.
  const StylePart& normalPart = options.NormalOverride ? *options.NormalOverride
                                : options.AsButton     ? style.Normal  // ButtonFill
                                : options.AsItem       ? style.Muted   // ItemFill
                                                       : style.Text;   // NormalFill
  const StylePart& pressedPart = options.PressedOverride ? *options.PressedOverride : style.Accent;  // PressedFill
  const StylePart* normal = &normalPart;
  const StylePart* pressed = &pressedPart;
  // Selected and then Disabled replace the choices made above, in that order. With AsButton,
  // Selected and Disabled all set, the fill goes from Normal to Selected to TextTertiary, and the
  // last one is used for both looks.
  if (options.Selected) {
    normal = &style.Selected;          // SelectedFill
    pressed = &style.SelectedStrong;  // SelectedPressedFill
  }
  if (options.Disabled) {
    normal = &style.TextTertiary;  // DisabledFill
    pressed = &style.TextTertiary;
  }
  normalStyle_ = VisualStyle::Blend(base, *normal, options.Accent);
  alternateStyle_ = VisualStyle::Blend(base, *pressed, options.Accent);
  // The styles are compared after blending, so applying the same theme and options again asks for
  // no refresh once the control has been drawn with them.
  RefreshIfStyleChanged();
}

// --- Element ---

numeric::DoubleVector StyledControl::Measure() const {
  // A requested size is returned before the theme is asked for, so such a control can be measured
  // without a current theme.
  if (RequestedSize()) return RequestedSize();
  (void)Theme::Current();
  return numeric::DoubleVector::CreateXY(0.0, kControlHeight);
}

void StyledControl::Render(geometry::IDrawingTarget& target) {
  (void)Theme::Current();
  // Recorded before anything is drawn, so that RefreshIfStyleChanged later compares against the
  // look of this pass.
  appliedStyle_ = GetEffectiveStyle();
  DrawBackground(target);
  // The background is already drawn at this point, so the shadow falls behind the content only.
  if (shadowColor_) {
    target.BeginShadow(numeric::DoubleVector::CreateXY(kShadowOffsetX, kShadowOffsetY), *shadowColor_, kShadowBlur);
    DrawContent(target);
    target.EndShadow();
  } else {
    DrawContent(target);
  }
}

// The box is in the control's own coordinates. A 100 by 44 frame with padding 8 left and right and
// 4 top and bottom fills 84 by 36 at (8, 4).
void StyledControl::DrawBackground(geometry::IDrawingTarget& target) {
  const VisualStyle style = GetEffectiveStyle();
  if (!style.FillColor) return;
  const auto frame = Frame();
  const auto& padding = Padding();
  // Not clipped at zero: a padding wider than the frame reaches the target as a negative width.
  const auto box = geometry::Box2D::Init(padding.Left, padding.Top, frame.Width() - (padding.Left + padding.Right),
                                         frame.Height() - (padding.Top + padding.Bottom));
  const geometry::SolidBrush brush(*style.FillColor);
  // Tests whether a radius is set, not its value, so a radius of 0 still takes the rounded call.
  if (style.CornerRadius) {
    geometry::DrawingTargetExtensions::DrawBox(target, &brush, box, *style.CornerRadius);
  } else {
    geometry::DrawingTargetExtensions::DrawBoxVariant5(target, &brush, box);
  }
}

// Empty, so a control that doesn't override it shows just its background.
void StyledControl::DrawContent(geometry::IDrawingTarget& /*target*/) {}

}  // namespace ui::framework
