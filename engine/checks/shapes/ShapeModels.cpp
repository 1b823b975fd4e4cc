// The eleven shape parameter adapters and the shape model made from a shape and rebuilt.
#include "engine/checks/shapes/ShapeModels.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/codes/sections/DimensionTables.h"
#include "engine/codes/sections/ParametricShapes.h"
#include "engine/codes/sections/ShapeGeometry.h"
#include "engine/codes/sections/ShapeKinds.h"
#include "engine/codes/sections/ShapeModel.h"
#include "engine/records/DocumentKinds.h"
#include "services/guard/Exceptions.h"

namespace engine::checks {
namespace {

using codes::ParametricShape;
using codes::ShapeKinds;
using numeric::Quantity;

// The parameter names: stored texts shared between adapters (the same text for the same role).
constexpr std::string_view kLegWidth = "LegWidth";
constexpr std::string_view kHorizontalLegThickness = "HorizontalLegThickness";
constexpr std::string_view kLegHeight = "LegHeight";
constexpr std::string_view kVerticalLegThickness = "VerticalLegThickness";
// Seven adapters share this text, so a change here renames the parameter for all of them at once.
constexpr std::string_view kHeight = "Height";
constexpr std::string_view kWebThickness = "WebThickness";
// For channels and I-sections the two plain flange names are bound to the bottom flange, and the
// names starting with Top to the other one. The tee uses the plain names for its only flange.
constexpr std::string_view kFlangeThickness = "FlangeThickness";
constexpr std::string_view kFlangeWidth = "FlangeWidth";
constexpr std::string_view kTopFlangeThickness = "TopFlangeThickness";
constexpr std::string_view kTopFlangeWidth = "TopFlangeWidth";
constexpr std::string_view kLipLength = "LipLength";
constexpr std::string_view kThickness = "Thickness";
constexpr std::string_view kWidth = "Width";
constexpr std::string_view kFirstFlangeWidth = "FirstFlangeWidth";
constexpr std::string_view kSecondFlangeWidth = "SecondFlangeWidth";
constexpr std::string_view kOverallWidth = "OverallWidth";
constexpr std::string_view kSideWallThickness = "SideWallThickness";
constexpr std::string_view kTopWallThickness = "TopWallThickness";
constexpr std::string_view kOuterDiameter = "OuterDiameter";
constexpr std::string_view kInnerDiameter = "InnerDiameter";
constexpr std::string_view kDiameter = "Diameter";

// The adapter of one kind: its parameters in display order and the shape's fields in declaration
// order.
template <class Shape, std::size_t N, std::size_t F>
class KindAdapter final : public ShapeParameterAdapter {
 public:
  // N counts the displayed parameters and F the shape's fields. The two arrays may be ordered
  // differently, because a parameter refers to its field by number and not by its place in the
  // list.
  KindAdapter(std::string_view kind, std::array<AdapterParameter, N> parameters, std::array<Quantity Shape::*, F> fields)
      : kind_(kind), parameters_(parameters), fields_(fields) {}

  [[nodiscard]] std::string_view KindName() const override { return kind_; }
  // The span looks into this adapter's own array, so it is valid only as long as the adapter
  // lives. The adapters below are namespace constants and last until the program ends.
  [[nodiscard]] std::span<const AdapterParameter> Parameters() const override { return parameters_; }

 protected:
  // Field numbers start at 1, so field 1 reads fields_[0]. Field 0 becomes a huge index after the
  // cast, and at() throws std::out_of_range for it as for a number above F.
  [[nodiscard]] Quantity& FieldOf(ParametricShape& shape, int field) const override {
    return Typed<Shape>(shape).*fields_.at(static_cast<std::size_t>(field - 1));
  }
  // The read-only twin must use the same numbering as the writable one, or a value would be read
  // from a different dimension than it was written to.
  [[nodiscard]] const Quantity& FieldOf(const ParametricShape& shape, int field) const override {
    return Typed<const Shape>(shape).*fields_.at(static_cast<std::size_t>(field - 1));
  }

 private:
  // Target carries the constness of the shape, so one body serves both FieldOf overloads.
  template <class Target, class Base>
  Target& Typed(Base& shape) const {
    // The member pointers are valid only on an object of type Shape, so the type is checked at run
    // time before one is applied. A shape of another type ends in an exception that names both
    // kinds.
    auto* typed = dynamic_cast<Target*>(&shape);
    if (typed == nullptr) {
      throw services::InvalidCastError("the " + std::string(kind_) + " adapter was given a shape of kind " +
                                       std::string(shape.KindName()));
    }
    return *typed;
  }

