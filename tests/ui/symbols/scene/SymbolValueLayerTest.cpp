// The value layers through which the keypad edits scene elements: what each layer kind opens the
// keypad with, what a typed value changes, and that a value outside the limits never reaches the
// element. Worked by hand over a member 6 m long.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "SceneFakes.h"
#include "SceneTestSupport.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"
#include "services/guard/Exceptions.h"
#include "ui/sketch/entry/ValueEditState.h"
#include "ui/symbols/scene/SymbolScene.h"
#include "ui/symbols/scene/SymbolValueLayer.h"

namespace ui::symbols {
namespace {

using numeric::Quantity;
using numeric::UnitDefinitions;
using scenetest::Kilonewtons;
using scenetest::Metres;
using scenetest::Millimetres;

const numeric::UnitKey& Metre() {
  static const numeric::UnitKey key = UnitDefinitions::Metre().Key;
  return key;
}

class ValueLayerTest : public ::testing::Test {
 protected:
  ValueLayerTest() {
    scene_->SetLength(Metres(6));
    scene_->SetEditor(editor_);
    auto units = std::make_shared<numeric::UnitPreferences>();
    units->SetUnit(numeric::QuantityKindTags::ForcePerLength, UnitDefinitions::KilonewtonPerMetre().Key);
    scene_->SetUnitPreferences(units);
    scene_->SetValueRules(rules_);
    item_->SetScene(scene_);
  }

  // A layer of the kind on the item, over the element.
  template <class Layer = SymbolValueLayer>
  std::shared_ptr<Layer> LayerOver(std::shared_ptr<IInputValue> element, int kind = 0) {
    item_->SetItem(std::move(element));
    auto layer = std::make_shared<Layer>();
    if constexpr (std::is_same_v<Layer, SymbolValueLayer>) layer->SetKind(kind);
    layer->SetOwner(item_);
    layer->SetChanged([this] { ++changes_; });
    return layer;
  }

