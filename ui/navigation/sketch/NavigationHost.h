// NavigationHost: the page stack behind one sketch editor screen. It knows the document its
// pages belong to, holds the current navigation state (the project page on top and its member
// designs), pushes new pages (storing them when asked), keeps the back and forward history,
// coalesces state notifications, posts a completion after every push through a one-slot queue,
// and routes key commands.
//
// Main thread only; the channels and the completion queue flush on the main loop.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/project/documents/DesignDocuments.h"
#include "engine/records/DocumentPackage.h"
#include "platform/runtime/AsyncTask.h"
#include "services/store/DocumentKey.h"
#include "ui/navigation/binding/QueuedNotifier.h"
#include "ui/navigation/sketch/FrameEdits.h"
#include "ui/screens/routing/PageHistory.h"
#include "ui/screens/routing/RouteContext.h"
#include "ui/screens/routing/RouteTarget.h"
#include "ui/screens/services/UnitContext.h"

namespace services {
class Guard;
class WorkQueue;
}  // namespace services
namespace ui::framework {
class IApplicationHost;
}
namespace ui::sketch {
class IKeypadPresenter;
}

namespace ui::navigation {

class NavigationCommands;
class NavigationHost;

// The route fields of a project page: the project's id, its revision and its title.
struct PageRouteFields {
  [[nodiscard]] static const std::optional<std::string>& RouteArgument(const engine::records::ProjectDocument& page);
  [[nodiscard]] static const std::optional<std::string>& RouteOption(const engine::records::ProjectDocument& page);
  [[nodiscard]] static const std::optional<std::string>& RouteName(const engine::records::ProjectDocument& page);
  // The child the page opens (set by NavigationCommands::OpenChild).
  [[nodiscard]] static const std::optional<std::string>& Argument(const engine::records::ProjectDocument& page);
  static void SetArgument(engine::records::ProjectDocument& page, std::optional<std::string> argument);
};

// The four references that name the current page.
using HostPageAddress = screens::PageAddress;

// Where the host stores pages and from where it builds the state of a route.
class INavigationStore {
 public:
  virtual ~INavigationStore() = default;
  // Writes the page when it can be; the page as stored, or null when nothing was written.
  virtual FramePage PutPage(std::string_view target, const FramePage& page, const services::DocumentKey& key) = 0;
  // The project and its member designs; null when the project or a design is not stored.
  virtual FrameState BuildView(std::string_view target, std::string_view argument,
                               const std::optional<std::string>& revision, const services::DocumentKey& key) = 0;
  // The own design (and its shape, when it has one) of the project `argument`, which a newly drawn
  // member starts from; made and stored when the project has none yet.
  virtual engine::project::DesignAndShape ProjectDesign(std::string_view target, std::string_view argument,
                                                        const services::DocumentKey& key) = 0;
};

// The document store. A page is stamped with the revision of its content before it is written
// (its previous revision becomes its parent), so every stored step is an entry of its own.
// A page is stamped with the clock's change time, or the wall clock's when it gives none.
class DocumentNavigationStore final : public INavigationStore {
 public:
  using Clock = std::function<std::optional<std::int64_t>()>;
  explicit DocumentNavigationStore(Clock clock = {}) : clock_(std::move(clock)) {}
  FramePage PutPage(std::string_view target, const FramePage& page, const services::DocumentKey& key) override;
  FrameState BuildView(std::string_view target, std::string_view argument, const std::optional<std::string>& revision,
                       const services::DocumentKey& key) override;
  engine::project::DesignAndShape ProjectDesign(std::string_view target, std::string_view argument,
                                                const services::DocumentKey& key) override;

 private:
  Clock clock_;
};

// The history of the host's pages: contents and keys are revision texts (std::string), the
// target and argument those of the route last opened. A move back or forward re-navigates the
// host to the content it reaches, even when there is none (then to the stored current page);
// before any route is opened there is nothing to re-navigate to.
class NavigationHistory final : public screens::PageHistory {
 public:
  using PageHistory::PageHistory;

  [[nodiscard]] NavigationHost* Owner() const { return owner_; }
  void SetOwner(NavigationHost* owner) { owner_ = owner; }

  // PageHistory::OpenRoute, remembering the route for the moves.
  std::shared_ptr<screens::HistoryPage> OpenRouteOf(const services::DocumentKey& key, const std::string& target,
                                                    const std::string& argument);

  screens::HistoryObject GoBack() override;
  screens::HistoryObject GoForward() override;

  // The history entry of a stored page: its revision as content and key, its id as argument.
  static void RecordPage(screens::PageHistory& history, const engine::records::ProjectDocument& page);

 private:
  void Renavigate(const screens::HistoryObject& content);

