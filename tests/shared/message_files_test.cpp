/*
 * Writes two small files to a temporary disk and compares their raw bytes as well as what the
 * readers return. One is a single byte of category bits, the other a run of 41-byte records, a
 * header followed by messages.
 */
#include "shared/message_files.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace calc {
namespace {

TEST(MessageFiles, CategoryByteIsTheStoredCharacterCode) {
  test::TempDir dir;
  Folder disk(dir.path());
  EXPECT_EQ(readMessageCategories(disk), 0);  // a missing file reads as no category
  ASSERT_TRUE(writeMessageCategories(disk, kAllCategories));
  EXPECT_EQ(disk.read("SECMESS.DAT"), std::string(1, '\x1e'));
  // The top bit is set, so a byte read back through a signed char would come out as -16 instead of
  // 240.
  ASSERT_TRUE(writeMessageCategories(disk, 0xF0));
  EXPECT_EQ(readMessageCategories(disk), 0xF0);
  EXPECT_EQ(categoryBit(MessageCategory::Jokes) + categoryBit(MessageCategory::Personal) +
                categoryBit(MessageCategory::Safety) + categoryBit(MessageCategory::Ecology),
            kAllCategories);
}

TEST(MessageFiles, MessWrittenAnewAndItsDeckFieldsUpdatedInPlace) {
  test::TempDir dir;
  Folder disk(dir.path());
  ASSERT_TRUE(writeMess(disk, "ANNA", {"MY DAD'S\rNAME IS\rTOM", "NUMERIA\rIS FUN"}));
  const std::string bytes = disk.read("MESS").value();
  ASSERT_EQ(bytes.size(), 3u * 41);
  // The header is record 1, so two messages fill records 2 and 3 and both numbers start at 3.
  EXPECT_EQ(bytes.substr(0, 41), "ANNA                 3   3               ");
  EXPECT_EQ(bytes.substr(41, 41), std::string("MY DAD'S\rNAME IS\rTOM") + std::string(21, ' '));

  EXPECT_EQ(readMessHeader(disk).last_unused, 3);
  EXPECT_EQ(readMessHeader(disk).last_record, 3);
  EXPECT_EQ(messageText(readMessRecord(disk, 3)), "NUMERIA\rIS FUN");

  ASSERT_TRUE(writeMessLastUnused(disk, 2));
  EXPECT_EQ(disk.read("MESS").value().substr(0, 41), "ANNA                 2   3               ");
  EXPECT_EQ(readMessHeader(disk).last_unused, 2);
  EXPECT_EQ(readMessHeader(disk).last_record, 3);
}

}  // namespace
}  // namespace calc
