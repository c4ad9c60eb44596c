#pragma once

#include <string>
#include <vector>

#include "platform/files.h"

namespace calc {

// BIRTH.DAY: one 36-byte record per person with a complete birthday: the label (30 bytes), then
// the last two digits of the birth year, the month and the day as texts of two bytes.
inline constexpr int kBirthDayRecordLength = 36;
struct BirthdayRecord {
  std::string name;
  int year_2digit = 0;  // 0-99
  int month = 0;        // 1-12
  int day = 0;          // 1-31
};
// The persons up to the first record whose label field holds no pair of blanks. A missing file
// reads as nobody; a record with an empty label or a month or day out of range is left out.
std::vector<BirthdayRecord> readBirthdays(const Folder& disk);
bool writeBirthdays(Folder& disk, const std::vector<BirthdayRecord>& people);

// FRNDLST: one 22-byte record per person, the label the word problems call them by.
inline constexpr int kFriendRecordLength = 22;
// Every non-empty label; a missing file reads as nobody.
std::vector<std::string> readFriendList(const Folder& disk);
bool writeFriendList(Folder& disk, const std::vector<std::string>& labels);

}  // namespace calc
