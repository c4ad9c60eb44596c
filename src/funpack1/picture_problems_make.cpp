#include <algorithm>

#include "funpack1/picture_objects.h"
#include "funpack1/picture_problems.h"
#include "funpack1/screen_text.h"

namespace calc::funpack1 {

namespace {

constexpr std::size_t kLineWidth = 38;

int randomIn(const std::function<double()>& random, int low, int high) {
  return low + static_cast<int>(random() * (high - low + 1));
}

std::string countOf(int n, int object) {
  const PictureObject& o = pictureObjects()[static_cast<std::size_t>(object)];
  return plainNumber(n) + " " + std::string(n == 1 ? o.singular : o.plural);
}

std::string plural(int object) {
  return std::string(pictureObjects()[static_cast<std::size_t>(object)].plural);
}

}  // namespace

int picturePassLength(Operation op) {
  return op == Operation::Add || op == Operation::Subtract ? kAddProblemsPerPass
                                                           : kTimesProblemsPerPass;
}

int pictureLevel(const TimeTestTimes& times) {
  for (std::size_t level = 0; level < times.goal.size(); ++level) {
    if (times.record[level] > times.goal[level]) return static_cast<int>(level) + 1;
  }
  return 9;
}

std::vector<std::string> problemPeople(const std::vector<std::string>& friend_list) {
  std::vector<std::string> people = friend_list;
  // Two people at least, so that someone can give to someone else.
  for (const char* name : {"GRANDMA", "GRANDPA", "AUNT SUE", "UNCLE BOB"}) {
    if (people.size() >= 2) break;
    if (std::find(people.begin(), people.end(), name) == people.end()) people.emplace_back(name);
  }
  return people;
}

std::vector<std::string> wrapWords(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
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

PictureProblem makePictureProblem(Operation op, int level, bool remainders,
                                  const std::vector<std::string>& people,
                                  const std::string& child_name,
                                  const std::function<double()>& random) {
  PictureProblem p;
  p.op = op;
  p.object = randomIn(random, 0, kObjectCount - 1);
  const int count = static_cast<int>(people.size());
  const int ia = randomIn(random, 0, count - 1);
  int ib = randomIn(random, 0, count - 2);
  if (ib >= ia) ++ib;
  const std::string a = people[static_cast<std::size_t>(ia)];
  const std::string b = count > 1 ? people[static_cast<std::size_t>(ib)] : "A FRIEND";
  const std::string you = child_name.empty() ? "" : ", " + child_name;
  const std::string things = plural(p.object);
  const int n = randomIn(random, 1, 9);
  const bool swap = random() < 0.5;
  std::string story;
  switch (op) {
    case Operation::Add:
      p.first = swap ? n : level;
      p.second = swap ? level : n;
      p.answer = p.first + p.second;
      story = a + " HAS " + countOf(p.first, p.object) + ". " + b + " HAS " +
              countOf(p.second, p.object) + ". HOW MANY " + things + " DO THEY HAVE IN ALL" + you +
              "?";
      p.sentence = plainNumber(p.first) + "+" + plainNumber(p.second) + "=";
      break;
    case Operation::Subtract:
      p.first = level + n;
      p.second = swap ? n : level;
      p.answer = p.first - p.second;
      story = a + " HAS " + countOf(p.first, p.object) + ". " + a + " GIVES " +
              countOf(p.second, p.object) + " TO " + b + ". HOW MANY " + things + " DOES " + a +
              " HAVE LEFT" + you + "?";
      p.sentence = plainNumber(p.first) + "-" + plainNumber(p.second) + "=";
      break;
    case Operation::Multiply:
      p.first = swap ? n : level;
      p.second = swap ? level : n;
      p.answer = p.first * p.second;
      story = a + " HAS " + plainNumber(p.first) + (p.first == 1 ? " BAG" : " BAGS") + ". THERE " +
              (p.second == 1 ? "IS " : "ARE ") + countOf(p.second, p.object) +
              " IN EACH BAG. HOW MANY " + things + " ARE THERE IN ALL" + you + "?";
      p.sentence = plainNumber(p.first) + "X" + plainNumber(p.second) + "=";
      break;
    case Operation::Divide: {
      p.second = std::max(level, 2);
      p.answer = n;
      p.left_over = remainders ? randomIn(random, 1, p.second - 1) : 0;
      p.ask_left_over = remainders;
      p.first = p.second * n + p.left_over;
      story = a + " HAS " + countOf(p.first, p.object) + " TO SHARE OUT FAIRLY AMONG " +
              plainNumber(p.second) + " FRIENDS. HOW MANY " + things + " DOES EACH FRIEND GET" +
              you + "?";
      p.left_over_question = "HOW MANY " + things + " ARE LEFT OVER?";
      p.sentence = plainNumber(p.first) + "/" + plainNumber(p.second) + "=";
      break;
    }
  }
  p.lines = wrapWords(story, kLineWidth);
  return p;
}

}  // namespace calc::funpack1
