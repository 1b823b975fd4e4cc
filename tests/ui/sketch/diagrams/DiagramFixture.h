// A result diagram as a page shows it: one content hosted by a small element, its touch
// controller fed by the element's touches, a marker handle that drags through the page's position
// snapping and records what it is asked, a page that holds the shared position and presents the
// real keypad, and the simply supported beam's moment (w = 10 kN/m over L = 6 m: 45 kN·m at
// 3 m) as the shown result.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "numeric/Quantity.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"
#include "platform/views/View.h"
#include "services/core/TextRecord.h"
#include "tests/ui/ios/host/PeerFixture.h"
#include "tests/ui/results/figures/ResultFiguresTestSupport.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/elements/PointerInput.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/results/figures/ResultFigure.h"
#include "ui/sketch/diagrams/DiagramSection.h"
#include "ui/sketch/diagrams/DrawingTouchController.h"
#include "ui/sketch/diagrams/IDiagramPage.h"
#include "ui/sketch/diagrams/IMarkerHandle.h"
#include "ui/sketch/diagrams/PositionValue.h"
#include "ui/sketch/entry/ValueEditState.h"
#include "ui/sketch/values/IKeypadPresenter.h"
#include "ui/sketch/values/KeypadLayout.h"
#include "ui/sketch/values/KeypadView.h"
#include "ui/symbols/scene/DrawingStyleSet.h"
#include "ui/symbols/theme/QuantitySnap.h"

namespace diagramtest {

inline numeric::UnitKey Metres() { return numeric::UnitDefinitions::Metre().Key; }
inline numeric::UnitKey Feet() { return numeric::UnitDefinitions::Foot().Key; }

// The beam's span.
constexpr double kSpan = 6.0;

// Numbers in the records as the shortest text that reads back the same.
inline std::string Text(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.10g", value);
  return buffer;
}

// The marker handle of the pages in the small: drags through the page's snapping and records
// every call with its finger x.
class RecordingHandle : public ui::sketch::IMarkerHandle {
 public:
  std::vector<std::string> calls;

  void Connect(ui::sketch::DrawingTouchController& controller, ui::sketch::DiagramMarkerStrip& strip) override {
    controller_ = &controller;
    strip_ = &strip;
  }
  void StartDrag(const numeric::DoubleVector& point) override {
    calls.push_back("StartDrag " + Text(point.X()));
    saved_ = holder_ ? std::optional(holder_->Position()) : std::nullopt;
    offset_ = point.X() - strip_->MarkerX().value_or(point.X());
  }
  bool MoveTo(const numeric::DoubleVector& point, const numeric::DoubleVector& /*second*/) override {
    calls.push_back("MoveTo " + Text(point.X()));
    const geometry::Box2D& track = strip_->Frame();
    const double x = std::min(std::max(point.X() - offset_, track.Left()), track.Right());
    const std::optional<double> at = controller_->Section()->PositionAtX(x);
    if (!holder_ || !at) return false;
    const double length = controller_->MemberLength().BaseValue();
    const double origin = controller_->Origin();
    const numeric::Quantity q =
        numeric::Quantity::FromBaseValueShownIn(holder_->Position().EffectiveDisplayUnit(), *at - origin);
    const numeric::Quantity snapped = ui::symbols::QuantitySnap::ToDecimalStep(
        q, ui::symbols::QuantitySnap::Mode::Snapped, 0.0, length, track.Width() * 10.0);
    holder_->SetPosition(
        numeric::Quantity::FromBaseValueShownIn(snapped.EffectiveDisplayUnit(), origin + snapped.BaseValue()));
    Raise();
    return false;
  }
  void EndDrag() override {
    calls.push_back("EndDrag");
    saved_.reset();
  }
  void CancelDrag() override {
    calls.push_back("CancelDrag");
    if (!saved_ || !holder_) return;
    holder_->SetPosition(*saved_);
    saved_.reset();
    Raise();
  }
  void SyncLabels() override {
    if (!holder_ || !strip_->StartLayer()) return;
    const numeric::Quantity& length = controller_->MemberLength();
    const double a = holder_->Position().BaseValue();
    strip_->StartLayer()->SetPosition(numeric::Quantity::FromBaseValueShownIn(
        holder_->Position().EffectiveDisplayUnit(), a - controller_->Origin()));
    strip_->StartLayer()->SetLimit(length);
    strip_->EndLayer()->SetPosition(numeric::Quantity::FromBaseValueShownIn(holder_->EndUnit(), length.BaseValue()));
    strip_->EndLayer()->SetLimit(length);
  }
  void SetValueHolder(std::shared_ptr<ui::sketch::PositionValue> holder) override {
    holder_ = std::move(holder);
    strip_->SetPosition(holder_);
    SyncLabels();
  }
  [[nodiscard]] const std::shared_ptr<ui::sketch::PositionValue>& ValueHolder() const override { return holder_; }

 private:
  void Raise() {
    SyncLabels();
    controller_->AppendPending();
    controller_->PositionChanged()();
  }

