/*
 * Stores practice history as lines of comma-separated text and turns them back into records. An
 * ActivityRecord notes the start of an activity, counts its problems and, on finish, passes one
 * line to appendHistory, which rewrites the file with the new row at the end. Reading is tolerant:
 * a line that fails a check is dropped and the rest are kept. The limits used in writing and
 * reading have to agree, or a row just written would be lost on the next read. FactAnswers and
 * forEachFactAnswer are the two ends of the facts field, and the day functions turn dates into
 * plain day counts.
 */
#include "shared/history_file.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <optional>

#include "platform/date.h"
#include "platform/numtext.h"
#include "shared/csv.h"

namespace calc {

namespace {

constexpr std::size_t kFieldCount = 11;
// Keeps the sum of right and missed in parseLine far below the int limit.
constexpr int kMostCount = 1'000'000;
// One week. finish clamps to this same limit, so a long activity still reads back.
constexpr int kMostSeconds = 7 * kSecondsPerDay;

// Fields of one line: commas separate, a quoted field may hold commas and doubled quotes.
std::optional<std::vector<std::string>> splitCsvLine(std::string_view line) {
  // Starts with one empty field, so an empty line yields one field and fails parseLine's count.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      // Inside quotes, two quotes stand for one: "a""b" in the file gives a"b. The extra step
      // skips the second, which would otherwise close the field.
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"' && fields.back().empty()) {
      // A quote opens a quoted field only at the field's start; later on it is kept as an ordinary
      // character.
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  // The line ended inside quotes, so its field borders cannot be relied on and the whole line is
  // refused.
  if (quoted) return std::nullopt;
  return fields;
}

std::optional<int> countField(const std::string& text, int most) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be a number: "12x", an empty field and a value too large for int all fail
  // here.
  if (ec != std::errc() || at != end || value < 0 || value > most) return std::nullopt;
  return value;
}

bool timeField(const std::string& text) {
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') return false;
  for (const std::size_t at : {0u, 1u, 3u, 4u, 6u, 7u}) {
    if (text[at] < '0' || text[at] > '9') return false;
  }
  // Comparing text works because the digits are already checked: "23" sorts before "24". A first
  // digit below 6 limits minutes and seconds to 59.
  return text.substr(0, 2) < "24" && text[3] < '6' && text[6] < '6';
}

// "37:RRM" tokens: two digits, a colon, R or M answers.
bool factsField(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    // The length test comes first so that the three characters read after it exist.
    if (i + 3 > text.size() || text[i] < '0' || text[i] > '9' || text[i + 1] < '0' ||
        text[i + 1] > '9' || text[i + 2] != ':') {
      return false;
    }
    i += 3;
    const std::size_t answers = i;
    while (i < text.size() && (text[i] == 'R' || text[i] == 'M')) ++i;
    // At least one answer must follow the colon, and only a space or the end may follow the
    // answers: "37:" and "37:RX" both fail.
    if (i == answers || (i < text.size() && text[i] != ' ')) return false;
  }
  return true;
}

bool plainField(const std::string& text) {
  // The cast matters where char is signed: bytes from 0x80 up would otherwise be negative.
  return std::all_of(text.begin(), text.end(), [](char c) {
    return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f;
  });
}

std::optional<HistoryLine> parseLine(std::string_view text) {
  const auto fields = splitCsvLine(text);
  // Ten fields are accepted as well as eleven; such a line has no facts field, and facts stays
  // empty.
  if (!fields || (fields->size() != kFieldCount && fields->size() != kFieldCount - 1)) {
    return std::nullopt;
  }
  const auto& f = *fields;
  HistoryLine line;
  const std::optional<Date> date = parseDate(f[0]);
  if (!date || !timeField(f[1])) return std::nullopt;
  line.date = *date;
  line.time = f[1];
  for (std::size_t k = 2; k <= 4; ++k) {
    if (!plainField(f[k])) return std::nullopt;
  }
  line.program = f[2];
  line.activity = f[3];
  line.topic = f[4];
  const auto level = countField(f[5], 99);
  const auto problems = countField(f[6], kMostCount);
  const auto right = countField(f[7], kMostCount);
  const auto missed = countField(f[8], kMostCount);
  const auto seconds = countField(f[9], kMostSeconds);
  if (!level || !problems || !right || !missed || !seconds) return std::nullopt;
  // Right and missed may add up to less than the problems, but not to more.
  if (line.program.empty() || *right + *missed > *problems) return std::nullopt;
  line.level = *level;
  line.problems = *problems;
  line.right_first_try = *right;
  line.missed = *missed;
  line.seconds = *seconds;
  if (f.size() == kFieldCount) {
    if (!factsField(f[10])) return std::nullopt;
    line.facts = f[10];
  }
  return line;
}

std::string dateText(const Date& date) {
  return std::to_string(date.year) + "-" + twoDigits(date.month) + "-" + twoDigits(date.day);
}

}  // namespace

// The order of the fields must match the indexes parseLine reads. All eleven are written, even
// when facts is empty.
std::string historyRow(const HistoryLine& line) {
  const std::vector<std::string> fields = {dateText(line.date),
                                           line.time,
                                           line.program,
                                           line.activity,
                                           line.topic,
                                           std::to_string(line.level),
                                           std::to_string(line.problems),
                                           std::to_string(line.right_first_try),
                                           std::to_string(line.missed),
                                           std::to_string(line.seconds),
                                           line.facts};
  std::string row;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) row += ',';
    row += csvField(fields[i]);
  }
  return row + "\r\n";
}

