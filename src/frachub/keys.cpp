/*
 * Waits for fresh keys and reduces a key to one character: the second of a longer key, 0 for none.
 */
#include "frachub/keys.h"

namespace calc::frachub {

std::string freshKey(Machine& machine) {
  machine.clearKeys();
  return machine.waitKey();
}

char freshKeyChar(Machine& machine) {
  return keyChar(freshKey(machine));
}

char keyChar(std::string_view key) {
  if (key.empty()) return 0;
  return key.size() > 1 ? key[1] : key[0];
}

}  // namespace calc::frachub
