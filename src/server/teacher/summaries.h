#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/date.h"
#include "shared/children.h"

namespace calc::server {

// What the teacher's page shows of a class and of one pupil, as compact JSON, read from the
// pupils' disk folders by the same readers as the parent options and `calculia export`.
// A value whose file is there but cannot be read is null, never a new disk's zero.

struct ClassMember {
  std::int64_t id = 0;
  Child child;
};

// A row per pupil: "m" facts mastered per operation (+ - X /), "min" minutes this week,
// "last" the last time played ("" never), "fr" fraction topics passed, "help" "", "no_play"
// or "misses"; with the rules in words and the number of fraction topics.
nlohmann::json classTable(const std::vector<ClassMember>& members, const Date& today);

// One pupil: the mastery picture of each operation (a letter a fact: n never asked, l learning,
// o often missed, m mastered, "." no such fact), the charts of the last 12 weeks, the report
// card of both disks, the last activities and the hardest facts.
nlohmann::json pupilPage(const Child& child, const Date& today);

// The facts the class misses most: per operation 100 numbers, the per cent missed of the
// answers of the pupils who were asked it (the miss a new disk starts with is no answer; -1:
// asked nobody), and the ten missed most in words.
nlohmann::json classHardest(const std::vector<Child>& children);

// How many of the history lines the pupil's page shows, newest first.
inline constexpr std::size_t kHistoryShown = 40;
inline constexpr std::size_t kHardestShown = 10;

}  // namespace calc::server
