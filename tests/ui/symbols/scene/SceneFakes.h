// Hand-made parts for symbol scene tests: an editor, value rules, handle sets and a span dimension
// that record what the scene asks of them, a view with a fixed touch box, items with a fixed
// distance, value layers with a measured label, and elements built from input records.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/records/InputValues.h"
#include "geometry/drawing/Box2D.h"
#include "numeric/DoubleVector.h"
#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"
#include "ui/sketch/entry/ValueEditState.h"
#include "ui/symbols/scene/IInputValue.h"
#include "ui/symbols/scene/SceneElement.h"
#include "ui/symbols/scene/SceneHandle.h"
#include "ui/symbols/scene/SceneParts.h"
#include "ui/symbols/scene/SymbolValueLayer.h"
#include "ui/symbols/scene/SymbolView.h"

namespace scenetest {

using ui::symbols::DrawingLayer;
using ui::symbols::IInputValue;
using ui::symbols::ITouchTarget;
using ui::symbols::SceneElement;

// Pairs the number with the metre's key and converts nothing here, so tests can write lengths as
// plain numbers: Metres(0.3) and Millimetres(300) pass different numbers under different keys.
inline numeric::Quantity Metres(double v) { return numeric::Quantity::Of(numeric::UnitDefinitions::Metre().Key, v); }
inline numeric::Quantity Millimetres(double v) {
  return numeric::Quantity::Of(numeric::UnitDefinitions::Millimetre().Key, v);
}
inline numeric::Quantity Kilonewtons(double v) {
  return numeric::Quantity::Of(numeric::UnitDefinitions::Kilonewton().Key, v);
}

// Elements over the three input records.
inline std::shared_ptr<ui::symbols::InputValueElement> PointLoad(const numeric::Quantity& position,
                                                                 const numeric::Quantity& value) {
  return std::make_shared<ui::symbols::InputValueElement>(engine::records::ToInputValue(position, value, std::nullopt));
}
// The bound name is "Spring" even when no stiffness is given; an empty optional is passed through
// as it is, which is how the render tests build both of their supports.
inline std::shared_ptr<ui::symbols::InputValueElement> Node(const numeric::Quantity& position,
                                                            std::optional<numeric::Quantity> stiffness) {
  return std::make_shared<ui::symbols::InputValueElement>(
      engine::records::ToBoundInputValue(position, "Spring", std::move(stiffness)));
}
// Both ends carry the same 1 kN value, so spans made here differ only in their positions and in
// the self-weight flag.
inline std::shared_ptr<ui::symbols::InputValueElement> Span(const numeric::Quantity& start,
                                                            const numeric::Quantity& end, bool selfWeight = false) {
  auto record = engine::records::ToRangeInputValue(start, Kilonewtons(1), end, Kilonewtons(1));
  // The flag has to be set on the record before the next line moves it into the element.
  record.IsSelfWeight = selfWeight;
  return std::make_shared<ui::symbols::InputValueElement>(std::move(record));
}

// Each setter stores into a public field that the matching getter returns, so a test can set the
// editor's state directly or read what the scene left in it. Secondary handles have no setter in
// this class, so that field changes only when a test writes it.
class FakeEditor : public ui::symbols::ISceneEditor {
 public:
  // Shared ownership: a target stored here stays alive until it is replaced or the editor goes.
  std::shared_ptr<ITouchTarget> Active;
  std::shared_ptr<ITouchTarget> Pressed;
  bool HighlightOn = false;
  bool Suppressed = false;
  // Selection and Overlay are the flags through which the scene's content pass and selection pass
  // agree on who decorates the selected item. Render tests read them after a pass, or set them
  // beforehand to play the result of the other pass.
  bool Selection = false;
  bool Overlay = false;
  bool SecondaryHandles = false;
  // Counting is all that Refresh does; nothing is drawn or rebuilt, so a test has to render or
  // build the regions itself.
  int Refreshes = 0;

