// The section figure element on a phone page: a rolled I-section fitted into the element's box
// with its dimension labels in the user's units, and figures that have nothing to draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/codes/sections/ShapeFactory.h"
#include "geometry/figures/SectionFigureData.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "tests/geometry/figures/FigureTestSupport.h"
#include "tests/ui/ios/host/PeerFixture.h"
#include "tests/ui/screens/catalogue/CatalogueTestSupport.h"
#include "ui/ios/host/NativeIosView.h"
#include "ui/screens/catalogue/SectionFigureElement.h"

namespace ui::screens {
namespace {

using geometry::Box2D;

class FigureElementOnPage : private cataloguetest::ShippedResources, public hosttests::PeerFixture {
 protected:
  // The W18X50 with its dimensions, as a screen hands it to the element.
  static std::shared_ptr<const geometry::figures::SectionFigureData> W18X50() {
    std::shared_ptr<const engine::codes::ParametricShape> shape =
        engine::codes::ShapeFactory::Create(*cataloguetest::Shipped("W18X50"));
    auto data = figuretest::DataOf(shape, 0, figuretest::PlainScheme());
    data.DimensionLabelStyle = SectionFigureElement::DefaultLabelStyle();
    return std::make_shared<const geometry::figures::SectionFigureData>(std::move(data));
  }

  // The outline's faces and cap: the filled paths.
  static std::size_t OutlineParts(const figuretest::RecordingTarget& target) {
    return target.Of("fill").size() + target.Of("fill+stroke").size();
  }

  // Whether every point the figure drew lies in the box (half a point for the pens).
  static bool AllInside(const figuretest::RecordingTarget& target, const Box2D& box) {
    for (const auto& call : target.Calls) {
      if (call.Op == "text") continue;
      for (const auto& p : call.Points) {
        if (p.X < box.Left() - 0.5 || p.X > box.Right() + 0.5 || p.Y < box.Top() - 0.5 || p.Y > box.Bottom() + 0.5) {
          return false;
        }
      }
    }
    return true;
  }
};

TEST_F(FigureElementOnPage, ARolledISectionFitsTheElementWithItsDepthAndWidthInTheUsersUnits) {
  auto element = std::make_shared<SectionFigureElement>();
  element->SetFitToContent(true);
  auto units = numeric::UnitPreferences::Create();
  units.SetUnit(numeric::QuantityKindTags::Length, numeric::UnitDefinitions::Inch().Key);
  element->SetUnitValue(units);
  element->SetNumberFormat(services::TextRecord("Standard", 3));
  element->SetFigure(W18X50());
  ASSERT_NE(Show<ui::ios::NativeIosView>(element, {20, 120, 240, 200}), nullptr);

  figuretest::RecordingTarget target;
  element->DrawContent(target);
  EXPECT_EQ(element->ViewOptions().TargetBox, Box2D::Init(0, 0, 240, 200));
  EXPECT_GT(OutlineParts(target), 0u);
  EXPECT_TRUE(AllInside(target, Box2D::Init(0, 0, 240, 200)));
  // Published for the W18X50: depth d = 18.0 in, flange width bf = 7.50 in.
  std::vector<std::string> texts;
  for (const auto& call : target.Of("text")) texts.push_back(call.Text);
  const auto shows = [&](const std::string& start) {
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.rfind(start, 0) == 0; });
  };
  EXPECT_TRUE(shows("18 in")) << ::testing::PrintToString(texts);
  EXPECT_TRUE(shows("7.5 in")) << ::testing::PrintToString(texts);

  // Without the fit the figure keeps the box it was given.
  element->SetFitToContent(false);
  auto view = element->ViewOptions();
  view.TargetBox = Box2D::Init(10, 10, 100, 80);
  element->SetViewOptions(view);
  figuretest::RecordingTarget smaller;
  element->DrawContent(smaller);
  EXPECT_EQ(element->ViewOptions().TargetBox, Box2D::Init(10, 10, 100, 80));
  EXPECT_GT(OutlineParts(smaller), 0u);
  EXPECT_TRUE(AllInside(smaller, Box2D::Init(10, 10, 100, 80)));
}

TEST_F(FigureElementOnPage, AFigureWithNothingToDrawDrawsNothing) {
  auto element = std::make_shared<SectionFigureElement>();
  element->SetFitToContent(true);
  ASSERT_NE(Show<ui::ios::NativeIosView>(element, {20, 120, 100, 100}), nullptr);
  figuretest::RecordingTarget empty;
  element->DrawContent(empty);
  auto data = std::make_shared<geometry::figures::SectionFigureData>(*W18X50());
  data->Outline.reset();
  element->SetFigure(data);
  element->DrawContent(empty);
  EXPECT_TRUE(empty.Calls.empty());
}

}  // namespace
}  // namespace ui::screens
