#pragma once

#include <string>

#include "funpack1/picture_problems.h"

namespace calc::funpack1 {

inline constexpr int kStoriesPerOperation = 3;

// A word problem's story as told and its number sentence ("3+4=").
struct Story {
  std::string text;
  std::string sentence;
};

// Story number `story` (0 to kStoriesPerOperation - 1) of the problem's operation, about the
// people a and b (a and b differ), put to the child by `you` (", ANNA" or empty).
Story tellStory(int story, const PictureProblem& p, const std::string& a, const std::string& b,
                const std::string& you);

}  // namespace calc::funpack1
