// SymbolLabels: styling, measuring and placing the value labels of the symbol views.
#include "ui/symbols/scene/SymbolLabels.h"

#include <cmath>
#include <vector>

#include "geometry/drawing/LabelLayout.h"
#include "services/guard/Exceptions.h"
#include "ui/symbols/scene/DrawingLayer.h"
#include "ui/symbols/scene/DrawingStyleSet.h"
#include "ui/symbols/scene/LabelLanes.h"
#include "ui/symbols/scene/SceneElement.h"
#include "ui/symbols/scene/SceneParts.h"
#include "ui/symbols/scene/SymbolScene.h"
#include "ui/symbols/scene/SymbolValueLayer.h"
#include "ui/symbols/scene/SymbolView.h"
#include "ui/symbols/scene/ValueLabel.h"

namespace ui::symbols {

using numeric::DoubleVector;

namespace {

// Gives the label its style and a new layout of the text, and measures it.
void LayOutLabel(ValueLabel& label, const geometry::TextLabelStyle& style, const std::string& text,
                 geometry::ITextMeasurer& measurer) {
  // Style and layout have to be in place before Update, which measures with them; callers read the
  // label's size right afterwards.
  label.Geometry().Placement().Style = style;
  label.Geometry().Placement().Layout = geometry::LabelLayout::InitWithContent(text);
  label.Update(measurer);
}

// The default label style the resolution starts from.
geometry::TextLabelStyle DefaultSymbolLabelStyle() {
  // ResolveStyle overrides these values by state: an edited label keeps the insets of 8 and 1,
  // while the small labels replace InsetX with 1.
  geometry::TextLabelStyle style;
  style.HorizontalAlign = 0;
  style.VerticalAlign = 1;
  style.InsetX = 8.0;
  style.InsetY = 1.0;
  style.CornerRadius = 5.0;
  return style;
}

}  // namespace

// Works in two passes, because DrawOne centres the row and needs the number of visible labels
// before the first one is placed.
void SymbolLabels::Draw(SymbolView& view, std::span<const ValueLabelSpec> valueLabels, geometry::ITextMeasurer& measurer,
                        const LabelPlacement& placement) {
  // The content and layer pointers are borrowed from valueLabels, which outlives this call, so no
  // text is copied.
  struct Entry {
    const LabelValue* content;
    DrawingLayer* layer;
    bool visible;
    bool editable;
  };
  std::vector<Entry> entries;
  for (const ValueLabelSpec& valueLabel : valueLabels) {
    // Checked before the layer, so a slot without a value may come without a layer too. Its label
    // is left as it was.
    if (!valueLabel.Content.Value) continue;
    if (!valueLabel.Layer) throw services::NullReferenceError("a value label needs its layer");
    entries.push_back({&*valueLabel.Content.Value, valueLabel.Layer.get(), valueLabel.Shown && !valueLabel.Content.Value->Empty, valueLabel.Editable});
  }
  int n = 0;
  for (const Entry& entry : entries) n += entry.visible ? 1 : 0;
  int i = 0;
  for (const Entry& entry : entries) {
    // A hidden entry gets the current index but does not advance it: for shown, hidden, shown the
    // calls receive n = 2 and i = 0, 1, 1.
    DrawOne(view, measurer, *entry.content, *entry.layer, n, i, placement, entry.visible, entry.editable);
    if (entry.visible) {
      ++i;
    } else {
      // Has to follow DrawOne, whose ResolveStyle call may switch the label on: it looks at the
      // content and the state, not at the entry's Shown flag.
      entry.layer->Label().SetShown(false);
    }
  }
}

// The order matters: the style is resolved first, the label is then measured with it, and the
// measured width decides the placement. The checks that hide a label come last, so they override
// the flag ResolveStyle has set.
void SymbolLabels::DrawOne(SymbolView& view, geometry::ITextMeasurer& measurer, const LabelValue& content,
                           DrawingLayer& layer, int n, int i, const LabelPlacement& placement, bool visible,
                           bool editable) {
  const auto scene = view.Scene();
  if (!scene) throw services::NullReferenceError("a symbol's labels are placed in its scene");
  const double memberStartX = scene->MemberStart().X();
  const double memberEndX = scene->MemberEnd().X();
  const auto item = view.Item();
  auto* valueLayer = dynamic_cast<ElementValueLayer*>(&layer);
  if (valueLayer != nullptr && item) valueLayer->SetOwner(item);
  ValueLabel& label = layer.Label();
  // A typed value that broke the value's limits is the invalid entry the label shows as such.
  const bool invalid = valueLayer != nullptr && valueLayer->HoldsRefusedEntry();
  const auto editor = scene->Editor();
  // Pressed and active are decided by identity: the editor's targets are compared with this very
  // layer, not with its content.
  const auto* target = static_cast<const ITouchTarget*>(&layer);
  const bool pressed = editor && editor->PressedTarget().get() == target;
  const bool active = editor && editor->ActiveItem().get() == target;
  label.Geometry().SetMinX(memberStartX);
  label.Geometry().SetMaxX(memberEndX);
  geometry::TextLabelStyle style = ResolveStyle(content, label, invalid, pressed, active, view.State(),
                                                scene->Style(), scene->EmphasizeSelection(), editable,
                                                item && item->Auxiliary());

  if (view.IsEditedInScene()) {
    if (placement.Strip == nullptr) throw services::NullReferenceError("an edited symbol's labels need their lanes");
    // The lane is looked up with the x that stands after ClampCentre, and the anchor uses the same
    // x, so the range reserved in the lanes matches where the label stands. A label centred at 100
    // and 40 wide asks for 80 to 120.
    LabelLanes& lanes = *placement.Strip;
    const double h = lanes.TotalHeight(n);
    LayOutLabel(label, style, content.Text, measurer);
    const double w = label.Geometry().Size().X();
    double x = placement.X;
    label.Geometry().ClampCentre(w, x);
    const std::int32_t lane = lanes.Place(LaneRange(x - w / 2.0, x + w / 2.0), visible);
    // The base is shifted down by half the height of all n lanes, then up by the lane's offset:
    // with Y = 200, h = 44 and an offset of 10 the anchor is at y = 212.
    label.Geometry().Placement().Anchor = DoubleVector::CreateXY(x, placement.Y + h / 2.0 - lanes.LaneOffset(lane));
  } else {
    // Has to be set before the layout, because the measured width w is used below to turn the
    // label round and to decide whether it fits the member.
    if (placement.HorizontalPadding) style.InsetX = *placement.HorizontalPadding;
    LayOutLabel(label, style, content.Text, measurer);
    const double w = label.Geometry().Size().X();
    DoubleVector anchor;
    if (placement.Anchor) {
      anchor = *placement.Anchor;
    } else {
      const double y = placement.AnchorY ? *placement.AnchorY : view.TouchBounds().Start().Y() + 6.0;
      anchor = DoubleVector::CreateXY(placement.X, y);
    }
    DoubleVector direction;
    if (placement.Direction) {
      direction = *placement.Direction;
    } else {
      // With the anchor straight above the symbol the direction is vertical: X = 50, a start at y
      // = 80 and an anchor at (50, 20) give (0, -60).
      direction = DoubleVector::CreateXY(anchor.X() - placement.X, anchor.Y() - view.Arrow().Start.Y());
      const double length = std::hypot(direction.X(), direction.Y());
      // A label that would read leftwards reads rightwards from the other end instead.
      if (length > 0.0 && direction.X() / length < 0.0) {
        // The anchor moves one label width along the old direction before that is reversed, so the
        // label covers the same stretch. For direction (-30, -40) and w = 20 the anchor moves by
        // (-12, -16) and the direction becomes (30, 40). The length test above keeps a zero
        // direction out of the division.
        anchor = DoubleVector::CreateXY(anchor.X() + direction.X() / length * w,
                                        anchor.Y() + direction.Y() / length * w);
        direction = DoubleVector::CreateXY(-direction.X(), -direction.Y());
      }
    }
    // Written to the label's own style, since LayOutLabel has already copied the local one and
    // later changes to that would be lost.
    geometry::TextLabelStyle& placed = label.Geometry().Placement().Style;
    if (placement.FirstAlignment) placed.HorizontalAlign = *placement.FirstAlignment;
    if (placement.SecondAlignment) placed.VerticalAlign = *placement.SecondAlignment;
    placed.Direction = direction;
    // Spreads the row evenly about the anchor: two labels stand at -11 and +11, three at -22, 0
    // and +22.
    label.Geometry().Placement().Anchor =
        DoubleVector::CreateXY(anchor.X() + (i - (n - 1) * 0.5) * kLabelSpacing, anchor.Y());
    // On a member drawn 300 long, a label wider than 200 is hidden. Labels in the lanes are not
    // subject to this limit.
    if (1.5 * w > std::fabs(memberEndX - memberStartX)) label.SetShown(false);
  }
  if (view.Hidden()) label.SetShown(false);
}

geometry::TextLabelStyle SymbolLabels::ResolveStyle(const LabelValue& content, ValueLabel& label, bool invalid,
                                                    bool pressed, bool active, SymbolViewState state,
                                                    const DrawingStyleSet& set, bool emphasize, bool editable,
                                                    bool itemFlag) {
  geometry::TextLabelStyle style = DefaultSymbolLabelStyle();
  label.SetHighlighted(invalid);
  // A dimmed label stays only if the set shows dimmed labels, or if its item is auxiliary and the
  // label is not pressed. The second test relies on the order of the enum: a state added after
  // Edited is hidden.
  const bool suppressed =
      (state == SymbolViewState::Dimmed && (pressed || !itemFlag) && !set.ShowDimmedLabels) ||
      static_cast<std::int32_t>(state) > static_cast<std::int32_t>(SymbolViewState::Edited);
  bool shown = !content.Empty;
  if (suppressed) {
    shown = false;
    label.SetHittable(false);
    style.HideIcon = true;
    style = set.TextStyle.ApplyTo(style);
  } else if (state == SymbolViewState::Edited && emphasize) {
    label.SetHittable(true);
    style.HorizontalAlign = 1;
    style.Direction = DoubleVector::CreateXY(1.0, 0.0);
    style.HideIcon = false;
    // A label that cannot be edited asks for the item style as neither pressed nor active, so it
    // does not change under a touch.
    const util::VisualStyle v = editable ? set.ResolveItemStyle(pressed, active)
                                         : util::VisualStyle::Create(set.HeadingStyle, set.ResolveItemStyle(false, false));
    style = v.ApplyTo(style);
  } else {
    label.SetHittable(false);
    style.HorizontalAlign = 0;
    style.InsetX = 1.0;
    style.InsetY = 1.0;
    style.Direction = DoubleVector::CreateXY(0.0, -1.0);
    style.HideIcon = true;
    const util::VisualStyle v = editable ? set.TextStyle : util::VisualStyle::Create(set.TagStyle, set.TextStyle);
    style = v.ApplyTo(style);
    // Applied after the visual style, so that it fades the final text colour and is not replaced
    // by the style's own.
    if (state == SymbolViewState::Dimmed) style.TextColor = style.TextColor.MultiplyAlpha(0.6);
  }
  label.SetShown(shown);
  // A hidden label still gets a full style, because DrawOne goes on to lay it out and measure it.
  if (!shown) style = ValueLabel::TransparentStyle(style);
  return style;
}

}  // namespace ui::symbols
