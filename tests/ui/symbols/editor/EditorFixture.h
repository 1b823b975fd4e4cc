// The rig of the editor and animation tests: a virtual clock whose driving thread is the main
// thread, a 20 ms frame ticker and an animation registry published as the service set's, a
// platform host that posts to the clock's main loop, and a symbol scene editor over a design
// whose member is drawn 300 points long in a 390 x 300 drawing, every callback logged.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/records/DesignInput.h"
#include "engine/records/InputValues.h"
#include "engine/records/MemberModel.h"
#include "engine/records/MemberSummary.h"
#include "numeric/DoubleVector.h"
#include "numeric/Quantity.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"
#include "services/core/AnimationSettings.h"
#include "services/core/Animator.h"
#include "services/core/FrameTicker.h"
#include "geometry/drawing/GraphicsPlatform.h"
#include "ui/ios/canvas/DisplayScale.h"
#include "ui/ios/canvas/PlatformFonts.h"
#include "util/core/ContentSource.h"
#include "tests/ui/symbols/editor/EditorTestSupport.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/elements/PointerInput.h"
#include "ui/symbols/editor/InputItems.h"
#include "ui/symbols/editor/SymbolAnimator.h"
#include "ui/symbols/editor/SymbolSceneEditor.h"
#include "ui/symbols/scene/SymbolScene.h"
#include "ui/symbols/scene/SymbolView.h"

namespace editortest {

// Posts to the installed main loop; the rest of the host is never asked for here.
class MainLoopHost final : public ui::framework::IPlatformHost {
 public:
  void RunOnMainThread(Action action) override { platform::Runtime::Main()->Post(std::move(action)); }
  void InvokeOnMainThread(const Action& action) override { platform::Runtime::Main()->Invoke(action); }
  std::shared_ptr<ui::framework::INativeView> CreateNativeView(const ui::framework::PeerRequest&) override {
    return nullptr;
  }
  void DismissKeyboard() override {}
  [[nodiscard]] double DisplayScale() const override { return 1.0; }
  void ShowChoices(const std::optional<std::string>&, const std::optional<std::string>&,
                   const std::vector<std::string>&, ui::framework::ChoiceCancel,
                   const std::shared_ptr<ui::framework::INativeView>&, ChoiceCallback) override {}
};

// The clock, the ticker, the registry and the host, installed for one test.
class AnimationRig {
 public:
  AnimationRig() {
    services::FrameTicker::SetShared(ticker_);
    services::LockedMap::SetShared(map_);
    ui::framework::DispatcherAccess::SetCurrent(std::make_shared<MainLoopHost>());
    ticker_->Start(20);
  }
  ~AnimationRig() {
    // Every run ends first: a run still registered with the ticker holds it, and it the run.
    Advance(static_cast<int>(ui::symbols::SymbolAnimator::RunLengthMs) + 100);
    ticker_->Stop();
    clock_.RunUntilIdle();
    ui::framework::DispatcherAccess::SetCurrent(nullptr);
    services::FrameTicker::SetShared(nullptr);
    services::LockedMap::SetShared(nullptr);
    services::AnimationSettings::SetCurrent(std::make_shared<services::AnimationSettings>());
  }
  AnimationRig(const AnimationRig&) = delete;
  AnimationRig& operator=(const AnimationRig&) = delete;

  void Advance(int ms) { clock_.AdvanceBy(std::chrono::milliseconds(ms)); }
  static void SwitchAnimationsOff() {
    auto settings = std::make_shared<services::AnimationSettings>();
    settings->AnimationsEnabled = false;
    services::AnimationSettings::SetCurrent(settings);
  }
  [[nodiscard]] const std::shared_ptr<services::LockedMap>& Map() const { return map_; }

