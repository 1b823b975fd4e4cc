// The keypad section page opened through the page navigation on a phone, over a stored example
// design that its own page controller loads and calculates with the engine: the design bound and
// the argument's section shown, keys typed through the page reaching the docked keypad, the return
// key closing it, and a closed page hearing nothing.
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/engine/analysis/assembly/AssemblyData.h"
#include "tests/ui/calculation/screen/ScreenPageParts.h"
#include "tests/ui/ios/host/PeerFixture.h"
#include "tests/ui/navigation/binding/BindingFakes.h"
#include "ui/framework/pages/PageNavigation.h"
#include "ui/navigation/binding/ResultBinding.h"
#include "ui/screens/designpages/KeypadSectionScreen.h"
#include "ui/screens/routing/KeypadPresenter.h"
#include "ui/screens/settings/NumberFormatSection.h"
#include "ui/sketch/entry/ValueEditState.h"
#include "ui/symbols/scene/DrawingLayer.h"

namespace ui::screens {
namespace {

namespace nav = ui::navigation;

// A length the keypad edits; it keeps what the keypad applies to it.
class KeypadPageLengthLayer : public symbols::DrawingLayer {
 public:
  KeypadPageLengthLayer() { state_->SetKindTag(std::string(numeric::QuantityKindTags::Length)); }
  std::shared_ptr<sketch::ValueEditState> EditState() override { return state_; }
  bool ApplyEnteredValue(std::optional<double>, double number, const numeric::UnitKey& unit) override {
    applied.emplace_back(unit, number);
    return true;
  }
  [[nodiscard]] bool EntryShowsSign() const override { return false; }
  [[nodiscard]] bool AllowsNegativeEntry() const override { return false; }
  void Invalidate() override {}

  std::vector<numeric::Quantity> applied;

 private:
  std::shared_ptr<sketch::ValueEditState> state_ = std::make_shared<sketch::ValueEditState>();
};

class KeypadPageTest : private hosttests::ShippedResources, public hosttests::PeerFixture {
 protected:
  KeypadPageTest() {
    hosttests::LoadShippedTexts();
    assemblydata::UseShippedCatalogues();
    stack_->SetBarHidden(true, false);
    auto services = mainscreentest::EngineServices(std::make_shared<nav::testing::FakeDocuments>());
    services.LoadDesign = [this](const services::DocumentKey& key, const std::shared_ptr<const void>& kind,
                                 const std::shared_ptr<const void>&, const std::shared_ptr<const void>&, bool) {
      loadedKeys_.push_back(key.Scope.value_or(std::string()));
      loadedKinds_.push_back(kind);
      nav::SavedDesign saved;
      if (key.Scope == kStoredKey) saved.Source = design_;
      return saved;
    };
    KeypadSectionPage::Register(services);
  }
  ~KeypadPageTest() override {
    framework::PageNavigation::Register<KeypadPageArgument>({});
    harness_.RunUntilIdle();
  }

  std::shared_ptr<KeypadSectionPage> Open(const std::string& key) {
    KeypadPageArgument argument;
    argument.Route.Scope = key;
    argument.SectionKey = std::string(calculation::PageSectionKeys::Flexure);
    argument.First = kind_;
    auto page = std::dynamic_pointer_cast<KeypadSectionPage>(framework::PageNavigation::Open(argument));
    harness_.Advance(std::chrono::milliseconds(1000));
    harness_.RunUntilIdle();
    return page;
  }

