// SketchEditorScreen: the screen on which the user edits the frame sketch. It makes and owns the
// editor's parts (the sketch view over the navigation host that holds the sketch pages, the
// document header above it, on devices that support it the side panel, and the value-entry
// keypad), wires the callbacks between them, lays them out and routes key commands through them.
//
// Two layouts: narrow (the header across the top, the sketch under it to the bottom, the keypad a
// band across the bottom that the sketch gives way to unless the display puts the keypad aside)
// and wide, on devices with the side panel and a content width of at least 1024 points (the side
// panel a right-hand column 350 wide, which also holds the keypad, four rows high, at its foot).
//
// Life: made by its page (which sets lock, document key and the host's parts), built when attached
// to the tree, handlers bound between attach and detach (outside that span every callback the
// screen put on its parts is empty again). Main thread only; the host's state and item channels
// deliver on the main loop.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/AsyncTask.h"
#include "services/core/LockedSection.h"
#include "services/store/DocumentKey.h"
#include "ui/calculation/pages/PageHostLinks.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/pages/ApplicationHost.h"
#include "ui/framework/theme/ControlStyle.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/navigation/sketch/NavigationHost.h"
#include "ui/navigation/sketch/SketchEditorController.h"
#include "ui/screens/routing/KeyCommand.h"

namespace ui::screens {
class KeypadPresenter;
}
namespace ui::sketch {
class KeypadView;
}

namespace ui::navigation {

class DocumentHeaderScreen;
class SketchEditorView;
class SketchSidePanel;

class SketchEditorScreen final : public framework::TypedElement<framework::IPlainViewPeer> {
 public:
  using OpenAction = std::function<void(const SketchOpenRequest&)>;

  // The key of the screen's title text (the page link's title).
  static constexpr std::string_view kTitleKey = "SketchEditorTitle";
  // The content width from which the wide layout is taken, with the side panel.
  static constexpr double kWideWidth = 1024.0;

  SketchEditorScreen() = default;
  ~SketchEditorScreen() override;
  SketchEditorScreen(const SketchEditorScreen&) = delete;
  SketchEditorScreen& operator=(const SketchEditorScreen&) = delete;

  // ---- Set by the page before the screen is attached.
  [[nodiscard]] const std::shared_ptr<services::LockedSection>& Lock() const { return lock_; }
  void SetLock(std::shared_ptr<services::LockedSection> lock) { lock_ = std::move(lock); }
  [[nodiscard]] const services::DocumentKey& DocumentKey() const { return documentKey_; }
  void SetDocumentKey(services::DocumentKey key) { documentKey_ = std::move(key); }
  // What the navigation host is made with (its history store and platform host are required).
  void SetHostParts(NavigationHostParts parts) { hostParts_ = std::move(parts); }
  // What the side panel's page controllers are made with; their keypad is the screen's.
  void SetControllerServices(PageControllerServices services) { controllerServices_ = std::move(services); }
  // Opens the page an open request of the sketch names (under the lock); nothing until set.
  void SetOpenAction(OpenAction action) { openAction_ = std::move(action); }

  // ---- Made by the build step (null before).
  [[nodiscard]] const std::shared_ptr<NavigationHost>& Host() const { return host_; }
  [[nodiscard]] const std::shared_ptr<SketchEditorView>& EditorView() const { return editorView_; }
  [[nodiscard]] const std::shared_ptr<DocumentHeaderScreen>& Header() const { return header_; }
  [[nodiscard]] const std::shared_ptr<SketchSidePanel>& SidePanel() const { return sidePanel_; }
  [[nodiscard]] const std::shared_ptr<sketch::KeypadView>& Keypad() const { return keypad_; }
  [[nodiscard]] const std::shared_ptr<screens::KeypadPresenter>& KeypadPresenter() const { return presenter_; }
  [[nodiscard]] const calculation::PageHostLink& PageLink() const { return pageLink_; }

  [[nodiscard]] bool PanelShown() const { return panelShown_; }
  void SetPanelShown(bool shown) { panelShown_ = shown; }
  [[nodiscard]] bool WideLayout() const { return wideLayout_; }

  // Whether the device shows a side panel: anything but a phone.
  [[nodiscard]] static bool SupportsSidePanel();
  // The current theme's default control style (services::NullReferenceError without a theme).
  [[nodiscard]] static framework::ControlStyle DefaultStyle();

  // ---- Commands and the route message.
  // Keypad presenter, side panel, touch router, navigation host: the first that handles it wins.
  bool HandleCommand(const screens::KeyCommand& command);
  // Before leaving: closes what is presented, then asks to save a changed page (save, discard,
  // cancel). True exactly when the user cancelled. False at once while the lock is not set.
  platform::AsyncTask<bool> RunRouteMessageAsync();

  // ---- The handlers the screen binds.
  void OnItemPassed(const std::optional<std::string>& item);
  void OnStateChanged(const NavigationHost::State& state);
  void ShowDrawContent();
  void ShowSelectContent();
  void ShowModeContent();
  void ShowDetails();
  void ShowPanel();
  void HidePanel();
  void RelayoutForKeypad();
  bool DeleteSelection();
  void RefreshHeaderHistory();

 protected:
  void BuildContent() override;
  void OnAttached() override;
  void OnDetached() override;
  void OnTreeChanged() override;
  void LayoutChildren() override;
  void HandleValue(const std::any& value) override;

 private:
  void ApplyStyle();
  void AttachHandlers();
  void DetachHandlers();
  void LayoutNarrow(const geometry::Box2D& content, const framework::SafeInsets& insets);
  void LayoutWide(const geometry::Box2D& content, const framework::SafeInsets& insets);
  [[nodiscard]] SketchEditMode Mode() const;
  void RunOpen(const SketchOpenRequest& request);

  std::shared_ptr<services::LockedSection> lock_;
  services::DocumentKey documentKey_;
  NavigationHostParts hostParts_;
  PageControllerServices controllerServices_;
  OpenAction openAction_;
  std::shared_ptr<IPageDocuments> memberDocuments_;
  std::shared_ptr<SketchEditorView> editorView_;
  std::shared_ptr<sketch::KeypadView> keypad_;
  std::shared_ptr<SketchSidePanel> sidePanel_;
  std::shared_ptr<DocumentHeaderScreen> header_;
  calculation::PageHostLink pageLink_;
  std::shared_ptr<NavigationHost> host_;
  std::shared_ptr<screens::KeypadPresenter> presenter_;
  bool panelShown_ = false;
  bool wideLayout_ = false;
  bool attached_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ui::navigation