 private:
  platform::VirtualClock clock_;
  platform::Runtime::Scope scope_{clock_.Pool(), clock_.Main()};
  std::shared_ptr<services::FrameTicker> ticker_ = std::make_shared<services::FrameTicker>();
  std::shared_ptr<services::LockedMap> map_ = std::make_shared<services::LockedMap>();
};

// The platform canvas's services for a test: the shipped resources, the platform's fonts as the
// graphics platform and a display of 2 pixels per point.
class PlatformCanvasScope {
 public:
  PlatformCanvasScope() {
    util::ContentSource::SetCurrent(
        std::make_shared<util::ContentSource>(std::filesystem::path(scenetest::SourceRoot()) / "resources"));
    fonts_->Initialize();
    geometry::GraphicsPlatform::SetCurrent(fonts_);
    ui::ios::DisplayScale::SetReader([] { return 2.0; });
  }
  ~PlatformCanvasScope() {
    geometry::GraphicsPlatform::SetCurrent(nullptr);
    ui::ios::DisplayScale::SetReader(nullptr);
    util::ContentSource::SetCurrent(nullptr);
  }
  PlatformCanvasScope(const PlatformCanvasScope&) = delete;
  PlatformCanvasScope& operator=(const PlatformCanvasScope&) = delete;

  [[nodiscard]] ui::ios::PlatformFonts& Fonts() const { return *fonts_; }

 private:
  std::shared_ptr<ui::ios::PlatformFonts> fonts_ = std::make_shared<ui::ios::PlatformFonts>();
};

inline ui::framework::PointerInput Touch(double x, double y, double vx = 0.0, double vy = 0.0) {
  ui::framework::PointerInput input;
  input.Position = Xy(x, y);
  input.Velocity = Xy(vx, vy);
  return input;
}

// The centre of a symbol's touch box, where a finger presses it.
inline numeric::DoubleVector CentreOf(const ui::symbols::SceneElement& element) {
  const geometry::Box2D box = element.View()->TouchBounds();
  return Xy((box.Start().X() + box.End().X()) / 2.0, (box.Start().Y() + box.End().Y()) / 2.0);
}

// A 6 m member, its section and member model set so that it has a weight when asked.
inline std::shared_ptr<engine::records::DesignInput> MemberDesign() {
  auto design = std::make_shared<engine::records::DesignInput>();
  design->Id = "design-under-test";
  design->Length = Metres(6);
  auto summary = std::make_shared<engine::records::MemberSummary>();
  summary->Area = numeric::Quantity::FromBaseValue(numeric::QuantityKind::Area, 0.01);
  design->Summary = summary;
  auto model = std::make_shared<engine::records::MemberModel>();
  model->UnitWeight = numeric::Quantity::FromBaseValue(numeric::QuantityKind::ForcePerVolume, 78500.0);
  design->Model = model;
  return design;
}

// The editor over a design, laid out in a 390 x 300 drawing whose member runs from x = 45 to 345
// on y = 150; every callback writes its name to the log. A plain class, so that a table test can
// make a fresh one per row.
class EditorRig {
 public:
  // Under the light style, or the dark one; `family` and `boldFamily` name the label fonts.
  explicit EditorRig(bool dark = false, const std::string& family = "Body Sans",
                     const std::string& boldFamily = "Body Sans Bold")
      : theme_(dark, family, boldFamily) {
    auto& on = editor_->Callbacks();
    const auto note = [this](const char* name) { return [this, name] { log_.emplace_back(name); }; };
    on.DragEdited = note("DragEdited");
    on.ElementsChanged = note("ElementsChanged");
    on.Changed = note("Changed");
    on.SelectionChanged = note("SelectionChanged");
    on.Dragged = note("Dragged");
    on.SecondaryViewChanged = note("Secondary");
    on.PrimaryViewChanged = note("Primary");
    on.InteractionChanged = note("InteractionChanged");
    on.ActiveElementChanged = note("ActiveElementChanged");
    on.EditValueRequested = [this](const std::shared_ptr<ui::symbols::DrawingLayer>&, const geometry::Box2D& box) {
      log_.push_back("EditValueRequested " + std::to_string(box.Width()) + " x " + std::to_string(box.Height()));
    };
    Scene().SetMarginOverride(45.0);
    editor_->SetEnabled(true);
  }
  virtual ~EditorRig() = default;
  EditorRig(const EditorRig&) = delete;
  EditorRig& operator=(const EditorRig&) = delete;

