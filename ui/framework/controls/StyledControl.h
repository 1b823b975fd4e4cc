// StyledControl: the base of the framework's self-drawn controls: a normal and an alternate
// visual style, press feedback with a short release highlight, the background and shadow pass
// around the content, and the styles taken from a theme's control style.
//
// The control always draws its effective style: the normal style, or the alternate style laid
// over it while the control is highlighted (pressed, or in its release highlight). The release
// highlight ends through the scheduler after the framework's base delay (or on a later turn when
// the control does not delay its release), handed back to the main thread, because the look and
// the refresh belong to the main thread and the scheduler runs its delayed work on a worker.
//
// Names used elsewhere: the theme's fill options NormalFill, PressedFill, SelectedFill,
// SelectedDetail, SelectedPressedFill, ButtonFill, ItemFill, ItemDetail and DisabledFill are the
// control style's Text, Accent, Selected, SelectedFaint, SelectedStrong, Normal, Muted,
// TextSecondary and TextTertiary; its Plain and Base styles are Base and Title, its AccentColor
// is Background (see ControlStyle).
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <utility>

#include "geometry/values/ColorRgba.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/theme/ControlStyle.h"
#include "util/styles/VisualStyle.h"

namespace ui::framework {

// What ApplyTheme takes besides the control style, in the order the screens pass it.
struct ThemeStyleOptions {
  // Replaces the base style when set.
  std::optional<util::VisualStyle> Override = std::nullopt;
  // The backdrop the fills are laid over; without one a fill replaces the base's only when set.
  std::optional<geometry::ColorRgba> Accent = std::nullopt;
  bool Selected = false;
  // Wins over Selected: both styles take the disabled fill, so no press shows.
  bool Disabled = false;
  // The normal look takes the button fill; wins over AsItem.
  bool AsButton = false;
  // The normal look takes the item fill.
  bool AsItem = false;
  // Replace the normal and the pressed fill when set (not while selected or disabled).
  std::optional<StylePart> NormalOverride = std::nullopt;
  std::optional<StylePart> PressedOverride = std::nullopt;
  // The base style is the control style's title style instead of its body style.
  bool UseBaseStyle = false;
};

class StyledControl : public TypedElement<IDrawnViewPeer> {
 public:
  using PressCheck = std::function<bool()>;

  // --- Styles ---

  [[nodiscard]] const util::VisualStyle& NormalStyle() const { return normalStyle_; }
  void SetNormalStyle(util::VisualStyle style) { normalStyle_ = std::move(style); }
  [[nodiscard]] const util::VisualStyle& AlternateStyle() const { return alternateStyle_; }
  void SetAlternateStyle(util::VisualStyle style) { alternateStyle_ = std::move(style); }
  // The effective style at the last Render; absent before the first.
  [[nodiscard]] const std::optional<util::VisualStyle>& AppliedStyle() const { return appliedStyle_; }
  // AlternateStyle laid over NormalStyle while highlighted or in the release highlight, else
  // NormalStyle.
  [[nodiscard]] util::VisualStyle GetEffectiveStyle() const;
  // Refresh when the effective style differs from AppliedStyle (always before the first Render).
  void RefreshIfStyleChanged();

  // --- Plain properties (the setters do not refresh) ---

  // When set, the content is drawn with a shadow of this colour.
  [[nodiscard]] const std::optional<geometry::ColorRgba>& ShadowColor() const { return shadowColor_; }
  void SetShadowColor(std::optional<geometry::ColorRgba> color) { shadowColor_ = color; }
  // True at first: the release highlight lasts the framework's base delay; else until a later turn.
  [[nodiscard]] bool DelayRelease() const { return delayRelease_; }
  void SetDelayRelease(bool value) { delayRelease_ = value; }
  // Asked on every press; a press is taken only when it is empty or answers true.
  [[nodiscard]] const PressCheck& PressPredicate() const { return pressPredicate_; }
  void SetPressPredicate(PressCheck predicate) { pressPredicate_ = std::move(predicate); }
  // Set while a taken press is held.
  [[nodiscard]] bool IsPressed() const { return isPressed_.load(); }
  // Set from the release of a press until EndReleaseHighlight.
  [[nodiscard]] bool ReleaseHighlight() const { return releaseHighlight_; }

  // Clears the release highlight and the highlighted flag, then refreshes. Main thread only
  // (std::logic_error elsewhere in test and debug builds).
  void EndReleaseHighlight();

  // --- Theme styles (Base is the control style's title style, as the screens read it) ---

  // Normal: the title style with the Normal part; alternate: with the Accent part; both over the
  // accent when one is given. No refresh.
  void ApplyThemeStyles(const ControlStyle& style, const std::optional<geometry::ColorRgba>& accent);
  // As ApplyThemeStyles with the Muted part for the normal look. No refresh.
  void ApplyThemeStylesB(const ControlStyle& style, const std::optional<geometry::ColorRgba>& accent);
  // Selected: the Selected and SelectedStrong parts; else as ApplyThemeStylesB. Then
  // RefreshIfStyleChanged.
  void ApplyThemeStylesSelectable(const ControlStyle& style, const std::optional<geometry::ColorRgba>& accent,
                                  bool selected);
  // The text and accent fills over the style's own background, fonts scaled by 1.5, outlines of
  // width 1 in the border source's background colour, DelayRelease set. No refresh;
  // services::NullReferenceError when the title style has no font.
  void ApplyThemeStylesScaled(const ControlStyle& borderSource, const ControlStyle& style);
  // The full form the screens use; ends with RefreshIfStyleChanged.
  void ApplyTheme(const ControlStyle& style, const ThemeStyleOptions& options);

  // --- Element ---

  // RequestedSize when set, else (0, 44); services::NullReferenceError without a current theme.
  [[nodiscard]] numeric::DoubleVector Measure() const override;
  void OnPressChanged(bool pressed) override;
  void OnAsyncTapFinished() override;
  // Records the effective style, draws the background, then the content (inside a shadow when
  // ShadowColor is set). services::NullReferenceError without a current theme.
  void Render(geometry::IDrawingTarget& target) override;
  // Fills the frame less the padding (not clipped at zero) with the style's fill colour, rounded
  // when the style has a corner radius.
  void DrawBackground(geometry::IDrawingTarget& target) override;
  void DrawContent(geometry::IDrawingTarget& target) override;

 protected:
  StyledControl() = default;

 private:
  util::VisualStyle normalStyle_;
  util::VisualStyle alternateStyle_;
  PressCheck pressPredicate_;
  std::optional<util::VisualStyle> appliedStyle_;
  std::optional<geometry::ColorRgba> shadowColor_;
  bool delayRelease_ = true;
  std::atomic<bool> isPressed_ = false;
  bool releaseHighlight_ = false;
};

}  // namespace ui::framework
