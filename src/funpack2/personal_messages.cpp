#include "funpack2/personal_messages.h"

#include <algorithm>

#include "shared/message_files.h"

namespace calc::funpack2 {

namespace {

constexpr int kMaxLines = 4;
constexpr std::size_t kMaxLineLength = 13;
constexpr int kFirstMessageRecord = 2;

// The last message record that really is in the file. A header that names no message record
// (0, negative, not a number, 1) is damaged: the records the file holds are used.
int lastMessageRecord(Folder& disk) {
  const int count = messRecordCount(disk);
  const int said = readMessHeader(disk).last_record;
  return said < kFirstMessageRecord ? count : std::min(said, count);
}

bool anyUsable(Folder& disk, int last) {
  for (int n = kFirstMessageRecord; n <= last; ++n) {
    if (usableMessage(messageText(readMessRecord(disk, n)))) return true;
  }
  return false;
}

}  // namespace

bool usableMessage(std::string_view text) {
  int lines = 1;
  std::size_t line_length = 0;
  bool has_letter = false;
  for (const char c : text) {
    if (c == '\r') {
      ++lines;
      line_length = 0;
      continue;
    }
    if (static_cast<unsigned char>(c) < ' ') return false;
    if (++line_length > kMaxLineLength) return false;
    has_letter = has_letter || (c >= 'A' && c <= 'Z');
  }
  return has_letter && lines <= kMaxLines;
}

bool hasPersonalMessages(Folder& disk) {
  const int last = lastMessageRecord(disk);
  return last >= kFirstMessageRecord && anyUsable(disk, last);
}

std::optional<std::string> drawPersonalMessage(Machine& machine) {
  Folder& disk = machine.disk();
  if (!hasPersonalMessages(disk)) return std::nullopt;
  const int last = lastMessageRecord(disk);
  int unused = readMessHeader(disk).last_unused;
  if (unused < kFirstMessageRecord || unused > last) unused = last;
  // Two rounds of the deck reach every record at least once.
  for (int tries = 2 * (last - 1); tries > 0; --tries) {
    const int j = static_cast<int>(machine.rnd() * (unused - 1)) + kFirstMessageRecord;
    const std::string drawn = readMessRecord(disk, j);
    writeMessRecord(disk, j, readMessRecord(disk, unused));
    writeMessRecord(disk, unused, drawn);
    unused = unused - 1 < kFirstMessageRecord ? last : unused - 1;
    writeMessLastUnused(disk, unused);
    std::string text = messageText(drawn);
    if (usableMessage(text)) return text;
  }
  return std::nullopt;
}

}  // namespace calc::funpack2