  scenetest::ThemeScope theme_;
  AnimationRig rig_;
  std::shared_ptr<ui::symbols::SymbolSceneEditor> editor_ =
      ui::symbols::SymbolSceneEditor::Create(nullptr, rig_.Map(), true, true, true, {});
  std::shared_ptr<engine::records::DesignInput> design_ = MemberDesign();
  std::vector<std::string> log_;

  [[nodiscard]] ui::symbols::SymbolScene& Scene() const { return *editor_->Scene(); }

  // Binds the design and lays the drawing out; the log starts empty.
  void Bind() {
    editor_->ResetAndApplyQuantities(design_, Metres(6), std::nullopt);
    Layout();
    log_.clear();
  }
  void Layout() { Scene().Layout(Xy(0, 0), Xy(390, 300), std::nullopt); }

  // The element whose input has the Id.
  [[nodiscard]] std::shared_ptr<ui::symbols::SceneElement> ElementOf(const std::optional<std::string>& id) const {
    for (const auto& element : Scene().Elements()) {
      if (element->Item() && ui::symbols::InputItems::IdOf(*element->Item()) == id) return element;
    }
    return nullptr;
  }
  // Adds a point load at the position (m) of the value (kN); answers its Id. The Ids are numbered,
  // so that every run draws the same style tags.
  std::string AddForce(double position, double kilonewtons) {
    auto record = engine::records::ToInputValue(Metres(position), Kilonewtons(kilonewtons), std::nullopt);
    record.Id = NextId();
    design_->PointLoads->Add(record);
    return *record.Id;
  }
  std::string AddSpan(double start, double end, double value) {
    auto record = engine::records::ToRangeInputValue(Metres(start), KilonewtonsPerMetre(value), Metres(end),
                                                     KilonewtonsPerMetre(value));
    record.Id = NextId();
    design_->DistributedLoads->Add(record);
    return *record.Id;
  }

  std::string NextId() { return "input-" + std::to_string(++inputs_); }
  int inputs_ = 0;

  void Press(const numeric::DoubleVector& p) { editor_->TouchesBegan(Touch(p.X(), p.Y())); }
  void MoveTo(const numeric::DoubleVector& p, double vx = 0.0, double vy = 0.0) {
    editor_->TouchesMoved(Touch(p.X(), p.Y(), vx, vy));
  }
  void Release(const numeric::DoubleVector& p) { editor_->TouchesEnded(Touch(p.X(), p.Y())); }
};

class EditorFixture : public ::testing::Test, public EditorRig {};

// Two point loads (-10 kN at 1.5 m, x = 120; -20 kN at 4.5 m, x = 270) and a distributed load
// (-2 kN/m from 2.5 to 3.5 m, x = 170 to 220).
class Drawing : public EditorRig {
 public:
  explicit Drawing(bool dark = false, const std::string& family = "Body Sans",
                   const std::string& boldFamily = "Body Sans Bold")
      : EditorRig(dark, family, boldFamily) {
    first = AddForce(1.5, -10);
    second = AddForce(4.5, -20);
    span = AddSpan(2.5, 3.5, -2);
    Bind();
  }
  std::string first, second, span;

  [[nodiscard]] numeric::DoubleVector At(const std::string& id) const { return CentreOf(*ElementOf(id)); }
  void Select(const std::string& id) {
    editor_->SetSelection(ElementOf(id), false);
    Layout();
    log_.clear();
  }
};


}  // namespace editortest