  ui::sketch::DrawingTouchController* controller_ = nullptr;
  ui::sketch::DiagramMarkerStrip* strip_ = nullptr;
  std::shared_ptr<ui::sketch::PositionValue> holder_;
  std::optional<numeric::Quantity> saved_;
  double offset_ = 0.0;
};

// The page's presenter in the small: one keypad, one target at a time; lengths in metres.
class PagePresenter : public ui::sketch::IKeypadPresenter {
 public:
  explicit PagePresenter(std::shared_ptr<ui::sketch::KeypadView> keypad) : keypad_(std::move(keypad)) {
    preferences_.SetUnit(numeric::QuantityKindTags::Length, Metres());
  }
  void Show(ui::framework::Element& /*owner*/, const std::optional<geometry::Box2D>& anchor,
            const std::shared_ptr<ui::symbols::DrawingLayer>& target, const std::any& /*argument*/) override {
    Close();
    keypad_->Attach(target, preferences_);
    open_ = true;
    anchors.push_back(anchor);
    if (onChange) onChange();
  }
  void Close() override {
    if (!open_) return;
    open_ = false;
    keypad_->Detach();
    if (onChange) onChange();
  }
  std::optional<numeric::Quantity> GetKeypadValue() override { return keypad_->CurrentValue(); }
  [[nodiscard]] bool IsOpen() const override { return open_; }
  [[nodiscard]] numeric::UnitPreferences Preferences() const override { return preferences_; }
  [[nodiscard]] services::TextRecord NumberFormat() const override { return {"Significant", 4}; }

  std::function<void()> onChange;
  std::vector<std::optional<geometry::Box2D>> anchors;

 private:
  std::shared_ptr<ui::sketch::KeypadView> keypad_;
  numeric::UnitPreferences preferences_;
  bool open_ = false;
};

// The page's side: the shared position (1.5 m, the end label in metres), its presenter and its
// style variant.
class RecordingPage : public ui::sketch::IDiagramPage {
 public:
  RecordingPage() {
    position->SetPosition(numeric::Quantity(Metres(), 1.5));
    position->SetEndUnit(Metres());
  }
  [[nodiscard]] std::shared_ptr<ui::sketch::PositionValue> PositionValue() const override { return position; }
  [[nodiscard]] std::shared_ptr<ui::sketch::IKeypadPresenter> KeypadPresenter() const override { return presenter; }
  [[nodiscard]] std::function<void(const std::string&)> DetailsRequested() const override { return {}; }
  [[nodiscard]] services::TextRecord NumberFormat() const override { return {"Significant", 4}; }
  [[nodiscard]] bool StyleVariant() const override { return styleVariant; }

  std::shared_ptr<ui::sketch::PositionValue> position = std::make_shared<ui::sketch::PositionValue>();
  std::shared_ptr<ui::sketch::IKeypadPresenter> presenter;
  bool styleVariant = false;
};

// One content with its controller and handle, as a section element builds them, and the beam's
// moment as its result.
struct DiagramParts {
  std::shared_ptr<RecordingPage> page = std::make_shared<RecordingPage>();
  std::shared_ptr<RecordingHandle> handle = std::make_shared<RecordingHandle>();
  std::shared_ptr<ui::sketch::DiagramSection> section = std::make_shared<ui::sketch::DiagramSection>();
  std::shared_ptr<resultfigurestest::MomentContent> content = std::make_shared<resultfigurestest::MomentContent>();
  std::unique_ptr<ui::sketch::DrawingTouchController> controller =
      std::make_unique<ui::sketch::DrawingTouchController>();
  int changed = 0;
  int moved = 0;
  std::vector<double> commits;

  DiagramParts() {
    controller->SetPage(page);
    controller->SetSection(section);
    controller->SetHandle(handle);
    controller->SetChanged([this] { ++changed; });
    controller->SetMoved([this] { ++moved; });
    controller->SetEditCommitted([this](const numeric::Quantity& p) { commits.push_back(p.BaseValue()); });
    controller->CreateLayers();
    section->SetContent(content);
    section->SetStyle(ui::symbols::DrawingStyleSet::CreateStandard());
    content->ApplyResultStyle();
  }
  // A new result: the member's length, the page's position and the rebuilt figure.
  void ShowResult(double length) {
    controller->SetMemberRange(0.0, numeric::Quantity(Metres(), length));
    handle->SetValueHolder(page->position);
    content->RebuildFromEntry(resultfigurestest::BeamEntry());
    section->ChartArea().SetTracks(ui::results::ResultLayout::OrderLayers(content->Style(), 0));
  }
  [[nodiscard]] double Position() const { return page->position->Position().BaseValue(); }
};

// The element that hosts one content: lays it out over its bounds, draws it, and hands its
// touches to the controller.
class DiagramHost : public ui::framework::TypedElement<ui::framework::IDrawnViewPeer> {
 public:
  DiagramParts parts;

  DiagramHost() {
    parts.controller->SetChanged([this] {
      ++parts.changed;
      RequestRedraw();
    });
  }
  [[nodiscard]] numeric::DoubleVector Measure() const override { return ui::sketch::DiagramSection::Measure(22.0); }