bool appendHistory(Folder& disk, const HistoryLine& line) {
  std::string text;
  if (disk.state(kHistoryFileName) != FileState::Missing) {
    const std::optional<std::string> old = disk.read(kHistoryFileName);
    if (!old) return false;  // there but unreadable: never written over
    text = *old;
  }
  // A missing file and an empty one both get the header. This also guarantees a last character for
  // the next test.
  if (text.empty()) text = std::string(kHistoryHeader) + "\r\n";
  // If the last line has no line break, one is added so the new row does not run on from it.
  if (text.back() != '\n') text += "\r\n";
  return disk.write(kHistoryFileName, text + historyRow(line));
}

std::vector<HistoryLine> parseHistory(std::string_view text) {
  std::vector<HistoryLine> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view row = text.substr(start, end - start);
    if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
    if (auto line = parseLine(row)) lines.push_back(std::move(*line));
    // After a last line without a break this passes the end of the text and stops the loop.
    start = end + 1;
  }
  return lines;
}

// A missing file and an unreadable one both give an empty list, so callers cannot tell them apart.
std::vector<HistoryLine> readHistory(const Folder& disk) {
  if (disk.state(kHistoryFileName) == FileState::Missing) return {};
  const std::optional<std::string> text = disk.read(kHistoryFileName);
  return text ? parseHistory(*text) : std::vector<HistoryLine>{};
}

// Days since 1970-01-01, negative before it. The month must be 1 to 12.
std::int64_t dayNumber(const Date& date) {
  const std::chrono::year_month_day ymd(std::chrono::year(date.year),
                                        std::chrono::month(static_cast<unsigned>(date.month)),
                                        std::chrono::day(static_cast<unsigned>(date.day)));
  return std::chrono::sys_days(ymd).time_since_epoch().count();
}

// Day 0 is 3 days after its Monday and gives -3. The second remainder serves earlier dates: day
// -4, a Sunday, gives 6 rather than -1, and so Monday -10.
std::int64_t weekStartDay(const Date& date) {
  const std::int64_t day = dayNumber(date);
  // 1970-01-01 was a Thursday: Monday is 3 days before it.
  const std::int64_t since_monday = ((day + 3) % 7 + 7) % 7;
  return day - since_monday;
}

void FactAnswers::add(int first, int second, bool right) {
  // The key has one digit for each operand, so larger numbers cannot be stored and are ignored.
  if (first < 0 || first > 9 || second < 0 || second > 9) return;
  answers_[static_cast<std::size_t>(first)][static_cast<std::size_t>(second)] += right ? 'R' : 'M';
}

std::string FactAnswers::text() const {
  std::string text;
  for (std::size_t i = 0; i < 10; ++i) {
    for (std::size_t j = 0; j < 10; ++j) {
      if (answers_[i][j].empty()) continue;
      if (!text.empty()) text += ' ';
      // Operands 3 and 7 make the key 37, apart from 73. Answers keep the order they were given
      // in.
      text += twoDigits(static_cast<int>(10 * i + j)) + ":" + answers_[i][j];
    }
  }
  return text;
}

void forEachFactAnswer(std::string_view facts,
                       const std::function<void(int first, int second, bool right)>& seen) {
  std::size_t i = 0;
  // Written as a sum because the sizes are unsigned: subtracting from a short text's size would
  // wrap round.
  while (i + 3 < facts.size() + 1) {
    if (facts[i] == ' ') {
      ++i;
      continue;
    }
    if (i + 2 >= facts.size()) return;
    const int first = facts[i] - '0';
    const int second = facts[i + 1] - '0';
    // "37:RRM" reports 3 and 7 as right twice, then missed once. The letters are not checked here;
    // whatever is not R counts as missed.
    for (i += 3; i < facts.size() && facts[i] != ' '; ++i) seen(first, second, facts[i] == 'R');
  }
}

// Date and time are taken at the start, so an activity that runs past midnight stays under the day
// it began. The machine is kept by pointer and must outlive the record.
ActivityRecord::ActivityRecord(Machine& machine, std::string program, std::string activity,
                               std::string topic, int level)
    : machine_(&machine), start_ms_(machine.nowMs()) {
  line_.date = machine.today();
  line_.time = machine.timeText();
  line_.program = std::move(program);
  line_.activity = std::move(activity);
  line_.topic = std::move(topic);
  // The same range parseLine accepts for a level.
  line_.level = std::clamp(level, 0, 99);
}

ActivityRecord::ActivityRecord(ActivityRecord&& other) noexcept
    : machine_(other.machine_),
      line_(std::move(other.line_)),
      start_ms_(other.start_ms_),
      written_(other.written_) {
  // Marks the emptied record as written, so that finish on it adds no second row.
  other.written_ = true;
}

void ActivityRecord::problemDone(bool right_first_try) {
  ++line_.problems;
  // The conditional picks the counter itself, not a copy, so problems stays equal to right plus
  // missed.
  ++(right_first_try ? line_.right_first_try : line_.missed);
}

void ActivityRecord::finish() {
  if (written_ || machine_ == nullptr) return;
  // Set before the write, so a second call does nothing even if the append failed.
  written_ = true;
  // Whole seconds, rounded down: 90,500 ms gives 90. The clamp works on the 64-bit value, before
  // it is narrowed to int.
  line_.seconds = static_cast<int>(
      std::clamp<std::int64_t>(machine_->msSince(start_ms_) / 1000, 0, kMostSeconds));
  appendHistory(machine_->disk(), line_);
}

}  // namespace calc