  std::string_view kind_;
  std::array<AdapterParameter, N> parameters_;
  // Member pointers hold no object, so a single constant adapter can serve every shape of its
  // type.
  std::array<Quantity Shape::*, F> fields_;
};

// The callers spell out N and F because the nested braces they pass give the compiler nothing to
// deduce the array sizes from.
template <class Shape, std::size_t N, std::size_t F>
KindAdapter<Shape, N, F> Make(std::string_view kind, std::array<AdapterParameter, N> parameters,
                              std::array<Quantity Shape::*, F> fields) {
  return KindAdapter<Shape, N, F>(kind, parameters, fields);
}

using TwoFlange = codes::TwoFlangeShape;

// The eleven adapters in their fixed order; the read integers are listed per field, 1..n.
const auto kAngle = Make<codes::AngleShape, 4, 4>(
    ShapeKinds::Angle,
    {{{kLegWidth, 1, {0, 1, 1}},
      {kHorizontalLegThickness, 2, {1, 2, 0}},
      {kLegHeight, 3, {0, 5, 0}},
      {kVerticalLegThickness, 4, {4, 5, 1}}}},
    {&codes::AngleShape::Width, &codes::AngleShape::HorizontalLegThickness, &codes::AngleShape::Height,
     &codes::AngleShape::VerticalLegThickness});

// Channels list each flange's thickness before its width; I-sections the width first.
const auto kChannel = Make<codes::ChannelShape, 6, 6>(ShapeKinds::Channel,
                                            {{{kHeight, 1, {0, 7, 0}},
                                              {kWebThickness, 2, {7, 4, 1}},
                                              {kFlangeThickness, 4, {0, 3, 0}},
                                              {kFlangeWidth, 3, {0, 1, 1}},
                                              {kTopFlangeThickness, 6, {5, 6, 0}},
                                              {kTopFlangeWidth, 5, {6, 7, 1}}}},
                                            {&TwoFlange::Height, &TwoFlange::WebThickness, &TwoFlange::BottomFlangeWidth,
     &TwoFlange::BottomFlangeThickness, &TwoFlange::TopFlangeWidth, &TwoFlange::TopFlangeThickness});
// The fields belong to the two-flange base, and their pointers convert to pointers into the
// derived shape. Display order and field order agree here; in the channel's list above, fields 3
// and 4 are swapped on display, and so are 5 and 6.
const auto kIBeam = Make<codes::IBeamShape, 6, 6>(ShapeKinds::IBeam,
                                          {{{kHeight, 1, {0, 7, 0}},
                                            {kWebThickness, 2, {4, 9, 1}},
                                            {kFlangeWidth, 3, {0, 1, 1}},
                                            {kFlangeThickness, 4, {1, 2, 0}},
                                            {kTopFlangeWidth, 5, {6, 7, 1}},
                                            {kTopFlangeThickness, 6, {5, 6, 0}}}},
                                          {&TwoFlange::Height, &TwoFlange::WebThickness, &TwoFlange::BottomFlangeWidth,
     &TwoFlange::BottomFlangeThickness, &TwoFlange::TopFlangeWidth, &TwoFlange::TopFlangeThickness});
const auto kLippedAngle = Make<codes::LippedAngleShape, 4, 4>(
    ShapeKinds::LippedAngle,
    {{{kLegWidth, 1, {0, 1, 1}}, {kLipLength, 2, {1, 2, 0}}, {kLegHeight, 3, {0, 9, 0}}, {kThickness, 4, {6, 9, 1}}}},
    {&codes::LippedAngleShape::Width, &codes::LippedAngleShape::LipLength, &codes::LippedAngleShape::Height,
     &codes::LippedAngleShape::Thickness});
const auto kLippedChannel = Make<codes::LippedChannelShape, 4, 4>(
    ShapeKinds::LippedChannel,
    {{{kHeight, 1, {0, 11, 0}}, {kThickness, 2, {11, 6, 1}}, {kWidth, 3, {0, 1, 1}}, {kLipLength, 4, {1, 2, 0}}}},
    {&codes::LippedChannelShape::Height, &codes::LippedChannelShape::Thickness, &codes::LippedChannelShape::Width,
     &codes::LippedChannelShape::LipLength});
// The two flanges have separate widths, but one lip length and one thickness serve the whole
// section, which gives five fields.
const auto kLippedZ = Make<codes::LippedZShape, 5, 5>(
    ShapeKinds::LippedZ,
    {{{kHeight, 1, {0, 7, 0}},
      {kThickness, 2, {11, 6, 1}},
      {kFirstFlangeWidth, 3, {0, 1, 1}},
      {kSecondFlangeWidth, 4, {6, 7, 1}},
      {kLipLength, 5, {1, 2, 0}}}},
    {&codes::LippedZShape::Height, &codes::LippedZShape::Thickness, &codes::LippedZShape::BottomFlangeWidth,
     &codes::LippedZShape::TopFlangeWidth, &codes::LippedZShape::LipLength});
// The wall thicknesses are displayed in the opposite order to their fields: the side wall comes
// first and is field 4, WebThickness, while the top wall is field 3, FlangeThickness. Reordering
// the member pointers without changing these numbers would exchange the two walls.
const auto kRectangularHollow = Make<codes::RectangularHollowShape, 4, 4>(
    ShapeKinds::RectangularHollow,
    {{{kHeight, 1, {1, 2, 0}},
      {kOverallWidth, 2, {2, 3, 1}},
      {kSideWallThickness, 4, {1, 3, 1}},
      {kTopWallThickness, 3, {3, 1, 0}}}},
    {&codes::RectangularHollowShape::Height, &codes::RectangularHollowShape::Width,
     &codes::RectangularHollowShape::FlangeThickness, &codes::RectangularHollowShape::WebThickness});
const auto kRectangle = Make<codes::RectangleShape, 2, 2>(
    ShapeKinds::Rectangle, {{{kHeight, 1, {1, 2, 0}}, {kOverallWidth, 2, {2, 3, 1}}}},
    {&codes::RectangleShape::Height, &codes::RectangleShape::Width});
// The section is described by its two diameters, with no wall thickness among the parameters.
const auto kCircularHollow = Make<codes::CircularHollowShape, 2, 2>(
    ShapeKinds::CircularHollow, {{{kOuterDiameter, 1, {0, 1, 1}}, {kInnerDiameter, 2, {0, 1, 1}}}},
    {&codes::CircularHollowShape::Diameter, &codes::CircularHollowShape::InnerDiameter});
const auto kRoundBar = Make<codes::RoundBarShape, 1, 1>(ShapeKinds::RoundBar, {{{kDiameter, 1, {0, 1, 1}}}},
                                                        {&codes::RoundBarShape::Diameter});
const auto kTee = Make<codes::TeeShape, 4, 4>(ShapeKinds::Tee,
                                              {{{kHeight, 1, {1, 4, 0}},
                                                {kWebThickness, 2, {4, 5, 1}},
                                                {kFlangeWidth, 3, {0, 1, 1}},
                                                {kFlangeThickness, 4, {0, 7, 0}}}},
                                              {&codes::TeeShape::Height, &codes::TeeShape::WebThickness,
                                               &codes::TeeShape::FlangeWidth, &codes::TeeShape::FlangeThickness});

// The unit is tested before the number, so a value whose unit has no known kind is rejected even
// when it is finite. The sign is not examined: zero and negative lengths pass. The text in `what`
// goes into the message to tell the user which stored value failed.
void RequireFiniteLength(const Quantity& value, std::string_view what) {
  const auto kind = value.Unit().Kind();
  if (!kind || *kind != numeric::QuantityKind::Length) {
    throw std::invalid_argument("the stored shape's " + std::string(what) + " is not a length (unit \"" +
                                std::string(value.Unit().Text()) + "\")");
  }
  if (!std::isfinite(value.Value())) {
    throw std::invalid_argument("the stored shape's " + std::string(what) + " is not a finite number");
  }
}

void RequireLengths(const records::ShapeParameterList& list) {
  // An absent list is accepted, because a stored model may carry only one of its two lists.
  if (!list) return;
  for (const auto& entry : *list) RequireFiniteLength(entry.Value, "parameter \"" + entry.Name + "\"");
}

}  // namespace

// The table holds addresses of the constants above and is built on the first call. The search
// compares the kind's exact text, so a new kind needs its adapter both defined above and entered
// here, with the array size raised.
const ShapeParameterAdapter& ShapeModels::AdapterFor(std::string_view kind) {
  static const std::array<const ShapeParameterAdapter*, 11> adapters = {
      &kAngle,    &kChannel,  &kIBeam,          &kLippedAngle, &kLippedChannel, &kLippedZ,
      &kRectangularHollow, &kRectangle, &kCircularHollow, &kRoundBar, &kTee};
  for (const auto* adapter : adapters) {
    if (adapter->KindName() == kind) return *adapter;
  }
  throw std::invalid_argument("\"" + std::string(kind) + "\" is not a parametric shape kind");
}

// Stores the dimensions twice: as a list in the order of the kind's descriptor rows, and as the
// adapter's named parameters. CreateForContext reads both, so a change to either form must be made
// on both sides.
std::shared_ptr<records::ShapeModel> ShapeModels::Create(const ParametricShape& shape) {
  const std::string_view kind = shape.KindName();
  const ShapeParameterAdapter& adapter = AdapterFor(kind);
  auto model = std::make_shared<records::ShapeModel>();
  model->SetKind(std::string(records::DocumentKinds::Shape));
  model->SetShapeKind(std::string(kind));
  auto values = std::make_shared<std::vector<records::ShapeParameter>>();
  for (const auto& row : codes::ShapeDescriptors::BuildSmallTable(kind)->Descriptors()) {
    // Only the first property code of a row is kept, and a row without codes gets an empty text.
    // The code is not used for matching on the way back; the row's place in the list is.
    const std::string code = row->PropertyCodes().empty() ? std::string() : std::to_string(row->PropertyCodes().front());
    values->push_back({code, row->GetValue(shape)});
  }
  model->SetParameterEntries(std::move(values));
  model->SetDescriptorData(std::make_shared<const std::vector<records::ShapeParameter>>(adapter.GetParameters(shape)));
  // Radii and slope are stored only for kinds that offer them; otherwise the model's item is left
  // untouched.
  if (shape.Offers(codes::ShapeOption::RootRadius)) model->SetItemQuantity1(shape.GetRootRadius());
  if (shape.Offers(codes::ShapeOption::ToeRadius)) model->SetItemQuantity2(shape.GetToeRadius());
  if (shape.Offers(codes::ShapeOption::FlangeSlope)) model->SetItemValue(shape.GetFlangeSlope());
  return model;
}

// Rebuilds in a fixed order: find the kind, make an empty shape, check the stored lengths, fill by
// position, then apply the named parameters over that. The caller owns the result. If any step
// throws, the partly filled shape is released and never handed out.
std::unique_ptr<ParametricShape> ShapeModels::CreateForContext(const records::ShapeModel& model) {
  if (!model.ShapeKind()) throw std::invalid_argument("the stored shape has no kind");
  const std::string& kind = *model.ShapeKind();
  const ShapeParameterAdapter& adapter = AdapterFor(kind);
  std::unique_ptr<ParametricShape> shape = codes::ShapeModel::ResolveItem(kind);
  if (!shape) throw std::invalid_argument("\"" + kind + "\" is not a parametric shape kind");
  // Both lists are checked before the first dimension is written, so a bad unit or a NaN is
  // reported by its parameter name.
  RequireLengths(model.ParameterEntries());
  RequireLengths(model.DescriptorData());
  const auto& values = model.ParameterEntries();
  if (values) {
    const auto rows = codes::ShapeDescriptors::BuildSmallTable(kind)->Descriptors();
    // Values are matched to rows by index alone, so the counts must be equal. Three stored values
    // for a kind with four rows would otherwise be read past their end, and five would silently
    // lose one.
    if (values->size() != rows.size()) {
      throw std::invalid_argument("the stored " + kind + " shape holds " + std::to_string(values->size()) +
                                  " values; the kind has " + std::to_string(rows.size()) + " dimensions");
    }
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i]->SetValue(*shape, (*values)[i].Value);
  }
  // The named list decides; without values every parameter must be in it.
  adapter.SetParameters(*shape, {values, model.DescriptorData()}, !values);
  // A missing radius is still passed on, so the shape receives the empty value instead of keeping
  // whatever it was created with. Only a radius that is present has to be a finite length.
  if (shape->Offers(codes::ShapeOption::RootRadius)) {
    if (model.ItemQuantity1()) RequireFiniteLength(*model.ItemQuantity1(), "root radius");
    shape->SetRootRadius(model.ItemQuantity1());
  }
  if (shape->Offers(codes::ShapeOption::ToeRadius)) {
    if (model.ItemQuantity2()) RequireFiniteLength(*model.ItemQuantity2(), "toe radius");
    shape->SetToeRadius(model.ItemQuantity2());
  }
  // The slope is a plain number without a unit, so finiteness is the only test it gets. As with
  // the radii, an absent slope is handed to the setter too.
  if (shape->Offers(codes::ShapeOption::FlangeSlope)) {
    if (model.ItemValue() && !std::isfinite(*model.ItemValue())) {
      throw std::invalid_argument("the stored shape's flange slope is not a finite number");
    }
    shape->SetFlangeSlope(model.ItemValue());
  }
  return shape;
}

}  // namespace engine::checks
