#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "bigwork/sheet.h"
#include "shared/operations.h"

namespace calc::bigwork {

// A whole number from lo to hi, both included.
using Dice = std::function<int(int lo, int hi)>;

// One level of PLAYHUB's level menus above the introduction.
struct Lesson {
  Operation op = Operation::Add;
  int level_code = 0;
  std::string_view demonstration_name;
  std::string_view problems_name;
  Sheet (*demonstration)() = nullptr;
  Sheet (*problem)(const Dice& dice) = nullptr;
};

inline constexpr int kProblemsInSet = 10;

// Nothing for a level code the operation's menus do not hand over.
std::optional<Lesson> findLesson(Operation op, int level_code);
const std::vector<Lesson>& allLessons();

// Ten problems of the lesson, none twice.
std::vector<Sheet> problemSet(const Lesson& lesson, const Dice& dice);

}  // namespace calc::bigwork
