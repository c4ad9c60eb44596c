/*
 * Keeps the messages and category switches of a disk in two files read by record number. writeMess
 * lays down a whole MESS file; after that the header tells which records are in use,
 * readMessRecord fetches one and messageText cuts the text out of it. writeMessLastUnused changes
 * the header alone, so the message records stay as they were.
 */
#include "shared/message_files.h"

#include <cmath>

#include "platform/numtext.h"
#include "shared/data_files.h"

namespace calc {

namespace {

constexpr std::size_t kNameWidth = 20;
constexpr std::size_t kNumberWidth = 4;

RecordFile mess(Folder& disk) {
  return RecordFile(disk, "MESS", kMessRecordLength);
}

int numberField(const std::string& record, std::size_t start) {
  return static_cast<int>(std::lround(numValue(record.substr(start, kNumberWidth))));
}

}  // namespace

int readMessageCategories(Folder& disk) {
  // Going through unsigned char keeps codes 128-255 from coming out negative where char is signed.
  return static_cast<unsigned char>(RecordFile(disk, "SECMESS.DAT", 1).get(1)[0]);
}

bool writeMessageCategories(Folder& disk, int categories) {
  return RecordFile(disk, "SECMESS.DAT", 1).put(1, std::string(1, static_cast<char>(categories)));
}

MessHeader readMessHeader(Folder& disk) {
  const std::string record = mess(disk).get(1);
  return {numberField(record, kNameWidth), numberField(record, kNameWidth + kNumberWidth)};
}

bool writeMessLastUnused(Folder& disk, int last_unused) {
  const RecordFile file = mess(disk);
  std::string record = file.get(1);
  // Padding to the width being replaced keeps characters 25-28 in their place.
  record.replace(kNameWidth, kNumberWidth, padField(numText(last_unused), kNumberWidth));
  return file.put(1, record);
}

int messRecordCount(Folder& disk) {
  return mess(disk).recordCount();
}

std::string readMessRecord(Folder& disk, int n) {
  return mess(disk).get(n);
}

bool writeMessRecord(Folder& disk, int n, std::string_view bytes) {
  return mess(disk).put(n, bytes);
}

std::string messageText(std::string_view record) {
  return textBeforeDoubleBlank(record);
}

bool writeMess(Folder& disk, std::string_view child_name,
               const std::vector<std::string>& messages) {
  // Three messages fill records 2-4, so both header numbers start at 4. The second is padded to 17
  // characters, which brings the header to 41.
  const std::string last = numText(static_cast<double>(messages.size() + 1));
  std::string bytes = padField(child_name, kNameWidth) + padField(last, kNumberWidth) +
                      padField(last, kMessRecordLength - kNameWidth - kNumberWidth);
  for (const std::string& message : messages) bytes += padField(message, kMessRecordLength);
  return disk.write("MESS", bytes);
}

}  // namespace calc
