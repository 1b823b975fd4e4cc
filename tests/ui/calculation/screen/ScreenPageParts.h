// What a page that holds the main calculation screen gives it in the tests and the runner's
// script: the services of a page controller that calculates with the engine, the stored example
// designs, SI display units, and the refresh the calculation page will run after each result (the
// panels and the page text read the design, the design code row shows its code).
#pragma once

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "engine/project/documents/DocumentJson.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"
#include "tests/ui/ios/host/HostFixture.h"
#include "tests/ui/navigation/binding/BindingFakes.h"
#include "ui/calculation/screen/MainCalculationScreen.h"
#include "ui/navigation/binding/BoundDesign.h"
#include "ui/navigation/binding/EngineSectionView.h"
#include "ui/navigation/binding/PageController.h"

namespace mainscreentest {

// A stored design of examples/; null when it does not read.
inline std::shared_ptr<ui::navigation::BoundDesign> ExampleDesign(const char* name) {
  std::ifstream file(hosttests::SourceFolder() / "examples" / name);
  std::stringstream text;
  text << file.rdbuf();
  const auto reading = engine::project::DocumentJson::ReadDesign(text.str());
  if (!reading.Document || !reading.Reports.empty()) return nullptr;
  return std::make_shared<ui::navigation::BoundDesign>(*reading.Document);
}

inline numeric::UnitPreferences SiUnits() {
  using numeric::QuantityKindTags;
  using numeric::UnitDefinitions;
  auto units = numeric::UnitPreferences::Create();
  units.SetUnit(QuantityKindTags::Length, UnitDefinitions::Metre().Key);
  units.SetUnit(QuantityKindTags::Force, UnitDefinitions::Kilonewton().Key);
  units.SetUnit(QuantityKindTags::ForcePerLength, UnitDefinitions::KilonewtonPerMetre().Key);
  units.SetUnit(QuantityKindTags::Moment, UnitDefinitions::KilonewtonMetre().Key);
  units.SetUnit(QuantityKindTags::Stress, UnitDefinitions::Megapascal().Key);
  units.SetUnit(QuantityKindTags::SecondaryStress, UnitDefinitions::Gigapascal().Key);
  units.SetUnit(QuantityKindTags::SectionLength, UnitDefinitions::Millimetre().Key);
  units.SetUnit(QuantityKindTags::Area, UnitDefinitions::SquareMillimetre().Key);
  units.SetUnit(QuantityKindTags::SectionModulus, UnitDefinitions::CubicMillimetre().Key);
  units.SetUnit(QuantityKindTags::SecondMoment, UnitDefinitions::QuarticMillimetre().Key);
  return units;
}

// A self-updating page that calculates with the engine over the given documents (a catalogue
// section: no companion shape).
inline ui::navigation::PageControllerOptions EngineOptions() { return {.SelfUpdating = true}; }
inline ui::navigation::PageControllerServices EngineServices(
    const std::shared_ptr<ui::navigation::testing::FakeDocuments>& documents) {
  namespace nav = ui::navigation;
  documents->companion = nullptr;
  return nav::PageControllerServices{
      std::make_shared<nav::testing::FakeDisplay>(1, false),
      [](const nav::PageEditorOptions&) { return std::make_unique<nav::testing::RecordingEditor>(); },
      std::make_shared<nav::testing::FakeHost>(), nav::EngineSectionView::Build, documents};
}

// The screen's own panel refresh (the design code row and the input panels), then the page text and
// the header, which the calculation page refreshes beside it.
inline void RefreshAsThePageWill(ui::calculation::MainCalculationScreen& screen) {
  screen.RefreshPanels(nullptr, nullptr);
  screen.PageTextSection()->Refresh();
  screen.TopSection()->Refresh();
}

}  // namespace mainscreentest
