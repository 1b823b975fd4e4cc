// The calculation record of a section's properties.
#include "engine/analysis/sections/SectionAnalysis.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <mutex>

#include "engine/analysis/sections/SectionFormulas.h"
#include "engine/analysis/sections/TorsionAndWarpingConstants.h"
#include "engine/analysis/sections/detail/KindFormulas.h"
#include "engine/analysis/sections/detail/PrincipalAxesOf.h"
#include "engine/analysis/sections/detail/ShapeCast.h"
#include "engine/codes/catalogue/PropertyCode.h"
#include "engine/codes/catalogue/PropertySet.h"
#include "engine/codes/sections/ParametricShapes.h"
#include "engine/codes/sections/ShapeGeometry.h"
#include "engine/codes/sections/ShapeOutlines.h"
#include "geometry/outlines/OutlineResolution.h"
#include "geometry/outlines/SectionOutline.h"
#include "numeric/Rotation.h"
#include "services/guard/DoubleText.h"

namespace engine::analysis {

namespace {

using namespace engine::codes;
using detail::As;
using P = engine::codes::PropertyCode;

// The pointer returned is a plain view into the object that the shared pointer owns, so it is good
// only while some owner of the shape lives. A null shape gives null before any cast is tried.
template <class Shape>
const Shape* View(const std::shared_ptr<const ParametricShape>& shape) {
  return shape ? &As<Shape>(*shape) : nullptr;
}

// An absent value prints as a word, which keeps it apart from a value that really is 0.
std::string OptionalText(const std::optional<double>& value) {
  return value ? services::DoubleText(*value) : std::string("none");
}

}  // namespace

std::string PlasticProperties::ToString() const {
  using services::DoubleText;
  return "PlasticProperties(Zx " + DoubleText(PlasticModulusX) + ", axis y " + DoubleText(PlasticAxisY) + ", Zy " +
         DoubleText(PlasticModulusY) + ", axis x " + DoubleText(PlasticAxisX) + ")";
}

// The outline of the shape and what is measured on it, each part made by the first reader that
// needs it. A part never changes once made, so a reference to it stays valid; `mutex` guards the
// making and the test for a part, so readers on several threads see every part whole. (A lock
// rather than once flags: a once flag's first run wakes waiters through the kernel, which costs
// more than most parts.)
struct SectionAnalysis::Measures {
  // The mutex is not recursive: a thread that holds it must not lock it again. The functions below
  // therefore call one another without locking, and the members of SectionAnalysis take the lock
  // once on entry.
  std::mutex mutex;
  // The outline as the shape draws it, and the same turned by 0° (centred on the origin, as every
  // placed outline is); the measures and the split about x read the second.
  std::optional<geometry::SectionOutline> outline;
  // Has no absent state of its own, so it means something only once outline is filled. Call
  // MakeOutline, directly or through Properties, before reading it.
  geometry::SectionOutline upright;
  std::optional<geometry::OutlineProperties> properties;
  std::optional<geometry::EqualAreaSplitResult> aboutX;
  std::optional<geometry::EqualAreaSplitResult> aboutY;
  std::optional<engine::analysis::PlasticProperties> plastic;
  // An empty principalAxes does not say whether the work has been done, so this flag records it.
  bool principalMade = false;
  std::optional<engine::analysis::PrincipalAxes> principalAxes;

