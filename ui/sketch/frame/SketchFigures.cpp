/*
 * Turns member designs into section figures and paints them in the sketch. A design is resolved to
 * a rotated outline, which yields both the member's band and, through Place, a figure between two
 * view points. The figure is built lying along the x axis and carries its start point and angle,
 * which are applied to the target only when it is drawn. Placed figures are shared and constant,
 * so the fading by selection works on a copy made for each drawing.
 */
#include "ui/sketch/frame/SketchFigures.h"

#include <cmath>
#include <utility>

#include "engine/codes/sections/ShapeOutlines.h"
#include "engine/project/documents/DocumentAccess.h"
#include "geometry/drawing/GraphicsPlatform.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/Pen.h"
#include "geometry/figures/ExtrudedView.h"
#include "geometry/figures/SectionFigure.h"
#include "numeric/UnitPreferences.h"
#include "services/core/TextRecord.h"
#include "services/guard/Exceptions.h"
#include "ui/sketch/frame/SketchEmphasis.h"
#include "ui/sketch/frame/SketchMembers.h"
#include "ui/symbols/scene/DrawingStyleSet.h"
#include "ui/symbols/scene/SymbolFigures.h"
#include "ui/symbols/scene/SymbolScene.h"

namespace ui::sketch {

using numeric::DoubleVector;

namespace {

// The outline's resolution: a sketch figure is small, 16 points round a curved corner do.
constexpr int kSketchOutlineResolution = 16;

// What a member's design tells its figure: the default palette (designs name none) and the
// section's angle.
class SketchDesignEntry final : public symbols::IDesignEntry {
 public:
  explicit SketchDesignEntry(std::int32_t angleDegrees) : angle_(angleDegrees) {}
  [[nodiscard]] std::optional<symbols::SectionAppearance> Appearance() const override {
    return symbols::SectionAppearance{};
  }
  [[nodiscard]] std::optional<symbols::SectionPlacement> Placement() const override {
    return symbols::SectionPlacement{DoubleVector::FromSequence({static_cast<double>(angle_)})};
  }

