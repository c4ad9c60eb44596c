/*
 * Checks that family data written to an ORDER file loads again unchanged, that the lines have a
 * fixed layout, and that damaged files still load. A test puts a FamilyData value or raw text on a
 * temporary Disk and passes it through writeOrder and readOrder. Disk::writtenBack loads ORDER and
 * saves it into a second folder, so both texts can be compared while the original stays in place.
 * People are fixed-width records and counts announce the lines that follow, so one lost line or
 * blank would shift what comes after.
 */
#include "family/order_file.h"

#include <gtest/gtest.h>

#include "family/person_record.h"
#include "support/temp_dir.h"

namespace calc {
namespace {

using family::buildRecord;
using family::FamilyData;
using family::PersonRows;
using family::readOrder;
using family::writeOrder;

// dir must stay declared before folder: members are initialised in declaration order, and folder
// takes its path from dir.
struct Disk {
  test::TempDir dir;
  Folder folder{dir.path()};

  std::string order() const { return folder.read("ORDER").value_or("<none>"); }
  // The file FAMILY writes back after loading what the disk holds now.
  std::string writtenBack() const {
    Folder copy(dir.path() / "copy");
    writeOrder(copy, readOrder(folder));
    return copy.read("ORDER").value_or("<none>");
  }
};

std::string lines(std::initializer_list<std::string> all) {
  std::string out;
  for (const std::string& line : all) out += line + "\r\n";
  return out;
}

FamilyData everything() {
  FamilyData data;
  data.address = {"SMITH, JR", "12 OAK ST", "HOUSTON, TX", "77001"};
  data.child = buildRecord(PersonRows{"SAM", "3/15/2016", "RED", "GREEN", "", ""});
  // No name: the record begins with blanks.
  data.father = buildRecord(PersonRows{"", "", "BROWN", "BLUE", "", ""});
  data.mother = buildRecord(PersonRows{"ANN,MARIE", "7/4/1985", "", "", "", ""});
  // Brothers and friends stay empty, so the round trip also crosses zero counts between two filled
  // lists.
  data.sisters.entries[0] = buildRecord(PersonRows{"EVE", "", "", "", "", ""});
  data.sisters.count = 1;
  data.relatives.entries[0] =
      buildRecord(PersonRows{"MARY", "5/6/1950", "GRAY", "", "AUNT", "HOUSTON, TX"});
  data.relatives.entries[1] =
      buildRecord(PersonRows{"JOE", "", "", "", "UNCLE, GREAT", "SMITH, JR"});
  data.relatives.count = 2;
  data.phone = "555-1236";
  data.pets[0] = {"DOG, BIG", "REX"};
  data.pet_count = 1;
  data.school = "OAK, HILL";
  data.hobbies[0] = "SWIM, RUN";
  data.hobby_count = 1;
  return data;
}

// Every line reads back as written: commas cut nothing and a record that begins with blanks
// keeps them, so no field moves.
TEST(OrderFile, EveryLineReadsBackAsWritten) {
  Disk disk;
  const FamilyData data = everything();
  ASSERT_TRUE(writeOrder(disk.folder, data));
  const FamilyData back = readOrder(disk.folder);
  EXPECT_EQ(back.address, data.address);
  EXPECT_EQ(back.child, data.child);
  EXPECT_EQ(back.father, data.father);
  // If the leading blanks were trimmed, BROWN would slide left out of the hair field.
  EXPECT_EQ(family::fieldText(back.father, family::kHair), "BROWN");
  EXPECT_EQ(back.mother, data.mother);
  EXPECT_EQ(back.sisters.count, 1);
  EXPECT_EQ(back.sisters.entries, data.sisters.entries);
  EXPECT_EQ(back.relatives.count, 2);
  EXPECT_EQ(back.relatives.entries, data.relatives.entries);
  EXPECT_EQ(family::fieldText(back.relatives.entries[1], family::kCity), "SMITH, JR");
  EXPECT_EQ(back.phone, data.phone);
  EXPECT_EQ(back.pet_count, 1);
  EXPECT_EQ(back.pets[0].animal, "DOG, BIG");
  EXPECT_EQ(back.pets[0].name, "REX");
  EXPECT_EQ(back.school, data.school);
  EXPECT_EQ(back.hobby_count, 1);
  EXPECT_EQ(back.hobbies[0], "SWIM, RUN");
  EXPECT_EQ(disk.writtenBack(), disk.order());
}

// Pins the order of the lines: four for the address, then child, father and mother, then sisters,
// brothers, friends and relatives, the phone, pets, the school and hobbies. A list is a count line
// followed by its entries, so the one friend adds a single line after " 1 ".
TEST(OrderFile, LayoutOfTheLines) {
  Disk disk;
  FamilyData data;
  data.friends.entries[0] = buildRecord(PersonRows{"MAX", "1/2/2015", "BLACK", "", "", ""});
  data.friends.count = 1;
  data.hobbies[0] = "READ";
  data.hobby_count = 1;
  ASSERT_TRUE(writeOrder(disk.folder, data));
  // An empty person is still written, as 90 blanks. The friend's line has the same width: 35
  // characters up to the end of BLACK plus 55 blanks.
  const std::string blank(90, ' ');
  EXPECT_EQ(disk.order(), lines({"", "", "", "", blank, blank, blank, " 0 ", " 0 ", " 1 ",
                                 "MAX                  15 1  2  BLACK" + std::string(55, ' '),
                                 " 0 ", "", " 0 ", "", " 1 ", "READ"}));
}

// Whatever a damaged ORDER holds, it loads what it can and the file written back loads to the
// same values.
TEST(OrderFile, DamagedFilesLoadWhatIsThereAndWriteBackClean) {
  const std::string blank(90, ' ');
  const std::string head = lines({"THE SMITHS", "1 ELM", "DALLAS, TX", "75001"});
  // Child, father and mother. The empty middle line holds the father's place, so that ANN is read
  // as the mother.
  const std::string persons = lines({"SAM", "", "ANN"});
  struct Case {
    const char* what;
    std::string content;
    std::function<void(const FamilyData&)> check;
  };
  const Case cases[] = {
      {"no file at all", "", [](const FamilyData& d) { EXPECT_EQ(d.address[0], ""); }},
      {"only the address, line feeds alone", "A\nB\nC\nD\n",
       [](const FamilyData& d) {
         EXPECT_EQ(d.address[3], "D");
         EXPECT_EQ(d.child, std::string(90, ' '));
       }},
      {"counts larger than the lines that follow",
       head + persons + lines({" 0 ", " 0 ", " 5 ", "MAX", "ZOE"}),
       [](const FamilyData& d) {
         // Five friends are announced but the file ends after two, so the count drops to 2 and no
         // relatives are left to read.
         EXPECT_EQ(d.friends.count, 2);
         EXPECT_EQ(family::fieldText(d.friends.entries[1], family::kName), "ZOE");
         EXPECT_EQ(d.relatives.count, 0);
       }},
      {"text where a count should be", head + persons + lines({" 1 ", "EVE", "BOB", "CY"}),
       [](const FamilyData& d) {
         // " 1 " takes EVE as the sister. BOB then stands where the brothers' count belongs and CY
         // where the friends' does, so both lists get 0 and no line is left for the phone.
         EXPECT_EQ(d.sisters.count, 1);
         EXPECT_EQ(d.brothers.count, 0);
         EXPECT_EQ(d.friends.count, 0);
         EXPECT_EQ(d.phone, "");
       }},
      {"a negative count", head + persons + lines({"-3", "EVE"}),
       [](const FamilyData& d) { EXPECT_EQ(d.sisters.count, 0); }},
      {"counts above 20 keep twenty and read on after the rest",
       [&] {
         std::string text = head + persons + lines({" 0 ", " 0 ", " 0 ", " 25 "});
         for (int i = 1; i <= 25; ++i) text += lines({"R" + std::to_string(i)});
         text += lines({"555-1000", " 0 ", "ELM", " 12 "});
         for (int i = 1; i <= 12; ++i) text += lines({"H" + std::to_string(i)});
         return text;
       }(),
       [](const FamilyData& d) {
         // R21 to R25 are dropped but still read past; otherwise R21 would land in the phone.
         EXPECT_EQ(d.relatives.count, 20);
         EXPECT_EQ(family::fieldText(d.relatives.entries[19], family::kName), "R20");
         EXPECT_EQ(d.phone, "555-1000");
         EXPECT_EQ(d.school, "ELM");
         EXPECT_EQ(d.hobby_count, 9);
         EXPECT_EQ(d.hobbies[8], "H9");
       }},
      {"a pet without its name line",
       head + persons + lines({" 0 ", " 0 ", " 0 ", " 0 ", "1"}) +
           lines({" 2 ", "CAT", "TOM", "DOG"}),
       [](const FamilyData& d) {
         // DOG has no name line after it, so that half pet is left out and the count falls from 2
         // to 1.
         EXPECT_EQ(d.pet_count, 1);
         EXPECT_EQ(d.pets[0].name, "TOM");
         EXPECT_EQ(d.pets[1].animal, "");
       }},
      {"long lines and control characters",
       lines({std::string(300, 'A'), std::string("B\x01\x1b"
                                                 "C")}) +
           std::string("X\rY\r\n"),
       [](const FamilyData& d) {
         EXPECT_EQ(d.address[0], std::string(20, 'A'));
         // The two control characters become one blank apiece. The literal in the input is split
         // before C because C is a hex digit and would otherwise be taken into the \x1b escape.
         EXPECT_EQ(d.address[1], "B  C");
       }},
      {"a child's name longer than 8", head + lines({"ALEXANDRINAS"}),
       [](const FamilyData& d) {
         EXPECT_EQ(family::fieldChars(d.child, family::kName), "ALEXANDR            ");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Disk disk;
    // Empty content creates no file, which is what the first case needs.
    if (!c.content.empty()) disk.folder.write("ORDER", c.content);
    const FamilyData data = readOrder(disk.folder);
    c.check(data);
    // The first save may tidy the damaged text; after that, another load and save must change
    // nothing.
    const std::string once = disk.writtenBack();
    disk.folder.write("ORDER", once);
    EXPECT_EQ(disk.writtenBack(), once);
    const FamilyData again = readOrder(disk.folder);
    EXPECT_EQ(again.address, data.address);
    EXPECT_EQ(again.child, data.child);
    EXPECT_EQ(again.relatives.entries, data.relatives.entries);
  }
}

}  // namespace
}  // namespace calc
