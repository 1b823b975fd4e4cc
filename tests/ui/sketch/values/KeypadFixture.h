// The keypad as people meet it: a page of the platform's harness that shows one value label on a
// drawing (a drawing layer in a small element) and the keypad at the bottom, with the page's
// hardware keys handed to the keypad.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/LabelLayout.h"
#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitKey.h"
#include "numeric/UnitPreferences.h"
#include "platform/views/View.h"
#include "tests/ui/ios/host/PeerFixture.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/theme/Theme.h"
#include "ui/sketch/entry/ValueEditState.h"
#include "ui/sketch/values/KeypadLayout.h"
#include "ui/sketch/values/KeypadView.h"
#include "ui/sketch/values/ValueRuler.h"
#include "ui/symbols/scene/DrawingLayer.h"
#include "ui/symbols/theme/AppTheme.h"

namespace keypadtest {

// A value on a drawing: its state holds the stored value (set by the test, never by what the
// keypad pushes, so that the label stays marked while the typed value differs), and it records
// every push as "entered|number unit".
class RecordingLayer : public ui::symbols::DrawingLayer {
 public:
  explicit RecordingLayer(std::function<void()> redraw) : redraw_(std::move(redraw)) {
    state_->SetKindTag("Length");
  }
  std::shared_ptr<ui::sketch::ValueEditState> EditState() override { return state_; }
  bool ApplyEnteredValue(std::optional<double> entered, double number, const numeric::UnitKey& unit) override {
    pushes.push_back((entered ? FormatNumber(*entered) : std::string("none")) + "|" + FormatNumber(number) + " " +
                     std::string(unit.Text()));
    return true;
  }
  [[nodiscard]] bool EntryShowsSign() const override { return true; }
  [[nodiscard]] bool AllowsNegativeEntry() const override { return true; }
  void Invalidate() override {
    if (redraw_) redraw_();
  }

  [[nodiscard]] ui::sketch::ValueEditState& State() { return *state_; }
  static std::string FormatNumber(double value) {
    if (value == 0.0) return std::signbit(value) ? "-0" : "0";
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
  }

  std::vector<std::string> pushes;

 private:
  std::shared_ptr<ui::sketch::ValueEditState> state_ = std::make_shared<ui::sketch::ValueEditState>();
  std::function<void()> redraw_;
};

// A small drawing that shows its layer's label in the middle.
class LabelElement : public ui::framework::TypedElement<ui::framework::IPlainViewPeer> {
 public:
  LabelElement() {
    layer = std::make_shared<RecordingLayer>([this] { RequestRedraw(); });
  }

  std::shared_ptr<RecordingLayer> layer;

 protected:
  void DrawContent(geometry::IDrawingTarget& target) override {
    const auto theme = ui::symbols::AppTheme::Current();
    ui::symbols::ValueLabel& label = layer->Label();
    auto& placement = label.Geometry().Placement();
    placement.Style.Font = theme->Font22();
    placement.Style.TextColor = theme->DefaultStyle().Text.Main;
    const auto state = layer->EditState();
    const auto stored = state->GetQuantity();
    placement.Layout = geometry::LabelLayout::InitWithContent(
        stored ? RecordingLayer::FormatNumber(stored->Value()) + " " + std::string(stored->Unit().Text()) : "—");
    placement.Anchor = numeric::DoubleVector::CreateXY(Bounds().Width() / 2, Bounds().Height() / 2);
    label.Update(target);
    label.Draw(target);
  }
};

// The page's content: the drawing above, the keypad placed at the bottom.
class KeypadPageContent : public ui::framework::TypedElement<ui::framework::IPlainViewPeer> {
 public:
  std::shared_ptr<LabelElement> drawing = std::make_shared<LabelElement>();
  std::shared_ptr<LabelElement> second = std::make_shared<LabelElement>();
  std::shared_ptr<ui::sketch::KeypadView> keypad = std::make_shared<ui::sketch::KeypadView>();
  double reserved = 0.0;

 protected:
  void BuildContent() override { AddChildrenInOrder({drawing, second, keypad}); }
  void LayoutChildren() override {
    const geometry::Box2D box = Bounds();
    drawing->SetFrame(geometry::Box2D::Init(0, 60, box.Width(), 80));
    second->SetFrame(geometry::Box2D::Init(0, 150, box.Width(), 80));
    reserved = ui::sketch::KeypadLayout::PlaceInFrame(*keypad, box, true, false, false);
  }
};

class KeypadPage : public ui::framework::PageBase {
 public:
  KeypadPage() { SetContent(content); }
  [[nodiscard]] bool ShowsStatusBar() const override { return true; }
  bool KeyPressed(const std::string& text, std::optional<ui::framework::KeyKind> kind) override {
    return content->keypad->HandleKey(text, kind ? std::optional<std::int32_t>(static_cast<std::int32_t>(*kind))
                                                 : std::nullopt);
  }
  std::shared_ptr<KeypadPageContent> content = std::make_shared<KeypadPageContent>();
};

inline numeric::UnitKey Feet() { return numeric::UnitDefinitions::Foot().Key; }
inline numeric::UnitKey Metres() { return numeric::UnitDefinitions::Metre().Key; }

class KeypadFixture : private hosttests::ShippedResources, public hosttests::PeerFixture {
 protected:
  // Redraws still due run while the platform is whole.
  ~KeypadFixture() override { harness_.RunUntilIdle(); }

  // Pushes the page; its value is in feet with nothing entered until a test stores one.
  void OpenPage() {
    page_ = std::make_shared<KeypadPage>();
    Layer().State().SetQuantity(numeric::Quantity(Feet(), 0.0));
    Layer().State().SetQuantity(std::nullopt);
    Host().PushPage(page_, std::any(), std::nullopt, 1, [](const std::any&) {});
    harness_.Advance(std::chrono::milliseconds(1000));
  }
  [[nodiscard]] ui::sketch::KeypadView& Keypad() const { return *page_->content->keypad; }
  [[nodiscard]] RecordingLayer& Layer() const { return *page_->content->drawing->layer; }
  [[nodiscard]] ui::symbols::ValueLabel& Label() const { return Layer().Label(); }
  void AttachToValue() {
    Keypad().Attach(page_->content->drawing->layer, preferences_);
    harness_.RunUntilIdle();
  }

  void TapDigits(const std::string& keys) {
    for (const char c : keys) {
      if (c == '.') {
        Tap(*Keypad().PointKey());
      } else {
        Tap(*Keypad().DigitKey(c - '0'));
      }
    }
  }
  [[nodiscard]] std::string Shown() const { return Label().EntryText().value_or("<none>"); }

  std::shared_ptr<KeypadPage> page_;
  numeric::UnitPreferences preferences_;
};

}  // namespace keypadtest