  NavigationHost* owner_ = nullptr;
  std::string target_;
  std::string argument_;
};

// The host's route context: what saving or sharing the current page works on.
class HostRouteContext : public screens::RouteContext {
 public:
  explicit HostRouteContext(NavigationHost& host) : host_(host) {}

  // The current page's project document; null without a page.
  [[nodiscard]] FramePage CurrentPage() const;

  // What a save writes: the current page; empty without one.
  [[nodiscard]] screens::RouteDocument SaveValue() const override;
  // The page's name text; none without a page or a name.
  [[nodiscard]] std::optional<std::string> SaveName() const override;
  // A copy of the page, which differs from a later one as soon as anything of it changed.
  [[nodiscard]] screens::RouteDocument Snapshot() const override;
  // Posts the current state to the host's state channel; complete at once.
  platform::AsyncTask<void> AfterSaveAsync() override;

 private:
  NavigationHost& host_;
};

// What a host is made with.
struct NavigationHostParts {
  std::shared_ptr<INavigationStore> Store = std::make_shared<DocumentNavigationStore>();
  // Where the sketch's edits store member designs.
  std::shared_ptr<IDesignWriter> DesignWriter = std::make_shared<StoreDesignWriter>();
  std::shared_ptr<screens::IHistoryStore> HistoryStore;
  std::shared_ptr<framework::IApplicationHost> PlatformHost;
  // Where a navigation that cannot be built is reported; the soft guard when none is given.
  services::Guard* Guard = nullptr;
  // Makes the set-up value of a calculation page from the current page and its designs.
  std::function<std::any(const FramePage&, const engine::records::DesignWithShapeArray&)> SetupInitialiser;
};

class NavigationHost {
 public:
  using State = std::shared_ptr<const engine::records::NavigationState>;
  using Action = std::function<void()>;

  static constexpr int kChannelDelayMs = 50;
  static constexpr int kCompletionDelayMs = 50;
  static constexpr std::string_view kQueueName = "navigation-host-completion";
  static constexpr std::string_view kNavigationFailed = "the page could not be opened";
  static constexpr std::string_view kNavigationFailedDetail = "NavigationHost.NavigateTo";

  // The history store and the platform host are required (services::NullReferenceError).
  explicit NavigationHost(NavigationHostParts parts);
  ~NavigationHost();
  NavigationHost(const NavigationHost&) = delete;
  NavigationHost& operator=(const NavigationHost&) = delete;

  using NavigatedCallback = std::function<void(const State&)>;
  using SetupCallback = std::function<std::any(const std::any&)>;
  using FallbackCallback = std::function<bool()>;
  using LinkCallback = std::function<void(const std::string& title, const std::string& message)>;

  // ---- Properties.
  // The document the pages belong to; the screen copies its own in right after construction.
  [[nodiscard]] const services::DocumentKey& DocumentKey() const { return documentKey_; }
  void SetDocumentKey(services::DocumentKey key) { documentKey_ = std::move(key); }
  // The store target navigated to last (the project collection).
  [[nodiscard]] const std::string& Target() const { return target_; }
  void SetTarget(std::string target) { target_ = std::move(target); }
  [[nodiscard]] const State& CurrentState() const { return state_; }
  // The facade through which the pages and the editor edit the sketch.
  [[nodiscard]] NavigationCommands& Commands() const { return *commands_; }
  [[nodiscard]] INavigationStore& Store() const { return *parts_.Store; }
  [[nodiscard]] IDesignWriter& DesignWriter() const { return *parts_.DesignWriter; }
  [[nodiscard]] const std::shared_ptr<sketch::IKeypadPresenter>& Keypad() const { return keypad_; }
  void SetKeypad(std::shared_ptr<sketch::IKeypadPresenter> keypad) { keypad_ = std::move(keypad); }
  [[nodiscard]] NavigationHistory& History() { return *history_; }
  [[nodiscard]] HostRouteContext& Route() { return *route_; }
  // The route context as the save and share steps take it (they keep it alive while they run).
  [[nodiscard]] const std::shared_ptr<HostRouteContext>& SharedRoute() const { return route_; }
  // Every pushed state; a burst reaches the handler once, with its last state.
  [[nodiscard]] QueuedNotifier<State>& StateChanged() { return stateChanged_; }
  [[nodiscard]] QueuedNotifier<std::optional<std::string>>& ItemPassed() { return itemPassed_; }
  // Run by the editor when it enters draw or select mode; the host never runs them.
  [[nodiscard]] const Action& DrawModeAction() const { return drawModeAction_; }
  void SetDrawModeAction(Action action) { drawModeAction_ = std::move(action); }
  [[nodiscard]] const Action& SelectModeAction() const { return selectModeAction_; }
  void SetSelectModeAction(Action action) { selectModeAction_ = std::move(action); }
  // Must be set before the first push (strict-guard failure).
  [[nodiscard]] const NavigatedCallback& Navigated() const { return navigated_; }
  void SetNavigated(NavigatedCallback callback) { navigated_ = std::move(callback); }
  [[nodiscard]] const SetupCallback& SetupReady() const { return setupReady_; }
  void SetSetupReady(SetupCallback callback) { setupReady_ = std::move(callback); }
  // After every push; does nothing until the screen sets it.
  [[nodiscard]] const Action& AfterPush() const { return afterPush_; }
  void SetAfterPush(Action action) { afterPush_ = std::move(action); }
  // For command codes 0 and 1; answers false until the screen sets it.
  [[nodiscard]] const FallbackCallback& FallbackCommand() const { return fallbackCommand_; }
  void SetFallbackCommand(FallbackCallback callback) { fallbackCommand_ = std::move(callback); }
  // The screen's handler of its link; the host never runs it.
  [[nodiscard]] const LinkCallback& LinkAction() const { return linkAction_; }
  void SetLinkAction(LinkCallback callback) { linkAction_ = std::move(callback); }
  [[nodiscard]] const std::shared_ptr<services::WorkQueue>& Completion() const { return completion_; }
  // Whether the screen shows its side panel; the host never reads it.
  [[nodiscard]] bool Flag() const { return flag_; }
  void SetFlag(bool flag) { flag_ = flag; }
  // Set after construction and a route navigation: the next completion runs at once.
  [[nodiscard]] bool Pending() const { return pending_; }
  // What the completion step runs after a push; nothing when unset.
  [[nodiscard]] const Action& CompletionStep() const { return completionStep_; }
  void SetCompletionStep(Action action) { completionStep_ = std::move(action); }

