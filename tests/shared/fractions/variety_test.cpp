// Every topic draws its problems evenly over its range, and a set never shows one twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "frlesson/lesson_child.h"
#include "shared/fractions/problems.h"

namespace calc {
namespace {

constexpr std::array<std::int16_t, 7> kTerminating = {0, 2, 4, 5, 8, 10, 20};
constexpr std::array kTopics = {1,  2,  3,  4,  6,  7,  8,  9,  11, 12, 13, 14,
                                15, 18, 19, 20, 21, 22, 23, 25, 26, 27, 28};

struct Spread {
  std::size_t problems = 0;  // different problems drawn
  double most_share = 0;     // of the draws, the most often drawn problem's ...
  double least_share = 0;    // ... and the least often drawn one's
};

Spread spreadOf(int topic, int draws, unsigned seed) {
  std::minstd_rand engine(seed);
  const LessonRandom random(
      [&engine] { return std::uniform_real_distribution<double>(0, 1)(engine); });
  std::map<std::string, int> seen;
  for (int i = 0; i < draws; ++i) ++seen[problemKey(makeProblem(topic, random, kTerminating))];
  int most = 0;
  int least = draws;
  for (const auto& [key, count] : seen) {
    most = std::max(most, count);
    least = std::min(least, count);
  }
  return {seen.size(), static_cast<double>(most) / draws, static_cast<double>(least) / draws};
}

TEST(Variety, EveryTopicDrawsEvenlyOverItsRange) {
  constexpr int kDraws = 40000;
  for (const int topic : kTopics) {
    const Spread s = spreadOf(topic, kDraws, 17);
    const double even = 1.0 / static_cast<double>(s.problems);
    std::cout << "topic " << topic << ": " << s.problems << " problems, most drawn "
              << s.most_share / even << " x even, least " << s.least_share / even << " x even\n";
    EXPECT_GE(s.problems, 18u) << "topic " << topic;
    // Improper to mixed draws as the lesson was made to, reducing what it draws; adding and
    // subtracting merge the two orders of a difference into one problem.
    // A topic of more problems than these draws can show evenly is made of even draws too.
    if (s.problems > 1000) continue;
    const double most = topic == 3 ? 8.0 : 2.5;
    EXPECT_LE(s.most_share / even, most) << "topic " << topic;
    EXPECT_GE(s.least_share / even, topic == 3 ? 0.2 : 0.3) << "topic " << topic;
  }
  // The conversions' fractions: 1/4 was once drawn in 18 of 100 problems; the table's
  // denominators alone give 23 fractions, with 25 and 50 beside them 63.
  for (const int topic : {18, 19, 22}) {
    const Spread s = spreadOf(topic, kDraws, 3);
    EXPECT_EQ(s.problems, 63u);
    EXPECT_LT(s.most_share, 0.05) << "topic " << topic;
  }
}

TEST(Variety, SetsOfTenHaveNoProblemTwice) {
  for (const int topic : kTopics) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
      std::minstd_rand engine(seed);
      const LessonRandom random(
          [&engine] { return std::uniform_real_distribution<double>(0, 1)(engine); });
      std::vector<std::string> shown;
      for (int i = 0; i < 10; ++i) {
        shown.push_back(problemKey(makeFreshProblem(topic, random, kTerminating, shown)));
      }
      EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), 10u)
          << "topic " << topic << ", seed " << seed;
    }
  }
}

// Two sets in a row once shared 4 of 10 problems of the conversions: the second draws apart.
TEST(Variety, TheNextSetDrawsApartFromTheLast) {
  for (const int topic : {18, 19, 22, 3, 6, 25}) {
    for (int seed = 1; seed <= 5; ++seed) {
      test::lesson::LessonChild child(topic, false, seed);
      child.more_sets = 1;
      child.run();
      ASSERT_EQ(child.answered.size(), 20u);
      const std::set<std::vector<std::string>> first(child.answered.begin(),
                                                     child.answered.begin() + 10);
      int shared = 0;
      for (auto it = child.answered.begin() + 10; it != child.answered.end(); ++it) {
        shared += first.count(*it) != 0 ? 1 : 0;
      }
      EXPECT_EQ(shared, 0) << "topic " << topic << ", seed " << seed;
    }
  }
}

TEST(Variety, ALessonSetShowsTenDifferentProblems) {
  for (const int topic : {18, 19, 22, 3, 6}) {
    for (int seed = 1; seed <= 5; ++seed) {
      test::lesson::LessonChild child(topic, false, seed);
      child.run();
      ASSERT_EQ(child.answered.size(), 10u);
      const std::set<std::vector<std::string>> different(child.answered.begin(),
                                                         child.answered.end());
      EXPECT_EQ(different.size(), 10u) << "topic " << topic << ", seed " << seed;
    }
  }
}

}  // namespace
}  // namespace calc
