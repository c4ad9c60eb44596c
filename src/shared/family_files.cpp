/*
 * Reads and writes two files of fixed-length records with no separator or count, so a person is
 * found by position alone. Each writer rebuilds its file from the list it is given, so a person
 * left out of that list is gone from the file. The birthday reader can stop early at a label,
 * while the friend reader goes on to the end of the bytes.
 */
#include "shared/family_files.h"

#include <string_view>

#include "platform/text_blanks.h"
#include "shared/data_files.h"

namespace calc {

namespace {

constexpr std::size_t kLabelWidth = 30;

// A two-byte number field; a blank second byte means the number is the first byte alone (a
// blank before the digit is taken too).
int twoDigitField(std::string_view field) {
  int value = 0;
  int digits = 0;
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  for (const char c : field) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    ++digits;
  }
  // With no leading digit the result is -1, which readBirthdays turns away as a year, month or
  // day.
  return digits == 0 ? -1 : value;
}

std::string twoDigitText(int value) {
  // 5 becomes "5 ", a form twoDigitField reads back.
  return padField(std::to_string(value), 2);
}

}  // namespace

std::vector<BirthdayRecord> readBirthdays(const Folder& disk) {
  std::vector<BirthdayRecord> people;
  const std::string bytes = disk.read("BIRTH.DAY").value_or("");
  const auto length = static_cast<std::size_t>(kBirthDayRecordLength);
  // A tail shorter than 36 bytes is not read as a person.
  for (std::size_t at = 0; at + length <= bytes.size(); at += length) {
    const std::string_view record(bytes.data() + at, length);
    const std::string_view label = record.substr(0, kLabelWidth);
    // The name needs two blanks after it in the field, so 28 characters is the longest that reads
    // back.
    if (label.find("  ") == std::string_view::npos) break;
    BirthdayRecord person;
    person.name = printableOnly(textBeforeDoubleBlank(label));
    person.year_2digit = twoDigitField(record.substr(30, 2));
    person.month = twoDigitField(record.substr(32, 2));
    person.day = twoDigitField(record.substr(34, 2));
    // Drops this one record and reads on, unlike the break above.
    if (person.name.empty() || person.year_2digit < 0 || person.month < 1 || person.month > 12 ||
        person.day < 1 || person.day > 31) {
      continue;
    }
    people.push_back(std::move(person));
  }
  return people;
}

bool writeBirthdays(Folder& disk, const std::vector<BirthdayRecord>& people) {
  std::string bytes;
  for (const BirthdayRecord& person : people) {
    bytes += padField(person.name, kLabelWidth) + twoDigitText(person.year_2digit % 100) +
             twoDigitText(person.month) + twoDigitText(person.day);
  }
  return disk.write("BIRTH.DAY", bytes);
}

std::vector<std::string> readFriendList(const Folder& disk) {
  std::vector<std::string> labels;
  const std::string bytes = disk.read("FRNDLST").value_or("");
  const auto length = static_cast<std::size_t>(kFriendRecordLength);
  // A short last record is still read, as substr stops at the end of the bytes.
  for (std::size_t at = 0; at < bytes.size(); at += length) {
    // Zero bytes of a record past the written ones are no name either.
    std::string label = withoutTrailingBlanks(
        printableOnly(textBeforeDoubleBlank(std::string_view(bytes).substr(at, length))));
    if (!label.empty()) labels.push_back(std::move(label));
  }
  return labels;
}

bool writeFriendList(Folder& disk, const std::vector<std::string>& labels) {
  std::string bytes;
  for (const std::string& label : labels) bytes += padField(label, kFriendRecordLength);
  return disk.write("FRNDLST", bytes);
}

}  // namespace calc
