/*
 * Feeds each topic from 1 to 28, in both modes, seeded random keys through a callback that, after
 * 400 of them, changes to Esc and "y" until the lesson hands over to FRACHUB.
 */
#include <gtest/gtest.h>

#include <random>

#include "frlesson/lesson_child.h"
#include "platform/keys.h"

namespace calc {
namespace {

// Any keys at all, in every topic and mode: the lesson answers each and can always be stopped.
TEST(LessonKeys, RandomKeysNeverStopTheLessonFromAnswering) {
  // The vector shares its name with the namespace; in keys::kReturn the lookup before :: skips
  // variables, so the namespace is still found. Return stands twice and so is drawn twice as often
  // as any other entry.
  const std::vector<std::string> keys = {"1",
                                         "2",
                                         "3",
                                         "7",
                                         "0",
                                         "/",
                                         " ",
                                         "+",
                                         ".",
                                         "%",
                                         "-",
                                         std::string(keys::kReturn),
                                         std::string(keys::kReturn),
                                         std::string(keys::kBackspace),
                                         std::string(keys::kEsc),
                                         "n",
                                         "y",
                                         "Y",
                                         "a",
                                         std::string(keys::kLeft),
                                         std::string(keys::kUp)};
  for (int topic = 1; topic <= 28; ++topic) {
    for (const bool demo : {true, false}) {
      SCOPED_TRACE("topic " + std::to_string(topic) + (demo ? " demonstration" : " problems"));
      test::lesson::LessonChild child(topic, demo, topic);
      // A seed of its own for each pair of topic and mode: topic 3 gives 7 as demonstration and 6
      // as problems.
      std::minstd_rand engine(static_cast<unsigned>(topic * 2 + (demo ? 1 : 0)));
      int pressed = 0;
      child.setKeys([&](Machine& m) {
        if (m.keyWaiting()) return;
        if (++pressed > 400) {
          m.pushKey(keys::kEsc);
          m.pushKey("y");
          return;
        }
        m.pushKey(keys[std::uniform_int_distribution<std::size_t>(0, keys.size() - 1)(engine)]);
      });
      EXPECT_EQ(child.run().program, "FRACHUB");
      // Leaves room for 19 rounds of Esc and "y" after the 400 random keys.
      EXPECT_LT(pressed, 420);
    }
  }
}

}  // namespace
}  // namespace calc
