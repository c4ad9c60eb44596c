#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace calc {

// The small files of the fraction disk.

// "name": record 1, one 10-byte field, the student's name left-justified and blank-padded.
inline constexpr const char* kNameFile = "name";
inline constexpr int kNameLength = 10;
std::string readNameRecord(const Folder& disk);
bool writeNameRecord(const Folder& disk, std::string_view name);
// The name as the programs use it: trailing blanks gone, "Tovi" when nothing is left.
std::string studentNameOf(std::string_view record);

// "sound": record 1, one byte, "1" on or "0" off.
inline constexpr const char* kSoundFile = "sound";
char readSoundRecord(const Folder& disk);
bool writeSoundRecord(const Folder& disk, char setting);
// The numeric value of the setting: a character that is not a digit gives 0.
int soundFlagOf(char setting);

// carstuff: record 1, two 5-byte fields: problems needed to win the race (5-20) and the Math
// Whiz's speed (1-99), each a number as number-to-text, left-justified.
inline constexpr const char* kCarstuffFile = "carstuff";
inline constexpr int kCarFieldWidth = 5;
struct CarstuffRecord {
  std::string problems_to_win;  // the field as stored
  std::string whiz_speed;
};
CarstuffRecord readCarstuff(const Folder& disk);
bool writeCarstuff(const Folder& disk, const CarstuffRecord& record);

// The student's results file: record n holds report node n's problems answered right at the
// first try and problems missed, two 5-byte number-to-text fields.
struct NodeCounts {
  int correct = 0;
  int wrong = 0;
};
inline constexpr int kResultsRecordLength = 10;
// The file the results of that student's name live in: letters, digits, inner blanks and "-"
// of the name, so that no typed name reaches outside the disk folder; a name that would be
// one of the disk's own files gets a "_" after it, and a name with nothing left is "_".
std::string resultsFileName(std::string_view student_name);
// Whether the student has a results file yet; looking creates nothing.
bool hasResults(const Folder& disk, std::string_view student_name);
// Record `node`; zeros when the file or the record is missing.
NodeCounts readNodeCounts(const Folder& disk, std::string_view student_name, int node);
bool writeNodeCounts(const Folder& disk, std::string_view student_name, int node,
                     const NodeCounts& counts);
// Several records in one write of the file, in the order given: a later record of the same
// node is the one kept, as writing them one by one would leave it.
struct NodeRecord {
  int node = 1;
  NodeCounts counts;
};
bool writeNodeCounts(const Folder& disk, std::string_view student_name,
                     const std::vector<NodeRecord>& records);

}  // namespace calc
