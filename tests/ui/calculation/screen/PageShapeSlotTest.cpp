// The page controller's first shape slot as the section shape view uses it: a pushed shape becomes
// the bound design's section, and a page without a design has no shape to read or turn.
#include <gtest/gtest.h>

#include <memory>

#include "engine/codes/sections/ParametricShapes.h"
#include "engine/records/MemberModel.h"
#include "tests/ui/calculation/screen/ShapeViewSupport.h"
#include "tests/ui/navigation/binding/BindingFakes.h"
#include "ui/calculation/screen/ShapePage.h"
#include "ui/navigation/binding/PageController.h"

namespace ui::calculation {
namespace {

using engine::codes::RectangleShape;

// A design with a member model, which a new section rebuilds.
class ModelSource : public navigation::testing::FakeSource {
 public:
  [[nodiscard]] std::shared_ptr<const engine::records::MemberModel> GetMemberModel() const override { return model; }
  void SetMemberModel(std::shared_ptr<const engine::records::MemberModel> m) override { model = std::move(m); }
  std::shared_ptr<const engine::records::MemberModel> model = std::make_shared<engine::records::MemberModel>();
};

TEST(PageShapeSlot, APushedShapeBecomesTheDesignsSectionAndATurnNeedsAShape) {
  navigation::testing::ControllerFixture f;
  PageShapeSlot slot(f.controller);
  EXPECT_FALSE(slot.ReadShape()) << "no design bound";
  slot.PushRotation(90);
  EXPECT_FALSE(slot.ReadShape()) << "nothing to turn";

  const auto source = std::make_shared<ModelSource>();
  f.controller.Binding().Apply(source);
  slot.PushShape(std::make_shared<int>(1), shapeviewtest::Rectangle(100, 50), 90);
  // The design's section is measured on the pushed rectangle: A = b h = 5.0e-3 m².
  ASSERT_TRUE(source->summary);
  EXPECT_NEAR(source->summary->Area.BaseValue(), 0.1 * 0.05, 1e-15);
  EXPECT_TRUE(f.controller.Presenter().Companion()) << "the shape's model is the page's companion";
}

}  // namespace
}  // namespace ui::calculation
