// The scene the editor tests place symbols on: the real symbol scene, its member drawn across a
// set width so that hand calculations stay simple, with a model and the scene's geometry service,
// and the records and elements the tests drag.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/records/InputValues.h"
#include "numeric/DoubleVector.h"
#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"
#include "tests/ui/symbols/scene/SceneTestSupport.h"
#include "ui/symbols/editor/SpanGeometry.h"
#include "ui/symbols/editor/SymbolElements.h"
#include "ui/symbols/editor/SymbolKind.h"
#include "ui/symbols/editor/SymbolModel.h"
#include "ui/symbols/editor/SymbolViewFactory.h"
#include "ui/symbols/scene/IInputValue.h"
#include "ui/symbols/scene/SceneElement.h"
#include "ui/symbols/scene/SymbolScene.h"
#include "ui/symbols/scene/SymbolView.h"

namespace editortest {

inline numeric::DoubleVector Xy(double x, double y) { return numeric::DoubleVector::CreateXY(x, y); }
inline numeric::Quantity Metres(double v) { return numeric::Quantity::Of(numeric::UnitDefinitions::Metre().Key, v); }
inline numeric::Quantity Feet(double v) { return numeric::Quantity::Of(numeric::UnitDefinitions::Foot().Key, v); }
inline numeric::Quantity Kilonewtons(double v) {
  return numeric::Quantity::Of(numeric::UnitDefinitions::Kilonewton().Key, v);
}
inline numeric::Quantity KilonewtonsPerMetre(double v) {
  return numeric::Quantity::Of(numeric::UnitDefinitions::KilonewtonPerMetre().Key, v);
}

// A scene of `width` x `height` whose member is drawn `axis` points long, centred, with the given
// length (none when absent); the axis lies at half the height.
class EditorScene : public ::testing::Test {
 protected:
  scenetest::ThemeScope theme_{false};
  std::shared_ptr<ui::symbols::SymbolScene> scene_ = ui::symbols::SymbolScene::Create();
  std::shared_ptr<ui::symbols::SymbolModel> model_ = std::make_shared<ui::symbols::SymbolModel>();
  std::shared_ptr<ui::symbols::SpanGeometry> geometry_ = std::make_shared<ui::symbols::SpanGeometry>(model_);

  void Place(std::optional<numeric::Quantity> length, double axis = 300.0, double width = 600.0,
             double height = 300.0) {
    scene_->SetLength(std::move(length));
    scene_->SetMarginOverride((width - axis) / 2.0);
    scene_->PlaceMember(Xy(0, 0), Xy(width, height), std::nullopt);
  }
  void SetUp() override { Place(Metres(6)); }

  // x of the axis start and end, and the axis height.
  [[nodiscard]] double X0() const { return scene_->AxisStart().X(); }
  [[nodiscard]] double X1() const { return scene_->AxisEnd().X(); }
  [[nodiscard]] double H() const { return ui::symbols::SpanGeometry::AxisHeight(*scene_); }

  // An element of the record's kind, attached to the scene, holding the record.
  template <class Record>
  std::shared_ptr<ui::symbols::SceneElement> Element(Record record) {
    const std::string kind = record.Kind.value_or("");
    auto element = ui::symbols::SymbolViewFactory::CreateElement(scene_, geometry_, kind);
    element->SetItem(std::make_shared<ui::symbols::InputValueElement>(std::move(record)));
    return element;
  }
  std::shared_ptr<ui::symbols::SceneElement> Force(double position, double kilonewtons) {
    return Element(engine::records::ToInputValue(Metres(position), Kilonewtons(kilonewtons), std::nullopt));
  }
  std::shared_ptr<ui::symbols::SceneElement> Span(double start, double end, double startValue = -2.0,
                                                  double endValue = -2.0) {
    return Element(engine::records::ToRangeInputValue(Metres(start), KilonewtonsPerMetre(startValue), Metres(end),
                                                      KilonewtonsPerMetre(endValue)));
  }
};

}  // namespace editortest
