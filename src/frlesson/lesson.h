#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "shared/fractions/carry_block.h"
#include "shared/fractions/files.h"
#include "shared/fractions/letter_images.h"
#include "shared/history_file.h"

namespace calc::frlesson {

inline constexpr const char* kContinuePrompt = "PRESS ANY KEY TO CONTINUE";

// What the whole run of FRLESSON shares: the machine, the block and the counts of every topic.
struct Lesson {
  Lesson(Machine& m, FractionCarryBlock& b) : machine(m), block(b) {
    for (int k = 1; k <= kAlphabetImages; ++k) {
      letters[static_cast<std::size_t>(k)] = letterImageOf(block, k);
    }
  }

  Machine& machine;
  FractionCarryBlock& block;
  std::array<NodeCounts, kLessonTopics + 1> counts{};  // per lesson topic
  // The letter images, taken out of the block once.
  std::array<Image, kAlphabetImages + 1> letters{};
  int set_misses = 0;
  // The problems of the set or demonstration so far, so that none comes twice, and those of
  // the one before, so that the next set draws apart from them.
  std::vector<std::string> shown_problems;
  std::vector<std::string> shown_before;
  // The topic whose screen is shown (a mastery topic's drawn topic).
  int shown_topic = 0;
  // The counts when the lesson began and its line of the history, told by what they grew by.
  std::array<NodeCounts, kLessonTopics + 1> start_counts{};
  std::optional<ActivityRecord> history{};

  bool demo() const { return block.demoFlag != block.falseValue; }
  double rnd() { return machine.rnd(); }
};

// The counts of every topic from the records of their report nodes, and back.
void loadCounts(Lesson& lesson);
void saveCounts(Lesson& lesson);
// Saves the counts and hands back to the menus.
[[noreturn]] void backToMenus(Lesson& lesson);

}  // namespace calc::frlesson
