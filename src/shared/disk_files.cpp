/*
 * Decides which file names belong to a child's disk, and in which spelling, without touching the
 * disk itself. Each disk has a fixed list, built once and searched without regard to case. On
 * disk2 a name that is not in the list can still pass by its form, as a student's results file.
 */
#include "shared/disk_files.h"

#include <cctype>

#include "platform/letter_case.h"
#include "shared/data_files.h"
#include "shared/disk_drive.h"
#include "shared/focus_file.h"
#include "shared/fractions/files.h"
#include "shared/fractions/letter_images.h"
#include "shared/history_file.h"
#include "shared/operations.h"
#include "shared/race_pictures.h"
#include "shared/total_file.h"

namespace calc {

namespace {

constexpr Operation kOperations[] = {Operation::Add, Operation::Subtract, Operation::Multiply,
                                     Operation::Divide};

// diskFileName refuses a disk1 name that is not listed here, so a new file of that disk has to be
// added. Each operation brings two more, its time-test and its fact file.
std::vector<std::string> wholeNumberFiles() {
  std::vector<std::string> files = {"CALCULIA.BAT",
                                    startUpFileOf("disk1"),
                                    "display.dat",
                                    "chain.dat",
                                    "MESS",
                                    "SECMESS.DAT",
                                    kAll100File,
                                    kTotalFile,
                                    "BIRTH.DAY",
                                    "FRNDLST",
                                    "ORDER",
                                    std::string(kHistoryFileName),
                                    std::string(kFocusFileName),
                                    kRaceCarsFile,
                                    kRaceTrackFile};
  for (const Operation op : kOperations) {
    files.push_back(timeTestFileName(op));
    files.push_back(factFileName(op));
  }
  return files;
}

std::vector<std::string> fractionFiles() {
  return {startUpFileOf("disk2"), kNameFile,        kSoundFile,    kCarstuffFile,
          kLetterPictureFile,     kLetterIndexFile, "TESTPAD.DAT", std::string(kHistoryFileName)};
}

// Capitals only: "%2F" passes in a results name and "%2f" does not, so an escaped byte has a
// single accepted spelling.
bool isHexDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F');
}

// What resultsFileName makes: safe characters kept, any other as "%" and two hex digits, no
// blank at either end. The longest a typed name gives stays well within this.
constexpr std::size_t kLongestResultsName = 100;

bool isResultsFileName(std::string_view name) {
  if (name.empty() || name.size() > kLongestResultsName) return false;
  if (name.front() == ' ' || name.back() == ' ') return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '%') {
      // Both digits must lie inside the name: in "Al%2" the "%" is at 2 and the size is 4, so 2 +
      // 2 >= 4 refuses it, while "Al%2E" goes on to the digit checks.
      if (i + 2 >= name.size() || !isHexDigit(name[i + 1]) || !isHexDigit(name[i + 2])) {
        return false;
      }
      // Passes the two digits; the loop's own step passes the "%".
      i += 2;
      continue;
    }
    const auto u = static_cast<unsigned char>(c);
    if (u >= 128) return false;
    // Dots and slashes are not among these, so a results name has no extension and no folder part
    // unless they are escaped.
    if (!(std::isalnum(u) || c == '-' || c == '_' || c == '\'' || c == ' ')) return false;
  }
  return true;
}

}  // namespace

// The lists are built on the first call and last as long as the program, so the returned reference
// stays valid. An unknown disk gets the empty list.
const std::vector<std::string>& fixedDiskFiles(std::string_view disk) {
  static const std::vector<std::string> kWholeNumber = wholeNumberFiles();
  static const std::vector<std::string> kFraction = fractionFiles();
  static const std::vector<std::string> kNone;
  if (disk == "disk1") return kWholeNumber;
  if (disk == "disk2") return kFraction;
  return kNone;
}

std::optional<std::string> diskFileName(std::string_view disk, std::string_view name) {
  for (const std::string& own : fixedDiskFiles(disk)) {
    if (sameIgnoringCase(own, name)) return own;
  }
  // Reached only after the fixed names, so a name matching one of them gets the list's spelling
  // even if it also has the form of a results name.
  if (disk == "disk2" && isResultsFileName(name)) return std::string(name);
  return std::nullopt;
}

bool madeAlikeOnEveryDisk(std::string_view disk, std::string_view name) {
  if (sameIgnoringCase(name, startUpFileOf(disk))) return true;
  if (disk == "disk1") {
    return sameIgnoringCase(name, kRaceCarsFile) || sameIgnoringCase(name, kRaceTrackFile);
  }
  return disk == "disk2" &&
         (sameIgnoringCase(name, kLetterPictureFile) || sameIgnoringCase(name, kLetterIndexFile));
}

}  // namespace calc
