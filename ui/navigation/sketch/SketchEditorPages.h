// The pages of the sketch editor: SketchEditorPage shows a stored project in the sketch editor
// screen; ControllerScreenPage shows a controller-backed screen (the screen's class is its
// creator's); ControllerPageHost shows one design document in a controller page.
//
// Each page gives its screen a lock section of its own under the page's fixed lock name, copies
// its document key into it and forwards navigation and key commands to it. The page callbacks on
// the screen exist only between the page's attach and detach. Main thread only.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/AsyncTask.h"
#include "services/core/LockedSection.h"
#include "services/store/DocumentKey.h"
#include "ui/calculation/pages/ControllerPage.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/theme/ControlStyle.h"
#include "ui/navigation/binding/PageBases.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/navigation/sketch/NavigationHost.h"
#include "ui/navigation/sketch/SketchEditorController.h"
#include "ui/screens/routing/KeyCommand.h"

namespace ui::navigation {

class SketchEditorScreen;

// What the sketch editor page's screen is made with: the navigation host's parts (a history store
// is required; the platform host is the installed one when none is given) and the services of the
// side panel's page controllers (display, editor factory, platform host and section builder are
// the application's own when none are given; the document code is the creator's).
struct SketchEditorPageParts {
  NavigationHostParts Host;
  PageControllerServices Controllers;
  // Opens the page an open request of the sketch names (the selected member's or the frame's
  // calculation), run under the screen's lock; nothing opens while it is unset.
  std::function<void(const SketchOpenRequest&)> Open;
};

class SketchEditorPage final : public ScreenPageBase {
 public:
  static constexpr std::string_view kLockName = "sketch-editor-page";

  explicit SketchEditorPage(SketchEditorPageParts parts);
  // The page of the stored project `projectId` in the collection `collection` under the key: what
  // the documents page opens a project with.
  [[nodiscard]] static std::shared_ptr<SketchEditorPage> ForProject(const std::string& collection,
                                                                    const std::string& projectId,
                                                                    services::DocumentKey key, SketchEditorPageParts parts);

  [[nodiscard]] const services::DocumentKey& DocumentKey() const { return documentKey_; }
  void SetDocumentKey(services::DocumentKey key) { documentKey_ = std::move(key); }
  // Made by CreateContent (null before).
  [[nodiscard]] const std::shared_ptr<SketchEditorScreen>& Content() const { return content_; }

  [[nodiscard]] std::shared_ptr<framework::Element> CreateScreen() override;
  std::shared_ptr<SketchEditorScreen> CreateContent();
  void RunLocked(const std::function<void()>& action);
  // The host navigated to the page's current address (once a route is open, the lock section is
  // set: the screen holds a document that may need saving). False when the host could not.
  bool Navigate();
  void OnAttach() override;
  void OnDetach() override;
  // The first time the page shows, it navigates.
  void Refresh() override;
  // True exactly when the user may leave: no changes, saved, discarded (not cancelled).
  platform::AsyncTask<bool> QueryRouteAsync();
  [[nodiscard]] platform::AsyncTask<bool> CanGoBackAsync() override { return QueryRouteAsync(); }
  bool HandleCommand(const screens::KeyCommand& command);
  bool KeyPressed(const std::string& keyText, std::optional<framework::KeyKind> kind) override;

 private:
  SketchEditorPageParts parts_;
  services::DocumentKey documentKey_;
  std::shared_ptr<SketchEditorScreen> content_;
  bool navigated_ = false;
};

// What a controller-backed screen is made from.
struct ControllerScreenSetup {
  PageController* Controller = nullptr;
  std::shared_ptr<services::LockedSection> Lock;
  services::DocumentKey DocumentKey;
  framework::ControlStyle Style;
};

class ControllerScreenPage final : public ScreenPageBase {
 public:
  using ScreenFactory = std::function<std::shared_ptr<framework::Element>(const ControllerScreenSetup&)>;
  // Told the design source and companion the controller publishes while the page shows.
  using DesignCallback = PageController::SourceCallback;

