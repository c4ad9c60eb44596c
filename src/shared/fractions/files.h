#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "shared/fractions/carry_block.h"

namespace calc {

// The small files of the fraction disk.

// "name": record 1, one 10-byte field, the student's name left-justified and blank-padded, in
// code page 437 (a field in UTF-8 is read as the same letters).
inline constexpr const char* kNameFile = "name";
inline constexpr int kNameLength = 10;
std::string readNameRecord(Folder& disk);
// The same from a name file opened by the caller.
std::string readNameRecord(const RecordView& name_file);
bool writeNameRecord(Folder& disk, std::string_view name);
// The name as the programs use it: trailing blanks gone, "Tovi" when nothing is left.
std::string studentNameOf(std::string_view record);

// "sound": record 1, one byte, "1" on or "0" off.
inline constexpr const char* kSoundFile = "sound";
char readSoundRecord(Folder& disk);
bool writeSoundRecord(Folder& disk, char setting);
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
CarstuffRecord readCarstuff(Folder& disk);
bool writeCarstuff(Folder& disk, const CarstuffRecord& record);

// The student's results file: record n holds report node n's problems answered right at the
// first try and problems missed, two 5-byte number-to-text fields.
struct NodeCounts {
  int correct = 0;
  int wrong = 0;
};
inline constexpr int kResultsRecordLength = 10;
// What a 5-byte field holds at most; a larger count is saved as this.
inline constexpr int kMostSavedCount = 9999;
// The file the results of that student's name live in. A name that is a safe file name already
// (letters, digits, inner blanks, "-", "_" and "'", no leading dot) is kept as it is; any other
// character becomes "%" and its two hex digits, so two names never share a file and no typed
// name reaches outside the disk folder. A name that would be one of the disk's own files (or
// one of those followed by "_"s) gets one more "_".
std::string resultsFileName(std::string_view student_name);
// Every report node's record, entry n for node n, from one read of the file's first records;
// zeros when the file or a record is missing.
using ResultsTable = std::array<NodeCounts, kReportNodes + 1>;
ResultsTable readResults(const Folder& disk, std::string_view student_name);
// Several records in one write of the file, in the order given: a later record of the same
// node is the one kept, as writing them one by one would leave it.
struct NodeRecord {
  int node = 1;
  NodeCounts counts;
};
bool writeNodeCounts(Folder& disk, std::string_view student_name,
                     const std::vector<NodeRecord>& records);

}  // namespace calc
