// Symbol items, templates and stamps.
#include "ui/symbols/editor/SymbolTemplates.h"

#include "ui/framework/theme/Theme.h"
#include "ui/symbols/editor/SymbolViewFactory.h"
#include "ui/symbols/scene/ArrowSpec.h"
#include "ui/symbols/scene/SymbolView.h"

namespace ui::symbols {

using numeric::DoubleVector;

namespace {

// The band offset of every template picture.
constexpr double kTemplateBandOffset = 7.5;
// The value a load template shows.
constexpr double kTemplateLoadValue = -1.0;

// A one-off view of the kind with the sizes and pen, whose element arrow the caller fills; drawn
// once and dropped.
std::shared_ptr<SymbolView> StampView(SymbolKind kind, double scale, double baseSize, double extraSize,
                                      const std::shared_ptr<geometry::Pen>& pen) {
  // The view is new for each stamp, so its base record can be replaced as a whole. The fresh
  // ArrowSpec starts from zero points, values and weights, angle pi / 2 and no extent factor, and
  // the callers set just the fields that differ.
  auto view = SymbolViewFactory::CreateView(kind);
  view->BaseArrow() = ArrowSpec();
  view->BaseArrow().Scale = scale;
  view->SetSymbolSize(baseSize);
  view->SetBandOffset(extraSize);
  view->SetPen(pen);
  return view;
}

// A distributed load's row is centred on its line, with both weights of one.
void SetSpanArrow(ArrowSpec& arrow, DoubleVector start, DoubleVector end, double startValue, double endValue) {
  arrow.Start = std::move(start);
  arrow.End = std::move(end);
  arrow.StartValue = startValue;
  arrow.EndValue = endValue;
  // The factor 1 is what centres the row: DistributedLoadView moves the feet by half of
  // ArrowLength, which is 0 for a new shape. That shift needs equal values at both ends; with
  // unequal values the feet stay on the line.
  arrow.Shape->LengthFactor = 1.0;
}

void RenderOnce(SymbolView& view, geometry::IDrawingTarget& target) {
  // The caller must have filled the base arrow by now, since the view is reset and drawn in one go
  // and no later change to the record reaches the picture.
  view.ResetArrow();
  view.RenderTo(target);
}

}  // namespace

geometry::Box2D SymbolItem::Bounds() const {
  return geometry::Box2D::FromCorners(Position().X(), Position().Y(), Position().X() + Size().X(),
                                      Position().Y() + Size().Y());
}

std::shared_ptr<SceneElement> SymbolTemplate::BeginCreate(const DoubleVector& position, const DoubleVector& offset) {
  // The member is overwritten in either case, so without an action an element from an earlier call
  // is dropped here and not returned again.
  created_ = createAction_ ? createAction_(*this, {position, offset}) : nullptr;
  return created_;
}

void SymbolTemplate::Choose() {
  // A template without a key never calls the action.
  const auto key = Key();
  if (chooseAction_ && key) chooseAction_(*key);
}

void SymbolStamp::Draw(SymbolKind kind, geometry::IDrawingTarget& target, const DoubleVector& position,
                       const DoubleVector& size, double scale, double baseSize, double extraSize,
                       const std::shared_ptr<geometry::Pen>& pen, double startValue, double endValue) {
  const auto view = StampView(kind, scale, baseSize, extraSize, pen);
  ArrowSpec& arrow = view->BaseArrow();
  if (kind == SymbolKind::RangeLoad) {
    const double y = position.Y() + size.Y() / 2.0;
    // No extent factor is set, so the row is narrowed about its middle by the scale: a box 50 wide
    // at scale 0.4 gives a row 20 wide.
    SetSpanArrow(arrow, DoubleVector::CreateXY(position.X(), y), DoubleVector::CreateXY(position.X() + size.X(), y),
                 startValue, endValue);
    // Equal weights give both ends the full arrow length. With both weights 0, LoadValues would
    // return its fixed 0.5 values and the sign of the load would be lost.
    arrow.StartWeight = 1.0;
    arrow.EndWeight = 1.0;
  } else {
    // A box at (10, 20) of size (50, 50) puts the symbol's point at (35, 45).
    arrow.Start = DoubleVector::CreateXY(position.X() + size.X() / 2.0, position.Y() + size.Y() / 2.0);
    // A support keeps the value 0 whatever the caller passes.
    if (SymbolKinds::IsLoad(kind)) arrow.StartValue = startValue;
  }
  RenderOnce(*view, target);
}

void SymbolStamp::RangeLoadSpan(geometry::IDrawingTarget& target, const DoubleVector& size, double startValue,
                                double endValue, const std::shared_ptr<geometry::Pen>& pen, double x1, double x2,
                                double y0, double scale, double baseSize, double extraSize) {
  const auto view = StampView(SymbolKind::RangeLoad, scale, baseSize, extraSize, pen);
  ArrowSpec& arrow = view->BaseArrow();
  const double y = size.Y() / 2.0 + y0;
  SetSpanArrow(arrow, DoubleVector::CreateXY(x1, y), DoubleVector::CreateXY(x2, y), startValue, endValue);
  // Without this the view would shrink the span by the scale; with it the row reaches exactly from
  // x1 to x2, while the arrows still follow the scale.
  arrow.ExtentFactor = 1.0;
  RenderOnce(*view, target);
}

void RenderKind(SymbolKind kind, const SymbolTemplate& item, geometry::IDrawingTarget& target) {
  // The same value goes to both ends, which a distributed load needs to be centred on its line.
  const double value = SymbolKinds::IsLoad(kind) ? kTemplateLoadValue : 0.0;
  SymbolStamp::Draw(kind, target, item.Position(), item.Size(), item.Scale(), framework::Theme::RowHeight,
                    kTemplateBandOffset, item.Pen(), value, value);
}

}  // namespace ui::symbols
