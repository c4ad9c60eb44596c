// A key means the same in the window as under a script: each script key name against the
// window key a player presses for it.
#ifdef CALC_WITH_SDL

#include "platform/sdl/sdl_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/script.h"

namespace calc {
namespace {

SDL_Keysym keysym(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Keysym key{};
  key.sym = sym;
  key.mod = mod;
  return key;
}

TEST(WindowKeys, GiveTheTextOfTheirScriptName) {
  struct Case {
    std::string name;
    SDL_Keysym key;
  };
  std::vector<Case> cases = {
      {"ESC", keysym(SDLK_ESCAPE)},
      {"RETURN", keysym(SDLK_RETURN)},
      {"RETURN", keysym(SDLK_KP_ENTER)},
      {"BACKSPACE", keysym(SDLK_BACKSPACE)},
      {"TAB", keysym(SDLK_TAB)},
      {"UP", keysym(SDLK_UP)},
      {"DOWN", keysym(SDLK_DOWN)},
      {"LEFT", keysym(SDLK_LEFT)},
      {"RIGHT", keysym(SDLK_RIGHT)},
      {"HOME", keysym(SDLK_HOME)},
      {"END", keysym(SDLK_END)},
      {"PGUP", keysym(SDLK_PAGEUP)},
      {"PGDN", keysym(SDLK_PAGEDOWN)},
      {"INS", keysym(SDLK_INSERT)},
      {"DEL", keysym(SDLK_DELETE)},
      // The keypad without Num Lock moves as the arrows and their neighbours do.
      {"HOME", keysym(SDLK_KP_7)},
      {"UP", keysym(SDLK_KP_8)},
      {"PGUP", keysym(SDLK_KP_9)},
      {"LEFT", keysym(SDLK_KP_4)},
      {"RIGHT", keysym(SDLK_KP_6)},
      {"END", keysym(SDLK_KP_1)},
      {"DOWN", keysym(SDLK_KP_2)},
      {"PGDN", keysym(SDLK_KP_3)},
      {"INS", keysym(SDLK_KP_0)},
      {"DEL", keysym(SDLK_KP_PERIOD)},
  };
  for (int n = 1; n <= 10; ++n) {
    cases.push_back({"F" + std::to_string(n), keysym(SDLK_F1 + n - 1)});
  }
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    cases.push_back({std::string("CTRL+") + letter,
                     keysym(SDLK_a + (letter - 'A'), static_cast<Uint16>(KMOD_LCTRL))});
  }
  for (const auto& [name, key] : cases) {
    const std::string from_script = keyFromName(name);
    ASSERT_FALSE(from_script.empty()) << name;
    EXPECT_EQ(keyText(key), from_script) << name;
  }
}

TEST(WindowKeys, TypingKeysAndAltLettersGiveNoKeyText) {
  // Letters, digits and the space come as typed text; with Num Lock the keypad types digits.
  for (const SDL_Keysym& key :
       {keysym(SDLK_a), keysym(SDLK_7), keysym(SDLK_SPACE), keysym(SDLK_KP_7, KMOD_NUM),
        keysym(SDLK_F11), keysym(SDLK_p, static_cast<Uint16>(KMOD_LCTRL | KMOD_LALT))}) {
    EXPECT_EQ(keyText(key), "") << key.sym;
  }
}

}  // namespace
}  // namespace calc

#endif
