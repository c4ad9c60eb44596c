/*
 * Turns a message number into the sentence the student sees and breaks it into lines for the
 * screen. feedbackText adds the name and the end mark first and then fills in the values, and
 * feedbackLines splits a finished text.
 */
#include "shared/fractions/messages.h"

#include <algorithm>

#include "platform/numtext.h"
#include "shared/fractions/hint_message.h"

namespace calc {

namespace {

std::string messageText(const FractionCarryBlock& block, int message) {
  switch (message) {
    case HintMessage::WithoutExtraZero:
      return "WRITE IT WITHOUT THE EXTRA 0";
    case HintMessage::WithoutExtraZeros:
      return "WRITE IT WITHOUT THE EXTRA 0S";
    default:
      // A number outside the table takes its nearest end, so 0 reads message 1.
      return block.hintMessages[static_cast<std::size_t>(std::clamp(message, 1, kHintMessages))];
  }
}

}  // namespace

std::string feedbackText(const FractionCarryBlock& block, int message,
                         const std::array<int, 3>& values, const std::string& name) {
  const std::string text = messageText(block, message) + ", " + name + (message == 1 ? "!" : ".");
  std::string shown;
  std::size_t from = 0;
  for (std::size_t star = text.find('*'); star != std::string::npos && star + 1 < text.size();
       star = text.find('*', from)) {
    shown += text.substr(from, star - from);
    // "*1" takes values[0]. A star followed by anything but 1 to 3 is left out together with that
    // character.
    const int slot = text[star + 1] - '1';
    if (slot >= 0 && slot < 3) shown += numText(values[static_cast<std::size_t>(slot)]);
    from = star + 2;
  }
  return shown + text.substr(std::min(from, text.size()));
}

std::vector<std::string> feedbackLines(const std::string& text) {
  if (text.size() <= 20) return {text};
  // In a text of 24 characters the search starts at index 11. The blank found belongs to neither
  // line.
  const std::size_t blank = text.find(' ', text.size() / 2 - 1);
  if (blank == std::string::npos) return {text};
  return {text.substr(0, blank), text.substr(blank + 1)};
}

}  // namespace calc
