// The keypad presenter over the real keypad on a page of the platform's harness: placing, one
// edit at a time (a take-over ends the open edit first), the close keys and the hooks' order.
#include "ui/screens/routing/KeypadPresenter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "numeric/QuantityKindTags.h"
#include "services/guard/Exceptions.h"
#include "tests/support/ScreenGoldens.h"
#include "tests/ui/sketch/values/KeypadFixture.h"
#include "ui/framework/theme/DisplayEnvironment.h"

namespace ui::screens {
namespace {

using Lines = std::vector<std::string>;

// Answers the presenter's display questions with fixed values. Only the device kind varies, so a
// test picks phone or tablet through the constructor, while the style is light and the screen size
// is absent.
class FixedDisplay : public framework::DisplayEnvironment {
 public:
  explicit FixedDisplay(std::int32_t kind) : kind_(kind) {}
  [[nodiscard]] bool IsDarkStyle() const override { return false; }
  [[nodiscard]] std::int32_t DeviceKind() const override { return kind_; }
  [[nodiscard]] std::optional<framework::DisplaySize> ScreenSize() const override { return std::nullopt; }

 private:
  std::int32_t kind_;
};

// A keypad that counts its layouts.
class CountingKeypad : public sketch::KeypadView {
 public:
  // The count goes up before the base class runs, and the base call must stay so that the keypad
  // under test is still really laid out.
  void LayoutChildren() override {
    ++layouts;
    KeypadView::LayoutChildren();
  }
  int layouts = 0;
};

class KeypadPresenterTest : public keypadtest::KeypadFixture {
 protected:
  // The length unit is set before the page opens, and the expected text "12.5 ft" rests on it. The
  // shared presenter is a phone one over the page's own keypad; tests that need another kind or
  // view call MakePresenter themselves.
  KeypadPresenterTest() {
    preferences_.SetUnit(numeric::QuantityKindTags::Length, keypadtest::Feet());
    OpenPage();
    presenter_ = MakePresenter(framework::DisplayEnvironment::kPhone, page_->content->keypad);
  }

  // Builds a presenter whose hooks all write into log_, so one list shows the order in which they
  // ran. The hooks capture the fixture, so the presenter must not be used after it is gone. The
  // context provider reads preferences_ at each call and thus sees later changes to it.
  std::unique_ptr<KeypadPresenter> MakePresenter(std::int32_t kind, std::shared_ptr<sketch::KeypadView> view) {
    auto presenter = std::make_unique<KeypadPresenter>(std::make_shared<FixedDisplay>(kind));
    presenter->SetView(std::move(view));
    presenter->SetContextProvider([this] { return preferences_; });
    presenter->Replaced = [this](const std::any& source) {
      // The source passed to Show must hold a std::string when this hook runs. Any other type, a
      // string literal included, makes any_cast throw std::bad_any_cast.
      log_.push_back("replaced " + std::any_cast<std::string>(source));
    };
    presenter->PlaceFrame = [this](const geometry::Box2D& frame) {
      // Casting to int drops fractions, so an entry such as "place 15,25 100x50" shows whole units
      // only.
      log_.push_back("place " + std::to_string(static_cast<int>(frame.X())) + "," +
                     std::to_string(static_cast<int>(frame.Y())) + " " + std::to_string(static_cast<int>(frame.Width())) +
                     "x" + std::to_string(static_cast<int>(frame.Height())));
    };
    presenter->Done = [this] { log_.push_back("done"); };
    return presenter;
  }

  [[nodiscard]] std::shared_ptr<keypadtest::RecordingLayer> First() const { return page_->content->drawing->layer; }
  [[nodiscard]] std::shared_ptr<keypadtest::RecordingLayer> Second() const { return page_->content->second->layer; }

  // Shows the keypad for a layer; its close callback logs whether the layer was still editing and
  // what the keypad was attached to then.
  void ShowFor(const std::shared_ptr<keypadtest::RecordingLayer>& layer, const std::string& name,
               const framework::Element* anchor = nullptr) {
    // The suffixes are tested when the callback runs, not when it is made. A plain "close first"
    // therefore proves that the layer had stopped editing and that the keypad was not yet attached
    // to another layer; a keypad attached to nothing does not count as elsewhere.
    presenter_->Show(anchor, std::nullopt, layer, std::any(name), [this, layer, name] {
      const bool onOther = Keypad().Target() != nullptr && Keypad().Target() != layer;
      log_.push_back("close " + name + (layer->IsEditing() ? " editing" : "") + (onOther ? " elsewhere" : ""));
    });
  }

