/*
 * Turns a work plan's JSON into a WorkPlan and a WorkPlan into a line of words. planOf() checks
 * each section that is present and gives up on the whole plan at the first bad value, so a caller
 * never gets half a plan. The focus words pass through the parser for FOCUS.DAT, and planWords()
 * describes the parsed result instead of the words that were sent.
 */
#include "server/teacher/plans.h"

#include <array>

namespace calc::server {

namespace {

using nlohmann::json;

// planWords() uses the position here as the index into sets_focus, which planOf() fills by
// operationIndex(), so the two orders must agree.
constexpr std::array kOperations = {Operation::Add, Operation::Subtract, Operation::Multiply,
                                    Operation::Divide};
constexpr int kLongestGoalS = 99 * 60;

std::optional<Operation> operationNamed(const json& sign) {
  if (!sign.is_string()) return std::nullopt;
  for (const Operation op : kOperations) {
    if (sign.get<std::string>() == storedSign(op)) return op;
  }
  return std::nullopt;
}

std::optional<int> whole(const json& object, const char* name, int least, int most) {
  if (!object.contains(name) || !object[name].is_number_integer()) return std::nullopt;
  // Read at 64 bits and checked against the range before it is narrowed, so 4294967297 is refused
  // and does not turn into 1. A value written as 5.0 is not an integer to the JSON library and is
  // refused too.
  const auto value = object[name].get<std::int64_t>();
  if (value < least || value > most) return std::nullopt;
  return static_cast<int>(value);
}

// FOCUS.DAT's own reader takes the words, so the plan means what the file will.
std::optional<OperationFocus> focusOf(Operation op, const json& words) {
  if (!words.is_array() || words.empty() || words.size() > 20) return std::nullopt;
  std::string line = storedSign(op);
  for (const json& word : words) {
    if (!word.is_string()) return std::nullopt;
    const std::string text = word.get<std::string>();
    // Each word is tried alone first, because in a full line an unknown one would go unnoticed
    // beside good ones. For "+" with DOUBLES and N7, the lines "+ DOUBLES" and "+ N7" are tried,
    // then "+ DOUBLES N7" gives the result. A word that leaves all facts chosen had no effect,
    // unless it is ALL itself.
    OperationFocus one = parseFocus(storedSign(op) + " " + text + "\r\n").of(op);
    // A word the file would pass over is refused: the teacher meant something.
    if (text != "ALL" && one.allFacts()) return std::nullopt;
    line += " " + text;
  }
  return parseFocus(line + "\r\n").of(op);
}

}  // namespace

std::optional<WorkPlan> planOf(const json& plan) {
  if (!plan.is_object()) return std::nullopt;
  WorkPlan out;
  bool anything = false;
  if (plan.contains("focus")) {
    if (!plan["focus"].is_object()) return std::nullopt;
    for (const auto& [sign, words] : plan["focus"].items()) {
      const std::optional<Operation> op = operationNamed(sign);
      if (!op) return std::nullopt;
      const std::optional<OperationFocus> chosen = focusOf(*op, words);
      if (!chosen) return std::nullopt;
      out.focus.of(*op) = *chosen;
      // Records that the plan names this operation, which tells a chosen ["ALL"] from an operation
      // left out.
      out.sets_focus[static_cast<std::size_t>(operationIndex(*op))] = true;
      anything = true;
    }
  }
  if (plan.contains("time_test")) {
    const json& goal = plan["time_test"];
    if (!goal.is_object()) return std::nullopt;
    // A missing "op" becomes a JSON null, which operationNamed() refuses because it is not a
    // string.
    out.time_test_op = operationNamed(goal.value("op", json()));
    const std::optional<int> seconds = whole(goal, "goal_s", 1, kLongestGoalS);
    if (!out.time_test_op || !seconds) return std::nullopt;
    out.time_test_goal_s = *seconds;
    anything = true;
  }
  if (plan.contains("all_facts")) {
    const json& goal = plan["all_facts"];
    if (!goal.is_object()) return std::nullopt;
    out.all_facts_op = operationNamed(goal.value("op", json()));
    const std::optional<int> misses = whole(goal, "most_misses", 0, 99);
    const std::optional<int> seconds = whole(goal, "goal_s", 1, kLongestGoalS);
    if (!out.all_facts_op || !misses || !seconds) return std::nullopt;
    out.all_facts_misses = *misses;
    out.all_facts_goal_s = *seconds;
    anything = true;
  }
  // An empty object, or one whose "focus" is empty, passes every check above but sets nothing, so
  // it is no plan.
  if (!anything) return std::nullopt;
  return out;
}

std::string planWords(const WorkPlan& plan) {
  std::string words;
  // The separator goes before each part except the first, so a plan with one part has none.
  const auto add = [&](const std::string& part) { words += (words.empty() ? "" : "; ") + part; };
  for (std::size_t k = 0; k < kOperations.size(); ++k) {
    if (plan.sets_focus[k]) {
      add(storedSign(kOperations[k]) + " focus " +
          focusWords(plan.focus.of(kOperations[k]), kOperations[k]));
    }
  }
  if (plan.time_test_op) {
    add("time test " + storedSign(*plan.time_test_op) + " in " +
        std::to_string(plan.time_test_goal_s) + " s");
  }
  if (plan.all_facts_op) {
    add("all facts " + storedSign(*plan.all_facts_op) + " in " +
        std::to_string(plan.all_facts_goal_s) + " s, at most " +
        std::to_string(plan.all_facts_misses) + " missed");
  }
  return words;
}

}  // namespace calc::server
