// SymbolLabelFrames: what the scene draws around one symbol view besides the symbol: the
// highlighted backdrop behind an active, interactive or selected symbol, and the caption naming
// the symbol's kind under the member.
#pragma once

namespace geometry {
class IDrawingTarget;
class ITextMeasurer;
}  // namespace geometry

namespace ui::symbols {

class SymbolView;

struct SymbolLabelFrames {
  // The fixed first item of the style reference of every backdrop.
  static constexpr const char* kBackdropGroup = "symbol-backdrop";
  static constexpr double kCornerRadius = 5.0;
  // How far under the member's centre line the caption stands.
  static constexpr double kCaptionDrop = 176.0;

  // Fills the view's touch box, in the view's coordinates, with the scene's alternate fill as a
  // rounded box: full strength for an edited view or an active shown one, half alpha otherwise.
  // The backdrop only; the item draws its symbol over it. services::NullReferenceError for a
  // view without its scene.
  static void DrawFrame(const SymbolView& view, geometry::IDrawingTarget& target);
  // The view's caption centred under its symbol (under the middle of a distributed load), kept on
  // the member band, in the scene's secondary text style; nothing when that style has no font.
  static void DrawCaption(const SymbolView& view, geometry::ITextMeasurer& fonts, geometry::IDrawingTarget& target);
};

}  // namespace ui::symbols