  scenetest::ThemeScope theme_{false};
  platform::VirtualClock clock_;
  platform::Runtime::Scope runtime_{clock_.Pool(), clock_.Main()};
  std::shared_ptr<SymbolScene> scene_ = SymbolScene::Create();
  std::shared_ptr<scenetest::FakeEditor> editor_ = std::make_shared<scenetest::FakeEditor>();
  std::shared_ptr<scenetest::FakeRules> rules_ = std::make_shared<scenetest::FakeRules>();
  std::shared_ptr<scenetest::FixedItem> item_ = scenetest::ItemIn(geometry::Box2D::Init(0, 0, 10, 10), 0);
  int changes_ = 0;
};

// The point load 5 kN down (-5) at 1.5 m of the 6 m member, by layer kind.
TEST_F(ValueLayerTest, EachKindOpensTheKeypadOnItsValueWithinItsLimits) {
  struct Case {
    const char* source;
    int kind;
    std::optional<double> entered;
    std::optional<numeric::UnitKey> unit;
    std::optional<double> lower;  // SI
    std::optional<double> upper;  // SI
    bool showsSign, allowsNegative;
  } const cases[] = {
      {"0: blank", 0, std::nullopt, std::nullopt, std::nullopt, std::nullopt, false, false},
      {"1: the signed value", 1, -5.0, UnitDefinitions::Kilonewton().Key, std::nullopt, std::nullopt, true, true},
      {"3: from the start", 3, 1.5, Metre(), 0.0, 6.0, true, false},
      {"5: from the end, 6 - 1.5", 5, 4.5, Metre(), 0.0, 6.0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const auto layer = LayerOver(scenetest::PointLoad(Metres(1.5), Kilonewtons(-5)), c.kind);
    const auto state = layer->EditState();
    EXPECT_EQ(c.entered, state->Entered());
    EXPECT_EQ(c.unit, state->Unit());
    EXPECT_EQ(c.lower, state->LowerLimit() ? std::optional(state->LowerLimit()->BaseValue()) : std::nullopt);
    EXPECT_EQ(c.upper, state->UpperLimit() ? std::optional(state->UpperLimit()->BaseValue()) : std::nullopt);
    EXPECT_EQ(c.showsSign, layer->EntryShowsSign());
    EXPECT_EQ(c.allowsNegative, layer->AllowsNegativeEntry());
  }
  for (const int kind : {2, 4, 7}) {
    SCOPED_TRACE(kind);
    const auto layer = LayerOver(scenetest::PointLoad(Metres(1.5), Kilonewtons(-5)), kind);
    EXPECT_THROW((void)layer->EditState(), services::GuardFailure);
    EXPECT_THROW((void)layer->ApplyEnteredValue(1.0, 1.0, Metre()), services::GuardFailure);
  }
  // The signed value belongs to point loads and moments only.
  EXPECT_THROW((void)LayerOver(scenetest::Node(Metres(1), std::nullopt), 1)->EditState(), services::InvalidCastError);
}

TEST_F(ValueLayerTest, KindFiveWorksInDecimalsAndInThePositionsOwnUnit) {
  // 0.3 - 0.1 is 0.19999999999999998 in doubles; the keypad must show 0.2.
  scene_->SetLength(Metres(0.3));
  EXPECT_EQ(std::optional(0.2), LayerOver(scenetest::PointLoad(Metres(0.1), Kilonewtons(1)), 5)->EditState()->Entered());
  // A position entered in millimetres is shown from the end in millimetres: 6000 - 1500.
  scene_->SetLength(Metres(6));
  const auto state = LayerOver(scenetest::PointLoad(Millimetres(1500), Kilonewtons(1)), 5)->EditState();
  EXPECT_EQ(std::optional(4500.0), state->Entered());
  EXPECT_EQ(std::optional(UnitDefinitions::Millimetre().Key), state->Unit());
}

TEST_F(ValueLayerTest, ATypedValueGoesIntoTheElementAndIsCommitted) {
  const auto element = scenetest::PointLoad(Metres(1.5), Kilonewtons(-5));
  auto* record = element->AsInputValue();
  // Kind 5: 2 m from the end of 6 m is the position 4 m, now entered in metres.
  EXPECT_TRUE(LayerOver(element, 5)->ApplyEnteredValue(2.0, 2.0, Metre()));
  EXPECT_EQ(4.0, record->Position.BaseValue());
  EXPECT_EQ(Metre(), record->PositionUnit);
  EXPECT_EQ(1, editor_->Refreshes) << "committed through the item";
  // Kind 3 from the start; kind 1 the signed value, the keypad's number kept with its sign.
  EXPECT_TRUE(LayerOver(element, 3)->ApplyEnteredValue(2.5, 2.5, Metre()));
  EXPECT_EQ(2.5, record->Position.BaseValue());
  EXPECT_TRUE(LayerOver(element, 1)->ApplyEnteredValue(std::nullopt, -0.0, UnitDefinitions::Kilonewton().Key));
  EXPECT_TRUE(std::signbit(record->Value.Value()));
  EXPECT_TRUE(LayerOver(element, 1)->ApplyEnteredValue(-8.0, -8.0, UnitDefinitions::Kilonewton().Key));
  EXPECT_EQ(Kilonewtons(-8).BaseValue(), record->Value.BaseValue());
  EXPECT_EQ(4, editor_->Refreshes);
}

// A position before the start or beyond the end, or a stiffness of 0, would reach the analysis:
// the layer keeps the element as it was and, when the keypad closes, shows the last valid value.
TEST_F(ValueLayerTest, AValueOutsideTheLimitsNeverReachesTheElement) {
  const auto element = scenetest::PointLoad(Metres(1.5), Kilonewtons(-5));
  struct Case {
    const char* source;
    int kind;
    double number;
  } const cases[] = {
      {"3: before the start", 3, -0.5},
      {"3: beyond the end", 3, 6.5},
      {"5: beyond the start", 5, 7.0},
      {"5: beyond the end", 5, -1.0},
      {"3: not a number", 3, std::numeric_limits<double>::quiet_NaN()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const auto layer = LayerOver(element, c.kind);
    layer->BeginEdit();
    EXPECT_FALSE(layer->ApplyEnteredValue(c.number, c.number, Metre()));
    EXPECT_EQ(Metres(1.5), element->AsInputValue()->Position);
    EXPECT_TRUE(layer->HoldsRefusedEntry());
    EXPECT_EQ(0, editor_->Refreshes);
    layer->EndEdit();
    EXPECT_FALSE(layer->HoldsRefusedEntry());
    EXPECT_EQ(1, editor_->Refreshes) << "closing commits the last valid value again";
    editor_->Refreshes = 0;
  }
  // The ends themselves are valid, and a valid value after a refused one clears the refusal.
  const auto layer = LayerOver(element, 3);
  layer->BeginEdit();
  EXPECT_FALSE(layer->ApplyEnteredValue(9.0, 9.0, Metre()));
  EXPECT_TRUE(layer->ApplyEnteredValue(6.0, 6.0, Metre()));
  EXPECT_EQ(6.0, element->AsInputValue()->Position.BaseValue());
  EXPECT_TRUE(layer->ApplyEnteredValue(0.0, 0.0, Metre()));
  EXPECT_EQ(0.0, element->AsInputValue()->Position.BaseValue());
  editor_->Refreshes = 0;
  layer->EndEdit();
  EXPECT_EQ(0, editor_->Refreshes) << "nothing to restore";
}

TEST_F(ValueLayerTest, TheSpringStiffnessMustBeAboveZero) {
  const auto node = scenetest::Node(Metres(0), std::nullopt);
  const auto layer = LayerOver<SecondaryValueLayer>(node);
  EXPECT_TRUE(layer->EntryShowsSign());
  EXPECT_FALSE(layer->AllowsNegativeEntry());
  // No stiffness yet: the keypad opens at 0 in the user's unit, which it refuses.
  const auto state = layer->EditState();
  EXPECT_EQ(std::optional(0.0), state->Entered());
  EXPECT_EQ(std::optional(UnitDefinitions::KilonewtonPerMetre().Key), state->Unit());
  EXPECT_TRUE(state->ViolatesLimits(Quantity::Of(UnitDefinitions::KilonewtonPerMetre().Key, 0.0)));
  const numeric::UnitKey knPerM = UnitDefinitions::KilonewtonPerMetre().Key;
  layer->BeginEdit();
  for (const double refused : {0.0, -3.0}) {
    EXPECT_FALSE(layer->ApplyEnteredValue(refused, refused, knPerM));
    EXPECT_FALSE(node->AsBoundInputValue()->SpringStiffness.has_value());
  }
  layer->EndEdit();
  EXPECT_EQ(1, editor_->Refreshes);
  EXPECT_TRUE(layer->ApplyEnteredValue(250.0, 250.0, knPerM));
  EXPECT_EQ(std::optional(Quantity::Of(knPerM, 250.0)), node->AsBoundInputValue()->SpringStiffness);
  // A stiffness already there is where the keypad opens.
  EXPECT_EQ(std::optional(250.0), layer->EditState()->Entered());
  // Only nodes have one.
  EXPECT_THROW((void)LayerOver<SecondaryValueLayer>(scenetest::PointLoad(Metres(1), Kilonewtons(1)))->Element(),
               services::InvalidCastError);
}

TEST_F(ValueLayerTest, ADistributedLoadIsEditedThroughTheScenesValueRules) {
  const auto span = scenetest::Span(Metres(1), Metres(4));
  const auto layer = LayerOver(span, 3);
  const auto state = layer->EditState();
  EXPECT_EQ(std::optional(1.0), state->Entered());
  EXPECT_TRUE(layer->ApplyEnteredValue(2.0, 2.0, Metre()));
  EXPECT_EQ(2.0, span->AsRangeInputValue()->StartPosition.BaseValue());
  // The rules' limits hold too: 7 m is beyond the member.
  EXPECT_FALSE(layer->ApplyEnteredValue(7.0, 7.0, Metre()));
  EXPECT_EQ(2.0, span->AsRangeInputValue()->StartPosition.BaseValue());
  EXPECT_EQ((std::vector<std::string>{"edit state kind 3 flag", "edit state kind 3 flag", "apply kind 3 flag",
                                      "edit state kind 3 flag"}),
            rules_->Log);
}

TEST_F(ValueLayerTest, ALayerNeedsItsOwnerAndItsCallback) {
  SymbolValueLayer layer;
  layer.SetKind(3);
  EXPECT_THROW((void)layer.EditState(), services::NullReferenceError);
  EXPECT_THROW(layer.Invalidate(), services::NullReferenceError);
  const auto owned = LayerOver(scenetest::PointLoad(Metres(1), Kilonewtons(1)), 3);
  owned->Invalidate();
  EXPECT_EQ(1, changes_);
  // The item owns the layer's view; the layer does not keep the item alive.
  item_.reset();
  EXPECT_EQ(nullptr, owned->Owner());
  EXPECT_THROW((void)owned->OwnerValue(), services::NullReferenceError);
}

}  // namespace
}  // namespace ui::symbols