  // ---- Navigation.
  // Opens the route in the history (the route target goes to the route context) and navigates
  // to the page it names; its completion runs at once.
  bool NavigateByRoute(const std::string& target, const std::string& argument,
                       const std::optional<screens::RouteTarget>& routeTarget = std::nullopt);
  // Builds the state of the project `argument` at the revision (the stored current one when
  // none); false, reported through the host's guard, when it cannot be built: nothing changes.
  bool NavigateTo(const std::string& target, const std::string& argument,
                  const std::optional<std::string>& revision);
  // Makes the page current with its designs (the current ones when none are given), storing it
  // first when asked; only a stored page enters the history.
  void Push(const FramePage& page, const engine::records::DesignWithShapeArray& owner, bool store);
  void PostCompletion();
  // The history's moves; the history re-navigates the host.
  screens::HistoryObject GoBack();
  screens::HistoryObject GoForward();
  [[nodiscard]] screens::BackForwardState GetBackForwardState();

  // History first; codes 0 and 1 go to the fallback; 4 and 6 close presented content.
  bool HandleCommand(const screens::KeyCommand& command);
  // services::NullReferenceError without a current page.
  [[nodiscard]] HostPageAddress GetCurrentRoute() const;
  void PassItem(std::optional<std::string> item);
  // Over the current page's settings (an empty unit table without a page).
  [[nodiscard]] numeric::UnitPreferences GetUnitPreferences() const;
  [[nodiscard]] engine::records::DesignSettingsBlock::TextAndCode GetUnitCode() const;
  // The set-up value of the current page handed to SetupReady; empty without it.
  std::any CreateSetup();

 private:
  void Complete();
  [[nodiscard]] screens::UnitContext UnitContextOfPage() const;

  NavigationHostParts parts_;
  services::DocumentKey documentKey_;
  std::string target_;
  State state_;
  QueuedNotifier<State> stateChanged_{kChannelDelayMs};
  QueuedNotifier<std::optional<std::string>> itemPassed_{kChannelDelayMs};
  Action drawModeAction_;
  Action selectModeAction_;
  NavigatedCallback navigated_;
  SetupCallback setupReady_;
  Action afterPush_;
  FallbackCallback fallbackCommand_;
  LinkCallback linkAction_;
  Action completionStep_;
  bool flag_ = false;
  bool pending_ = true;
  std::shared_ptr<services::WorkQueue> completion_;
  std::shared_ptr<sketch::IKeypadPresenter> keypad_;
  std::unique_ptr<NavigationHistory> history_;
  std::unique_ptr<NavigationCommands> commands_;
  std::shared_ptr<HostRouteContext> route_;
  // Completions queued before the host goes away must not reach it.
  std::shared_ptr<NavigationHost*> alive_;
};

}  // namespace ui::navigation