  [[nodiscard]] std::shared_ptr<ITouchTarget> ActiveItem() const override { return Active; }
  void SetActiveItem(std::shared_ptr<ITouchTarget> item) override { Active = std::move(item); }
  [[nodiscard]] std::shared_ptr<ITouchTarget> PressedTarget() const override { return Pressed; }
  void SetPressedTarget(std::shared_ptr<ITouchTarget> target) override { Pressed = std::move(target); }
  [[nodiscard]] bool Highlight() const override { return HighlightOn; }
  void SetHighlight(bool value) override { HighlightOn = value; }
  [[nodiscard]] bool OverlaySuppressed() const override { return Suppressed; }
  void SetOverlaySuppressed(bool value) override { Suppressed = value; }
  [[nodiscard]] bool SelectionDrawn() const override { return Selection; }
  void SetSelectionDrawn(bool value) override { Selection = value; }
  [[nodiscard]] bool OverlayDrawn() const override { return Overlay; }
  void SetOverlayDrawn(bool value) override { Overlay = value; }
  void Refresh() override { ++Refreshes; }
  // This and the next method give fixed answers, so no item is highlighted and no frame hidden on
  // the editor's account.
  [[nodiscard]] bool HighlightsItem(const SceneElement& /*item*/) const override { return false; }
  [[nodiscard]] bool SelectionHidesFrames() const override { return false; }
  [[nodiscard]] bool ShowsSecondaryHandles() const override { return SecondaryHandles; }
  [[nodiscard]] std::vector<std::shared_ptr<SceneElement>> ExtraItems() const override { return {}; }
};

// Records each call; CreateEditState sets a lower limit of 0 and an upper limit of the reference.
class FakeRules : public ui::symbols::ElementValueRules {
 public:
  // Mutable because the logging methods are const overrides. Kind 2 with the flag set logs "edit
  // state kind 2 flag" or "apply kind 2 flag".
  mutable std::vector<std::string> Log;
  void CreateEditState(ui::sketch::ValueEditState& state, IInputValue& element, int kind,
                       const numeric::Quantity& reference, bool flag) const override {
    Log.push_back("edit state kind " + std::to_string(kind) + (flag ? " flag" : ""));
    state.SetUpperLimit(reference);
    // The entry starts from the element's position whatever the kind is; the kind shows only in
    // the log.
    state.SetQuantity(element.Position());
  }
  void ApplyValue(IInputValue& element, int kind, const numeric::Quantity& entered,
                  const numeric::Quantity& /*reference*/, bool flag, double /*number*/) const override {
    Log.push_back("apply kind " + std::to_string(kind) + (flag ? " flag" : ""));
    // The entered quantity always becomes the position, also for kinds that may mean another
    // value, so a test checks the element for the quantity and the log for the kind.
    element.SetPosition(entered);
  }
  void PrepareLayers(std::span<const std::shared_ptr<ui::symbols::SymbolValueLayer>> /*layers*/,
                     std::optional<bool> /*flag*/) const override {}
};

// A view with a set touch box and layers, logging what the scene asks of it.
class FakeView : public ui::symbols::SymbolView, public ui::symbols::IValueRulesSource {
 public:
  explicit FakeView(geometry::Box2D box, std::vector<std::shared_ptr<DrawingLayer>> layers = {})
      : box_(std::move(box)), layers_(std::move(layers)) {}
  // Mutable for the const queries below. A test clears it before building the regions to see
  // whether this view was asked at all.
  mutable std::vector<std::string> Log;
  bool Flag = true;
  // Logged, while Bounds returns the same box silently, so an entry stands for a question about
  // touch and not for any other use of the box.
  [[nodiscard]] geometry::Box2D TouchBounds() const override {
    Log.emplace_back("TouchBox");
    return box_;
  }
  [[nodiscard]] geometry::Box2D Bounds() const override { return box_; }
  void DrawSymbol(geometry::IDrawingTarget& /*target*/, const geometry::Pen& /*pen*/) const override {}
  // The list is copied on each call but the layers in it are shared, so a caller gets the very
  // layers the test holds and can compare them by pointer.
  [[nodiscard]] std::vector<std::shared_ptr<DrawingLayer>> AllLayers() const override {
    Log.emplace_back("AllLayers");
    return layers_;
  }
  [[nodiscard]] bool ValueRulesFlag() const override { return Flag; }

 private:
  geometry::Box2D box_;
  std::vector<std::shared_ptr<DrawingLayer>> layers_;
};

// An item whose distance to any point is fixed.
class FixedItem : public SceneElement {
 public:
  // The distance is independent of the point and of the view's box: the box can decide whether an
  // item is a candidate, and this number how it ranks.
  explicit FixedItem(double distance) : distance_(distance) {}
  [[nodiscard]] double DistanceTo(const numeric::DoubleVector& /*point*/) const override { return distance_; }

 private:
  double distance_;
};

// Returns the concrete type; the item owns its new view, and a test that wants the log casts the
// view back to FakeView.
inline std::shared_ptr<FixedItem> ItemIn(const geometry::Box2D& box, double distance,
                                         std::vector<std::shared_ptr<DrawingLayer>> layers = {}) {
  auto item = std::make_shared<FixedItem>(distance);
  item->ConfigureView(std::make_shared<FakeView>(box, std::move(layers)));
  return item;
}

// A value layer whose label is measured as width x 10 (a box 16 wider and 12 high) centred on
// (x, 0).
inline std::shared_ptr<ui::symbols::SymbolValueLayer> LabelLayerAt(double x, double width) {
  auto layer = std::make_shared<ui::symbols::SymbolValueLayer>();
  // Size and anchor are set by hand in place of a text layout, so no fonts are needed.
  // LabelLayerAt(250, 10) gives a box 26 wide, x 237 to 263.
  layer->Label().Geometry().SetSize(numeric::DoubleVector::CreateXY(width, 10));
  layer->Label().Geometry().Placement().Anchor = numeric::DoubleVector::CreateXY(x, 0);
  return layer;
}

class FakeHandles : public ui::symbols::IHandleSet {
 public:
  std::vector<std::shared_ptr<ui::symbols::SceneHandle>> List;
  // Empty until Configure is called, which keeps "never asked" apart from "asked to hide".
  std::optional<bool> Shown;
  void Configure(bool show) override { Shown = show; }
  void Layout(double /*y*/) override {}
  void Draw(geometry::IDrawingTarget& /*target*/) override {}
  // Returns the list as it is at the time of the call, so handles a test puts in later are seen
  // the next time the scene asks.
  [[nodiscard]] std::vector<std::shared_ptr<ui::symbols::SceneHandle>> Handles() const override { return List; }
};

// The point is the top left corner of the handle's box, not its centre: HandleAt(180, -40) reaches
// to (230, 10). The handle is a real SceneHandle, so its own regions are under test.
inline std::shared_ptr<ui::symbols::SceneHandle> HandleAt(double x, double y) {
  auto handle = std::make_shared<ui::symbols::SceneHandle>();
  handle->SetPosition(numeric::DoubleVector::CreateXY(x, y));
  return handle;
}

// Layout moves nothing, so the labels in List stay where the test anchored them.
class FakeSpanDimension : public ui::symbols::ISpanDimension {
 public:
  std::vector<std::shared_ptr<DrawingLayer>> List;
  void Layout(double /*startX*/, double /*endX*/, double /*y*/) override {}
  void Draw(geometry::IDrawingTarget& /*target*/) override {}
  [[nodiscard]] std::vector<std::shared_ptr<DrawingLayer>> Layers() const override { return List; }
};

}  // namespace scenetest
