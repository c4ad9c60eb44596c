#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shared/data_files.h"
#include "shared/operations.h"

namespace calc::funpack1 {

inline constexpr int kAddProblemsPerPass = 10;
inline constexpr int kTimesProblemsPerPass = 5;
int picturePassLength(Operation op);

// The child's level: the lowest whose time-test record is above its goal (not yet passed), or
// 9 when every level is passed.
int pictureLevel(const TimeTestTimes& times);

// One word problem: how the picture is made, what it says and what it asks.
struct PictureProblem {
  Operation op = Operation::Add;
  int object = 0;     // index into pictureObjects()
  int first = 0;      // +: first group; -: how many there are; X: groups; /: how many there are
  int second = 0;     // +: second group; -: how many go; X: in each group; /: how many share
  int answer = 0;     // sum, what is left, product, or each one's share
  int left_over = 0;  // division with remainders: what cannot be shared out
  bool ask_left_over = false;
  std::vector<std::string> lines;  // the story and its question
  std::string left_over_question;  // asked after the share, for remainder problems
  std::string sentence;            // the number sentence in big text, e.g. "3+4="
};

// The people the stories are about: the friend list's labels but the child's own name (the
// child is the one the question is put to), and friendly names of ours to make two at least.
std::vector<std::string> problemPeople(const std::vector<std::string>& friend_list,
                                       const std::string& child_name);

// The two numbers of a fact, as PictureProblem's first and second; for division `first` is what
// is shared out before any remainder.
struct PictureFact {
  int first = 0;
  int second = 0;
  bool operator==(const PictureFact&) const = default;
};

// Every fact of the level's family (the fixed operand `level`, 1-9), each once: the level with
// 1-9 on either side; for division the level as the divisor (2 at least) or as each one's share
// among 2-9.
std::vector<PictureFact> pictureFacts(Operation op, int level);

// A word problem of one fact, with one of the operation's stories. `random` gives numbers in
// [0, 1). Remainder problems leave 1 or more over.
PictureProblem makePictureProblem(Operation op, const PictureFact& fact, bool remainders,
                                  const std::vector<std::string>& people,
                                  const std::string& child_name,
                                  const std::function<double()>& random);

// Words into lines of at most width characters.
std::vector<std::string> wrapWords(const std::string& text, std::size_t width);

}  // namespace calc::funpack1
