// FrameworkOptions: the application-wide settings of the interface framework (the two platform
// font families, whether timed transitions run, their base delay, the symbol drawing's factors)
// and the fixed text sizes and constants that controls read through the current options.
//
// One instance is current for the run. Start-up makes it, publishes it before any screen exists
// and then fills in the font families; from then on it is only read, from the main thread and
// from calculation tasks. The animations live below this layer and cannot read it, so publishing
// the options (and switching transitions on the current options) also publishes
// services::AnimationSettings with the same switch and base delay.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace numeric {
class DoubleVector;
}

namespace util {

class FrameworkOptions {
 public:
  // Transitions on, base delay 175 ms, long transition 2000 ms, symbol scale 1, symbol offset
  // factor 0.5; both font families empty until start-up loads its texts.
  FrameworkOptions() = default;
  FrameworkOptions(const FrameworkOptions&) = delete;
  FrameworkOptions& operator=(const FrameworkOptions&) = delete;

  // --- Published options ---

  // The current options. Throws services::NullReferenceError while none are published.
  [[nodiscard]] static std::shared_ptr<FrameworkOptions> Current();
  // Replaces the current options without any check and publishes their transition switch and
  // base delay as the animation settings; clearing them (empty) restores the animation defaults.
  static void SetCurrent(std::shared_ptr<FrameworkOptions> options);

  // --- Fields ---

  // The platform's system font family, body text of the theme's first-family fonts; empty until
  // start-up asks the platform for it.
  [[nodiscard]] std::string SystemFontFamily() const;
  void SetSystemFontFamily(std::string family);
  // The platform's bold system font family (the theme's second-family fonts).
  [[nodiscard]] std::string BoldFontFamily() const;
  void SetBoldFontFamily(std::string family);

  // Whether timed transitions run; when false a transition only calls its completion, at once.
  // Setting it on the current options republishes the animation settings.
  [[nodiscard]] bool TransitionsEnabled() const { return transitionsEnabled_.load(); }
  void SetTransitionsEnabled(bool enabled);

  // These are set before the options are published and only read afterwards (a later change of
  // BaseDelayMs does not reach the published animation settings).
  // Base duration of timed interface transitions, in milliseconds.
  std::int32_t BaseDelayMs = 175;
  // Duration of the symbol scene's long transition, in milliseconds.
  double LongAnimationMs = 2000.0;
  // Factor on the scale the symbol scene reads from its view.
  double SymbolScale = 1.0;
  // An element's offset starts at minus this factor times its extent.
  double SymbolOffsetFactor = 0.5;

  // --- Delays derived from BaseDelayMs on every call ---

  // Integer division rounding toward zero: 175 gives 87, -175 gives -87.
  [[nodiscard]] std::int32_t HalfDelayMs() const { return BaseDelayMs / 2; }
  [[nodiscard]] std::int32_t DoubleDelayMs() const { return BaseDelayMs * 2; }
  [[nodiscard]] std::int32_t TripleDelayMs() const { return BaseDelayMs * 3; }
  [[nodiscard]] double BaseDelaySeconds() const { return static_cast<double>(BaseDelayMs) / 1000.0; }

  // --- Fixed members (the same whatever the instance holds) ---

  static constexpr float TextSizeSmall = 12.0F;
  static constexpr float TextSizeNormal = 14.0F;
  static constexpr float TextSizeMedium = 16.0F;
  static constexpr float TextSizeLarge = 18.0F;
  static constexpr float TextSizeTitle = 22.0F;
  // What the service root passes to its signal holder when it starts.
  static constexpr std::int32_t StartValue = 20;
  // A symbol displacement longer than this takes the moving branch.
  static constexpr double LengthThreshold = 5.0;
  static constexpr std::int32_t FixedZero = 0;
  static constexpr bool FixedFlagA = false;
  static constexpr bool FixedFlagB = true;
  static constexpr bool FixedFlagC = false;
  // The application's fixed default name, shared by start-up and the text loading.
  static constexpr std::string_view DefaultName = "Steel Member Design";

  // The symbol scene's small offset: a new vector (0, 0.005) on every call.
  [[nodiscard]] static numeric::DoubleVector SmallOffset();

  // The base address of the usage-event server. A deployment setting with no value built in:
  // empty until start-up sets it, and with none set no usage event is sent.
  [[nodiscard]] static std::string UsageServerAddress();
  static void SetUsageServerAddress(std::string address);

 private:
  void PublishAnimationSettings() const;

  mutable std::mutex familyLock_;  // guards systemFontFamily_ and boldFontFamily_
  std::string systemFontFamily_;
  std::string boldFontFamily_;
  std::atomic<bool> transitionsEnabled_{true};
};

}  // namespace util
