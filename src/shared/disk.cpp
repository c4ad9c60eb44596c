#include "shared/disk.h"

#include <cctype>

#include "platform/numtext.h"
#include "shared/data_files.h"
#include "shared/disk_drive.h"
#include "shared/fraction_files.h"
#include "shared/letter_images.h"
#include "shared/race_pictures.h"

namespace calc {

namespace {

constexpr double kNewGoalSeconds = 5;
constexpr double kNewRecordSeconds = 99;
constexpr int kNewProblemLevel = 9;
constexpr int kNewDrillMisses = 5;
constexpr int kNewAnswersToWin = 10;
constexpr double kNewSecondsPerProblem = 6;
constexpr int kNewWhizSpeed = 50;

void ensure(const Folder& disk, std::string_view name, const std::string& bytes) {
  if (!disk.exists(name)) disk.write(name, bytes);
}

std::string newDisplayDat() {
  std::string bytes;
  for (int n = 1; n <= 6; ++n) {
    std::string record(kDisplayRecordLength, ' ');
    setInt16At(record, 20, n == 6 ? -1 : 0);
    bytes += record;
  }
  return bytes;
}

std::string newAll100() {
  const auto record = [](const std::string& text) { return padField(text, kAll100RecordLength); };
  const char* goal_times[4] = {" 5:00", " 5:00", " 6:00", " 6:00"};
  std::string bytes;
  for (const char* goal_time : goal_times) {
    bytes += record(padField(numText(kNewDrillMisses), 3) + goal_time);
  }
  bytes += record("YOU MAY CHOOSE A SPECIAL TREAT!");
  for (int op = 0; op < 4; ++op) {
    bytes += record(padField(numText(raceStepFor(kNewAnswersToWin)), 9) +
                    padField(numText(kNewSecondsPerProblem), 9) +
                    padField(numText(100 - kNewWhizSpeed), 9));
  }
  bytes += record("");
  for (int op = 0; op < 4; ++op) bytes += std::string(kAll100RecordLength, '0');
  bytes += record("00");
  return bytes;
}

std::string newTimeTest() {
  TextWriter out;
  for (int level = 1; level <= 9; ++level) {
    out.number(kNewGoalSeconds).number(kNewRecordSeconds).lineEnd();
  }
  return out.content();
}

// Every fact starts with one miss, so all are drawn alike until the child's answers count.
std::string newFactFile() {
  TextWriter out;
  out.number(kNewProblemLevel).lineEnd();
  for (int cell = 0; cell < 100; ++cell) out.number(0).number(1).lineEnd();
  return out.content();
}

void prepareWholeNumberDisk(const Folder& disk) {
  ensure(disk, "CALCULIA.BAT", "color\r\nWAKEUP1\r\n");
  ensure(disk, "display.dat", newDisplayDat());
  ensure(disk, "MESS", padField("FRIEND", kMessRecordLength));
  ensure(disk, "ALL100.DAT", newAll100());
  for (Operation op :
       {Operation::Add, Operation::Subtract, Operation::Multiply, Operation::Divide}) {
    ensure(disk, timeTestFileName(op), newTimeTest());
    ensure(disk, factFileName(op), newFactFile());
  }
  ensureRacePictures(disk);
}

constexpr int kNewProblemsToWin = 10;
constexpr int kNewFractionWhizSpeed = 50;

void prepareFractionDisk(const Folder& disk) {
  ensure(disk, kNameFile, std::string(kNameLength, ' '));
  ensure(disk, kSoundFile, "1");
  ensure(disk, kCarstuffFile,
         padField(numText(kNewProblemsToWin), kCarFieldWidth) +
             padField(numText(kNewFractionWhizSpeed), kCarFieldWidth));
  ensureLetterImages(disk);
}

}  // namespace

void prepareDisk(const Folder& disk, std::string_view disk_name) {
  if (disk_name == "disk1") prepareWholeNumberDisk(disk);
  if (disk_name == "disk2") prepareFractionDisk(disk);
  ensure(disk, startUpFileOf(disk_name), startUpFileBytes(disk_name));
}

std::string safeFileName(std::string_view typed, std::string_view fallback) {
  std::string out;
  for (char c : typed) {
    if (std::isalnum(static_cast<unsigned char>(c)) && out.size() < 8) out += c;
  }
  return out.empty() ? std::string(fallback) : out;
}

}  // namespace calc
