// A member's section for symbol scene tests (and the sketch's): a design entry of a named palette
// and a placement angle, and an I-section 300 mm deep with 150 mm flanges (8 mm web, 12 mm
// flanges) and its marked outline, in metres as the member's length is.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/codes/sections/ParametricShapes.h"
#include "engine/codes/sections/ShapeOutlines.h"
#include "geometry/drawing/DocumentGraphics.h"
#include "geometry/drawing/GraphicsPlatform.h"
#include "geometry/outlines/SectionOutline.h"
#include "numeric/DoubleVector.h"
#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"
#include "ui/symbols/scene/SymbolFigures.h"

namespace scenetest {

class DesignEntry : public ui::symbols::IDesignEntry {
 public:
  DesignEntry() = default;
  DesignEntry(std::string theme, double angleDegrees)
      : appearance(ui::symbols::SectionAppearance{std::move(theme)}),
        placement(ui::symbols::SectionPlacement{numeric::DoubleVector::FromSequence({angleDegrees})}) {}
  std::optional<ui::symbols::SectionAppearance> appearance = ui::symbols::SectionAppearance{"Oak"};
  std::optional<ui::symbols::SectionPlacement> placement =
      ui::symbols::SectionPlacement{numeric::DoubleVector::FromSequence({3.0, 89.6})};
  [[nodiscard]] std::optional<ui::symbols::SectionAppearance> Appearance() const override { return appearance; }
  [[nodiscard]] std::optional<ui::symbols::SectionPlacement> Placement() const override { return placement; }
};

inline engine::codes::IBeamShape IBeamShape() {
  engine::codes::IBeamShape shape;
  const auto mm = [](double v) { return numeric::Quantity::Of(numeric::UnitDefinitions::Millimetre().Key, v); };
  shape.Height = mm(300);
  shape.WebThickness = mm(8);
  shape.BottomFlangeWidth = mm(150);
  shape.BottomFlangeThickness = mm(12);
  shape.TopFlangeWidth = mm(150);
  shape.TopFlangeThickness = mm(12);
  shape.RootRadius = mm(10);
  return shape;
}

inline std::optional<geometry::MarkedOutline> IBeamOutline(int angle) {
  return engine::codes::ShapeOutlines::CreateRotatedMarked(IBeamShape(), angle, 8, 32);
}

// Installs the platform-free graphics service, which the section figure measures with, for the
// scope's life.
class GraphicsScope {
 public:
  GraphicsScope() { geometry::GraphicsPlatform::SetCurrent(std::make_shared<geometry::DocumentGraphics>()); }
  GraphicsScope(const GraphicsScope&) = delete;
  GraphicsScope& operator=(const GraphicsScope&) = delete;
  ~GraphicsScope() { geometry::GraphicsPlatform::SetCurrent(nullptr); }
};

}  // namespace scenetest
