#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace calc {

// SECMESS.DAT: one byte, the sum of the bit values of the secret-message categories that are on.
enum class MessageCategory { Jokes = 1, Personal = 2, Safety = 3, Ecology = 4 };
inline constexpr int categoryBit(MessageCategory category) {
  return 1 << static_cast<int>(category);
}
inline constexpr int kAllCategories = 30;
// The byte's code, 0-255; 0 for a missing or empty file.
int readMessageCategories(Folder& disk);
bool writeMessageCategories(Folder& disk, int categories);

// MESS: records of 41 bytes. Record 1: the child's name in characters 1-20, the last message
// not used yet in 21-24 and the last message record in 25-28 (number texts, blank-padded);
// records 2 onward one message each, its lines joined by code 13, then blanks.
struct MessHeader {
  int last_unused = 0;
  int last_record = 0;
};
MessHeader readMessHeader(Folder& disk);
// Rewrites characters 21-24 of record 1; the rest of the record stays as it is.
bool writeMessLastUnused(Folder& disk, int last_unused);
// How many records the file holds, header included; 0 when it is missing.
int messRecordCount(Folder& disk);
// The 41 bytes of record n as stored.
std::string readMessRecord(Folder& disk, int n);
bool writeMessRecord(Folder& disk, int n, std::string_view bytes);
// The message a record holds: its text before the first pair of blanks.
std::string messageText(std::string_view record);
// MESS anew: the header for the child and one record per message, records 2 onward.
bool writeMess(Folder& disk, std::string_view child_name, const std::vector<std::string>& messages);

}  // namespace calc
