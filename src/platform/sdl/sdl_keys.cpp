/*
 * Turns a key press into the machine's key text in three steps: named keys, function keys, then
 * Ctrl with a letter. Whatever is left gives an empty string, which tells the caller to expect
 * text input or nothing.
 */
#include "platform/sdl/sdl_keys.h"

#include "platform/keys.h"

namespace calc {

namespace {

// Keypad keys without Num Lock move the cursor as the keys printed on them; with it they type
// digits (as text input).
SDL_Keycode movingKeyOf(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_KP_7:
      return SDLK_HOME;
    case SDLK_KP_8:
      return SDLK_UP;
    case SDLK_KP_9:
      return SDLK_PAGEUP;
    case SDLK_KP_4:
      return SDLK_LEFT;
    case SDLK_KP_6:
      return SDLK_RIGHT;
    case SDLK_KP_1:
      return SDLK_END;
    case SDLK_KP_2:
      return SDLK_DOWN;
    case SDLK_KP_3:
      return SDLK_PAGEDOWN;
    case SDLK_KP_0:
      return SDLK_INSERT;
    case SDLK_KP_PERIOD:
      return SDLK_DELETE;
    default:
      return sym;
  }
}

}  // namespace

std::string keyText(const SDL_Keysym& key) {
  // With Num Lock on, keypad 7 stays SDLK_KP_7, matches nothing below and comes out empty, so its
  // digit arrives once, as text. With it off, it becomes Home.
  const SDL_Keycode sym = (key.mod & KMOD_NUM) == 0 ? movingKeyOf(key.sym) : key.sym;
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return std::string(keys::kReturn);
    case SDLK_ESCAPE:
      return std::string(keys::kEsc);
    case SDLK_BACKSPACE:
      return std::string(keys::kBackspace);
    case SDLK_TAB:
      return std::string(keys::kTab);
    case SDLK_HOME:
      return std::string(keys::kHome);
    case SDLK_UP:
      return std::string(keys::kUp);
    case SDLK_PAGEUP:
      return std::string(keys::kPgUp);
    case SDLK_LEFT:
      return std::string(keys::kLeft);
    case SDLK_RIGHT:
      return std::string(keys::kRight);
    case SDLK_END:
      return std::string(keys::kEnd);
    case SDLK_DOWN:
      return std::string(keys::kDown);
    case SDLK_PAGEDOWN:
      return std::string(keys::kPgDn);
    case SDLK_INSERT:
      return std::string(keys::kIns);
    case SDLK_DELETE:
      return std::string(keys::kDel);
    default:
      break;
  }
  if (key.sym >= SDLK_F1 && key.sym <= SDLK_F10) {
    // SDL numbers F1 to F10 in a row, so F5 is 4 past F1 and gives 5.
    return keys::functionKey(static_cast<int>(key.sym - SDLK_F1) + 1);
  }
  const bool ctrl = (key.mod & KMOD_CTRL) != 0;
  const bool alt = (key.mod & KMOD_ALT) != 0;
  // Ctrl with Alt is left out because some layouts report AltGr that way to type a character;
  // pumpInput keeps the text of that same combination.
  if (ctrl && !alt && key.sym >= SDLK_a && key.sym <= SDLK_z) {
    return std::string(1, keys::ctrl(static_cast<char>('A' + (key.sym - SDLK_a))));
  }
  return {};
}

}  // namespace calc
