#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/date.h"
#include "platform/files.h"
#include "platform/machine.h"

namespace calc {

// One finished or stopped activity, as a line of HISTORY.CSV on the disk it ran from.
struct HistoryLine {
  Date date;
  std::string time = "00:00:00";  // when it began, "HH:MM:SS"
  std::string program;            // "PLAYHUB"
  std::string activity;           // "PROBLEMS"
  std::string topic;              // the operation's sign, or the fraction topic's number
  int level = 0;
  int problems = 0;
  int right_first_try = 0;
  int missed = 0;
  int seconds = 0;
  // The first try each time a one-digit fact was asked, per fact of the per-fact files in the
  // order given: "37:RRM 58:R" for 3 and 7 right, right, missed and 5 and 8 right; empty where
  // the activity asks none.
  std::string facts;
};

inline constexpr std::string_view kHistoryFileName = "HISTORY.CSV";
inline constexpr std::string_view kHistoryHeader =
    "date,time,program,activity,topic,level,problems,right_first_try,missed,seconds,facts";

std::string historyRow(const HistoryLine& line);
// Adds the line at the end. The file is written whole through a temporary file, so it holds
// either every line before or every line and the new one; a last line cut short by some other
// writer is ended first, so the new line stands on its own.
bool appendHistory(Folder& disk, const HistoryLine& line);
// Every sound line in file order; the header, damaged lines and lines of impossible values are
// passed over.
std::vector<HistoryLine> readHistory(const Folder& disk);
std::vector<HistoryLine> parseHistory(std::string_view text);

// The days since 1970-01-01 of a date, and of the Monday that begins its week.
std::int64_t dayNumber(const Date& date);
std::int64_t weekStartDay(const Date& date);

// The first tries at one-digit facts during one activity, for HistoryLine::facts.
class FactAnswers {
 public:
  // Cell (I, J) of the per-fact files; others are passed over.
  void add(int first, int second, bool right);
  std::string text() const;
  bool empty() const { return text().empty(); }

 private:
  std::array<std::array<std::string, 10>, 10> answers_;  // every string starts empty
};
// Calls seen(I, J, right) for every answer of a facts field, in order.
void forEachFactAnswer(std::string_view facts,
                       const std::function<void(int first, int second, bool right)>& seen);

// An activity's start, for its history line. The line is written when the activity finishes
// (`finish`), or at the latest when the record goes: a stop question's hand-over unwinds
// through the activity, so a stopped activity is told too.
class ActivityRecord {
 public:
  ActivityRecord(Machine& machine, std::string program, std::string activity, std::string topic,
                 int level);
  ~ActivityRecord() { finish(); }
  ActivityRecord(ActivityRecord&& other) noexcept;
  ActivityRecord(const ActivityRecord&) = delete;
  ActivityRecord& operator=(const ActivityRecord&) = delete;
  ActivityRecord& operator=(ActivityRecord&&) = delete;

  HistoryLine& line() { return line_; }
  // Counts a problem by whether its first answer was right.
  void problemDone(bool right_first_try);
  // Appends the line to the disk, with the seconds since the start. Only once.
  void finish();

 private:
  Machine* machine_ = nullptr;
  HistoryLine line_;
  std::int64_t start_ms_ = 0;
  bool written_ = false;
};

}  // namespace calc
