/*
 * Reads a short answer key by key, echoing it as it grows, until Return, a full letter entry or a
 * run-out clock submits it. A run-out clock is turned into a Return, so both pass the same length
 * check.
 */
#include "funpack1/timed_entry.h"

#include <cctype>

#include "funpack1/screen_text.h"
#include "platform/keys.h"

namespace calc::funpack1 {

namespace {

constexpr std::int64_t kQuietMs = 4000;

}  // namespace

std::string timedEntry(Machine& machine, const TimedEntry& entry) {
  std::string typed;
  std::int64_t last_key_ms = -1;  // -1: no key yet, so no clock runs
  const auto echo = [&](std::size_t shown) {
    // The blanks up to `shown` wipe the character Backspace has just removed.
    machine.printAt(entry.row, entry.col, typed + std::string(shown - typed.size(), ' '));
    machine.locate(entry.row, entry.col + static_cast<int>(typed.size()));
  };
  for (;;) {
    const bool clock_runs = entry.timed && last_key_ms >= 0;
    std::string key = clock_runs ? machine.waitKeyFor(kQuietMs - machine.msSince(last_key_ms))
                                 : machine.waitKey();
    if (key.empty()) {
      // Stops the clock, so an entry still too short waits for the next key instead of timing out
      // again.
      last_key_ms = -1;
      key = keys::kReturn;
    } else {
      last_key_ms = machine.nowMs();
    }
    if (key == keys::kEsc) {
      if (entry.on_escape) entry.on_escape();
      // Time spent in on_escape does not count against the child.
      last_key_ms = machine.nowMs();
      continue;
    }
    if (key == keys::kReturn) {
      if (typed.size() >= entry.min_length) return typed;
      continue;
    }
    if (key == keys::kBackspace) {
      if (!typed.empty()) {
        typed.pop_back();
        echo(typed.size() + 1);
      }
      continue;
    }
    if (key.size() != 1) continue;
    const auto c = static_cast<unsigned char>(key[0]);
    const bool wanted =
        entry.kind == EntryKind::Digits ? std::isdigit(c) != 0 : std::isalpha(c) != 0;
    if (!wanted || typed.size() >= entry.max_length) continue;
    typed += static_cast<char>(std::toupper(c));
    echo(typed.size());
    // Digits wait for Return even at full length.
    if (entry.kind == EntryKind::Letters && typed.size() >= entry.max_length) return typed;
  }
}

}  // namespace calc::funpack1
