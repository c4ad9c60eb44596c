/*
 * Works out picture word problems: the level a child practises, the number facts of a level, the
 * people in the stories and a finished problem. A fact from pictureFacts and the names from
 * problemPeople are the material for makePictureProblem. It settles the numbers first, then has
 * tellStory put them into words, which wrapWords breaks into lines. Nothing is kept between calls;
 * chance comes in only through the caller's random function.
 */
#include <algorithm>

#include "funpack1/picture_objects.h"
#include "funpack1/picture_problems.h"
#include "funpack1/picture_stories.h"
#include "platform/letter_case.h"
#include "platform/text_blanks.h"

namespace calc::funpack1 {

namespace {

constexpr std::size_t kLineWidth = 38;

// Both ends can come up: for 1 to 3 a draw of 0.99 gives 1 + int(2.97) = 3. A draw of 1.0 would
// give 4, so random must stay below 1.
int randomIn(const std::function<double()>& random, int low, int high) {
  return low + static_cast<int>(random() * (high - low + 1));
}

std::string trimmedUpper(const std::string& text) {
  return upperCase(withoutOuterBlanks(text));
}

}  // namespace

int picturePassLength(Operation op) {
  return op == Operation::Add || op == Operation::Subtract ? kAddProblemsPerPass
                                                           : kTimesProblemsPerPass;
}

int pictureLevel(const TimeTestTimes& times) {
  for (std::size_t level = 0; level < times.goal.size(); ++level) {
    // A record equal to its goal counts as passed. Index 0 holds level 1, hence the + 1.
    if (times.record[level] > times.goal[level]) return static_cast<int>(level) + 1;
  }
  return 9;
}

std::vector<std::string> problemPeople(const std::vector<std::string>& friend_list,
                                       const std::string& child_name) {
  const std::string child = trimmedUpper(child_name);
  std::vector<std::string> people;
  for (const std::string& label : friend_list) {
    // With no child name nothing is dropped, not even a blank label. Labels are compared trimmed
    // and in capitals but kept as written.
    if (!child.empty() && trimmedUpper(label) == child) continue;
    if (std::find(people.begin(), people.end(), label) == people.end()) people.push_back(label);
  }
  // Two people at least, so that someone can give to someone else.
  for (const char* name : {"GRANDMA", "GRANDPA", "AUNT SUE", "UNCLE BOB"}) {
    if (people.size() >= 2) break;
    if (trimmedUpper(name) == child) continue;
    if (std::find(people.begin(), people.end(), name) == people.end()) people.emplace_back(name);
  }
  return people;
}

std::vector<PictureFact> pictureFacts(Operation op, int level) {
  std::vector<PictureFact> facts;
  const auto add = [&](int first, int second) {
    const PictureFact fact{first, second};
    if (std::find(facts.begin(), facts.end(), fact) == facts.end()) facts.push_back(fact);
  };
  for (int n = 1; n <= 9; ++n) {
    switch (op) {
      case Operation::Add:
      case Operation::Multiply:
        // Level 3 with n = 2 gives 3+2 and 2+3. At n = 3 both are 3+3 and add keeps one, so a
        // level has 17 facts.
        add(level, n);
        add(n, level);
        break;
      case Operation::Subtract:
        add(level + n, n);
        add(level + n, level);
        break;
      case Operation::Divide: {
        // Sharing among one is no sharing: the level's own facts divide by 2 at least.
        const int divisor = std::max(level, 2);
        // Level 4 with n = 3 gives 12/4 and 12/3, so these divisions come out even.
        add(divisor * n, divisor);
        if (n >= 2) add(level * n, n);
        break;
      }
    }
  }
  return facts;
}

std::vector<std::string> wrapWords(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    // After the last blank find gives npos, which min turns into the end of the text.
    const std::size_t end = std::min(text.find(' ', at), text.size());
    const std::string word = text.substr(at, end - at);
    at = end + 1;
    if (word.empty()) continue;
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

PictureProblem makePictureProblem(Operation op, const PictureFact& fact, bool remainders,
                                  const std::vector<std::string>& people,
                                  const std::string& child_name,
                                  const std::function<double()>& random) {
  PictureProblem p;
  p.op = op;
  p.object = randomIn(random, 0, kObjectCount - 1);
  const int count = static_cast<int>(people.size());
  const int ia = randomIn(random, 0, std::max(count, 1) - 1);
  // Drawn from one person fewer, then moved past ia, so a and b differ: of three people with ia =
  // 1, a draw of 1 becomes 2.
  int ib = randomIn(random, 0, std::max(count, 2) - 2);
  if (ib >= ia) ++ib;
  const std::string a = count > 0 ? people[static_cast<std::size_t>(ia)] : "A FRIEND";
  const std::string b = count > 1 ? people[static_cast<std::size_t>(ib)] : "A FRIEND";
  const std::string you = child_name.empty() ? "" : ", " + child_name;
  const int story = randomIn(random, 0, kStoriesPerOperation - 1);
  p.first = fact.first;
  p.second = fact.second;
  switch (op) {
    case Operation::Add:
      p.answer = p.first + p.second;
      break;
    case Operation::Subtract:
      p.answer = p.first - p.second;
      break;
    case Operation::Multiply:
      p.answer = p.first * p.second;
      break;
    case Operation::Divide:
      p.answer = p.first / p.second;
      // Less than the divisor, so the share stays as worked out above: 12/4 with 3 left over
      // becomes 15/4, still 3 each. The divisor must be 2 or more for this range to hold a number.
      p.left_over = remainders ? randomIn(random, 1, p.second - 1) : 0;
      p.ask_left_over = remainders;
      p.first += p.left_over;
      p.left_over_question =
          "HOW MANY " + std::string(pictureObjects()[static_cast<std::size_t>(p.object)].plural) +
          " ARE LEFT OVER?";
      break;
  }
  // Comes after the switch because the story and sentence quote p.first with its remainder
  // included.
  const Story s = tellStory(story, p, a, b, you);
  p.sentence = s.sentence;
  p.lines = wrapWords(s.text, kLineWidth);
  return p;
}

}  // namespace calc::funpack1
