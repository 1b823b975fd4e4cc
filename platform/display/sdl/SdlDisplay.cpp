/*
 * Opens one SDL window and drives the main loop from it. Each Step waits for an event or the next
 * timer, sends the events through the translator to DisplayInput, runs a loop turn if work is due,
 * and draws the key window if something may have changed. Work that arrives during the wait ends
 * it by way of a registered wake event. Drawing goes through the window's surface, which
 * ReadBackFrame reads again.
 */
#include "platform/display/sdl/SdlDisplay.h"

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "platform/display/sdl/EventTranslator.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/ColorSpace.h"
#include "platform/runtime/ThreadMainLoop.h"
#include "platform/views/Compositor.h"
#include "platform/views/View.h"

namespace platform::sdl {

struct SdlDisplay::Parts {
  // The translator keeps its own copy of the scale, so the scale must be final before Parts is
  // made.
  explicit Parts(double scale) : translator(scale) {}

  SDL_Window* window = nullptr;
  EventTranslator translator;
  // Takes a timeout in milliseconds, where -1 waits without limit and 0 only polls; returns
  // whether it filled in an event.
  WaitFunction wait;
  Uint32 wakeType = 0;
  // One wake event at a time is enough: the loop looks at all its work when it wakes.
  std::shared_ptr<std::atomic<bool>> wakePending = std::make_shared<std::atomic<bool>>(false);
  // Starts true, so the first frame is drawn without any change to prompt it.
  bool needsPresent = true;
  std::function<void()> firstFrame;
};

namespace {

[[noreturn]] void FailWithSdlError(const std::string& what) {
  throw std::runtime_error("the window cannot open: " + what + " (" + SDL_GetError() + ")");
}

}  // namespace

// A variable that is set but empty counts as not set. Nothing is opened here, so true does not
// promise that a window can be made.
bool SdlDisplay::DisplayNamed() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

SdlDisplay::SdlDisplay(Options options) : options_(std::move(options)) {
  if (options_.windowScale != 0 && options_.windowScale != 1 && options_.windowScale != 2)
    throw std::runtime_error("the window cannot open: the window scale must be 1 or 2");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) FailWithSdlError("the video subsystem did not start");
  // A failed query is no error: desktop_ stays empty, a scale of 0 then becomes 1, and a requested
  // 2 is kept.
  if (SDL_DisplayMode mode; SDL_GetDesktopDisplayMode(0, &mode) == 0) {
    desktop_ = Size{static_cast<double>(mode.w), static_cast<double>(mode.h)};
  }
  if (options_.windowScale == 0) {
    // Twice the points when the whole window still fits the desktop with room for its frame.
    const bool large = desktop_ && desktop_->width >= 2 * options_.points.width + 100 &&
                       desktop_->height >= 2 * options_.points.height + 100;
    // A page of 320x480 points needs a desktop of at least 740x1060 for scale 2; on 1366x768 it
    // gets 1.
    options_.windowScale = large ? 2 : 1;
  } else if (options_.windowScale == 2 && !options_.hidden && desktop_ &&
             (2 * options_.points.width > desktop_->width || 2 * options_.points.height > desktop_->height)) {
    // A shown window the screen cannot hold whole would hide part of the page.
    options_.windowScale = 1;
    // Set only when a requested 2 was lowered, not when 0 was resolved to 1. The test leaves no
    // room for a frame: 320x480 points need 640x960.
    scaleReduced_ = true;
  }
  parts_ = std::make_unique<Parts>(options_.windowScale);
  const int width = static_cast<int>(options_.points.width * options_.windowScale);
  const int height = static_cast<int>(options_.points.height * options_.windowScale);
  const Uint32 flags = SDL_WINDOW_RESIZABLE | (options_.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  parts_->window = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                    height, flags);
  if (parts_->window == nullptr) {
    // The destructor does not run when a constructor throws, so the subsystem is shut down here.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    FailWithSdlError("no window was made");
  }
  parts_->wakeType = SDL_RegisterEvents(1);
  // Printable keys reach the application only through SDL's text events, which need text input to
  // be started.
  SDL_StartTextInput();
  parts_->wait = [](int timeoutMs, SDL_Event& event) { return SDL_WaitEventTimeout(&event, timeoutMs) == 1; };
}

