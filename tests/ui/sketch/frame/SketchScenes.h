// Member scenes for the sketch tests: a symbol scene of a member's length with loads and supports
// placed on it by the symbol editor's factory, as the editing side builds them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/records/ElementKindTags.h"
#include "engine/records/InputValues.h"
#include "geometry/drawing/GraphicsPlatform.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"
#include "ui/sketch/frame/SketchView.h"
#include "ui/symbols/editor/SpanGeometry.h"
#include "ui/symbols/editor/SymbolModel.h"
#include "ui/symbols/editor/SymbolViewFactory.h"
#include "ui/symbols/scene/IInputValue.h"
#include "ui/symbols/scene/SceneElement.h"
#include "ui/symbols/scene/SymbolScene.h"

namespace sketchtest {

// One symbol on a member: a point force (kN), a moment (kN·m), a distributed load (kN/m from
// position to end) or a support of a node kind at a position (metres).
struct Symbol {
  std::string_view Kind;
  double Position = 0.0;
  double Value = 0.0;
  double End = 0.0;
};

class SceneBuilder {
 public:
  // A scene of the member's length (metres) holding the symbols, in order.
  static std::shared_ptr<const ui::sketch::MemberScene> Make(double length, const std::vector<Symbol>& symbols) {
    using Tags = engine::records::ElementKindTags;
    using numeric::Quantity;
    using numeric::UnitDefinitions;
    auto scene = ui::symbols::SymbolScene::Create();
    scene->SetLength(Quantity::Of(UnitDefinitions::Metre().Key, length));
    // The editing side measures the labels with the platform; without one the scene shows none.
    if (const auto graphics = geometry::GraphicsPlatform::Current()) scene->SetFonts(graphics->MeasuringTarget());
    auto geometry = std::make_shared<ui::symbols::SpanGeometry>(std::make_shared<ui::symbols::SymbolModel>());
    std::vector<std::shared_ptr<ui::symbols::SceneElement>> elements;
    for (const Symbol& s : symbols) {
      const Quantity at = Quantity::Of(UnitDefinitions::Metre().Key, s.Position);
      ui::symbols::InputValueElement::Record record;
      if (s.Kind == Tags::Force) {
        record = engine::records::ToInputValue(at, Quantity::Of(UnitDefinitions::Kilonewton().Key, s.Value),
                                               std::nullopt);
      } else if (s.Kind == Tags::Moment) {
        record = engine::records::ToInputValueWithDefault(
            at, Quantity::Of(UnitDefinitions::KilonewtonMetre().Key, s.Value));
      } else if (s.Kind == Tags::Distributed) {
        const Quantity w = Quantity::Of(UnitDefinitions::KilonewtonPerMetre().Key, s.Value);
        record = engine::records::ToRangeInputValue(at, w, Quantity::Of(UnitDefinitions::Metre().Key, s.End), w);
      } else {
        record = engine::records::ToBoundInputValue(at, s.Kind, std::nullopt);
      }
      auto element = ui::symbols::SymbolViewFactory::CreateElement(scene, geometry, s.Kind);
      element->SetItem(std::make_shared<ui::symbols::InputValueElement>(std::move(record)));
      elements.push_back(std::move(element));
    }
    scene->SetElements(std::move(elements));
    return std::make_shared<const ui::sketch::MemberScene>(std::move(scene));
  }
};

}  // namespace sketchtest
