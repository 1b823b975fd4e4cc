// SketchParts: the force and moment symbols at the nodes and the readings of the selected node.
#include <algorithm>
#include <cmath>

#include "geometry/drawing/DrawingTargetExtensions.h"
#include "geometry/drawing/FontSpec.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "geometry/drawing/TextLabel.h"
#include "numeric/Quantity.h"
#include "services/core/NumberText.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/theme/Theme.h"
#include "ui/sketch/frame/SketchLayout.h"
#include "ui/sketch/frame/SketchParts.h"
#include "ui/symbols/scene/DrawingStyleSet.h"
#include "ui/symbols/scene/SymbolGeometry.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::sketch {

using numeric::DoubleVector;

namespace {

// A force arrow is one row long; the moment's arcs have 0.7 of a row as radius.
constexpr double kForceArrowLength = 44.0;
constexpr double kMomentRadius = 0.7 * 44.0;
// The readings stand this far right of the node, half a line above and below its level.
constexpr double kReadingOffsetX = 33.0;
constexpr double kReadingOffsetY = 11.0;

// The sense of a result: v / |v| >= 0, with a zero's sign bit deciding for +0 and -0 (and NaN
// counting as negative).
bool IsPositive(double v) {
  if (v == 0.0) return !std::signbit(v);
  return v / std::fabs(v) >= 0.0;
}

// The quantity in the unit the user chose for its kind, with the unit symbol.
std::string ForceText(const numeric::Quantity& q, const UnitContext& units) {
  return services::NumberText::FormatQuantity(q, std::nullopt, &units.Units, units.Format(), /*separator=*/true,
                                              /*twoDigits=*/false, /*showUnit=*/true, /*useOwnDisplayUnit=*/false,
                                              /*raisedExponent=*/true);
}

// The label of a force or moment: the theme's 12-point font in its default text colour, centred
// on its anchor.
geometry::TextLabelStyle ResultLabelStyle() {
  geometry::TextLabelStyle style;
  style.Font = framework::Theme::Current()->Font12();
  style.TextColor = symbols::AppTheme::Current()->DefaultStyleForeground();
  style.HorizontalAlign = 1;
  style.VerticalAlign = 1;
  return style;
}

void DrawForceAlong(geometry::IDrawingTarget& target, const std::optional<numeric::Quantity>& value,
                    const DoubleVector& p, const geometry::Pen& pen, const UnitContext& units, double angle) {
  if (!value) return;
  const double d = IsPositive(value->Value()) ? 1.0 : -1.0;
  const auto [shaftStart, tail] =
      symbols::SymbolGeometry::DrawArrow(target, &pen, p.X(), p.Y(), d, kForceArrowLength, angle);
  const std::string text = ForceText(value->Abs(), units);
  const geometry::TextLabelStyle style = ResultLabelStyle();
  const DoubleVector size = geometry::TextLabelStyle::MeasurePadded(target, text, style);
  const DoubleVector e = DoubleVector::CreateXY(tail.X, tail.Y);
  const DoubleVector along = (e - DoubleVector::CreateXY(shaftStart.X, shaftStart.Y)).Normalize();
  const DoubleVector centre = e + along * (0.5 * size.X() + framework::Theme::RowSixth());
  geometry::TextLabel::Draw(target, text, centre, style, size);
}

}  // namespace

geometry::ColorRgba SketchParts::LabelColor() { return symbols::AppTheme::Current()->DefaultStyleForeground(); }

void SketchParts::DrawForce(geometry::IDrawingTarget& target, const std::optional<numeric::Quantity>& value,
                            const DoubleVector& p, const geometry::Pen& pen, const UnitContext& units) {
  DrawForceAlong(target, value, p, pen, units, 0.0);
}

void SketchParts::DrawForceY(geometry::IDrawingTarget& target, const std::optional<numeric::Quantity>& value,
                             const DoubleVector& p, const geometry::Pen& pen, const UnitContext& units) {
  DrawForceAlong(target, value, p, pen, units, 1.5707963267948966);
}

void SketchParts::DrawMoment(geometry::IDrawingTarget& target, const std::optional<numeric::Quantity>& value,
                             const DoubleVector& p, const geometry::Pen& pen, const UnitContext& units) {
  if (!value) return;
  // The primitive turns v >= 0 one way; a moment of -0 turns the other, so it gets the sense alone.
  symbols::SymbolGeometry::DrawMoment(target, &pen, p.X(), p.Y(), kMomentRadius,
                                      IsPositive(value->Value()) ? 1.0 : -1.0);
  const std::string text = ForceText(value->Abs(), units);
  geometry::TextLabelStyle style = ResultLabelStyle();
  style.Direction = DoubleVector::CreateXY(1.0, -1.0);
  const DoubleVector size = geometry::TextLabelStyle::MeasurePadded(target, text, style);
  geometry::TextLabel::Draw(target, text, p.To2D() - kMomentRadius, style, size);
}

void SketchParts::DrawNodeForces(geometry::IDrawingTarget& target, const SketchModel& model,
                                 const numeric::TransformMatrix& transform,
                                 const engine::records::EditorSelection* selection, const NodeResultTable& results,
                                 const UnitContext& units) {
  if (!model.Project) throw services::NullReferenceError("the sketch model has no project");
  if (selection == nullptr) throw services::NullReferenceError("the sketch has no selection record");
  const auto& nodes = *model.Project->Nodes;

  if (!selection->SelectedId) {
    const auto node = std::find_if(nodes.begin(), nodes.end(),
                                   [&](const engine::records::SketchNode& n) { return n.Id == selection->SubjectId; });
    const auto entry = selection->SubjectId ? results.find(selection->SubjectId) : results.end();
    if (node != nodes.end() && entry != results.end()) {
      const DoubleVector p = SketchLayout::PointToView(transform, node->Position);
      const std::string first =
          std::string(SketchTexts::kFirstReadingPrefix) + ForceText(entry->second.Position.X, units);
      const std::string second =
          std::string(SketchTexts::kSecondReadingPrefix) + ForceText(entry->second.Position.Y, units);
      const geometry::FontSpec font = framework::Theme::Current()->Font12();
      const geometry::SolidBrush brush(LabelColor());
      geometry::DrawingTargetExtensions::DrawTextMiddle(target, first, font, &brush, p.X() + kReadingOffsetX,
                                                        p.Y() - kReadingOffsetY);
      geometry::DrawingTargetExtensions::DrawTextMiddle(target, second, font, &brush, p.X() + kReadingOffsetX,
                                                        p.Y() + kReadingOffsetY);
    }
  }

  const symbols::DrawingStyleSet styles = symbols::DrawingStyleSet::CreateStandard();
  for (const auto& node : nodes) {
    const auto entry = results.find(node.Id);
    if (entry == results.end()) continue;
    const DoubleVector p = SketchLayout::PointToView(transform, node.Position);
    const auto pen = styles.CreateFaintInkPen();
    const auto& values = entry->second.Values;
    DrawForce(target, values[0], p, *pen, units);
    DrawForceY(target, values[1], p, *pen, units);
    DrawMoment(target, values[2], p, *pen, units);
  }
}

}  // namespace ui::sketch
