// The shape model table.
#include "engine/codes/sections/ShapeModel.h"

#include <array>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/codes/sections/ParametricShapes.h"
#include "engine/codes/sections/ShapeKinds.h"
#include "numeric/UnitPreferences.h"

namespace engine::codes {

namespace {

using Factory = std::unique_ptr<ParametricShape> (*)();

// Each instantiation is a plain function whose address fits the Factory pointer, which lets kTable
// be constexpr. A kind put in the table must derive from ParametricShape and be constructible
// without arguments.
template <class Shape>
std::unique_ptr<ParametricShape> Make() {
  return std::make_unique<Shape>();
}

// One pair per kind, in the order of the kind list.
constexpr std::array<std::pair<std::string_view, Factory>, 11> kTable = {{
    {ShapeKinds::IBeam, &Make<IBeamShape>},
    {ShapeKinds::Channel, &Make<ChannelShape>},
    {ShapeKinds::LippedChannel, &Make<LippedChannelShape>},
    {ShapeKinds::Angle, &Make<AngleShape>},
    {ShapeKinds::LippedAngle, &Make<LippedAngleShape>},
    {ShapeKinds::Tee, &Make<TeeShape>},
    {ShapeKinds::RoundBar, &Make<RoundBarShape>},
    {ShapeKinds::CircularHollow, &Make<CircularHollowShape>},
    {ShapeKinds::RectangularHollow, &Make<RectangularHollowShape>},
    {ShapeKinds::Rectangle, &Make<RectangleShape>},
    {ShapeKinds::LippedZ, &Make<LippedZShape>},
}};

}  // namespace

// Scans kTable from the front and runs the maker of the first equal name, so nothing is built for
// the other kinds. The comparison is exact: "Tee" gives a TeeShape, while "tee" falls through to
// the null at the end, which a caller has to test for.
std::unique_ptr<ParametricShape> ShapeModel::ResolveItem(std::string_view kindName) {
  for (const auto& [name, make] : kTable) {
    if (name == kindName) return make();
  }
  return nullptr;
}

std::unique_ptr<ParametricShape> ShapeModel::CreateForItem(std::string_view kindName,
                                                           const numeric::UnitPreferences& preferences) {
  std::unique_ptr<ParametricShape> shape = ResolveItem(kindName);
  // This test has to stay ahead of ApplyDefaults, which would otherwise be called through a null
  // pointer.
  if (!shape) throw std::invalid_argument("no shape kind is named \"" + std::string(kindName) + "\"");
  shape->ApplyDefaults(preferences);
  return shape;
}

std::unique_ptr<ParametricShape> ShapeModel::CreateForItem(std::string_view kindName) {
  // The temporary preferences live until the other overload has returned.
  return CreateForItem(kindName, numeric::UnitPreferences());
}

}  // namespace engine::codes