SdlDisplay::~SdlDisplay() {
  SDL_StopTextInput();
  SDL_DestroyWindow(parts_->window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// `wait` must not be empty, since Step calls it without a check.
void SdlDisplay::SetWaitFunction(WaitFunction wait) { parts_->wait = std::move(wait); }

void SdlDisplay::SetFirstFrameHandler(std::function<void()> handler) { parts_->firstFrame = std::move(handler); }

void SdlDisplay::PushEvent(const SDL_Event& event) {
  SDL_Event copy = event;
  SDL_PushEvent(&copy);
}

void SdlDisplay::Run(ThreadMainLoop& loop) {
  // The launch installs a fresh environment without the views' hooks (the test harness installs
  // its own): without them a switch of the interface style would never reach the windows' trees.
  InstallViewHooks();
  const Uint32 wakeType = parts_->wakeType;
  // The waker holds the flag and the event type but not the display, so it does not depend on the
  // display's lifetime.
  auto pending = parts_->wakePending;
  loop.SetWaker([wakeType, pending] {
    // The exchange reads and sets in one step, so of several callers at once only the first pushes
    // an event.
    if (pending->exchange(true)) return;
    SDL_Event wake{};
    wake.type = wakeType;
    SDL_PushEvent(&wake);
  });
  // Removes the waker however Run ends, also when Step throws.
  struct Unset {
    ThreadMainLoop& loop;
    ~Unset() { loop.SetWaker(nullptr); }
  } unset{loop};
  while (Step(loop)) {
  }
}

bool SdlDisplay::Step(ThreadMainLoop& loop) {
  // Waiting without limit works because the waker pushes an event when work arrives.
  int timeout = -1;
  if (loop.HasReadyWork()) {
    timeout = 0;
  } else if (const auto next = loop.TimeUntilNextTimer()) {
    // The cap of 2^30 ms, about 12 days, keeps the value within an int; waking early only leads to
    // another Step.
    timeout = static_cast<int>(std::min<long long>(next->count(), 1 << 30));
  }
  bool applied = false;
  SDL_Event event;
  // Only the first wait may block. The later ones poll until the queue is empty, so a burst of
  // events shares one turn and one frame.
  for (bool got = parts_->wait(timeout, event); got; got = parts_->wait(0, event)) {
    if (event.type == parts_->wakeType) {
      // Cleared before the loop's work is checked below: work posted earlier is found by that
      // check, and work posted later pushes a new wake.
      parts_->wakePending->store(false);
      continue;
    }
    // The translator gives None for this event, so it is noted before that check skips it.
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) parts_->needsPresent = true;
    const DisplayAction action = parts_->translator.Translate(event);
    if (action.kind == DisplayAction::Kind::None) continue;
    input_.Apply(action, loop.Now());
    applied = true;
    if (action.kind == DisplayAction::Kind::Resize) parts_->needsPresent = true;
  }
  // What the input changed is laid out and drawn by the passes at the end of a turn.
  if (applied) loop.RequestTurn();
  // Asked again because the wait took time and the input may have added work.
  const auto next = loop.TimeUntilNextTimer();
  if (loop.HasReadyWork() || (next && next->count() == 0)) {
    if (loop.RunTurn() > 0) parts_->needsPresent = true;
  }
  // Checked before drawing, so no frame is drawn once a quit is requested.
  if (loop.TakeQuitRequest()) return false;
  if (parts_->needsPresent) Present();
  return true;
}

void SdlDisplay::Present() {
  parts_->needsPresent = false;
  auto key = Window::KeyWindow();
  if (!key) return;
  // Fetched for each frame, because a resize makes the earlier surface invalid. The window owns
  // it, so it is not freed here.
  SDL_Surface* surface = SDL_GetWindowSurface(parts_->window);
  if (surface == nullptr) return;
  const auto frame = Compositor::Render(*key, options_.windowScale);
  // The frame and the surface can differ in size, for instance by rounding or while a resize is
  // still queued; only the part both have is copied.
  const int width = std::min(frame->Width(), surface->w);
  const int height = std::min(frame->Height(), surface->h);
  if (width > 0 && height > 0) {
    // Clears what the frame may not cover, so no old pixels stay at the edges.
    SDL_FillRect(surface, nullptr, 0);
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_ARGB8888, frame->Data().data(), frame->BytesPerRow(),
                      surface->format->format, surface->pixels, surface->pitch);
  }
  SDL_UpdateWindowSurface(parts_->window);
  ++presented_;
  // Runs once, after the first frame has been handed to the window.
  if (presented_ == 1 && parts_->firstFrame) parts_->firstFrame();
}

std::shared_ptr<const Bitmap> SdlDisplay::ReadBackFrame() const {
  // Before the first frame there is nothing to read, and the caller gets null.
  if (presented_ == 0) return nullptr;
  SDL_Surface* surface = SDL_GetWindowSurface(parts_->window);
  if (surface == nullptr) return nullptr;
  const int rowBytes = surface->w * 4;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(surface->h));
  SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                    SDL_PIXELFORMAT_XRGB8888, pixels.data(), rowBytes);
  return Bitmap::Create(surface->w, surface->h, rowBytes, AlphaArrangement::NoneSkipFirst, ColorSpace::DeviceRgb(),
                        std::move(pixels));
}

}  // namespace platform::sdl
