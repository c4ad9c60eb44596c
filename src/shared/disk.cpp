/*
 * Gives a disk folder the starting files of a new diskette, writing a file only when its state is
 * Missing, so a second run leaves the files already there unchanged. prepareDisk picks the set by
 * disk name and adds the start-up file at the end. prepareChildDisks runs it for both disks and
 * fits the child's name in around those calls.
 */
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

// A file that is there, even one that cannot be read, is never replaced.
void ensure(Folder& disk, std::string_view name, const std::string& bytes) {
  if (disk.state(name) == FileState::Missing) disk.write(name, bytes);
}

// Six records, blank but for the 2-byte integer at offset 20: -1 in record 6, 0 in the other five.
std::string newDisplayDat() {
  std::string bytes;
  for (int n = 1; n <= 6; ++n) {
    std::string record(kDisplayRecordLength, ' ');
    setInt16At(record, 20, n == 6 ? -1 : 0);
    bytes += record;
  }
  return bytes;
}

// Records are found by their number, so the order here is the layout: 1-4 drill goals, 5 the
// reward, 6-9 race settings, 10 blank, 11-14 report counters, 15 the problem form. Leaving one out
// would shift every record after it.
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

void prepareWholeNumberDisk(Folder& disk) {
  ensure(disk, "CALCULIA.BAT", "color\r\nWAKEUP1\r\n");
  ensure(disk, "display.dat", newDisplayDat());
  ensure(disk, "MESS", padField(kNewChildName, kMessRecordLength));
  ensure(disk, "SECMESS.DAT", std::string(1, static_cast<char>(kAllCategories)));
  ensure(disk, "ALL100.DAT", newAll100());
  for (Operation op :
       {Operation::Add, Operation::Subtract, Operation::Multiply, Operation::Divide}) {
    if (disk.state(timeTestFileName(op)) == FileState::Missing) {
      writeTimeTest(disk, op, newTimeTest());
    }
    if (disk.state(factFileName(op)) == FileState::Missing) {
      writeFactStats(disk, op, newFactStats());
    }
  }
  ensureRacePictures(disk);
}

constexpr int kNewProblemsToWin = 10;
constexpr int kNewFractionWhizSpeed = 50;

void prepareFractionDisk(Folder& disk) {
  // A new diskette comes with the sound on; a "sound" missing from a disk in use is made
  // empty, as the record-file open makes it, which reads as sound off.
  const bool new_disk = disk.state(kNameFile) == FileState::Missing &&
                        disk.state(kCarstuffFile) == FileState::Missing;
  // new_disk has to be worked out before these writes: once the name file exists, a new disk would
  // look used and get the empty sound file.
  ensure(disk, kNameFile, std::string(kNameLength, ' '));
  ensure(disk, kSoundFile, new_disk ? "1" : "");
  ensure(disk, kCarstuffFile,
         padField(numText(kNewProblemsToWin), kCarFieldWidth) +
             padField(numText(kNewFractionWhizSpeed), kCarFieldWidth));
  ensureLetterImages(disk);
}

}  // namespace

void prepareDisk(Folder& disk, std::string_view disk_name) {
  disk.removeStaleTemporaries();
  if (disk_name == kWholeNumberDisk) prepareWholeNumberDisk(disk);
  if (disk_name == kFractionDisk) prepareFractionDisk(disk);
  // Comes last because diskInDrive takes a folder without this file as no disk in the drive, so a
  // filling cut short earlier does not count as one.
  ensure(disk, startUpFileOf(disk_name), startUpFileBytes(disk_name));
}

void prepareChildDisks(const std::filesystem::path& folder, std::string_view child_name) {
  Folder whole_number_disk(folder, kWholeNumberDisk);
  // Written before prepareDisk, which then finds MESS there and does not put kNewChildName in it.
  ensure(whole_number_disk, "MESS", padField(child_name, kMessRecordLength));
  prepareDisk(whole_number_disk, kWholeNumberDisk);
  Folder fraction_disk(folder, kFractionDisk);
  // Asked before prepareDisk, which makes the name file with blanks; afterwards a new disk could
  // not be told from a named one.
  const bool unnamed = fraction_disk.state(kNameFile) == FileState::Missing;
  prepareDisk(fraction_disk, kFractionDisk);
  if (unnamed) writeNameRecord(fraction_disk, child_name);
}

std::string safeFileName(std::string_view typed, std::string_view fallback) {
  std::string out;
  for (char c : typed) {
    // Characters that do not fit are dropped, not replaced: "Anna-Maria" gives "AnnaMari". The
    // cast matters because isalnum is undefined for negative values.
    if (std::isalnum(static_cast<unsigned char>(c)) && out.size() < 8) out += c;
  }
  return out.empty() ? std::string(fallback) : out;
}

}  // namespace calc
