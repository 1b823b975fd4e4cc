// The value labels of the symbol views: what an item prepares for a label (ValueSlot), what a view
// hands over per label (ValueLabelSpec) and per call (LabelPlacement), and SymbolLabels, the one
// routine that styles, measures and places the labels of every view.
//
// Labels of the edited element stand in the scene's label lanes, stacked where they would
// overlap; every other label hangs at its anchor, the visible labels of one call 22 apart and
// centred on it, and is hidden when it would be wider than two thirds of the drawn member.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "geometry/drawing/TextLabel.h"
#include "numeric/DoubleVector.h"

namespace geometry {
class ITextMeasurer;
}

namespace ui::symbols {

class DrawingLayer;
class LabelLanes;
class SymbolView;
class ValueLabel;
struct DrawingStyleSet;
enum class SymbolViewState : std::int32_t;

// The text of one label as its item formatted it; a value marked empty is laid out but not shown.
struct LabelValue {
  std::string Text;
  bool Empty = false;

  friend bool operator==(const LabelValue&, const LabelValue&) = default;
};

// The content of one value label: the label value when there is one, and a number that travels
// with it (the label icons read its sign).
struct ValueSlot {
  std::optional<LabelValue> Value;
  std::optional<double> Number;

  // The number when the slot holds a value and a number, else 1: the sense a label icon draws.
  [[nodiscard]] double DirectionFactor() const { return Value && Number ? *Number : 1.0; }
};

struct ValueLabelSpec {
  ValueSlot Content;
  std::shared_ptr<DrawingLayer> Layer;
  bool Shown = false;
  bool Editable = false;
};

// Where the labels of one call stand. Absent fields are derived or keep the resolved style's.
struct LabelPlacement {
  double X = 0.0;
  // Absent: (X, AnchorY), or 6 below the top of the view's touch box.
  std::optional<numeric::DoubleVector> Anchor;
  // The lanes an edited element's labels are stacked in, and their vertical base.
  LabelLanes* Strip = nullptr;
  double Y = 0.0;
  // The direction the label extends in; absent: from the symbol's start point to the anchor.
  std::optional<numeric::DoubleVector> Direction;
  std::optional<std::int32_t> FirstAlignment;
  std::optional<std::int32_t> SecondAlignment;
  std::optional<double> HorizontalPadding;
  std::optional<double> AnchorY;
};

struct SymbolLabels {
  // The distance between the visible labels of one call.
  static constexpr double kLabelSpacing = 22.0;

  // Lays out and places the label of every entry whose content holds a value, in order; an entry
  // that is not shown (or whose value is marked empty) is laid out, counts neither in the number
  // of visible labels nor in the index of those after it, and its label is hidden.
  // services::NullReferenceError for a view without its scene or an entry without a layer.
  static void Draw(SymbolView& view, std::span<const ValueLabelSpec> valueLabels, geometry::ITextMeasurer& measurer,
                   const LabelPlacement& placement);
  // One label: styled for the view's state, measured, and placed in the lanes (an element being
  // edited while the scene emphasises it) or at the anchor (index i of n visible labels).
  static void DrawOne(SymbolView& view, geometry::ITextMeasurer& measurer, const LabelValue& content,
                      DrawingLayer& layer, int n, int i, const LabelPlacement& placement, bool visible,
                      bool editable);
  // The label style for the state, and the label's Shown, Hittable and Highlighted flags: hidden
  // for a dimmed label (unless pressed on an auxiliary item, or the set shows dimmed labels) and
  // any state above Edited; the item style, centred and along x, while edited in an emphasising
  // scene; else small, start-aligned, turned up (0, -1) and at 0.6 alpha when dimmed. A label
  // that is not shown gets the transparent style.
  [[nodiscard]] static geometry::TextLabelStyle ResolveStyle(const LabelValue& content, ValueLabel& label,
                                                             bool invalid, bool pressed, bool active,
                                                             SymbolViewState state, const DrawingStyleSet& set,
                                                             bool emphasize, bool editable, bool itemFlag);
};

}  // namespace ui::symbols
