// SketchEditorView: the element on which the frame sketch is drawn and edited with the finger. It
// draws the calculation sketch with a model-to-view transform that it fits to its box once and
// then lets the user pan and zoom, carries fifteen tool buttons around the drawing (mode switches,
// delete, draw options, member-end and node options, a side strip and the result overlay
// choices), and hands every touch that is not a pan to its touch router, behind which the sketch
// editor's controller and the member symbol editors do the editing. The preview form shows the
// same drawing without the editing tools.
//
// Main thread only: drawing or touching it from another thread is a std::logic_error.
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "numeric/DoubleVector.h"
#include "numeric/TransformMatrix.h"
#include "services/store/DocumentKey.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/navigation/sketch/SketchEditorController.h"

namespace ui::framework {
class ToolButton;
}

namespace ui::navigation {

class SketchTouchRouter;

// The view's tool buttons, in the order they are its children.
enum class SketchTool : std::uint8_t {
  DrawMode,
  SelectMode,
  Delete,
  DrawOptionOn,
  DrawOptionOff,
  MemberEndA,
  MemberEndB,
  Node1,
  Node2,
  Node3,
  SideStrip,
  Overlay0,
  Overlay1,
  Overlay2,
  OverlayFlag,
};
inline constexpr std::size_t kSketchToolCount = 15;

class SketchEditorView final : public framework::TypedElement<framework::IPlainViewPeer>, public ISketchView {
 public:
  using Action = std::function<void()>;
  using StripCallback = std::function<std::any()>;
  using LockedCallback = std::function<void(const SketchOpenRequest&)>;

  // P: the screen padding, round(44 / 3).
  static constexpr double kPadding = 15.0;
  static constexpr double kButton = 44.0;
  // A one-finger drag further than this from where it began is a pan, no longer a tap.
  static constexpr double kTapSlop = 5.0;
  // The share of the view's width (left and right) and height (top and bottom) the first fit
  // keeps clear.
  static constexpr double kFitMargin = 0.15;

  SketchEditorView();
  ~SketchEditorView() override;
  SketchEditorView(const SketchEditorView&) = delete;
  SketchEditorView& operator=(const SketchEditorView&) = delete;

  // ---- Properties.
  [[nodiscard]] const services::DocumentKey& DocumentKey() const { return documentKey_; }
  void SetDocumentKey(services::DocumentKey key) { documentKey_ = std::move(key); }
  // Set by the creating screen before the view is attached; services::NullReferenceError when
  // read unset.
  void SetHost(NavigationHost* host) { host_ = host; }
  // None: the next draw fits the frame again.
  [[nodiscard]] const std::optional<numeric::TransformMatrix>& Transform() const { return transform_; }
  void SetTransform(std::optional<numeric::TransformMatrix> transform) { transform_ = std::move(transform); }
  [[nodiscard]] bool Preview() const { return preview_; }
  // Before the view is built.
  void SetPreview(bool preview) { preview_ = preview; }
  [[nodiscard]] const StripCallback& StripAction() const { return stripAction_; }
  void SetStripAction(StripCallback action) { stripAction_ = std::move(action); }
  [[nodiscard]] const Action& EmptyTapAction() const { return emptyTapAction_; }
  void SetEmptyTapAction(Action action) { emptyTapAction_ = std::move(action); }
  // The screen's lock section, which opens the page a request names; nothing until set.
  void SetLockedAction(LockedCallback action) { lockedAction_ = std::move(action); }
  // Set while the screen's side panel shows beside the view: the side strip, which opens the
  // panel, is hidden then.
  [[nodiscard]] bool PanelShown() const { return panelShown_; }
  void SetPanelShown(bool shown);
  [[nodiscard]] const std::optional<std::int32_t>& OverlayChoice() const { return overlayChoice_; }
  [[nodiscard]] bool OverlayFlag() const { return overlayFlag_; }
  [[nodiscard]] bool IsPanning() const { return isPanning_; }
  [[nodiscard]] bool HasPannedFar() const { return hasPannedFar_; }

  // Made by the build step (services::NullReferenceError before).
  [[nodiscard]] SketchTouchRouter& Router() const;
  [[nodiscard]] SketchEditorController& Controller() const;
  [[nodiscard]] framework::ToolButton& Button(SketchTool tool) const;
  // Whether the button shows its selected form, and whether it is hidden.
  [[nodiscard]] bool ButtonHighlighted(SketchTool tool) const;
  [[nodiscard]] bool ButtonHidden(SketchTool tool) const;

