// The template pictures of the symbol kinds: a SymbolItem is a box drawn in the element palette
// or the support chooser, a SymbolTemplate one symbol of a kind shown in such a box, and
// SymbolStamp draws that symbol through a one-off view of the kind, centred in the box at the
// row's scale. Every load template shows a load of negative sign.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "geometry/drawing/Box2D.h"
#include "numeric/DoubleVector.h"
#include "ui/symbols/editor/SymbolKind.h"
#include "ui/symbols/scene/SceneHandle.h"

namespace geometry {
class IDrawingTarget;
class Pen;
}  // namespace geometry

namespace ui::symbols {

class SceneElement;

// A handle of the scene, so that the palette and the support chooser are hit where they are drawn:
// its top-left corner (Position) is initially (0, 0) and its Size (50, 50).
class SymbolItem : public SceneHandle {
 public:
  ~SymbolItem() override = default;
  SymbolItem(const SymbolItem&) = delete;
  SymbolItem& operator=(const SymbolItem&) = delete;

  [[nodiscard]] geometry::Box2D Bounds() const;
  // The kind text; none in the base.
  [[nodiscard]] virtual std::optional<std::string_view> Key() const { return std::nullopt; }
  virtual void Choose() {}
  virtual void Render(geometry::IDrawingTarget& target) = 0;

 protected:
  SymbolItem() = default;
};

class SymbolTemplate : public SymbolItem {
 public:
  // Makes an element for the template from the pointer's position and offset.
  using CreateCallback = std::function<std::shared_ptr<SceneElement>(
      SymbolTemplate&, const std::pair<numeric::DoubleVector, numeric::DoubleVector>&)>;
  using ChooseCallback = std::function<void(std::string_view)>;

  // The drawn symbol's size factor (0.4 in the palette and chooser rows).
  [[nodiscard]] double Scale() const { return scale_; }
  void SetScale(double scale) { scale_ = scale; }
  [[nodiscard]] const std::shared_ptr<geometry::Pen>& Pen() const { return pen_; }
  void SetPen(std::shared_ptr<geometry::Pen> pen) { pen_ = std::move(pen); }
  // The element the last BeginCreate made.
  [[nodiscard]] const std::shared_ptr<SceneElement>& Created() const { return created_; }
  void SetCreated(std::shared_ptr<SceneElement> element) { created_ = std::move(element); }
  [[nodiscard]] const CreateCallback& CreateAction() const { return createAction_; }
  void SetCreateAction(CreateCallback action) { createAction_ = std::move(action); }
  [[nodiscard]] const ChooseCallback& ChooseAction() const { return chooseAction_; }
  void SetChooseAction(ChooseCallback action) { chooseAction_ = std::move(action); }

  // Created = CreateAction's element (null without an action); returns it.
  std::shared_ptr<SceneElement> BeginCreate(const numeric::DoubleVector& position, const numeric::DoubleVector& offset);
  // ChooseAction with the Key, when both are there.
  void Choose() override;

 protected:
  SymbolTemplate() = default;

 private:
  double scale_ = 1.0;
  std::shared_ptr<geometry::Pen> pen_;
  std::shared_ptr<SceneElement> created_;
  CreateCallback createAction_;
  ChooseCallback chooseAction_;
};

struct SymbolStamp {
  // The symbol of the kind with its point at the centre of the box at `position` of `size` (a
  // distributed load from the middle of the box's left side to the middle of its right side),
  // drawn at `scale` with symbol size `baseSize`, band offset `extraSize` and the pen. The load
  // kinds show the values' signs.
  static void Draw(SymbolKind kind, geometry::IDrawingTarget& target, const numeric::DoubleVector& position,
                   const numeric::DoubleVector& size, double scale, double baseSize, double extraSize,
                   const std::shared_ptr<geometry::Pen>& pen, double startValue = 0.0, double endValue = 0.0);
  // A distributed load between two abscissae at height size.y / 2 + y0, its width fixed by an
  // extent factor of 1 instead of the scale.
  static void RangeLoadSpan(geometry::IDrawingTarget& target, const numeric::DoubleVector& size, double startValue,
                            double endValue, const std::shared_ptr<geometry::Pen>& pen, double x1, double x2,
                            double y0, double scale, double baseSize, double extraSize);
};

// The stamp a template draws with.
void RenderKind(SymbolKind kind, const SymbolTemplate& item, geometry::IDrawingTarget& target);

// The template of one kind: its key, and its stamp at the row height with the band offset 7.5 and,
// for a load, the value -1.
template <SymbolKind Kind>
class KindTemplate final : public SymbolTemplate {
 public:
  KindTemplate() = default;
  [[nodiscard]] std::optional<std::string_view> Key() const override { return SymbolKinds::KeyOf(Kind); }
  void Render(geometry::IDrawingTarget& target) override { RenderKind(Kind, *this, target); }
};

using ForceTemplate = KindTemplate<SymbolKind::Force>;
using MomentTemplate = KindTemplate<SymbolKind::Moment>;
using RangeLoadTemplate = KindTemplate<SymbolKind::RangeLoad>;
using Support3Template = KindTemplate<SymbolKind::Support3>;
using Support4Template = KindTemplate<SymbolKind::Support4>;
using Support5Template = KindTemplate<SymbolKind::Support5>;
using Support6Template = KindTemplate<SymbolKind::Support6>;
using SpringTemplate = KindTemplate<SymbolKind::Spring>;
using VerticalGuideTemplate = KindTemplate<SymbolKind::VerticalGuide>;
using HorizontalGuideTemplate = KindTemplate<SymbolKind::HorizontalGuide>;

}  // namespace ui::symbols
