/*
 * Draws one frame of the calculation sketch: the result tables and the enlargement of the
 * deflections are worked out first, then the layers are painted back to front. One list of member
 * placements feeds the section figures, the deflected lines, the end points of the diagrams and
 * the returned bands, so these agree on where a member lies. The node table is likewise shared by
 * the measure, touch and focus parts. The status banner picks its message from a table searched
 * from the top, and its text from the registry in the caller's language.
 */
#include "ui/sketch/frame/SketchComposer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/ColorShades.h"
#include "geometry/drawing/DrawingTargetExtensions.h"
#include "geometry/drawing/FontSpec.h"
#include "geometry/drawing/SolidBrush.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/theme/Theme.h"
#include "ui/sketch/frame/SketchFigures.h"
#include "ui/sketch/frame/SketchLayout.h"
#include "ui/sketch/frame/SketchView.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/core/KeyedRegistry.h"
#include "util/core/LocalizedText.h"
#include "util/core/TextRegistry.h"

namespace ui::sketch {

using numeric::DoubleVector;

namespace {

// Below this share of the model's size a displacement is numerical noise, not a deflection.
constexpr double kNoiseShare = 1e-9;

// The largest finite magnitude of the vector; 0 for an absent or empty one.
double LargestFiniteMagnitude(const DoubleVector& values) {
  // Starting from 0 lets an empty vector, or one with no finite value, count as no displacement.
  // {-3, NaN, 2} gives 3.
  double largest = 0.0;
  if (values.IsAbsent()) return largest;
  for (int32_t i = 0; i < values.Count(); ++i) {
    const double v = std::abs(values[i]);
    // An infinite entry would otherwise become the largest value, and DeflectionMagnification
    // would then fall back to 1 for the whole model.
    if (std::isfinite(v)) largest = std::max(largest, v);
  }
  return largest;
}

// Pairs a condition with the message shown when it holds. The conditions capture nothing, so they
// convert to plain function pointers. In a row such as {8, 2} the first number is the text code
// and the second the level.
struct StatusRow {
  bool (*Holds)(const SketchStatus&);
  StatusBanner Message;
};

// The banner's priority table, highest first.
const std::array<StatusRow, 6> kStatusRows{{
    {[](const SketchStatus& s) { return s.StatusFlag5; }, {4, 1}},
    {[](const SketchStatus& s) { return s.StatusFlag2; }, {8, 2}},
    {[](const SketchStatus& s) { return s.StatusFlag6; }, {9, 2}},
    {[](const SketchStatus& s) { return s.StatusFlag7 && s.StatusKind == 1; }, {10, 1}},
    {[](const SketchStatus& s) { return s.StatusFlag3; }, {0, 0}},
    {[](const SketchStatus& s) { return s.StatusFlag4; }, {3, 0}},
}};

}  // namespace

double SketchComposer::HalfRowHeight() { return symbols::AppTheme::HalfRowHeight(); }

// Example: a largest displacement of 0.01 in a model of size 10 is well above the noise limit of
// 1e-8. If the transform draws one model unit 40 long, the displacement is 0.4 long in the view
// and the factor is 22 / 0.4 = 55.
double SketchComposer::DeflectionMagnification(const numeric::TransformMatrix& transform, const SketchState& state) {
  const double half = HalfRowHeight();
  double largest = 0.0;
  if (state.Results) {
    for (const MemberResult& result : state.Results->MemberResults) {
      if (!result.Deflection) continue;
      largest = std::max({largest, LargestFiniteMagnitude(result.Deflection->Axial),
                          LargestFiniteMagnitude(result.Deflection->Transverse)});
    }
  }
  // The project is required even without results, because the noise limit below is a share of the
  // model's size.
  if (!state.Model.Project) throw services::NullReferenceError("the sketch model has no project");
  const geometry::Box2D bounds = SketchLayout::Bounds(*state.Model.Project);
  const double size = std::max(std::abs(bounds.Width()), std::abs(bounds.Height()));
  // Written as a negated comparison so that a NaN size also ends here. With no results both sides
  // can be 0, and 0 > 0 is false, which gives 1 as well.
  if (!(largest > kNoiseShare * size)) return 1.0;
  // The zero point is mapped too and subtracted, so the transform's shift cancels and only its
  // scale remains. The scale is taken along the model's x axis and then used for displacements in
  // both directions.
  const DoubleVector origin = SketchLayout::ToView(transform, DoubleVector::Zero3());
  const DoubleVector tip = SketchLayout::ToView(transform, DoubleVector::CreateXYZ(largest, 0.0, 0.0));
  const double e = (tip - origin).Length();
  // A transform that collapses the displacement to nothing, or yields a non-finite length, would
  // make the quotient below infinite, zero or NaN.
  if (!(e > 0.0) || !std::isfinite(e)) return 1.0;
  return half / e;
}

geometry::ColorRgba SketchComposer::GridColor() {
  const auto theme = symbols::AppTheme::Current();
  if (!theme) throw services::NullReferenceError("the sketch needs the application theme");
  if (theme->PlatformStyleOption()) {
    const geometry::ColorShades& panel = theme->PanelShades();
    return panel.Base.Blend(panel.Negative, 0.7);
  }
  const geometry::ColorShades& ink = theme->InkShades();
  return ink.Base.Blend(ink.Positive, 0.7);
}

MemberBands SketchComposer::Compose(geometry::IDrawingTarget& target, const util::LanguageChoice& language,
                                    const geometry::Box2D& viewBox, const numeric::TransformMatrix& transform,
                                    const SketchEditContext& context, const SketchState& state,
                                    const std::optional<std::string>& selectedMemberId, SketchInsets insets,
                                    double& minorSpacing, std::optional<std::int32_t> resultKind,
                                    bool useCommonRange, const UnitContext& units) {
  const framework::ControlStyle style = CurrentControlStyle();
  const SketchModel& model = state.Model;
  const NodeResultTable nodeResults = SketchTables::NodeResults(state);
  const DeflectionTable deflections = SketchMembers::Deflections(state);
  // This throws without a project, and it stands before the first drawing call, so in that case
  // the target is still untouched.
  const double magnification = DeflectionMagnification(transform, state);

  SketchParts::DrawNodeSymbols(target, model, transform, context.Selection.get(), context.Touch.get(), false, 0.5);
  // The spacing is passed in as well as written back: DrawGrid gets the caller's last value, so
  // the caller's variable should live from one frame to the next.
  minorSpacing = SketchParts::DrawGrid(target, model, transform, viewBox, GridColor(), minorSpacing);
  const std::vector<MemberPlacement> placements =
      SketchMembers::PlaceMembers(model, deflections, transform, magnification);
  SketchFigures::DrawSectionFigures(target, model, placements, selectedMemberId, context.Selection.get());
  SketchMembers::DrawDeflectedLines(target, model, placements, selectedMemberId, context.Selection.get());
  SketchParts::DrawNodeSymbols(target, model, transform, context.Selection.get(), context.Touch.get(), true, 0.3);
  SketchParts::DrawMemberLines(target, model, transform, context.Selection.get(), selectedMemberId);
  MemberPoints memberPoints;
  for (const MemberPlacement& placement : placements) {
    memberPoints.emplace(placement.MemberId, std::make_pair(placement.ViewStart, placement.ViewEnd));
  }
  // The test is for presence, not for value: kind 0 is the axial force and must draw its diagrams.
  if (resultKind) {
    SketchParts::DrawResultDiagrams(target, state, memberPoints, deflections, *resultKind, useCommonRange,
                                    selectedMemberId, units);
  }
  // An absent selection record is an empty selection, as for the member parts.
  const engine::records::EditorSelection noSelection;
  SketchView::Create(target, selectedMemberId, state, memberPoints,
                     context.Selection ? *context.Selection : noSelection, resultKind.has_value(), units);
  SketchParts::DrawNodeForces(target, model, transform, context.Selection.get(), nodeResults, units);
  const NodeTable nodes = SketchTables::Nodes(model);
  // DrawDistance throws when the context has no measure record, so the record is required even
  // while nothing is being measured. A record with an open end draws nothing.
  SketchParts::DrawDistance(target, context.Measure.get(), transform, style, nodes, units);
  SketchParts::DrawMeasureReadout(target, transform, viewBox, context, nodes, insets.Top, insets.Bottom, units);
  SketchParts::DrawTouchLine(target, transform, context, nodes);
  SketchParts::DrawGridLabels(target, model, transform, viewBox, style.TextSecondary.Main, insets.Bottom);
  SketchParts::DrawFocusReadout(target, transform, context, nodes, viewBox, insets.Top, insets.Bottom, units);
  if (state.Status) DrawStatusBanner(target, viewBox, *state.Status, language);

  // One entry for each placement, not a lookup by Id: the Id may be absent, so a caller has to
  // expect bands without one.
  MemberBands bands;
  bands.reserve(placements.size());
  for (const MemberPlacement& placement : placements) bands.emplace_back(placement.MemberId, placement.Band);
  return bands;
}

// With StatusFlag2 and StatusFlag3 both set, the second row wins and the result is {8, 2}.
// StatusFlag7 with a kind other than 1 does not stop the search, so StatusFlag3 and StatusFlag4
// still get their turn.
std::optional<StatusBanner> SketchComposer::StatusMessage(const SketchStatus& status) {
  for (const StatusRow& row : kStatusRows) {
    if (row.Holds(status)) return row.Message;
  }
  return std::nullopt;
}

// Code 8 gives "SketchStatusText.Text8"; a new row in the table needs a registry text under the
// key built this way.
std::string SketchComposer::StatusKey(std::int32_t code) { return "SketchStatusText.Text" + std::to_string(code); }

// For a view box of 400 by 800 starting at 0, 0 the band starts at 44, 624 and is 312 wide and 44
// high.
geometry::Box2D SketchComposer::StatusBand(const geometry::Box2D& viewBox) {
  return geometry::Box2D::Init(44.0, viewBox.End().Y() - 176.0, viewBox.Width() - 88.0, 44.0);
}

void SketchComposer::DrawStatusBanner(geometry::IDrawingTarget& target, const geometry::Box2D& viewBox,
                                      const SketchStatus& status, const util::LanguageChoice& language) {
  const auto message = StatusMessage(status);
  if (!message) return;
  const framework::ControlStyle style = CurrentControlStyle();
  // A level other than 2 or 1 falls through to the normal colour.
  const geometry::ColorRgba colour = message->Level == 2   ? style.Error.Main
                                     : message->Level == 1 ? style.Warning.Main
                                                           : style.Normal.Main;
  const geometry::Box2D band = StatusBand(viewBox);
  const std::string text = util::TextRegistry::Default().GetOrEmpty(StatusKey(message->Code))->GetFor(language);
  const DoubleVector size = DoubleVector::CreateXY(band.Width(), band.Height());
  const geometry::FontSpec font = framework::Theme::Current()->Font14().ShrinkToFit(text, size);
  const geometry::SolidBrush brush(colour);
  // The band sets the font's size limit and this centre; the band itself is not painted. In the
  // 400 by 800 example the centre is 200, 646.
  const DoubleVector centre = (band.Start() + band.End()) * 0.5;
  geometry::DrawingTargetExtensions::DrawTextCentered(target, text, font, &brush, centre.X(), centre.Y());
}

framework::ControlStyle SketchComposer::CurrentControlStyle() { return framework::Theme::Current()->DefaultStyle(); }

}  // namespace ui::sketch