 protected:
  void LayoutChildren() override { parts.section->LayoutFrames(Bounds().AtOrigin()); }
  void DrawContent(geometry::IDrawingTarget& target) override {
    parts.section->LayoutFrames(Bounds().AtOrigin());
    parts.section->DrawContent(target);
  }
  void OnPointerPressedCore(ui::framework::PointerInput& input) override { parts.controller->TouchesBegan(input); }
  void OnPointerMovedCore(ui::framework::PointerInput& input) override { parts.controller->TouchesMoved(input); }
  void OnPointerReleasedCore(ui::framework::PointerInput& input) override { parts.controller->TouchesEnded(input); }
  void OnPointerCancelledCore(ui::framework::PointerInput& /*input*/) override {
    parts.controller->TouchesCancelled();
  }
};

// The page: the diagram near the top, the keypad at the bottom while open.
class DiagramPageContent : public ui::framework::TypedElement<ui::framework::IPlainViewPeer> {
 public:
  static constexpr double kTop = 80.0;
  static constexpr double kHeight = 160.0;

  std::shared_ptr<DiagramHost> diagram = std::make_shared<DiagramHost>();
  std::shared_ptr<ui::sketch::KeypadView> keypad = std::make_shared<ui::sketch::KeypadView>();
  std::shared_ptr<PagePresenter> presenter = std::make_shared<PagePresenter>(keypad);

  DiagramPageContent() {
    diagram->parts.page->presenter = presenter;
    presenter->onChange = [this] { InvalidateLayout(); };
    diagram->parts.controller->SetEditRequested(
        [this](const std::shared_ptr<ui::sketch::DiagramValueLayer>& layer, const geometry::Box2D& anchor) {
          presenter->Show(*diagram, anchor, layer, std::any());
        });
  }

 protected:
  void BuildContent() override { AddChildrenInOrder({diagram, keypad}); }
  void LayoutChildren() override {
    const geometry::Box2D box = Bounds();
    diagram->SetFrame(geometry::Box2D::Init(0, kTop, box.Width(), kHeight));
    ui::sketch::KeypadLayout::PlaceInFrame(*keypad, box, presenter->IsOpen(), false, false);
  }
};

class DiagramPage : public ui::framework::PageBase {
 public:
  DiagramPage() { SetContent(content); }
  [[nodiscard]] bool ShowsStatusBar() const override { return true; }
  std::shared_ptr<DiagramPageContent> content = std::make_shared<DiagramPageContent>();
};

class DiagramPageFixture : private hosttests::ShippedResources, public hosttests::PeerFixture {
 protected:
  ~DiagramPageFixture() override {
    if (page_) page_->content->presenter->Close();
    harness_.RunUntilIdle();
  }

  // Pushes the page with the beam's result shown over a member of the length.
  void OpenPage(double length = kSpan) {
    page_ = std::make_shared<DiagramPage>();
    Parts().ShowResult(length);
    Host().PushPage(page_, std::any(), std::nullopt, 1, [](const std::any&) {});
    harness_.Advance(std::chrono::milliseconds(1000));
  }
  [[nodiscard]] DiagramParts& Parts() const { return page_->content->diagram->parts; }
  [[nodiscard]] ui::sketch::KeypadView& Keypad() const { return *page_->content->keypad; }
  [[nodiscard]] PagePresenter& Presenter() const { return *page_->content->presenter; }
  [[nodiscard]] ui::sketch::DiagramMarkerStrip& Strip() const { return Parts().section->MarkerStrip(); }
  // The window point of a point of the diagram.
  [[nodiscard]] platform::Point OnDiagram(double x, double y) const {
    const auto view = std::dynamic_pointer_cast<platform::View>(page_->content->diagram->NativePeer());
    return view->ConvertPointTo({x, y}, nullptr);
  }
  // The middle of a layer's label, in the diagram's coordinates.
  [[nodiscard]] static platform::Point MiddleOf(const ui::sketch::DiagramValueLayer& layer) {
    const auto box = layer.Label().VisibleBounds();
    EXPECT_TRUE(box.has_value());
    if (!box) return {};
    return {box->Center().X(), box->Center().Y()};
  }
  void TapLabel(const ui::sketch::DiagramValueLayer& layer) {
    const platform::Point middle = MiddleOf(layer);
    harness_.Tap(OnDiagram(middle.x, middle.y));
    harness_.Advance(std::chrono::milliseconds(50));
  }
  // Backspace until the entry is empty, then the keys; '.' is the point.
  void Type(const std::string& keys) {
    for (int i = 0; i < 16 && Keypad().Entry().ToValue().Number.has_value(); ++i) Tap(*Keypad().BackspaceKey());
    for (const char c : keys) Tap(c == '.' ? *Keypad().PointKey() : *Keypad().DigitKey(c - '0'));
  }
  void CloseKeypad() {
    Presenter().Close();
    harness_.Advance(std::chrono::milliseconds(50));
  }

  std::shared_ptr<DiagramPage> page_;
};

}  // namespace diagramtest
