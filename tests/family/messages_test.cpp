/*
 * Checks the messages, birthdays and friend list made from a family's facts, first as whole files
 * on disk and then as the lists makeProducts returns. The file test compares bytes, so the order
 * of the messages, their padding and the record widths all count. The edge cases skip the disk and
 * build small FamilyData values by hand. The last tests run the whole program on key scripts, to
 * cover the ways out of it: declining, and an ORDER that cannot be written. Expected messages are
 * written with slashes for line ends, and the small helpers turn them into the stored form or
 * back.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "family/family_run.h"
#include "family/person_record.h"
#include "family/personal_messages.h"
#include "family/recording.h"
#include "platform/disk_names.h"
#include "support/golden.h"
#include "support/quiet_machine.h"
#include "support/run_to_hand_over.h"

namespace calc {
namespace {

using family::buildRecord;
using family::FamilyData;
using family::makeProducts;
using family::PersonRows;

// Passed in rather than read from the clock, so that the century given to a two-digit year does
// not change as time goes by.
constexpr int kThisYear = 2026;

// "A/B/C" as a message record holds it: lines joined by code 13.
std::string joined(const std::string& slashed) {
  // Works for messages without a slash of their own, since each slash becomes a line end.
  std::string text = slashed;
  for (char& c : text) c = c == '/' ? '\r' : c;
  return text;
}

// The way back from joined, for comparing and for readable failure output.
std::string slashed(const std::string& message) {
  std::string text = message;
  for (char& c : text) c = c == '\r' ? '/' : c;
  return text;
}

std::vector<std::string> slashedAll(const std::vector<std::string>& messages) {
  std::vector<std::string> out;
  for (const std::string& m : messages) out.push_back(slashed(m));
  return out;
}

// Matches a whole message, not a part of one: a different line break or one more word makes it
// another message.
bool has(const std::vector<std::string>& messages, const std::string& message) {
  const auto all = slashedAll(messages);
  return std::find(all.begin(), all.end(), message) != all.end();
}

// The text must not be longer than the width. The subtraction is unsigned, so a longer text would
// ask for a huge number of blanks and throw.
std::string pad(const std::string& text, std::size_t width) {
  return text + std::string(width - text.size(), ' ');
}

// The family of the key-script fixture, read from its ORDER.
FamilyData scriptFamily() {
  // Found from the golden folder's parent, so both folders have to stay side by side.
  const auto order = test::goldenDir().parent_path() / "scripts/fixtures/family_order/disk1";
  return family::readOrder(Folder(order));
}

// MESS, BIRTH.DAY and FRNDLST for the fixture family, worked out by hand, message by message
// in the order the program tries them.
TEST(FamilyMessages, FilesAfterYesAreByteForByteTheHandMadeOnes) {
  // The order is part of the expectation. The sums pair 1 and 2 with 0 and 3; the differences pair
  // 4 and 3 with 2 and 3. Three against three gives a difference but no comparison, as neither is
  // greater.
  const std::vector<std::string> messages = {
      // mother (no father's name, hair or eyes)
      "MY MOM'S/NAME IS/LINDA", "MOM'S HAIR/IS BROWN", "MOM HAS/BLUE/EYES",
      // sums
      "ONE PLUS/ZERO IS/ONE", "ONE PLUS/THREE IS/FOUR", "TWO PLUS/ZERO IS/TWO",
      "TWO PLUS/THREE IS/FIVE",
      // differences and comparisons
      "FOUR TAKE/AWAY TWO/IS TWO", "FOUR IS/GREATER THAN/TWO", "TWO IS/SMALLER THAN/FOUR",
      "FOUR TAKE/AWAY THREE/IS ONE", "FOUR IS/GREATER THAN/THREE", "THREE IS/SMALLER THAN/FOUR",
      "THREE TAKE/AWAY TWO/IS ONE", "THREE IS/GREATER THAN/TWO", "TWO IS/SMALLER THAN/THREE",
      "THREE TAKE/AWAY THREE/IS ZERO",
      // fixed, with the child's safety message after EVERY MEAL
      "MATH IS FUN/ON THE/COMPUTER", "ARITHEMETIC/IS FUN TO/LEARN", "ARITHEMETIC/IS FUN TO/DO",
      "NUMERIA/IS FUN", "CALCULIA/IS FUN", "NUMERIA/MAKES MATH/FUN AND EASY",
      "CALCULIA/MAKES MATH/FUN AND EASY", "HEALTHY FOOD/MAKES KIDS/HEALTHY",
      "BRUSH YOUR/TEETH AFTER/EVERY MEAL", "SAM NEVER/TALKS TO/STRANGERS",
      "NEVER TAKE/CANDY FROM/A STRANGER!",
      // the child: school, hobbies, the pet, the birthday month
      "SAM GOES/TO OAK HILL/SCHOOL", "SAM/LIKES TO/SWIM", "SAM/LIKES TO/READ", "REX/IS OUR PET/DOG",
      "SAM'S/BIRTHDAY IS/IN MARCH",
      // the phone 555-1236
      "OUR PHONE/NUMBER HAS/ZERO ZEROS", "OUR PHONE/NUMBER HAS/ONE ONE",
      "OUR PHONE/NUMBER HAS/ONE TWO", "OUR PHONE/NUMBER HAS/ONE THREE",
      "OUR PHONE/NUMBER HAS/ZERO FOURS", "OUR PHONE/NUMBER HAS/THREE FIVES",
      "OUR PHONE/NUMBER HAS/ONE SIX", "OUR PHONE/NUMBER HAS/ZERO SEVENS",
      "OUR PHONE/NUMBER HAS/ZERO EIGHTS", "OUR PHONE/NUMBER HAS/ZERO NINES",
      // birth months: mother, friends, the aunt
      "MY MOM/WAS BORN IN/JULY", "MAX/WAS BORN IN/JANUARY", "ZOE/WAS BORN IN/DECEMBER",
      "AUNT MARY/WAS BORN IN/MAY",
      // (AUNT / MARY LIVES / IN HOUSTON, TX has a line of 14: dropped)
      // SAM (2016) against MAX (2015) and ZOE (2017)
      "I AM/YOUNGER THAN/MAX", "I AM/OLDER THAN/ZOE", "I HAVE A/FRIEND NAMED/MAX",
      "I HAVE A/FRIEND NAMED/ZOE", "I HAVE AN/AUNT NAMED/MARY", "MAX'S/HAIR IS/BLACK",
      "MY AUNT/MARY HAS/GRAY HAIR", "MY AUNT/MARY HAS/BROWN EYES"};
  // Guards the hand-made list itself: the numbers in the first record and the dots on the screen
  // below are worked out from 55.
  ASSERT_EQ(messages.size(), 55u);
  // The first record holds the child's name and 56 twice, one more than the 55 messages that
  // follow it. Those are padded to 41 characters each, line ends included.
  std::string mess = "SAM                  56  56              ";
  for (const std::string& m : messages) mess += pad(joined(m), 41);
  // Each record is 30 characters of name, then year, month and day in two characters each, filled
  // up with blanks on the right: "163 15" is 2016, March, the 15th, and "171225" is 2017,
  // December, the 25th. The father has no name and so no record.
  const std::string birth_day = pad("MOM", 30) + "857 4 " + pad("SAM", 30) + "163 15" +
                                pad("AUNT MARY", 30) + "505 6 " + pad("MAX", 30) + "151 2 " +
                                pad("ZOE", 30) + "171225";
  // The same five people in the same order, in records of 22 characters.
  const std::string friends =
      pad("MOM", 22) + pad("SAM", 22) + pad("AUNT MARY", 22) + pad("MAX", 22) + pad("ZOE", 22);

  test::QuietMachine quiet;
  Machine& machine = quiet.machine();
  // Five records of 22 make 110 bytes, so writing over the 500 in place would leave a tail of x
  // behind and fail the comparison below.
  machine.disk().write("FRNDLST", std::string(500, 'x'));  // replaced, not written over
  CarryBlock block;
  // The recording does not return a hand-over of its own, so the lambda fits it to the helper,
  // which does.
  const HandOver hand_over = test::runToHandOver(
      [](Machine& m, CarryBlock&) { family::recordForCalculia(m, scriptFamily(), kThisYear); },
      machine, block);
  EXPECT_EQ(hand_over.kind, HandOver::Kind::StartAfresh);
  EXPECT_EQ(hand_over.program, "WAKEUP1");
  EXPECT_EQ(machine.disk().read("MESS"), mess);
  EXPECT_EQ(machine.disk().read("BIRTH.DAY"), birth_day);
  EXPECT_EQ(machine.disk().read("FRNDLST"), friends);
  // The people as progress lines, then a dot a message.
  EXPECT_EQ(machine.screen().rowText(1).substr(0, 3), "DAD");
  // Rows 1 to 6 hold the six people, the father among them although he has no record in the files.
  EXPECT_EQ(machine.screen().rowText(6).substr(0, 3), "ZOE");
  // 55 dots fill this row of 40 and 15 places of the next.
  EXPECT_EQ(machine.screen().rowText(7), std::string(40, '.'));
  // The blank after the 15 dots shows that there is no 56th.
  EXPECT_EQ(machine.screen().rowText(8).substr(0, 16), std::string(15, '.') + " ");
}

// A family of one relative and nothing else, so what it adds to the messages stands out. The count
// has to be set as well as the entry, since the two are separate fields.
FamilyData withRelative(const std::string& name, const std::string& relation) {
  FamilyData data;
  data.relatives.entries[0] = buildRecord(PersonRows{name, "", "", "", relation, ""});
  data.relatives.count = 1;
  return data;
}

// Each block has its own data and its own trace text, which ends with the block, so a failure
// names the case it belongs to.
TEST(FamilyMessages, EdgeCases) {
  {
    SCOPED_TRACE("AUNT MARY");
    const auto products = makeProducts(withRelative("MARY", "AUNT"), kThisYear);
    EXPECT_EQ(products.friend_list, std::vector<std::string>({"AUNT MARY"}));
    // The article follows the relation's first letter: AN before AUNT, where a friend gets A.
    EXPECT_TRUE(has(products.messages, "I HAVE AN/AUNT NAMED/MARY"));
  }
  {
    SCOPED_TRACE("a GRANDMOTHER's I HAVE A is too long; no relation says nothing");
    const auto grandmother = makeProducts(withRelative("ROSE", "GRANDMOTHER"), kThisYear);
    // "GRANDMOTHER NAMED" is 17 characters in one line, and the file test above already drops a
    // line of 14. The message goes as a whole, not just its long line.
    EXPECT_FALSE(has(grandmother.messages, "I HAVE A/GRANDMOTHER NAMED/ROSE"));
    // The label has its own limit: "GRANDMOTHER ROSE" is 16 characters, within 20, so she stays in
    // the list though her message is gone.
    EXPECT_EQ(grandmother.friend_list, std::vector<std::string>({"GRANDMOTHER ROSE"}));
    const auto nobody = makeProducts(withRelative("ROSE", ""), kThisYear);
    for (const std::string& m : slashedAll(nobody.messages)) {
      EXPECT_EQ(m.find("NAMED"), std::string::npos) << m;
    }
  }
  {
    SCOPED_TRACE("a label over 20 characters leaves the person out");
    // "GREAT AUNT MARYLOUISE" is 10 + 1 + 10 = 21 characters, one over.
    const auto products = makeProducts(withRelative("MARYLOUISE", "GREAT AUNT"), kThisYear);
    EXPECT_TRUE(products.friend_list.empty());
    EXPECT_TRUE(products.progress.size() == 3u);  // DAD, MOM and the (empty) child
  }
  {
    SCOPED_TRACE("two 5s and one 6");
    FamilyData data;
    data.phone = "555-6";
    const auto with_six = makeProducts(data, kThisYear);
    EXPECT_TRUE(has(with_six.messages, "OUR PHONE/NUMBER HAS/THREE FIVES"));
    // The digits are counted one by one wherever they stand, and the dash counts for nothing.
    data.phone = "55-16";
    const auto products = makeProducts(data, kThisYear);
    EXPECT_TRUE(has(products.messages, "OUR PHONE/NUMBER HAS/TWO FIVES"));
    EXPECT_TRUE(has(products.messages, "OUR PHONE/NUMBER HAS/ONE SIX"));
    EXPECT_TRUE(has(products.messages, "OUR PHONE/NUMBER HAS/ZERO ZEROS"));
    data.phone = "5";
    // A count of zero takes the plural, and that of SIX is SIXES; a count of one keeps the
    // singular, as in ONE SIX above.
    EXPECT_TRUE(has(makeProducts(data, kThisYear).messages, "OUR PHONE/NUMBER HAS/ZERO SIXES"));
    data.phone = "1111111111";  // ten of a digit have no word
    const auto ten = makeProducts(data, kThisYear);
    for (const std::string& m : slashedAll(ten.messages)) {
      EXPECT_EQ(m.find(" ONES"), std::string::npos) << m;
    }
  }
  {
    SCOPED_TRACE("no family data at all");
    const auto products = makeProducts(FamilyData{}, kThisYear);
    EXPECT_EQ(products.child_name, "");
    // What remains without any facts: 4 sums, 10 differences and comparisons, and 10 fixed
    // messages. The safety message with the child's name and the ten about the phone are missing.
    ASSERT_EQ(products.messages.size(), 4u + 10u + 10u);
    EXPECT_EQ(slashed(products.messages.front()), "ONE PLUS/ZERO IS/ONE");
    // The fixed messages come after the sums, and with no facts nothing follows them.
    EXPECT_EQ(slashed(products.messages.back()), "NEVER TAKE/CANDY FROM/A STRANGER!");
    EXPECT_TRUE(products.birthdays.empty());
    EXPECT_TRUE(products.friend_list.empty());
  }
  {
    SCOPED_TRACE("younger and older through the calendar's window");
    FamilyData data;
    // Years are held as two digits, here 85, 85, 16, 79 and 0. Compared as they stand, 16 and 0
    // would come before 85 and make KAI and AL older than PAT; with their centuries, 2016 and 2000
    // come after 1985.
    data.child = buildRecord(PersonRows{"PAT", "3/15/1985", "", "", "", ""});
    data.brothers.entries[0] = buildRecord(PersonRows{"TIM", "1/1/1985", "", "", "", ""});
    data.brothers.entries[1] = buildRecord(PersonRows{"KAI", "1/1/2016", "", "", "", ""});
    data.brothers.entries[2] = buildRecord(PersonRows{"LEO", "1/1/1979", "", "", "", ""});
    // Must match the number of entries filled above.
    data.brothers.count = 3;
    data.friends.entries[0] = buildRecord(PersonRows{"AL", "1/1/2000", "", "", "", ""});
    data.friends.count = 1;
    const auto products = makeProducts(data, kThisYear);
    for (const std::string& m : slashedAll(products.messages)) {
      EXPECT_EQ(m.find("THAN/TIM"), std::string::npos) << m;  // the same year
    }
    EXPECT_TRUE(has(products.messages, "I AM/OLDER THAN/KAI"));
    EXPECT_TRUE(has(products.messages, "I AM/YOUNGER THAN/LEO"));
    // Born in 2000: the year 00 is a birthday like any other.
    EXPECT_TRUE(has(products.messages, "I AM/OLDER THAN/AL"));
    // Friends come after brothers, so AL is the last birthday in the list.
    EXPECT_EQ(products.birthdays.back().name, "AL");
    EXPECT_EQ(products.birthdays.back().year_2digit, 0);
  }
  {
    SCOPED_TRACE("a hair colour of 10 letters stays out of the eye colour");
    FamilyData data;
    // LIGHTBROWN fills the hair field to its last character, with no blank left before the next
    // one.
    data.sisters.entries[0] = buildRecord(PersonRows{"EVA", "", "LIGHTBROWN", "RED", "", ""});
    data.sisters.count = 1;
    const auto products = makeProducts(data, kThisYear);
    // Both colours are checked: one letter too few or too many in the hair would show here, and a
    // spill into the eyes in the next line.
    EXPECT_TRUE(has(products.messages, "EVA'S/HAIR IS/LIGHTBROWN"));
    EXPECT_TRUE(has(products.messages, "EVA/HAS RED/EYES"));
  }
}

// Declining goes back to the parent options with the three files untouched.
TEST(FamilyMessages, DecliningChainsToParentsAndWritesNoMessages) {
  // No facts are typed; the script goes straight to END EDIT SESSION and answers the question with
  // N.
  test::FamilyRun family(test::endSession());
  EXPECT_EQ(family.hand_over.kind, HandOver::Kind::Chain);
  EXPECT_EQ(family.hand_over.program, "PARENTS");
  // One record of 41 characters with a name in it and no messages behind.
  EXPECT_EQ(family.run.disk().read("MESS"), padField("FRIEND", 41));
  EXPECT_FALSE(family.run.disk().exists("BIRTH.DAY"));
  EXPECT_FALSE(family.run.disk().exists("FRNDLST"));
}

// A disk that will not take ORDER is said so, and the facts stay for another try.
TEST(FamilyMessages, AnOrderThatCannotBeWrittenIsNotCalledRecorded) {
  std::string keys = "key DOWN\nkey RETURN\ntype fred\nkey ESC\n";
  // Written out instead of calling endSession, whose N belongs to a question that does not come up
  // here.
  for (int i = 0; i < 8; ++i) keys += "key UP\n";
  test::HeadlessRun run(keys + "key RETURN\nscreen\nkey SPACE\nscreen\n");
  // A folder in the place of ORDER makes the write fail. It has to be there before runOne, and the
  // run must exist first because it owns the root folder.
  std::filesystem::create_directories(run.root() / kWholeNumberDisk / "ORDER");
  CarryBlock block;
  run.runOne(family::run, block);
  const std::string out = run.output();
  const auto notice = out.find("THE INFORMATION COULD NOT BE RECORDED.");
  ASSERT_NE(notice, std::string::npos);
  EXPECT_EQ(out.find("THE INFORMATION IS RECORDED."), std::string::npos);
  // Any key goes back to the menu.
  EXPECT_NE(out.find("END EDIT SESSION", notice), std::string::npos);
}

// Esc after that notice leaves FAMILY: the parent is told nothing was recorded, and the messages
// can still be made from the facts typed.
TEST(FamilyMessages, AnOrderThatCannotBeWrittenCanBeLeft) {
  // No DOWN key this time: FRED is typed as the child, whose name opens MESS.
  std::string keys = "key RETURN\ntype fred\nkey ESC\n";
  for (int i = 0; i < 8; ++i) keys += "key UP\n";
  keys += "key RETURN\nexpect Esc TO GO ON WITHOUT RECORDING IT\nkey ESC\nscreen\nkey y\n";
  test::HeadlessRun run(keys);
  std::filesystem::create_directories(run.root() / kWholeNumberDisk / "ORDER");
  CarryBlock block;
  // The script ends with y to the question, so this run goes on to make the messages, unlike the
  // one that declines.
  const HandOver hand_over = run.runOne(family::run, block);
  const std::string out = run.output();
  EXPECT_NE(out.find("THE INFORMATION IS NOT RECORDED."), std::string::npos) << out;
  EXPECT_NE(out.find("WANT CALCULIA TO USE IT?"), std::string::npos);
  EXPECT_EQ(hand_over.kind, HandOver::Kind::StartAfresh);
  EXPECT_EQ(hand_over.program, "WAKEUP1");
  // ORDER holds no data to read back, so this name can only come from the facts kept in memory.
  EXPECT_EQ(run.disk().read("MESS")->substr(0, 4), "FRED");
  // The folder is still in the way at the end: the program neither removed it nor put a file in
  // its place.
  EXPECT_TRUE(std::filesystem::is_directory(run.root() / kWholeNumberDisk / "ORDER"));
}

}  // namespace
}  // namespace calc
