// The window backend of the platform: the application in a real window on a desktop.
//
// It owns the main thread's waiting: it waits for the next window event or the main loop's next
// due timer (never a busy loop; a post from another thread wakes the wait), translates and applies
// the events, runs one turn of the loop (ready work, due timers, the end-of-turn layout and
// display passes) and, when the turn did work or the window needs repainting, composites the key
// window's tree into the window's pixels and presents them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/sdl/DisplayInput.h"
#include "platform/kit/Rect.h"

union SDL_Event;

namespace platform {
class Bitmap;
class ThreadMainLoop;
}  // namespace platform

namespace platform::sdl {

class SdlDisplay {
 public:
  struct Options {
    Size points{390, 844};  // the window's size in points
    // Window pixels per point: 1 or 2; 0 chooses 2 when the desktop is large enough. A shown
    // window of scale 2 larger than the desktop opens at scale 1 (ScaleReduced).
    double windowScale = 1;
    std::string title = "Steel member design";
    bool hidden = false;  // made without showing it (tests with the dummy driver)
  };

  // Waits up to `timeoutMs` (-1: without end, 0: only looks) for one event; false when none came.
  using WaitFunction = std::function<bool(int timeoutMs, SDL_Event& event)>;

  // True when a window system is named in the environment (DISPLAY or WAYLAND_DISPLAY) or SDL is
  // told which video driver to use (SDL_VIDEODRIVER).
  [[nodiscard]] static bool DisplayNamed();

  // Starts SDL's video and opens the window; a std::runtime_error with SDL's own message when
  // either fails, or for a window scale other than 0, 1 or 2.
  explicit SdlDisplay(Options options);
  ~SdlDisplay();
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  [[nodiscard]] DisplayInput& Input() { return input_; }
  [[nodiscard]] double WindowScale() const { return options_.windowScale; }
  // Whether the scale 2 asked for would have made the window larger than the desktop, so that it
  // opened at scale 1.
  [[nodiscard]] bool ScaleReduced() const { return scaleReduced_; }
  // The desktop's size in pixels, when the window system tells it.
  [[nodiscard]] const std::optional<Size>& DesktopPixels() const { return desktop_; }
  // Replaces SDL's wait (tests).
  void SetWaitFunction(WaitFunction wait);

  // Pumps the loop until it is told to quit. The loop's waker is set for the time of the call; the
  // views' hooks (style changes reaching the windows, resigning the first responder) are installed
  // in the running environment first.
  void Run(ThreadMainLoop& loop);
  // One round: wait as long as the loop allows, apply what came, run a turn when there is work or
  // a due timer, present when needed. False once the loop was told to quit.
  bool Step(ThreadMainLoop& loop);

  // Composites the key window (nothing without one) at the window scale into the window's pixels
  // and presents them.
  void Present();
  // The frame presented last, read back from the window's pixels; empty before the first.
  [[nodiscard]] std::shared_ptr<const Bitmap> ReadBackFrame() const;
  [[nodiscard]] std::int64_t PresentedFrames() const { return presented_; }
  // Called once, after the first frame was presented.
  void SetFirstFrameHandler(std::function<void()> handler);

  // Pushes one SDL event into the window's queue, as the window system would (tests).
  static void PushEvent(const SDL_Event& event);

 private:
  struct Parts;
  Options options_;
  std::unique_ptr<Parts> parts_;
  DisplayInput input_;
  std::int64_t presented_ = 0;
  std::optional<Size> desktop_;
  bool scaleReduced_ = false;
};

}  // namespace platform::sdl
