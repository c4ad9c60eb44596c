/*
 * Reads single keys for menus and questions, and turns the waiting time into a random seed kept in
 * the block.
 */
#include "playhub/key_reading.h"

namespace calc::playhub {

namespace {

constexpr int kSeedModulus = 30000;

}  // namespace

std::string waitKeyCountingSeed(Machine& machine, CarryBlock& block) {
  std::int64_t empty_polls = 0;
  std::string key = machine.waitKey(&empty_polls);
  // The sum is made in 64 bits and reduced before narrowing, so it fits 16 bits: 29999 plus 5
  // polls gives 4.
  block.randomSeed = static_cast<std::int16_t>((block.randomSeed + empty_polls) % kSeedModulus);
  return key;
}

std::string readMenuKey(Machine& machine, CarryBlock& block) {
  machine.clearKeys();
  return waitKeyCountingSeed(machine, block);
}

bool answeredYes(Machine& machine) {
  machine.clearKeys();
  for (;;) {
    const std::string key = machine.waitKey();
    if (keyIn(key, "Yy")) return true;
    if (keyIn(key, "Nn")) return false;
  }
}

bool keyIn(std::string_view key, std::string_view choices) {
  // The length test rejects an empty key and keys reported as several characters.
  return key.size() == 1 && choices.find(key.front()) != std::string_view::npos;
}

}  // namespace calc::playhub