  // ---- Pan and zoom (the element's pinch and two-finger pan). Both do nothing before the first
  // draw; a pinch whose factor s + 1 is not a positive number is ignored.
  void Zoom(double centreX, double centreY, double scaleChange);
  void Pan(double dx, double dy);
  // translate(-centre) x scale(s, s, 1) x translate(centre), row-vector convention.
  [[nodiscard]] static numeric::TransformMatrix ScaleAbout(const numeric::DoubleVector& centre, double s);
  // The view length of a model length under the transform.
  [[nodiscard]] static double ViewLength(const numeric::TransformMatrix& transform, double modelLength);

  // ---- Tool refreshes and commands.
  void RestyleControls();
  void RefreshAll();
  void RefreshMemberToolsAndLayout();
  // k = 0, 1, 2: the chosen result overlay, or none when it was chosen already.
  void SelectOverlay(std::int32_t choice);
  void SetDrawOption(bool value);
  // Shows another page of the same document: the transform and the router start afresh.
  void OpenRoute(const std::string& target, const std::string& argument);

  // ---- ISketchView.
  NavigationHost& Host() override;
  // The identity before the first draw.
  [[nodiscard]] numeric::TransformMatrix ViewTransform() const override;
  [[nodiscard]] double GridStep() const override { return gridStep_; }
  [[nodiscard]] const sketch::MemberBands& Composition() const override { return composition_; }
  [[nodiscard]] bool IsPreview() const override { return preview_; }
  [[nodiscard]] bool DrawOption() const override { return drawOption_; }
  void RefreshModeButtons() override;
  void RefreshAppearance() override { Refresh(); }
  void EmptyTap() override;
  void RunLocked(const SketchOpenRequest& request) override;
  void RefreshSelectionTools() override;
  void RefreshMemberEndTools() override;
  void RefreshNodeTools() override;
  void RefreshMemberTools() override;
  void Redraw() override { Refresh(); }
  void RouterSelectionChanged(const std::optional<std::string>& memberKey) override;
  void PassItem(const std::optional<std::string>& memberKey) override;
  void ClosePresentedContent() override;

 protected:
  void BuildContent() override;
  void OnAttached() override;
  void OnDetached() override;
  void LayoutChildren() override;
  void DrawContent(geometry::IDrawingTarget& target) override;
  void OnPointerPressedCore(framework::PointerInput& input) override;
  void OnPointerMovedCore(framework::PointerInput& input) override;
  void OnPointerReleasedCore(framework::PointerInput& input) override;
  void OnPointerCancelledCore(framework::PointerInput& input) override;

 private:
  void WireHandlers();
  void UnwireHandlers();
  void SetButtonHidden(SketchTool tool, bool hidden);
  void Highlight(SketchTool tool, bool selected);
  [[nodiscard]] std::size_t Index(SketchTool tool) const { return static_cast<std::size_t>(tool); }
  // Hidden unless the condition holds, and always in the preview form.
  [[nodiscard]] bool HiddenUnless(bool condition) const { return condition ? preview_ : true; }
  [[nodiscard]] const engine::records::ProjectDocument* EditorsPage() const;
  void FitTransform();

  services::DocumentKey documentKey_;
  NavigationHost* host_ = nullptr;
  std::unique_ptr<SketchEditorController> controller_;
  std::unique_ptr<SketchTouchRouter> router_;
  std::array<std::shared_ptr<framework::ToolButton>, kSketchToolCount> buttons_;
  std::array<bool, kSketchToolCount> highlighted_{};
  std::array<bool, kSketchToolCount> hidden_{};
  std::optional<numeric::TransformMatrix> transform_;
  sketch::MemberBands composition_;
  numeric::DoubleVector panStart_;
  numeric::DoubleVector panLast_;
  StripCallback stripAction_;
  Action emptyTapAction_;
  LockedCallback lockedAction_;
  bool preview_ = false;
  double gridStep_ = 0.0;
  bool isPanning_ = false;
  bool hasPannedFar_ = false;
  bool drawOption_ = false;
  std::optional<std::int32_t> overlayChoice_;
  bool overlayFlag_ = true;
  bool panelShown_ = false;
};

}  // namespace ui::navigation
