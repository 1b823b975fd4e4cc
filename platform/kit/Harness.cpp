// The harness's clock, environment and the events it sends.
#include "platform/kit/Harness.h"

#include <atomic>
#include <exception>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

#include "platform/kit/Application.h"
#include "platform/kit/Device.h"
#include "platform/kit/NotificationHub.h"
#include "platform/kit/PreferenceStore.h"
#include "platform/kit/detail/Environment.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"
#include "services/guard/DoubleText.h"

namespace platform {

namespace {

// A new, empty folder for one harness's preference file.
std::filesystem::path MakeStoreFolder() {
  // The process id keeps test processes running side by side apart, and the counter separates
  // harnesses within one process: in process 4321 the first folder ends in "4321-0" and the next
  // in "4321-1". It is atomic so that two threads can't draw the same number.
  static std::atomic<int> counter{0};
  const auto folder = std::filesystem::temp_directory_path() /
                      ("platform-harness-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // Process ids are reused, so a folder of this name may be left from an earlier run; its
  // preferences must not leak into this test.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace

// The order of the members matters: scope's initializer uses clock, so clock has to be declared,
// and so made, before it.
struct Harness::Parts {
  std::filesystem::path folder;
  std::unique_ptr<VirtualClock> clock = std::make_unique<VirtualClock>();
  std::unique_ptr<Runtime::Scope> scope = std::make_unique<Runtime::Scope>(clock->Pool(), clock->Main());
  std::shared_ptr<detail::Environment> environment;
  // What was installed before this harness. Because the destructor puts it back, nested harnesses
  // must end in the reverse order of their making.
  std::shared_ptr<detail::Environment> previous;
};

Harness::Harness() : Harness(Options{}) {}

// Making Parts installs the virtual runtime before the store and the environment are built. The
// environment is installed as the last step, so a failure on the way, such as a folder that can't
// be made, leaves the previous environment in place.
Harness::Harness(Options options) : parts_(std::make_unique<Parts>()) {
  std::shared_ptr<PreferenceStore> store;
  if (options.store == StoreKind::TemporaryFolder) {
    parts_->folder = MakeStoreFolder();
    store = PreferenceStore::AtPath(parts_->folder / "preferences.json");
  } else {
    store = PreferenceStore::InMemory();
  }
  // Written before the environment exists, so no code can see a store without the identifier. With
  // a temporary folder this first write also creates preferences.json.
  store->WriteText(Device::kVendorIdentifierKey, kVendorIdentifier);
  auto environment = std::make_shared<detail::Environment>(std::move(store));
  environment->profile = std::move(options.profile);
  environment->bundle.SetInfoTexts({});
  // The harness keeps its own share, so its methods reach this environment directly and not
  // through whichever one is installed at the moment.
  parts_->environment = environment;
  parts_->previous = detail::InstallEnvironment(std::move(environment));
}

Harness::~Harness() {
  // The clock goes first, while its runtime is still installed: what it drops may complete
  // tasks whose continuations would otherwise go to the process's real pool.
  parts_->clock.reset();
  parts_->scope.reset();
  // The previous environment is back in place before the harness lets go of its own, and the
  // store's folder is removed last.
  detail::InstallEnvironment(std::move(parts_->previous));
  parts_->environment.reset();
  if (!parts_->folder.empty()) {
    std::error_code ignored;
    // The error_code form is used because a destructor must not throw; an in-memory store has an
    // empty folder path and skips this.
    std::filesystem::remove_all(parts_->folder, ignored);
  }
}

VirtualClock& Harness::Clock() { return *parts_->clock; }

Milliseconds Harness::Now() const { return parts_->clock->Now(); }

int Harness::Advance(Milliseconds span) { return parts_->clock->AdvanceBy(span); }

int Harness::RunUntilIdle() { return parts_->clock->RunUntilIdle(); }

void Harness::Launch(std::string_view delegateName) {
  auto& application = parts_->environment->application;
  application.CreateDelegate(delegateName, {});
  application.quitHandler_ = nullptr;
  std::exception_ptr failure;
  // Runs the launch as an item of the main loop, as the application's own code would find it.
  // Capturing by reference is sound because RunTurn below runs the item before these locals go
  // away.
  Runtime::Main()->Post([&] {
    try {
      application.FinishLaunching();
    } catch (...) {
      // The exception is carried out of the loop's turn and rethrown to the test once the turn is
      // over, so it doesn't unwind through the loop.
      failure = std::current_exception();
    }
  });
  parts_->clock->RunTurn();
  if (failure) std::rethrow_exception(failure);
}

void Harness::SendToBackground() {
  auto& application = parts_->environment->application;
  application.SendLifecycleEvent(LifecycleEvent::WillResignActive);
  application.SendLifecycleEvent(LifecycleEvent::EnteredBackground);
}

void Harness::ReturnToForeground() {
  auto& application = parts_->environment->application;
  application.SendLifecycleEvent(LifecycleEvent::WillEnterForeground);
  application.SendLifecycleEvent(LifecycleEvent::BecameActive);
}

void Harness::Terminate() { parts_->environment->application.SendLifecycleEvent(LifecycleEvent::WillTerminate); }

void Harness::ShowKeyboard() {
  UserInfo info;
  // Both posts carry this one frame, read once before the first observer runs. Observers have
  // finished by the time the method returns, since Post calls them directly.
  info.Set(NotificationHub::kKeyboardEndFrameKey, Screen::Main().KeyboardFrame());
  auto& hub = parts_->environment->hub;
  hub.Post(NotificationHub::kKeyboardWillShow, info);
  hub.Post(NotificationHub::kKeyboardDidShow, info);
}

void Harness::HideKeyboard() {
  Rect frame = Screen::Main().KeyboardFrame();
  // Only the top edge moves, to the bottom of the screen, so the end frame lies just out of sight
  // at its old size: on a screen 800 points high, (0, 464, 400, 336) becomes (0, 800, 400, 336).
  frame.y = Screen::Main().Bounds().height;
  UserInfo info;
  info.Set(NotificationHub::kKeyboardEndFrameKey, frame);
  auto& hub = parts_->environment->hub;
  hub.Post(NotificationHub::kKeyboardWillHide, info);
  hub.Post(NotificationHub::kKeyboardDidHide, info);
}

void Harness::SetInterfaceStyle(InterfaceStyle style) { Traits::SetCurrentStyle(style); }

void Harness::SetKeyboardHeight(double points) {
  // Written as a negated comparison so that NaN, which compares false with everything, is refused
  // along with -1; 0 passes. The profile is untouched when this throws.
  if (!(points >= 0))
    throw std::invalid_argument("Harness::SetKeyboardHeight: the height " + services::DoubleText(points) +
                                " is not a length of 0 points or more");
  parts_->environment->profile.keyboardHeight = points;
}

void Harness::SetIdiom(Idiom idiom) { parts_->environment->profile.idiom = idiom; }

// Only stores the values; no notification is posted from here.
void Harness::SetScreenSize(Size size, Insets safeArea) {
  parts_->environment->profile.size = size;
  parts_->environment->profile.safeArea = safeArea;
}

void Harness::SetSystemVersion(std::string version) { parts_->environment->systemVersion = std::move(version); }

void Harness::SetBundleTexts(std::map<std::string, std::string, std::less<>> texts) {
  parts_->environment->bundle.SetInfoTexts(std::move(texts));
}

void Harness::SetPreferredLanguages(std::vector<std::string> languages) {
  // The locale may be read from worker threads, so unlike the profile it is changed under its
  // mutex.
  std::lock_guard hold(parts_->environment->locale.mutex);
  parts_->environment->locale.languages = std::move(languages);
}

void Harness::SetAllowedSchemes(std::vector<std::string> schemes) {
  parts_->environment->application.SetAllowedSchemes(std::move(schemes));
}

// A reference to the live log, not a snapshot: later impacts show up in it, and it ends with the
// environment.
const std::vector<ImpactRecord>& Harness::Haptics() const { return parts_->environment->haptics.Entries(); }

const std::vector<Url>& Harness::OpenedUrls() const { return parts_->environment->application.OpenedUrls(); }

const std::vector<AnimationRecord>& Harness::Animations() const { return parts_->environment->animations; }

bool Harness::QuitRequested() const { return parts_->environment->application.QuitRequested(); }

PreferenceStore& Harness::Preferences() const { return *parts_->environment->preferences; }

const std::filesystem::path& Harness::StoreFolder() const { return parts_->folder; }

}  // namespace platform