  static constexpr std::string_view kStoredKey = "stored-braced-beam";
  std::shared_ptr<nav::BoundDesign> design_ = mainscreentest::ExampleDesign("w18x50-braced-lrfd.json");
  std::shared_ptr<const PageSubject> kind_ = std::make_shared<PageSubject>(PageSubject::Beam());
  std::vector<std::string> loadedKeys_;
  std::vector<std::shared_ptr<const void>> loadedKinds_;
};

// The page loads the design its argument names, binds it, takes the design's own units (the
// example stores its lengths in feet) with the reference position at 0 ft, and shows the flexure
// section.
TEST_F(KeypadPageTest, OpensOnTheStoredDesignAndItsSection) {
  const auto page = Open(std::string(kStoredKey));
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->DesignController(), nullptr);
  auto& controller = *page->DesignController();
  EXPECT_EQ(page->Route().Scope, kStoredKey);
  EXPECT_EQ(controller.DocumentKey().Scope, kStoredKey);
  ASSERT_FALSE(loadedKeys_.empty());
  EXPECT_EQ(loadedKeys_.back(), kStoredKey);
  EXPECT_EQ(loadedKinds_.back(), kind_);
  EXPECT_EQ(controller.Presenter().Source(), design_);
  EXPECT_EQ(page->View()->CurrentKey(), std::string(calculation::PageSectionKeys::Flexure));
  EXPECT_NE(page->View()->CurrentSection(), nullptr);
  ASSERT_TRUE(controller.PrimaryQuantity());
  EXPECT_EQ(controller.PrimaryQuantity()->Value(), 0.0);
  EXPECT_EQ(controller.PrimaryQuantity()->Unit(), numeric::UnitDefinitions::Foot().Key);
  // The example stores its units but no number format: the sections print with the default digits.
  EXPECT_EQ(controller.PageUnitContext().Code, NumberFormatSection::kDefaultDigits);
}

// Keys the page is handed reach the open keypad and apply 2.5 in the page's length unit to the
// value being edited; the return key closes the keypad.
TEST_F(KeypadPageTest, KeysTypedThroughThePageReachTheDockedKeypadAndReturnAppliesThem) {
  const auto page = Open(std::string(kStoredKey));
  ASSERT_NE(page, nullptr);
  auto& presenter = page->DesignController()->Keypad();
  EXPECT_FALSE(page->HandleCommand(KeyCommand{"2", std::nullopt})) << "no keypad is open yet";

  const auto layer = std::make_shared<KeypadPageLengthLayer>();
  presenter.Show(page->View().get(), std::nullopt, layer, std::any(), [] {});
  harness_.Advance(std::chrono::milliseconds(100));
  ASSERT_TRUE(presenter.IsOpen());
  const auto& keypad = page->View()->Keypad();
  EXPECT_EQ(presenter.View(), keypad);
  EXPECT_FALSE(keypad->Hidden());
  EXPECT_DOUBLE_EQ(keypad->Frame().Bottom(), page->View()->Bounds().Height());

  for (const char* key : {"2", ".", "5"}) EXPECT_TRUE(page->HandleCommand(KeyCommand{key, std::nullopt})) << key;
  EXPECT_TRUE(page->HandleCommand(KeyCommand{"", framework::KeyKind::Return}));
  harness_.Advance(std::chrono::milliseconds(100));
  EXPECT_FALSE(presenter.IsOpen());
  // Each key applies what has been typed so far; the last is the whole entry.
  ASSERT_FALSE(layer->applied.empty());
  EXPECT_DOUBLE_EQ(layer->applied.back().Value(), 2.5);
  EXPECT_EQ(layer->applied.back().Unit(), page->DesignController()->PageUnits().GetUnit(numeric::QuantityKindTags::Length));
}

// Once the page is closed its screen is detached: the section channels are unbound and the keypad
// presenter no longer drives the page's keypad, so a later result reaches nothing.
TEST_F(KeypadPageTest, AClosedPageHearsNothing) {
  const auto page = Open(std::string(kStoredKey));
  ASSERT_NE(page, nullptr);
  auto& controller = *page->DesignController();
  page->Finish();
  harness_.Advance(std::chrono::milliseconds(1000));
  harness_.RunUntilIdle();
  EXPECT_FALSE(page->View()->IsAttached());
  EXPECT_EQ(controller.Keypad().View(), nullptr);
  for (const bool bound : {static_cast<bool>(controller.NotifyE.GetHandler()),
                           static_cast<bool>(controller.NotifyF.GetHandler()),
                           static_cast<bool>(controller.NotifyA.GetHandler()),
                           static_cast<bool>(controller.NotifyM.GetHandler()),
                           static_cast<bool>(controller.NotifyL.GetHandler())})
    EXPECT_FALSE(bound);
  const auto before = page->View()->StoredValues();
  controller.NotifyL.Post(std::make_shared<const nav::SectionRecord>(
      nav::SectionRecord{nullptr, numeric::Quantity(numeric::UnitDefinitions::Metre().Key, 4.0), nullptr}));
  harness_.Advance(std::chrono::milliseconds(1000));
  EXPECT_EQ(page->View()->StoredValues(), before);
}

}  // namespace
}  // namespace ui::screens
