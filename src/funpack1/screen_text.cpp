#include "funpack1/screen_text.h"

#include <algorithm>

#include "platform/numtext.h"

namespace calc::funpack1 {

namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

}  // namespace

void centreLine(Machine& machine, int row, std::string_view text) {
  const int col = std::max(1, (42 - static_cast<int>(text.size())) / 2);
  machine.printAt(row, col, text);
}

std::string plainNumber(long value) {
  std::string text = numText(static_cast<double>(value));
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

void awaitStopAnswer(Machine& machine) {
  machine.clearKeys();
  for (;;) {
    const std::string key = machine.waitKey();
    if (key == "Y" || key == "y") {
      machine.pages(0, 0);
      machine.cls();
      machine.printAt(10, 10, "OK. JUST A MINUTE ...");
      machine.chainTo("PLAYHUB");
    }
    if (key == "N" || key == "n") return;
  }
}

std::int64_t msSince(const Machine& machine, std::int64_t start_ms) {
  return ((machine.nowMs() - start_ms) % kMsPerDay + kMsPerDay) % kMsPerDay;
}

void waitTicks(Machine& machine, double ticks) {
  machine.tone(Machine::kSilentHz, ticks);
}

long clockSeconds(const Machine& machine) {
  const std::string text = machine.timeText();
  const auto two = [&](std::size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
  return two(0) * 3600L + two(3) * 60L + two(6);
}

}  // namespace calc::funpack1