  static constexpr std::string_view kLockName = "controller-screen-page";

  // The factory makes the screen; the services its controller (a self-updating one with both
  // editor options off and no keypad presenter of the page's).
  ControllerScreenPage(ScreenFactory factory, PageControllerServices services);

  [[nodiscard]] const services::DocumentKey& DocumentKey() const { return documentKey_; }
  void SetDocumentKey(services::DocumentKey key) { documentKey_ = std::move(key); }
  [[nodiscard]] const std::shared_ptr<framework::Element>& Content() const { return content_; }
  // Null before CreateContent.
  [[nodiscard]] PageController* ScreenController() const { return controller_.get(); }
  [[nodiscard]] const std::shared_ptr<services::LockedSection>& Lock() const { return lock_; }
  void SetDesignCallback(DesignCallback callback) { designCallback_ = std::move(callback); }

  [[nodiscard]] std::shared_ptr<framework::Element> CreateScreen() override { return CreateContent(); }
  std::shared_ptr<framework::Element> CreateContent();
  void OnAttach() override;
  void OnDetach() override;
  // The controller opens the current route's document: its target, argument and snapshot.
  void Navigate();
  // With a current route, the project the page's address names records the design source's
  // revision for its member (the source's id); nothing without a route or an identified design.
  void RegisterDocumentObserver(const std::shared_ptr<screens::DesignSource>& source);

 private:
  ScreenFactory factory_;
  PageControllerServices services_;
  services::DocumentKey documentKey_;
  std::unique_ptr<PageController> controller_;
  std::shared_ptr<services::LockedSection> lock_;
  std::shared_ptr<framework::Element> content_;
  DesignCallback designCallback_;
};

class ControllerPageHost : public framework::PageBase {
 public:
  static constexpr std::string_view kSectionName = "controller-page-host";

  // The services' keypad presenter is ignored: the page shows its own keypad.
  explicit ControllerPageHost(PageControllerServices services);
  ~ControllerPageHost() override;

  [[nodiscard]] const services::DocumentKey& DocumentKey() const { return documentKey_; }
  void SetDocumentKey(services::DocumentKey key) { documentKey_ = std::move(key); }
  // The document's kind and the context that names its entry, as OpenDocument hands them on.
  void SetContext(std::shared_ptr<const screens::PageSubject> kind, std::shared_ptr<const void> context);

  // Makes the page (once); services::NullReferenceError from the calls below before it.
  void Build();
  [[nodiscard]] calculation::ControllerPage& Page() const;
  [[nodiscard]] const std::shared_ptr<services::LockedSection>& Section() const { return section_; }
  void RunLocked(const std::function<void()>& action);
  // Opens the context's document in the page again (each call loads it afresh).
  void OpenDocument();
  void AttachHandlers();
  void DetachHandlers();
  bool HandleCommand(const screens::KeyCommand& command);
  [[nodiscard]] static std::any PassThrough(const std::any& value) { return value; }
  // The page's header action (its left button); the host goes back.
  virtual void OnAction() { GoBack(); }

  // --- Page events.
  void Prepare() override;
  void WillAppearStep1() override;
  void DidDisappear() override;
  bool KeyPressed(const std::string& keyText, std::optional<framework::KeyKind> kind) override;
  // The page's header sits below the status bar.
  [[nodiscard]] bool ShowsStatusBar() const override { return true; }

 private:
  PageControllerServices services_;
  services::DocumentKey documentKey_;
  std::shared_ptr<const screens::PageSubject> kind_;
  std::shared_ptr<const void> context_;
  std::shared_ptr<calculation::ControllerPage> page_;
  std::shared_ptr<services::LockedSection> section_;
  bool attached_ = false;
};

}  // namespace ui::navigation
