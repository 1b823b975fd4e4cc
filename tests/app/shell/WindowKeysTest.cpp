// Keys pressed in the application's window reach the page as the kinds a page acts on: the
// window backend's translation of SDL's key events, read through the native page controller's
// key mapping.
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>

#include "platform/display/sdl/EventTranslator.h"
#include "ui/framework/pages/KeyKind.h"
#include "ui/ios/host/NativeIosController.h"

namespace {

using ui::framework::KeyKind;

TEST(WindowKeys, TheWindowsKeysReachThePageAsTheirKinds) {
  struct Case {
    const char* name;
    SDL_Scancode code;
    SDL_Keycode sym;
    Uint16 mod;
    KeyKind kind;
  };
  // The kinds a page's key handler distinguishes (return 6, escape 4, backspace 0, tab 5, right 3,
  // left 2, command 7, command+shift 8), for the keys a desktop keyboard sends.
  const Case cases[] = {
      {"return", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, KeyKind::Return},
      {"keypad enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NONE, KeyKind::Return},
      {"escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, KeyKind::Escape},
      {"backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, KeyKind::Backspace},
      {"tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, KeyKind::Tab},
      {"right arrow", SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, KeyKind::RightArrow},
      {"left arrow", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, KeyKind::LeftArrow},
      {"GUI s", SDL_SCANCODE_S, SDLK_s, KMOD_LGUI, KeyKind::Command},
      {"GUI shift s", SDL_SCANCODE_S, SDLK_s, KMOD_LGUI | KMOD_LSHIFT, KeyKind::CommandShift},
      {"control s", SDL_SCANCODE_S, SDLK_s, KMOD_LCTRL, KeyKind::Command},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = c.code;
    e.key.keysym.sym = c.sym;
    e.key.keysym.mod = c.mod;
    platform::sdl::EventTranslator translator(1);
    const auto action = translator.Translate(e);
    ASSERT_EQ(action.kind, platform::sdl::DisplayAction::Kind::KeyDown);
    EXPECT_EQ(ui::ios::NativeIosController::MapKey(action.key), std::optional<KeyKind>(c.kind));
    if (c.mod & (KMOD_GUI | KMOD_CTRL)) {
      EXPECT_EQ(action.key.Characters, "s");  // the letter as the key's text
    }
  }
}

}  // namespace
