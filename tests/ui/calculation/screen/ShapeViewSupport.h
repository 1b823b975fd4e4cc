// What the section shape view's tests share: the shapes they draw and edit, and a page that logs
// every call of its shape slot with its arguments and holds the model's shape as a record would.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/codes/sections/ParametricShapes.h"
#include "engine/records/MemberModel.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"
#include "tests/support/Quantities.h"
#include "ui/calculation/screen/ShapePage.h"
#include "ui/screens/routing/KeypadPresenter.h"

namespace shapeviewtest {

using testsupport::Mm;

// An IPE 300 (h 300, b 150, tw 7.1, tf 10.7, r 15 mm), as the European tables give it.
inline std::shared_ptr<engine::codes::IBeamShape> Ipe300() {
  auto shape = std::make_shared<engine::codes::IBeamShape>();
  shape->Height = Mm(300);
  shape->WebThickness = Mm(7.1);
  shape->BottomFlangeWidth = Mm(150);
  shape->BottomFlangeThickness = Mm(10.7);
  shape->TopFlangeWidth = Mm(150);
  shape->TopFlangeThickness = Mm(10.7);
  shape->RootRadius = Mm(15);
  return shape;
}

inline std::shared_ptr<engine::codes::RectangleShape> Rectangle(double heightMm, double widthMm) {
  auto shape = std::make_shared<engine::codes::RectangleShape>();
  shape->Height = Mm(heightMm);
  shape->Width = Mm(widthMm);
  return shape;
}

inline std::shared_ptr<engine::codes::CircularHollowShape> Tube(double diameterMm, double innerMm) {
  auto shape = std::make_shared<engine::codes::CircularHollowShape>();
  shape->Diameter = Mm(diameterMm);
  shape->InnerDiameter = Mm(innerMm);
  return shape;
}

// Millimetres for lengths and section dimensions.
inline numeric::UnitPreferences MillimetreUnits() {
  auto units = numeric::UnitPreferences::Create();
  units.SetUnit(numeric::QuantityKindTags::Length, numeric::UnitDefinitions::Millimetre().Key);
  units.SetUnit(numeric::QuantityKindTags::SectionLength, numeric::UnitDefinitions::Millimetre().Key);
  return units;
}

class RecordingPage : public ui::calculation::IShapePage {
 public:
  // The view whose pushes log as "view" (any other origin logs as "other", none as "none").
  const void* viewOrigin = nullptr;
  std::optional<ui::calculation::ShapeReading> model;
  std::vector<std::string> log;
  std::vector<std::shared_ptr<const engine::codes::ParametricShape>> pushedShapes;
  std::shared_ptr<engine::records::MemberModel> context = std::make_shared<engine::records::MemberModel>();
  ui::screens::KeypadPresenter* keypad = nullptr;
  bool turningAllowed = true;
  mutable int reads = 0;

  [[nodiscard]] std::optional<ui::calculation::ShapeReading> ReadShape() const override {
    ++reads;
    return model;
  }
  void PushShape(std::shared_ptr<const void> origin, std::shared_ptr<const engine::codes::ParametricShape> shape,
                 std::int32_t rotationDegrees) override {
    log.push_back("PushShape " + std::string(!origin ? "none" : origin.get() == viewOrigin ? "view" : "other") + " " +
                  std::to_string(rotationDegrees));
    pushedShapes.push_back(shape);
    model = ui::calculation::ShapeReading{std::move(shape), rotationDegrees};
  }
  void PushRotation(std::int32_t rotationDegrees) override {
    log.push_back("PushRotation " + std::to_string(rotationDegrees));
    if (model) model->RotationDegrees = rotationDegrees;
  }
  [[nodiscard]] std::shared_ptr<const engine::records::MemberModel> DesignContext() const override { return context; }
  [[nodiscard]] bool TurningAllowed() const override { return turningAllowed; }
  [[nodiscard]] ui::screens::KeypadPresenter& Keypad() override {
    if (!keypad) throw std::logic_error("the recording page was given no keypad");
    return *keypad;
  }
  void ClosePresentedContent() override {
    log.push_back("ClosePresentedContent");
    if (keypad) keypad->Close();
  }
  [[nodiscard]] numeric::UnitPreferences Units() const override { return MillimetreUnits(); }
  [[nodiscard]] services::TextRecord NumberFormat() const override { return {"Significant", 4}; }
};

}  // namespace shapeviewtest