  // Each of these expects `mutex` held.
  void MakeOutline(const ParametricShape& shape) {
    // A filled outline is the mark that both outlines are ready.
    if (outline) return;
    geometry::SectionOutline drawn = ShapeOutlines::FromShape(shape, geometry::OutlineResolution::kForProperties);
    upright = geometry::SectionOutline::Rotated(drawn, 0.0);
    // Filled last: if drawing or turning throws, outline stays empty and the next reader starts
    // again from nothing, never with an outline whose upright partner is missing.
    outline = std::move(drawn);
  }
  const geometry::OutlineProperties& Properties(const ParametricShape& shape) {
    // The measure is stored only when the whole computation has succeeded, so a failure leaves it
    // absent and a later call tries again.
    if (!properties) {
      MakeOutline(shape);
      properties = geometry::SectionOutline::Properties(geometry::SectionOutline::ToPolygons(upright));
    }
    return *properties;
  }
  const geometry::EqualAreaSplitResult& AboutX(const ParametricShape& shape) {
    if (!aboutX) {
      MakeOutline(shape);
      aboutX = geometry::SectionOutline::EqualAreaSplit(upright);
    }
    return *aboutX;
  }
  const geometry::EqualAreaSplitResult& AboutY(const ParametricShape& shape) {
    if (!aboutY) {
      MakeOutline(shape);
      // The split works about the horizontal axis, so the outline is turned by 90° to get the
      // values about y. A sharp-cornered rectangle 100 wide and 200 high gives 100 x 200² / 4 =
      // 1,000,000 at height 100 in AboutX; turned, it is 200 wide and 100 high and gives 200 x
      // 100² / 4 = 500,000 at height 50.
      aboutY = geometry::SectionOutline::EqualAreaSplit(geometry::SectionOutline::Rotated(*outline, 90.0));
    }
    return *aboutY;
  }
};

// The initialisers run in the order the fields are declared in the class, and formulas_ reads the
// field shape_ because the parameter has been moved from by then. Declaring formulas_ ahead of
// shape_ would dereference a pointer not yet set. The shape must not be null; the row may be.
SectionAnalysis::SectionAnalysis(std::shared_ptr<const PropertySet> properties,
                                 std::shared_ptr<const ParametricShape> shape, std::int32_t rotation)
    : angle_(numeric::Rotation::NormalizeDegrees(rotation)),
      properties_(std::move(properties)),
      shape_(std::move(shape)),
      formulas_(&detail::KindFormulas::Of(shape_->KindName())),
      measures_(std::make_unique<Measures>()) {
  // A kind without an outline fails now, as it would when its outline is first measured.
  if (!formulas_->IsKnown()) (void)ShapeDescriptors::BuildTable(shape_->KindName());
}

// The row and the shape are shared with the source, not cloned. The source's measures are not
// read, so copying needs no lock on them, and a mutex could not be copied anyway.
SectionAnalysis::SectionAnalysis(const SectionAnalysis& other)
    : angle_(other.angle_),
      properties_(other.properties_),
      shape_(other.shape_),
      formulas_(other.formulas_),
      measures_(std::make_unique<Measures>()) {}

// Assigning destroys the old measures together with their mutex. References taken earlier from
// Outline, Plastic or PrincipalAxes of this object dangle afterwards, and no other thread may be
// reading it meanwhile.
SectionAnalysis& SectionAnalysis::operator=(const SectionAnalysis& other) {
  // Without this test, assigning an object to itself would throw away finished measures and break
  // the references to them.
  if (this != &other) {
    angle_ = other.angle_;
    properties_ = other.properties_;
    shape_ = other.shape_;
    formulas_ = other.formulas_;
    // The old measures belong to the old shape, so they must go when the shape is replaced.
    measures_ = std::make_unique<Measures>();
  }
  return *this;
}

// Defined here, where Measures is a complete type; the unique_ptr in the header cannot delete the
// type it only sees declared.
SectionAnalysis::~SectionAnalysis() = default;

// The lock ends on return while the reference lives on, which is sound because a part is not
// altered once made. The member can be const and still fill the measures, since they sit behind a
// pointer.
const geometry::OutlineProperties& SectionAnalysis::Outline() const {
  const std::lock_guard lock(measures_->mutex);
  return measures_->Properties(*shape_);
}

const geometry::EqualAreaSplitResult& SectionAnalysis::SplitAboutX() const {
  const std::lock_guard lock(measures_->mutex);
  return measures_->AboutX(*shape_);
}

const geometry::EqualAreaSplitResult& SectionAnalysis::SplitAboutY() const {
  const std::lock_guard lock(measures_->mutex);
  return measures_->AboutY(*shape_);
}

const engine::analysis::PlasticProperties& SectionAnalysis::Plastic() const {
  Measures& m = *measures_;
  const std::lock_guard lock(m.mutex);
  if (!m.plastic) {
    // Goes through the parts of Measures and not through SplitAboutX and SplitAboutY, which would
    // lock the mutex already held here.
    const geometry::EqualAreaSplitResult& x = m.AboutX(*shape_);
    const geometry::EqualAreaSplitResult& y = m.AboutY(*shape_);
    // The values are matched by position to the order of the fields in PlasticProperties: modulus
    // x, axis y, modulus y, axis x. The height found by the split about x is thus the y position
    // of that axis.
    m.plastic = engine::analysis::PlasticProperties{x.StaticMoment, x.Height, y.StaticMoment, y.Height};
  }
  return *m.plastic;
}

const std::optional<engine::analysis::PrincipalAxes>& SectionAnalysis::PrincipalAxes() const {
  Measures& m = *measures_;
  // Only the angles have them; for every other kind the value stays absent and needs no lock.
  if (!formulas_->IsAngle()) return m.principalAxes;
  const std::lock_guard lock(m.mutex);
  if (!m.principalMade) {
    // Has to come before the next statement: this call makes sure the outline exists, and
    // m.upright is still empty until then.
    const geometry::OutlineProperties& properties = m.Properties(*shape_);
    const AngleAndProductOfInertia angle = detail::AngleAndProductOf(*formulas_, *shape_, m.upright, properties);
    // Only the angle is carried on from the product-of-inertia step; the axes are then worked out
    // from the kind's formulas and the shape at that angle.
    m.principalAxes = detail::PrincipalAxesAt(*formulas_, *shape_, angle.Angle);
    // Set after the result is stored, so a computation that throws is tried again by the next
    // reader.
    m.principalMade = true;
  }
  return m.principalAxes;
}

// ---- Typed views.

const IBeamShape* SectionAnalysis::AsIBeam() const { return View<IBeamShape>(shape_); }
const ChannelShape* SectionAnalysis::AsChannel() const { return View<ChannelShape>(shape_); }
const LippedChannelShape* SectionAnalysis::AsLippedChannel() const { return View<LippedChannelShape>(shape_); }
const TeeShape* SectionAnalysis::AsTee() const { return View<TeeShape>(shape_); }
const AngleShape* SectionAnalysis::AsAngle() const { return View<AngleShape>(shape_); }
const LippedAngleShape* SectionAnalysis::AsLippedAngle() const { return View<LippedAngleShape>(shape_); }
const CircularHollowShape* SectionAnalysis::AsCircularHollow() const { return View<CircularHollowShape>(shape_); }
const RoundBarShape* SectionAnalysis::AsRoundBar() const { return View<RoundBarShape>(shape_); }
const RectangleShape* SectionAnalysis::AsRectangle() const { return View<RectangleShape>(shape_); }
const RectangularHollowShape* SectionAnalysis::AsRectangularHollow() const {
  return View<RectangularHollowShape>(shape_);
}

// ---- What the section is.

std::string_view SectionAnalysis::KindName() const { return shape_->KindName(); }

engine::records::SectionSymmetry SectionAnalysis::SymmetryClass() const { return formulas_->SymmetryClass(*shape_); }

bool SectionAnalysis::IsSquare() const { return formulas_->IsSquare(*shape_); }

// Absent either because there is no row or because the row lacks the code. Callers test the
// optional and not the number, so a catalogue value of 0 counts as given and stops the fallback to
// a computed value.
std::optional<double> SectionAnalysis::CatalogueValue(PropertyCode code) const {
  if (!properties_) return std::nullopt;
  const std::optional<numeric::Quantity> value = properties_->TryGetQuantity(code);
  if (!value) return std::nullopt;
  return value->BaseValue();
}

// ---- Element dimensions.

std::optional<double> SectionAnalysis::FlangeWidth() const { return formulas_->FlangeWidth(*this); }
// The whole analysis is handed over, not just the shape, because the reading depends on the
// placement as well.
std::optional<double> SectionAnalysis::ElementWidth() const { return formulas_->ElementWidth(*this); }
std::optional<double> SectionAnalysis::Diameter() const { return formulas_->Diameter(*this); }
std::optional<double> SectionAnalysis::Depth() const { return formulas_->Depth(*this); }
std::optional<double> SectionAnalysis::WebHeight() const { return formulas_->WebHeight(*this); }
std::optional<double> SectionAnalysis::FlangeThickness() const { return formulas_->FlangeThickness(*this); }
std::optional<double> SectionAnalysis::WebThickness() const { return formulas_->WebThickness(*this); }
std::optional<double> SectionAnalysis::WallThickness() const { return formulas_->WallThickness(*this); }

// ---- Centroid, shear centre, principal axes.

double SectionAnalysis::CentroidOffsetX() const {
  // The distance to the y axis is measured along x, so the x offset reads the code named for Y;
  // CentroidOffsetY crosses the other way. AxisDistance is the single value that serves both
  // directions and is asked second.
  if (auto value = CatalogueValue(P::AxisDistanceY)) return *value;
  if (auto value = CatalogueValue(P::AxisDistance)) return *value;
  return geometry::CentroidOffsetX(Outline());
}

double SectionAnalysis::CentroidOffsetY() const {
  if (auto value = CatalogueValue(P::AxisDistanceX)) return *value;
  if (auto value = CatalogueValue(P::AxisDistance)) return *value;
  return geometry::CentroidOffsetY(Outline());
}

std::optional<double> SectionAnalysis::ShearCentreX() const {
  if (auto value = CatalogueValue(P::HorizontalShearCentreOffset)) return value;
  return SectionFormulas::ShearCentreX(*this);
}

// Unlike the x offset, this one has no catalogue code and is computed on every call.
std::optional<double> SectionAnalysis::ShearCentreY() const { return SectionFormulas::ShearCentreY(*this); }

std::optional<double> SectionAnalysis::PrincipalAngle() const {
  const std::optional<engine::analysis::PrincipalAxes>& axes = PrincipalAxes();
  if (!axes) return std::nullopt;
  return axes->Angle;
}

// ---- Properties.

double SectionAnalysis::SecondMomentX() const {
  // With a row value the outline is not touched; without one, the first such call pays for drawing
  // and measuring it.
  if (auto value = CatalogueValue(P::SecondMomentX)) return *value;
  return Outline().Ixx;
}

double SectionAnalysis::SecondMomentY() const {
  if (auto value = CatalogueValue(P::SecondMomentY)) return *value;
  return Outline().Iyy;
}

double SectionAnalysis::Area() const {
  if (auto value = CatalogueValue(P::Area)) return *value;
  return Outline().Combined.Area;
}

std::optional<double> SectionAnalysis::PolarRadiusOfGyration() const {
  if (auto value = CatalogueValue(P::PolarRadiusOfGyrationAboutShearCentre)) return value;
  // The formula calls back into this object for the offsets, second moments and area, so catalogue
  // and computed values can meet in one result.
  return SectionFormulas::PolarRadiusOfGyration(*this);
}

double SectionAnalysis::RadiusOfGyrationY() const {
  // The code for the one axis goes before the code common to both: a row that gives both answers
  // with the value for y, and the common value is used only when the first is missing.
  if (auto value = CatalogueValue(P::RadiusOfGyrationY)) return *value;
  if (auto value = CatalogueValue(P::RadiusOfGyration)) return *value;
  return Outline().RadiusY;
}

double SectionAnalysis::RadiusOfGyrationX() const {
  if (auto value = CatalogueValue(P::RadiusOfGyrationX)) return *value;
  if (auto value = CatalogueValue(P::RadiusOfGyration)) return *value;
  return Outline().RadiusX;
}

std::optional<double> SectionAnalysis::PrincipalRadiusU() const {
  const std::optional<engine::analysis::PrincipalAxes>& axes = PrincipalAxes();
  if (!axes) return std::nullopt;
  return axes->RadiusU;
}

std::optional<double> SectionAnalysis::PrincipalRadiusV() const {
  // Asked before the kind is considered, so a row can supply this radius even for a kind that has
  // no principal axes. The radius about u has no such code, so the two radii may come from
  // different sources.
  if (auto value = CatalogueValue(P::SecondPrincipalRadiusOfGyration)) return value;
  const std::optional<engine::analysis::PrincipalAxes>& axes = PrincipalAxes();
  if (!axes) return std::nullopt;
  return axes->RadiusV;
}

double SectionAnalysis::SectionModulusX() const {
  if (auto value = CatalogueValue(P::SectionModulusX)) return *value;
  if (auto value = CatalogueValue(P::SectionModulus)) return *value;
  return Outline().ModulusX;
}

double SectionAnalysis::PlasticAxisDistance() const {
  if (auto value = CatalogueValue(P::PlasticNeutralAxisDistance)) return *value;
  // Comes from the same split as the computed PlasticModulusX, so reading both costs one split.
  return SplitAboutX().Height;
}

double SectionAnalysis::SectionModulusY() const {
  if (auto value = CatalogueValue(P::SectionModulusY)) return *value;
  if (auto value = CatalogueValue(P::SectionModulus)) return *value;
  return Outline().ModulusY;
}

std::optional<double> SectionAnalysis::CheckSectionModulus() const { return formulas_->CheckSectionModulus(*this); }

double SectionAnalysis::PlasticModulusX() const {
  if (auto value = CatalogueValue(P::PlasticModulusX)) return *value;
  // Reads the one split it needs; going through Plastic would also turn the outline and split it
  // about y.
  return SplitAboutX().StaticMoment;
}

double SectionAnalysis::PlasticModulusY() const {
  if (auto value = CatalogueValue(P::PlasticModulusY)) return *value;
  return SplitAboutY().StaticMoment;
}

std::optional<double> SectionAnalysis::CheckPlasticModulus() const { return formulas_->CheckPlasticModulus(*this); }

std::optional<double> SectionAnalysis::FlexuralConstantH() const {
  if (auto value = CatalogueValue(P::FlexuralConstant)) return value;
  return SectionFormulas::FlexuralConstantH(*this);
}

std::optional<double> SectionAnalysis::TorsionConstant() const {
  if (auto value = CatalogueValue(P::TorsionConstant)) return value;
  // A row's corner radii are the section's own only when it gives both; without them the shape
  // factory derived them from the wall thickness.
  const bool rowGivesRadii = properties_ && properties_->TryGetQuantity(P::OuterCornerRadius) &&
                             properties_->TryGetQuantity(P::InnerCornerRadius);
  // Without a row the shape's own radii count as given. With a row both codes are required: a row
  // that gives only the outer radius is treated like one that gives neither, and the torsion
  // constant is then worked out for radii derived from the wall thickness.
  const CornerRadiusSource radii =
      !properties_ || rowGivesRadii ? CornerRadiusSource::Section : CornerRadiusSource::WallThickness;
  return TorsionAndWarpingConstants::TorsionConstant(*shape_, radii);
}

std::optional<double> SectionAnalysis::WarpingConstant() const {
  if (auto value = CatalogueValue(P::WarpingConstant)) return value;
  return TorsionAndWarpingConstants::WarpingConstant(*shape_);
}

// ---- Equality, hash, text.

bool operator==(const SectionAnalysis& a, const SectionAnalysis& b) {
  // Two absent rows are equal, one absent row against a present one is not, and the same object is
  // accepted without comparing its contents.
  const bool sameRows = a.properties_ == b.properties_ ||
                        (a.properties_ && b.properties_ && *a.properties_ == *b.properties_);
  // The cheap tests stand first, so analyses that differ in angle, row or shape are told apart
  // without measuring an outline. Each member releases its lock before the next is called, so the
  // two objects' locks are never held together and a == b on one thread cannot deadlock with b ==
  // a on another.
  return a.angle_ == b.angle_ && sameRows && a.shape_ == b.shape_ && a.Outline() == b.Outline() &&
         a.Plastic() == b.Plastic() && a.PrincipalAxes() == b.PrincipalAxes();
}

std::size_t SectionAnalysis::GetHashCode() const {
  std::size_t hash = static_cast<std::size_t>(angle_);
  // The order of the values matters, and overflow simply wraps as the type is unsigned. At 90°
  // without a row the first step gives 90 x 31 + 0 = 2790.
  const auto mix = [&hash](std::size_t value) { hash = hash * 31 + value; };
  // Rows are hashed by content because equality compares them by content; hashing the pointer
  // would give equal analyses different hashes.
  mix(properties_ ? static_cast<std::size_t>(properties_->GetHashCode()) : 0);
  // The shape goes in by address, matching the identity test in operator==. The hash therefore
  // holds only within one run of the program and must not be stored.
  mix(std::hash<const void*>{}(shape_.get()));
  const geometry::OutlineProperties& outline = Outline();
  const engine::analysis::PlasticProperties& plastic = Plastic();
  // Only some of the outline's measures are mixed in. Analyses that differ elsewhere may share a
  // hash, which is allowed; equality tells them apart.
  for (const double value : {outline.Combined.Area, outline.Ixx, outline.Iyy, plastic.PlasticModulusX,
                             plastic.PlasticAxisY, plastic.PlasticModulusY, plastic.PlasticAxisX}) {
    mix(std::hash<double>{}(value));
  }
  const std::optional<engine::analysis::PrincipalAxes>& axes = PrincipalAxes();
  mix(axes ? axes->GetHashCode() : 0);
  return hash;
}

// Forces the outline and both splits to be made, so it is not a cheap call on a fresh analysis.
// The outline and plastic parts print measured values, while J and Cw print the catalogue's when
// the row has them.
std::string SectionAnalysis::ToString() const {
  std::string text = "SectionAnalysis(kind " + std::string(KindName()) + ", angle " + std::to_string(angle_) +
                     ", properties " + (properties_ ? properties_->ToString() : std::string("none")) + ", " +
                     Outline().ToString() + ", " + Plastic().ToString() + ", principal axes " +
                     (PrincipalAxes() ? PrincipalAxes()->ToString() : std::string("none"));
  text += ", J " + OptionalText(TorsionConstant()) + ", Cw " + OptionalText(WarpingConstant()) + ")";
  return text;
}

}  // namespace engine::analysis