  std::unique_ptr<KeypadPresenter> presenter_;
  Lines log_;
};

TEST_F(KeypadPresenterTest, PlacesTheFrameAtTheAnchorPlusTheBox) {
  auto& anchor = *page_->content->second;
  anchor.SetFrame(geometry::Box2D::Init(5, 5, 200, 100));
  // The box is given by corners relative to the anchor: x is 5 + 10 = 15, y is 5 + 20 = 25, and
  // the size is 110 - 10 = 100 by 70 - 20 = 50.
  presenter_->PlaceAt(anchor, geometry::Box2D::FromCorners(10, 20, 110, 70));
  // Without a box the whole frame of the anchor is used, here 5,5 and 200x100.
  presenter_->PlaceAt(anchor, std::nullopt);
  EXPECT_EQ(log_, (Lines{"place 15,25 100x50", "place 5,5 200x100"}));
}

TEST_F(KeypadPresenterTest, ATakeOverEndsTheOpenEditBeforeTheKeypadMoves) {
  const auto& anchor = *page_->content->drawing;
  ShowFor(First(), "first", &anchor);
  EXPECT_TRUE(presenter_->IsOpen());
  EXPECT_TRUE(First()->IsEditing());
  const geometry::Box2D frame = anchor.Frame();
  // The width is read from the anchor so that the test does not depend on how wide the page is.
  // Opening with nothing to replace logs no "replaced" entry, and "done" comes after the placing.
  EXPECT_EQ(log_, (Lines{"place 0,60 " + std::to_string(static_cast<int>(frame.Width())) + "x80", "done"}));

  log_.clear();
  ShowFor(Second(), "second");  // no anchor: the keypad stays where it was
  // Replaced gets the source of the new request while the old edit is still to be ended. The last
  // "done" belongs to the new show, and there is no "place" entry because no anchor was given.
  EXPECT_EQ(log_, (Lines{"replaced second", "close first", "done"}));
  EXPECT_TRUE(presenter_->IsOpen());
  EXPECT_FALSE(First()->IsEditing());
  EXPECT_TRUE(Second()->IsEditing());
  EXPECT_EQ(Keypad().Target(), Second());

  log_.clear();
  // Three closing calls in a row must yield a single "close second" and a single "done".
  presenter_->Close();
  presenter_->Close();  // closed: nothing ends twice
  presenter_->CloseIfOpen();
  EXPECT_EQ(log_, (Lines{"close second", "done"}));
  EXPECT_FALSE(Second()->IsEditing());
}

TEST_F(KeypadPresenterTest, EscapeAndReturnCloseOtherKeysGoToTheKeypad) {
  using framework::KeyKind;
  // A closed presenter leaves even Return unhandled, although the same key is handled and closes
  // the keypad once it is open.
  EXPECT_FALSE(presenter_->HandleCommand({"", KeyKind::Return})) << "closed";
  EXPECT_FALSE(presenter_->HandleCommand({"7", std::nullopt})) << "closed";
  // `handled` is the expected return value and `closes` is whether the keypad is gone afterwards.
  // They are separate because a digit is handled without closing.
  struct Case {
    const char* what;
    KeyCommand command;
    bool handled;
    bool closes;
  };
  const Case cases[] = {
      {"escape", {"", KeyKind::Escape}, true, true},
      {"return", {"", KeyKind::Return}, true, true},
      {"a digit without a kind", {"7", std::nullopt}, true, false},
      {"tab", {"", KeyKind::Tab}, false, false},
      {"backspace", {"", KeyKind::Backspace}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log_.clear();
    ShowFor(First(), "first");
    EXPECT_EQ(presenter_->HandleCommand(c.command), c.handled);
    EXPECT_EQ(presenter_->IsOpen(), !c.closes);
    // This ends the edit for the keys that left the keypad open and does nothing for Escape and
    // Return. Every case therefore ends with the same log: "done" from showing, then one close and
    // one "done". It also lets the next case start closed.
    presenter_->CloseIfOpen();
    EXPECT_EQ(log_, (Lines{"done", "close first", "done"}));
  }
}

TEST_F(KeypadPresenterTest, ReturnEndsTheEditWithWhatWasTypedAndTellsTheRequester) {
  std::vector<std::string> committed;
  // The callback reads the layer's last push at the moment it runs, so the typed value must have
  // reached the layer before the requester is told. One entry in `committed` also shows that the
  // callback ran once.
  presenter_->Show(page_->content->drawing.get(), std::nullopt, First(), std::any(std::string("length")),
                   [this, &committed] { committed.push_back(First()->pushes.back()); });
  TapDigits("12.5");
  EXPECT_TRUE(presenter_->HandleCommand({"", framework::KeyKind::Return}));
  harness_.RunUntilIdle();
  EXPECT_EQ(committed, (Lines{"12.5|12.5 ft"}));
  EXPECT_FALSE(First()->IsEditing());
  EXPECT_FALSE(presenter_->IsOpen());
}

TEST_F(KeypadPresenterTest, ATabletLaysTheKeypadOutOnceMoreBeforeDone) {
  auto counting = std::make_shared<CountingKeypad>();
  Show<platform::View>(counting, platform::Rect{0, 400, 320, 240});
  for (const std::int32_t kind : {framework::DisplayEnvironment::kPhone, framework::DisplayEnvironment::kTablet}) {
    SCOPED_TRACE(kind);
    auto presenter = MakePresenter(kind, counting);
    // Reset after MakePresenter, so that layouts caused by handing over the view are not counted.
    counting->layouts = 0;
    presenter->Show(nullptr, std::nullopt, First(), std::any(std::string("x")), nullptr);
    // Read before the harness runs, so only layouts made inside Show itself count: one on a
    // tablet, none on a phone.
    EXPECT_EQ(counting->layouts, kind == framework::DisplayEnvironment::kTablet ? 1 : 0);
    // Closing works although the close callback is null. Running until idle then works off pending
    // layouts before the next kind is tried.
    presenter->Close();
    harness_.RunUntilIdle();
  }
}

TEST_F(KeypadPresenterTest, MissingPartsAreNullReferences) {
  EXPECT_THROW(KeypadPresenter(nullptr), services::NullReferenceError);
  KeypadPresenter bare(std::make_shared<FixedDisplay>(1));
  EXPECT_FALSE(bare.GetKeypadValue().has_value());
  // With neither a view nor a context provider, Show throws. The second attempt below adds the
  // provider, so there the absent view alone is enough to make it throw.
  EXPECT_THROW(bare.Show(nullptr, std::nullopt, First(), std::any(), nullptr), services::NullReferenceError);
  bare.SetContextProvider([this] { return preferences_; });
  // Sets the closed state explicitly, so the second Show does not depend on what the first failed
  // one left behind.
  bare.SetIsOpen(false);
  EXPECT_THROW(bare.Show(nullptr, std::nullopt, First(), std::any(), nullptr), services::NullReferenceError);
}

// The keypad as a user meets it on a page of the shell, in light and dark style: shown for the value
// on the drawing, placed against it, typed into and closed by the return key; the screenshot after
// closing shows the committed value. Compared with the reviewed goldens in
// tests/ui/screens/routing/goldens/ (scripts/update-keypad-presenter-goldens.sh rewrites them).
class KeypadPresenterScreens : public keypadtest::KeypadFixture, public ::testing::WithParamInterface<bool> {
 protected:
  // The style goes to both the harness and the platform's metrics, before the page is opened, so
  // that the page is built in the style under test.
  KeypadPresenterScreens() {
    harness_.SetInterfaceStyle(GetParam() ? platform::InterfaceStyle::Dark : platform::InterfaceStyle::Light);
    platform_->Metrics()->SetDarkStyle(GetParam());
    preferences_.SetUnit(numeric::QuantityKindTags::Length, keypadtest::Feet());
    OpenPage();
  }
};

TEST_P(KeypadPresenterScreens, ReturnClosesTheKeypadAndTheDrawingShowsTheCommittedValue) {
  namespace fs = std::filesystem;
  const fs::path shots = hosttests::SourceFolder() / "build" / "screenshots" / "ui-screens-routing";
  const fs::path goldens = hosttests::SourceFolder() / "tests" / "ui" / "screens" / "routing" / "goldens";
  KeypadPresenter presenter(std::make_shared<FixedDisplay>(framework::DisplayEnvironment::kPhone));
  presenter.SetView(page_->content->keypad);
  presenter.SetContextProvider([this] { return preferences_; });
  std::vector<Lines> placed;
  // Only the top edge and the height are kept, so the check below does not depend on the page's
  // width.
  presenter.PlaceFrame = [&](const geometry::Box2D& frame) {
    placed.push_back({std::to_string(static_cast<int>(frame.Y())), std::to_string(static_cast<int>(frame.Height()))});
  };
  auto& drawing = *page_->content->drawing;
  // The requester stores what was typed, as an input panel hands it to its binder.
  presenter.Show(&drawing, std::nullopt, drawing.layer, std::any(std::string("length")), [this] {
    // The stored value is a constant rather than the typed text. That typing really gave 12.5 is
    // checked separately, through Shown() and the layer's last push.
    Layer().State().SetQuantity(numeric::Quantity(keypadtest::Feet(), 12.5));
    page_->content->drawing->RequestRedraw();
  });
  harness_.RunUntilIdle();
  EXPECT_EQ(placed, (std::vector<Lines>{{"60", "80"}})) << "placed against the drawing";
  TapDigits("12.5");
  EXPECT_EQ(Shown(), "12.5");
  EXPECT_TRUE(presenter.HandleCommand({"", framework::KeyKind::Return}));
  harness_.RunUntilIdle();
  EXPECT_FALSE(presenter.IsOpen());
  EXPECT_EQ(drawing.layer->pushes.back(), "12.5|12.5 ft");

  // The style is part of the name, so the light and dark runs write separate files.
  const std::string name = std::string("keypad-return-") + (GetParam() ? "dark" : "light");
  // The folder must exist before the writes below, since an ofstream does not create missing
  // folders and would fail without throwing.
  fs::create_directories(shots);
  harness_.ScreenshotPng(shots / (name + ".png"));
  harness_.ScreenshotSvg(shots / (name + ".svg"));
  std::ofstream(shots / (name + ".txt"), std::ios::binary) << harness_.DumpTree();
  testsupport::ExpectScreenMatchesGoldens(shots, goldens, name, "scripts/update-keypad-presenter-goldens.sh");
}

INSTANTIATE_TEST_SUITE_P(Styles, KeypadPresenterScreens, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });

}  // namespace
}  // namespace ui::screens