 private:
  std::int32_t angle_;
};

// The figure's data faded by the fill factor, its edges dropped when asked. The cap outline is
// made transparent rather than removed: the renderer draws it always.
geometry::figures::SectionFigureData Faded(const geometry::figures::SectionFigureData& figure, double factor,
                                           bool withoutEdges) {
  geometry::figures::SectionFigureData data = figure;
  auto& scheme = data.Scheme;
  // The cap colour is asked for while ColorA and ColorB are still unfaded. Asked for later, a cap
  // colour derived from them would be faded twice.
  scheme.CapColor = geometry::figures::ExtrudedView::CapColorOf(scheme).MultiplyAlpha(factor);
  scheme.ColorA = scheme.ColorA.MultiplyAlpha(factor);
  scheme.ColorB = scheme.ColorB.MultiplyAlpha(factor);
  if (withoutEdges) {
    scheme.FacePen = nullptr;
    if (scheme.CapOutlinePen) {
      // Copying the figure data copies only the pointer to this pen. A pen of its own is needed
      // before the colour changes, or the placed figure would lose its outline for later drawings
      // too.
      scheme.CapOutlinePen = geometry::Pen::CopyFrom(*scheme.CapOutlinePen);
      scheme.CapOutlinePen->SetColor(scheme.CapOutlinePen->Color().WithAlpha(0));
    }
  }
  return data;
}

}  // namespace

// A missing design, a missing summary or a shape that resolves to no section is an ordinary case
// and gives no value, not an error.
std::optional<MemberSection> SketchFigures::SectionOf(const engine::records::DesignWithShape* design) {
  if (design == nullptr || !design->Design || !design->Design->Summary) return std::nullopt;
  const engine::project::ResolvedMember resolved =
      engine::project::MemberDefinition::Resolve(design->Shape, *design->Design->Summary);
  if (!resolved.Resolved || !resolved.Section) return std::nullopt;
  // The rotation is used twice: it turns the outline here, and it is kept beside it as the angle
  // that Place hands to the figure's design entry.
  return MemberSection{engine::codes::ShapeOutlines::CreateRotatedMarked(*resolved.Section, resolved.Rotation,
                                                                          std::nullopt, kSketchOutlineResolution),
                       resolved.Rotation};
}

geometry::Box2D SketchFigures::BandOf(const geometry::MarkedOutline& outline, double length) {
  // An outline without parts has no bounds to take, so the band becomes a flat one on the axis
  // that keeps the member's length.
  if (outline.Outline.Parts.empty()) return geometry::Box2D::Init(0.0, 0.0, length, 0.0);
  const geometry::Box2D bounds = geometry::SectionOutline::Bounds(outline.Outline);
  // The outline's y axis is flipped for the band. An outline from -0.1 to 0.3 gives a band that
  // starts at -0.3 and is 0.4 high, so it ends at 0.1.
  return geometry::Box2D::Init(0.0, -bounds.End().Y(), length, bounds.Height());
}

std::shared_ptr<const MemberFigure> SketchFigures::Place(const MemberSection& section,
                                                         const symbols::DrawingStyleSet& style, const DoubleVector& a,
                                                         const DoubleVector& b, double length,
                                                         const geometry::ExtrusionProfile& curve) {
  const DoubleVector d = b - a;
  const double viewLength = d.Length();
  // The negated comparisons reject NaN along with zero and negative lengths, which also protects
  // the division by length below. Callers get a null figure, which DrawSectionFigures skips.
  if (!(length > 0.0) || !(viewLength > 0.0) || section.Outline.Outline.Parts.empty()) return nullptr;
  auto figure = std::make_shared<MemberFigure>();
  auto [data, view] = symbols::SymbolFigures::BuildSectionFigure(SketchDesignEntry(section.AngleDegrees), style,
                                                                 section.Outline, std::nullopt, a.X(), viewLength,
                                                                 a.Y());
  // The deflected axes are drawn on their own over the figures; the figure draws no profile line.
  data.ShowProfile = false;
  data.Scheme.ProfileFillPen = nullptr;
  data.Scheme.ProfilePen = nullptr;
  // The profile stays on in the view although its line is not drawn, because the curve still has
  // to reach the figure through ProfileX and ProfileY.
  view.HasProfile = true;
  view.ProfileX = curve.X;
  view.ProfileY = curve.Y;
  // Both data and view must be complete here, since the transform is worked out from them and they
  // are moved away right after. A member of length 5 drawn 200 long has the scale 40.
  figure->Matrix = geometry::figures::SectionFigure::Instance().ViewTransform(data, view, viewLength / length);
  figure->Data = std::move(data);
  figure->View = std::move(view);
  figure->ViewStart = a;
  // atan2 keeps the direction of the member: one running from right to left gets pi, where a plain
  // quotient of y and x would give 0.
  figure->ViewAngle = std::atan2(d.Y(), d.X());
  return figure;
}

void SketchFigures::DrawSectionFigures(geometry::IDrawingTarget& target, const SketchModel& model,
                                       const std::vector<MemberPlacement>& placements,
                                       const std::optional<std::string>& selectedMemberId,
                                       const engine::records::EditorSelection* selection) {
  if (!model.Project) throw services::NullReferenceError("the sketch model has no project");
  const SketchEmphasis emphasis(*model.Project, selectedMemberId, selection);
  const bool nothingSelected = emphasis.NothingSelected();
  const auto& renderer = geometry::figures::SectionFigure::Instance();
  std::shared_ptr<geometry::GraphicsPlatform> graphics;
  const numeric::UnitPreferences units = numeric::UnitPreferences::Create();
  const services::TextRecord format;
  for (const MemberPlacement& placement : placements) {
    if (!placement.Figure) continue;
    // The graphics service is fetched at the first placed figure, so a sketch without figures can
    // be drawn without it.
    if (!graphics) graphics = geometry::GraphicsPlatform::RequireCurrent();
    const engine::records::SketchMember member = SketchMembers::MemberOf(placement);
    // Edges stay on every figure while nothing is selected; otherwise only the selected member
    // keeps them. A neighbour is thus drawn at 0.1 without edges.
    const bool withoutEdges = !nothingSelected && !emphasis.IsSelectedMember(member);
    const MemberFigure& figure = *placement.Figure;
    const auto data = Faded(figure.Data, emphasis.FigureFactor(member), withoutEdges);
    // The figure is built along the view's x axis from the start point; turned about that point it
    // lies along the member.
    target.SaveState();
    // The last call acts on the points first: the start moves to the origin, the turn is made, and
    // the start moves back. With the start at 100, 50 and an angle of pi/2, the point 150, 50
    // lands on 100, 100.
    target.Translate(figure.ViewStart.X(), figure.ViewStart.Y());
    target.Rotate(figure.ViewAngle);
    target.Translate(-figure.ViewStart.X(), -figure.ViewStart.Y());
    try {
      (void)renderer.Draw(*graphics, target, data, figure.View, figure.Matrix, format, units);
    } catch (...) {
      // The saved state is restored on failure too; otherwise whatever the caller draws next on
      // this target would still be turned.
      target.RestoreState();
      throw;
    }
    target.RestoreState();
  }
}

}  // namespace ui::sketch
