#include "shared/disk.h"

#include <cctype>

#include "platform/disk_names.h"
#include "platform/numtext.h"
#include "shared/data_files.h"
#include "shared/disk_drive.h"
#include "shared/fractions/files.h"
#include "shared/fractions/letter_images.h"
#include "shared/message_files.h"
#include "shared/race_pictures.h"

namespace calc {

namespace {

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
  constexpr Operation kOperations[4] = {Operation::Add, Operation::Subtract, Operation::Multiply,
                                        Operation::Divide};
  std::string bytes;
  for (const Operation op : kOperations) {
    const DrillGoal goal = newDrillGoal(op);
    bytes += record(padField(numText(goal.max_misses), 3) + goal.goal_time);
  }
  bytes += record(newDrillReward());
  const RaceSettings race = newRaceSettings();
  for (int op = 0; op < 4; ++op) {
    bytes +=
        record(padField(numText(race.step_px), 9) + padField(numText(race.seconds_allowed), 9) +
               padField(numText(race.whiz_delay), 9));
  }
  bytes += record("");
  for (int op = 0; op < 4; ++op) bytes += std::string(kAll100RecordLength, '0');
  bytes += record("00");
  return bytes;
}

// `name` is the child's, as the disk keeps it.
void gatherWholeNumberDisk(MissingFiles& disk, std::string_view name) {
  disk.add("CALCULIA.BAT", [] { return std::string("color\r\nWAKEUP1\r\n"); });
  disk.add("display.dat", newDisplayDat);
  disk.add("MESS", [&] { return padField(name, kMessRecordLength); });
  disk.add("SECMESS.DAT", [] { return std::string(1, static_cast<char>(kAllCategories)); });
  disk.add(kAll100File, newAll100);
  for (Operation op :
       {Operation::Add, Operation::Subtract, Operation::Multiply, Operation::Divide}) {
    disk.add(timeTestFileName(op), [] { return timeTestText(newTimeTest()); });
    disk.add(factFileName(op), [] { return factStatsText(newFactStats()); });
  }
  ensureRacePictures(disk);
}

constexpr int kNewProblemsToWin = 10;
constexpr int kNewFractionWhizSpeed = 50;

void gatherFractionDisk(MissingFiles& disk, std::string_view name) {
  // A new diskette comes with the sound on; a "sound" missing from a disk in use is made
  // empty, as the record-file open makes it, which reads as sound off.
  const bool new_disk = disk.missing(kNameFile) && disk.missing(kCarstuffFile);
  disk.add(kNameFile, [&] { return padField(name, kNameLength); });
  disk.add(kSoundFile, [&] { return std::string(new_disk ? "1" : ""); });
  disk.add(kCarstuffFile, [] {
    return padField(numText(kNewProblemsToWin), kCarFieldWidth) +
           padField(numText(kNewFractionWhizSpeed), kCarFieldWidth);
  });
  ensureLetterImages(disk);
}

// Every missing file saved together, with one flush of the folder; the start-up file after
// them, so that a disk holding it holds the rest.
void fillDisk(Folder& disk, std::string_view disk_name, std::string_view name) {
  disk.removeStaleTemporaries();
  MissingFiles missing(disk);
  if (disk_name == kWholeNumberDisk) gatherWholeNumberDisk(missing, name);
  if (disk_name == kFractionDisk) gatherFractionDisk(missing, name);
  MissingFiles start_up(disk);
  start_up.add(startUpFileOf(disk_name), [&] { return startUpFileBytes(disk_name); });
  disk.writeAll(missing.files(), start_up.files().empty() ? nullptr : &start_up.files().front());
}

}  // namespace

void prepareDisk(Folder& disk, std::string_view disk_name) {
  fillDisk(disk, disk_name, disk_name == kWholeNumberDisk ? kNewChildName : "");
}

void prepareChildDisks(const std::filesystem::path& folder, std::string_view child_name) {
  for (const std::string_view disk_name : {kWholeNumberDisk, kFractionDisk}) {
    Folder disk(folder, disk_name);
    fillDisk(disk, disk_name, child_name);
  }
}

std::string safeFileName(std::string_view typed, std::string_view fallback) {
  std::string out;
  for (char c : typed) {
    if (std::isalnum(static_cast<unsigned char>(c)) && out.size() < 8) out += c;
  }
  return out.empty() ? std::string(fallback) : out;
}

}  // namespace calc
