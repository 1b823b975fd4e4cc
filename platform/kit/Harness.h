// The core of the test harness: a deterministic headless platform for one test.
//
// The harness installs, for its lifetime, a main loop and task pool on a virtual clock (the
// test drives time; nothing sleeps) and a fresh environment: the screen profile, the bundle
// texts, the preferred languages, a preference store in memory or in a temporary folder (with a
// fixed vendor identifier), the haptics log, the log of opened links and the allowed link
// schemes. It sends what a user or the system would: lifecycle events, the keyboard, a change of
// interface style. The graphics, views, controls and dialogs add their abilities on top.
//
// Made, used and ended on one thread, which becomes the main thread.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/Haptics.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Traits.h"
#include "platform/kit/Url.h"
#include "platform/kit/ViewAnimation.h"
#include "platform/runtime/TaskPool.h"

namespace platform {

class PreferenceStore;
class VirtualClock;

class Harness {
 public:
  enum class StoreKind { InMemory, TemporaryFolder };

  struct Options {
    ScreenProfile profile = ScreenProfile::Phone();
    StoreKind store = StoreKind::InMemory;
  };

  // The vendor identifier every harness's device reports.
  static constexpr std::string_view kVendorIdentifier = "3f2a6c1e-8d4b-4e7a-9c05-6b1d2e3f4a5b";

  Harness();
  explicit Harness(Options options);
  // Drops what is still queued on the clock, then puts back the runtime and the environment
  // that were installed before, and removes the temporary folder.
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  // Time.
  [[nodiscard]] VirtualClock& Clock();
  [[nodiscard]] Milliseconds Now() const;
  // Moves the clock forward, running what falls due; returns how many items and timers ran.
  int Advance(Milliseconds span);
  int RunUntilIdle();

  // Creates the delegate by its registered name and runs its FinishedLaunching in one turn of
  // the main loop, then returns; fails as LaunchApplication does.
  void Launch(std::string_view delegateName);

  // Lifecycle: will resign active + entered background; will enter foreground + became active;
  // will terminate.
  void SendToBackground();
  void ReturnToForeground();
  void Terminate();

  // The four keyboard notifications, with the profile's keyboard frame.
  void ShowKeyboard();
  void HideKeyboard();
  // The height of the on-screen keyboard from now on (the profile's: 336 on the phone, 398 on the
  // pad). A negative height is a std::invalid_argument naming it.
  void SetKeyboardHeight(double points);

  void SetInterfaceStyle(InterfaceStyle style);
  void SetIdiom(Idiom idiom);
  // Turns the screen: its size in points and its safe-area insets (a rotation swaps them).
  void SetScreenSize(Size size, Insets safeArea);
  void SetSystemVersion(std::string version);
  void SetBundleTexts(std::map<std::string, std::string, std::less<>> texts);
  void SetPreferredLanguages(std::vector<std::string> languages);
  void SetAllowedSchemes(std::vector<std::string> schemes);

  // What the test reads.
  [[nodiscard]] const std::vector<ImpactRecord>& Haptics() const;
  [[nodiscard]] const std::vector<Url>& OpenedUrls() const;
  [[nodiscard]] const std::vector<AnimationRecord>& Animations() const;
  [[nodiscard]] bool QuitRequested() const;
  [[nodiscard]] PreferenceStore& Preferences() const;
  // The temporary folder of a store kept in one; empty otherwise.
  [[nodiscard]] const std::filesystem::path& StoreFolder() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace platform
