// The section property record from one section analysis.
#include "engine/analysis/sections/SectionPropertiesBuilder.h"

#include <string>

#include "engine/analysis/sections/SectionAnalysis.h"
#include "engine/analysis/sections/SectionFormulas.h"
#include "engine/analysis/sections/detail/KindFormulas.h"
#include "engine/codes/catalogue/PropertySet.h"
#include "engine/records/MemberModel.h"

namespace engine::analysis {

namespace {

// Flattens one section analysis into a plain record that can be read without the analysis. Build
// makes a single SectionAnalysis and takes the geometry from it, so the values belong to one
// shape, row and rotation. The strengths and moduli of the material come from the member model
// instead, through the helper here, which keeps an absent quantity absent rather than turning it
// into zero. The kind formulas behind the analysis decide the flags that depend on the type of
// shape.
std::optional<double> BaseValueOf(const std::optional<numeric::Quantity>& quantity) {
  if (!quantity) return std::nullopt;
  return quantity->BaseValue();
}

}  // namespace

engine::records::SectionProperties SectionPropertiesBuilder::Build(
    const engine::records::MemberModel& memberModel, std::shared_ptr<const engine::codes::PropertySet> properties,
    std::shared_ptr<const engine::codes::ParametricShape> shape, std::int32_t rotation) {
  // Both pointers are moved from here, so properties and shape are empty afterwards; later steps
  // must reach the shape through analysis.
  const SectionAnalysis analysis(std::move(properties), std::move(shape), rotation);
  const detail::KindFormulas& kind = analysis.Formulas();

  engine::records::SectionProperties record;
  // An owning copy, so the record's text does not depend on the analysis, which ends with this
  // call.
  record.ShapeKind = std::string(analysis.KindName());
  record.Symmetry = analysis.SymmetryClass();
  record.IsAxisAligned = analysis.IsAxisAligned();
  record.IsFlipped = analysis.IsFlipped();
  record.IsSquare = analysis.IsSquare();
  if (kind.IsRectangular()) {
    const std::optional<double> depth = analysis.Depth();
    const std::optional<double> width = analysis.ElementWidth();
    // False when either size is missing or the two are equal: 0.2 deep by 0.1 wide gives true, 0.1
    // by 0.2 gives false.
    record.IsMajorAxisBending = depth && width && *depth > *width;
  } else {
    record.IsMajorAxisBending = analysis.IsAxisAligned();
  }
  record.IsAngleSection = kind.IsAngle();
  record.Area = analysis.Area();
  record.PolarRadiusOfGyration = analysis.PolarRadiusOfGyration();
  record.RadiusOfGyrationY = analysis.RadiusOfGyrationY();
  record.RadiusOfGyrationX = analysis.RadiusOfGyrationX();
  // The axis letters differ between the two types: U goes to W and V goes to Z.
  record.PrincipalRadiusW = analysis.PrincipalRadiusU();
  record.PrincipalRadiusZ = analysis.PrincipalRadiusV();

  // The one material value read without a test; the other three are optional in the model and may
  // stay empty.
  record.ElasticModulus = memberModel.ElasticModulus.BaseValue();
  record.ShearModulus = BaseValueOf(memberModel.ShearModulus);
  record.YieldStrength = BaseValueOf(memberModel.YieldStrength);
  record.TensileStrength = BaseValueOf(memberModel.TensileStrength);

  record.InertiaX = analysis.SecondMomentX();
  record.InertiaY = analysis.SecondMomentY();
  record.WarpingConstant = analysis.WarpingConstant();
  record.SectionModulusX = analysis.SectionModulusX();
  record.SectionModulusXTop = analysis.SecondMomentX() / analysis.PlasticAxisDistance();
  record.SectionModulusY = analysis.SectionModulusY();
  record.BendingSectionModulus = analysis.CheckSectionModulus();
  record.TorsionConstant = analysis.TorsionConstant();
  record.FlangeCentroidDistance = SectionFormulas::FlangeCentroidDistance(*analysis.Shape());
  record.PlasticModulusX = analysis.PlasticModulusX();
  record.PlasticModulusY = analysis.PlasticModulusY();
  record.BendingPlasticModulus = analysis.CheckPlasticModulus();
  record.FlexuralConstant = analysis.FlexuralConstantH();
  // The names cross in these two lines: the analysis's FlangeWidth fills MinFlangeWidth, and its
  // ElementWidth fills FlangeWidth.
  record.MinFlangeWidth = analysis.FlangeWidth();
  record.FlangeWidth = analysis.ElementWidth();
  record.Depth = analysis.Depth();
  record.OutsideDiameter = analysis.Diameter();
  record.FlangeThickness = analysis.FlangeThickness();
  record.WebHeight = analysis.WebHeight();
  record.WebThickness = analysis.WebThickness();
  record.WallThickness = analysis.WallThickness();
  record.ShearCenterX = analysis.ShearCentreX();
  record.ShearCenterY = analysis.ShearCentreY();
  record.PrincipalAngle = analysis.PrincipalAngle();
  // Without a flange pair both fields keep the values they had when the record was created.
  if (const auto flanges = SectionFormulas::Flanges(analysis)) {
    record.FirstFlange = flanges->first;
    record.SecondFlange = flanges->second;
  }
  return record;
}

}  // namespace engine::analysis
