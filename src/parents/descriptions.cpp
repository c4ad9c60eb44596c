/*
 * Shows the page of directions for one option of the parent menu. The texts sit in a table that is
 * built once and then only read; describeOption() looks up the menu key in it and draws the title,
 * the body and a prompt. It draws on a page of its own, waits for a key, clears that page and
 * switches back, so its caller finds page 0 as it was. A key that is not in the table draws
 * nothing.
 */
#include <array>
#include <string_view>
#include <vector>

#include "parents/options.h"
#include "parents/screen_routines.h"

namespace calc::parents {

namespace {

// One page of directions. The table fills the fields by position, so their order here must match
// the order in its entries.
struct Description {
  // Compared exactly, so a letter must arrive as a capital: 'm' finds nothing. The default is the
  // character code 0, which is not the key '0'.
  char option = 0;
  std::string_view title;
  // Long texts start on row 5 because row 20 holds the prompt. The 13 lines of option 8 fill rows
  // 5 to 17; from row 8 the last would land on row 20 and be written over.
  int first_body_row = 8;
  // One string a screen row. The views point at string literals, which live as long as the
  // program; a view of a temporary string would dangle.
  std::vector<std::string_view> body;
};

// The vectors need memory at run time, so the table cannot be constexpr. It is a static local,
// filled on the first call, and the returned reference stays valid after that.
const std::array<Description, 15>& descriptions() {
  // The count must follow the entries: one entry too many does not compile, while one too few
  // leaves a blank entry at the end whose option is the character code 0.
  static const std::array<Description, 15> kDescriptions = {{
      {'0',
       "OPTION 0 ... RESET SOUND",
       8,
       {"THIS OPTION ALLOWS YOU TO", "TURN THE SOUND ON AND OFF."}},
      {'1',
       "OPTION 1 ... RESET TIME TEST",
       8,
       {"THIS OPTION ALLOWS YOU TO RESET THE", "GOALS AND RECORDS YOUR CHILD HAS",
        "ATTAINED IN TIME TEST.", "THE LEVEL OF PROBLEMS GIVEN IN TIME",
        "TEST AND DEMONSTRATION LEVEL 1 IS", "THE LOWEST LEVEL WHERE THE GOAL IS",
        "LESS THAN THE RECORD."}},
      {'2',
       "OPTION 2 ... RESET ALL 100 PROBLEMS",
       8,
       {"THIS OPTION ALLOWS YOU TO SET THE", "GOALS AND REWARDS FOR YOUR CHILD",
        "IN THE CHILD OPTION", "ALL 100 FACTS.", "YOU CAN SET THE MAXIMUM NUMBER OF",
        "PROBLEMS MISSED AND TOTAL TIME ALLOWED.", "A GOOD REWARD IS AN ICE CREAM CONE!"}},
      {'3',
       "OPTION 3 ... RESET RACE AND PROB 1",
       5,
       {"THIS OPTION ALLOWS YOU TO SET THE", "PROBLEM LEVEL IN CAR RACE AND", "PROBLEMS TYPE 1.",
        "FOR EXAMPLE, IF THE LEVEL IS SET AT 5", "UNDER + THEN ONLY ADDITION PROBLEMS",
        "INVOLVING A 5 OR LESS WILL BE GIVEN IN", "THESE TWO OPTIONS.",
        "YOU CAN SET THE TIME ALLOWED", "FOR YOUR CHILD TO DO A PROBLEM BEFORE",
        "IT IS FLAGGED AS AN ERROR.", "THE CAR SPEEDS IN CAR RACE CAN", "ALSO BE SET."}},
      {'4',
       "OPTION 4 ... LIST ALL 100 PROBLEMS",
       8,
       {"THIS OPTION ALLOWS YOU TO MAKE", "PROBLEM SHEETS OF ALL 100 BASIC",
        "MATH FACTS FOR ANY OF THE 4 OPERATIONS.", "THIS OPTION IS ESPECIALLY GOOD TO USE",
        "JUST BEFORE A LONG TRIP TO CREATE", "ACTIVITIES FOR YOUR CHILD IN THE CAR.",
        "YOU NEED A PRINTER TO USE THIS OPTION."}},
      {'5',
       "OPTION 5 ... LIST ORDERED PROBLEMS",
       8,
       {"THIS OPTION MAKES A LIST", "OF ALL 100 BASIC MATH FACTS", "FOR ANY OF THE 4 OPERATIONS.",
        "THE LIST IS ORDERED FROM THE PROBLEM", "YOUR CHILD MISSES MOST FREQUENTLY",
        "TO THE ONE YOUR CHILD MISSES LEAST.", "YOU DO NOT NEED A PRINTER", "FOR THIS OPTION."}},
      {'6',
       "OPTION 6 ... LIST SECRET MESSAGES",
       8,
       {"THIS OPTION PRODUCES PRINTED", "COPIES OF THE SECRET MESSAGES.",
        "THIS PRODUCES A FUN ACTIVITY", "FOR YOUR CHILD FOR WHEN THE", "COMPUTER IS NOT AVAILABLE.",
        "GOOD FOR LONG CAR TRIPS!", "YOU NEED A PRINTER", "FOR THIS OPTION."}},
      {'7',
       "OPTION 7 ... REPORT CARD",
       8,
       {"THIS OPTION PRODUCES A REPORT", "OF YOUR CHILD'S PERFORMANCE",
        "FOR THE CURRENT SESSION ONLY.", "YOU DO NOT NEED A PRINTER", "FOR THIS OPTION."}},
      {'8',
       "OPTION 8 ... PERSONALIZE DISKETTE",
       5,
       {"THIS OPTION ALLOWS YOU TO", "PERSONALIZE THIS DISKETTE FOR",
        "YOUR CHILD.  YOU WILL BE ASKED TO", "PROVIDE INFORMATION ABOUT YOUR CHILD",
        "WHICH CALCULIA WILL USE TO MAKE", "THE ACTIVITIES MORE FUN FOR YOUR CHILD.",
        "YOU DO NOT NEED TO ENTER ALL", "THE INFORMATION IN ONE SESSION,",
        "CALCULIA WILL LET YOU STOP AND PICK", "UP LATER WHERE YOU LEFT OFF.",
        "CALCULIA REQUIRES AT LEAST 9", "DIFFERENT NAMES TO BE INCLUDED",
        "WHEN YOU ARE FINISHED PERSONALIZING."}},
      {'9',
       "OPTION 9 ... SELECT SECRET MESSAGES",
       8,
       {"THIS OPTION ALLOWS YOU TO", "VARY THE MIX OF MESSAGES", "WHICH COME UP IN THE SECRET",
        "MESSAGES PART OF THE PROGRAM"}},
      {'A',
       "OPTION A ... CHANGING THE PROBLEM TYPE.",
       5,
       {"THIS OPTION ALLOWS YOU TO", "CHANGE THE PROBLEM TYPE FOR",
        "THE CAR RACE AND PROBLEM LEVEL 1.", "THERE ARE THREE POSSIBLE SELECTIONS:",
        "X+Y=_, X+_=Y, AND A RANDOM MIXTURE", "OF BOTH TYPES IN ONE SESSION."}},
      {'B',
       "OPTION B ... RESET REPORT CARD",
       8,
       {"THIS OPTION ALLOWS YOU TO", "ERASE THE REPORT CARD", "COMPLETELY-WARNING:  THIS WILL",
        "DESTROY ALL PREVIOUS SCORES!!!"}},
      {'M',
       "OPTION M ... MASTERY PICTURE",
       8,
       {"THIS EXTRA OPTION SHOWS ALL 100 FACTS", "OF AN OPERATION AS A PICTURE:",
        "FIRST NUMBER DOWN, SECOND ACROSS,", "COLORED BY HOW YOUR CHILD DID:",
        "NEVER ASKED, MOSTLY RIGHT", "OR OFTEN MISSED.", "IT CHANGES NOTHING."}},
      {'E',
       "OPTION E ... RESULTS AS CSV FILES",
       8,
       {"THIS EXTRA OPTION WRITES YOUR CHILD'S", "RESULTS AS CSV FILES FOR A",
        "SPREADSHEET:", "EVERY FACT, THE TIME TESTS, THE", "ALL 100 FACTS GOALS, THE REPORT CARD",
        "AND THE FRACTION TOPICS.", "THEY GO INTO THE PRINTER FOLDER."}},
      {'C',
       "OPTION C ... CHILDREN",
       8,
       {"THIS EXTRA OPTION LISTS THE CHILDREN", "WHO USE CALCULIA HERE.",
        "YOU CAN ADD A CHILD, PUT ONE AWAY", "OR RENAME A CHILD'S FOLDER.",
        "WITH TWO OR MORE CHILDREN CALCULIA", "ASKS WHO IS PLAYING WHEN IT STARTS.",
        "A CHILD PUT AWAY IS KEPT WHOLE", "IN THE FOLDER CALLED REMOVED."}},
  }};
  return kDescriptions;
}

}  // namespace

// On text page 1, so the directions under it on page 0 stay as they are.
void describeOption(Machine& machine, char option) {
  // Nothing ends the loop after a page is shown, so two entries with the same key would be shown
  // one after the other.
  for (const Description& description : descriptions()) {
    if (description.option != option) continue;
    machine.pages(1, 1);
    machine.cls();
    centredLine(machine, 2, description.title);
    int row = description.first_body_row;
    for (const std::string_view line : description.body) centredLine(machine, row++, line);
    centredLine(machine, 20, "TOUCH ANY KEY TO CONTINUE");
    waitAnyKey(machine);
    // Cleared while page 1 is still in use; after the switch the clear would wipe the directions
    // on page 0.
    machine.cls();
    machine.pages(0, 0);
  }
}

}  // namespace calc::parents
