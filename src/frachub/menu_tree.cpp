/*
 * Holds the menu tree and hands over to the programs behind it. mainMenu opens a subject menu,
 * which opens a leaf menu directly or through a kind menu, and launch() then stores the topic in
 * the carry block and chains away. The inner menus loop until Esc, when they take their digit off
 * the path and return to the menu above. After a chain back the same functions run again and
 * follow the stored path down to where the student was.
 */
#include "frachub/menu_tree.h"

#include <string>
#include <vector>

#include "platform/keys.h"
#include "shared/fractions/keys.h"

namespace calc::frachub {

namespace {

enum class Kind { Demonstration, Problems, CarRace };

// A menu whose choices hand over: each item's topic and how it is run.
struct LeafItem {
  std::string text;
  int topic = 0;
  Kind kind = Kind::Demonstration;
};
// An item's place in the list is its digit in the menu, so items and digits cannot get out of
// step.
struct Leaf {
  std::string title;
  std::vector<LeafItem> items;
};

Menu menuOf(const Leaf& leaf) {
  Menu menu{leaf.title, {}};
  for (const LeafItem& item : leaf.items) menu.items.push_back(item.text);
  return menu;
}

// Relies on chainTo not returning, which is why the first two cases need no break. The path is
// left alone: choose() has added the leaf's digit, and run() takes it off when the program chains
// back.
[[noreturn]] void launch(Machine& machine, FractionCarryBlock& block, const LeafItem& item) {
  block.topicNumber = static_cast<std::int16_t>(item.topic);
  switch (item.kind) {
    case Kind::Demonstration:
      block.demoFlag = block.trueValue;
      machine.chainTo("FRLESSON");
    case Kind::Problems:
      // A demonstration and a set of problems can share a topic number and a program; this flag
      // alone then tells them apart.
      block.demoFlag = block.falseValue;
      machine.chainTo("FRLESSON");
    case Kind::CarRace:
      break;
  }
  machine.chainTo("FRDERBY");
}

// Shows a leaf menu; hands over on a choice and returns on Esc.
void runLeaf(MenuSession& session, const Leaf& leaf) {
  // The leaf is chosen, never replayed. Reducing Fractions, Problems makes the path "122"; run()
  // cuts it to "12" on the way back, and the student sees this menu again.
  const std::string choice = session.choose(menuOf(leaf));
  if (choice == "0") {
    session.leave();
    return;
  }
  launch(session.machine(), session.block(), leaf.items[static_cast<std::size_t>(choice[0] - '1')]);
}

// The Demonstration / Problems / Car Race menu of one subject.
Leaf kinds(const std::string& title, int demonstration, int problems, int race) {
  return {title,
          {{"Demonstration", demonstration, Kind::Demonstration},
           {"Problems", problems, Kind::Problems},
           {"Car Race", race, Kind::CarRace}}};
}

Leaf mastery(int problems, int race) {
  return {"Mastery Level",
          {{"Problems", problems, Kind::Problems}, {"Car Race", race, Kind::CarRace}}};
}

// The same list of subjects under each of Demonstration, Problems and Car Race.
struct KindMenus {
  std::string title;
  Leaf demonstration;
  Leaf problems;
  Leaf race;
};

void runKindMenus(MenuSession& session, const KindMenus& menus) {
  const Menu menu{menus.title, {"Demonstration", "Problems", "Car Race"}};
  for (;;) {
    // Depth 2, because the main menu and the Fractions menu hold the first two digits of the path.
    // A new kind menu opened from elsewhere would need another depth.
    const std::string choice = session.replayedOrChosen(menu, 2);
    if (choice == "0") {
      session.leave();
      return;
    }
    runLeaf(session, choice == "1"   ? menus.demonstration
                     : choice == "2" ? menus.problems
                                     : menus.race);
  }
}

// texts and topics run in parallel, so topics needs at least as many entries as texts.
Leaf listOf(const std::string& title, const std::vector<std::string>& texts,
            const std::vector<int>& topics, Kind kind) {
  Leaf leaf{title, {}};
  for (std::size_t i = 0; i < texts.size(); ++i) leaf.items.push_back({texts[i], topics[i], kind});
  return leaf;
}

// The three lists differ in length, so the same digit can mean different topics: choice 2 is topic
// 2 as a demonstration but topic 3 as problems, where "Improper and Mixed" is missing.
KindMenus formingMenus() {
  return {"Forming Fractions",
          listOf("Demonstration",
                 {"Introduction", "Improper and Mixed", "Improper to Mixed", "Mixed to Improper"},
                 {1, 2, 3, 4}, Kind::Demonstration),
          listOf("Problems", {"Introduction", "Improper to Mixed", "Mixed to Improper"}, {1, 3, 4},
                 Kind::Problems),
          listOf("Car Race", {"Improper to Mixed", "Mixed to Improper"}, {1, 2}, Kind::CarRace)};
}

KindMenus multiplyingMenus() {
  const std::vector<std::string> texts = {"Introduction", "Cancelling", "Mixed Fractions"};
  return {"Multiplying Fractions", listOf("Demonstration", texts, {7, 8, 9}, Kind::Demonstration),
          listOf("Problems", texts, {7, 8, 9}, Kind::Problems),
          listOf("Car Race", texts, {4, 5, 6}, Kind::CarRace)};
}

KindMenus addingMenus() {
  std::vector<std::string> texts = {"Same Denominator", "Different Denominator",
                                    "Adding Mixed Fractions", "Subtracting Mixed Fraction"};
  KindMenus menus{"Adding/Subtracting Fractions",
                  listOf("Demonstration", texts, {12, 13, 14, 15}, Kind::Demonstration),
                  {},
                  {}};
  // Added only after the demonstration list was built, so the mastery level, topic 16, appears
  // under Problems but not there.
  texts.emplace_back("Mastery Level");
  menus.problems = listOf("Problems", texts, {12, 13, 14, 15, 16}, Kind::Problems);
  // listOf() has copied the texts into the problems list, so changing the last one here renames it
  // for the race alone.
  texts.back() = "Adding/Subtracting Mixed Fractions";
  menus.race = listOf("Car Race", texts, {8, 9, 10, 11, 12}, Kind::CarRace);
  return menus;
}

void fractionsMenu(MenuSession& session) {
  const Menu menu{"Fractions",
                  {"Forming Fractions", "Reducing Fractions", "Multiplying Fractions",
                   "Dividing Fractions", "Adding/Subtracting Fractions", "Mastery Level"}};
  for (;;) {
    const std::string choice = session.replayedOrChosen(menu, 1);
    if (choice == "0") {
      session.leave();
      return;
    }
    switch (choice[0]) {
      case '1':
        runKindMenus(session, formingMenus());
        break;
      case '2':
        runLeaf(session, kinds("Reducing Fractions", 5, 6, 3));
        break;
      case '3':
        runKindMenus(session, multiplyingMenus());
        break;
      case '4':
        runLeaf(session, kinds("Dividing Fractions", 10, 11, 7));
        break;
      case '5':
        runKindMenus(session, addingMenus());
        break;
      default:
        runLeaf(session, mastery(17, 13));
        break;
    }
  }
}

void conversionsMenu(MenuSession& session) {
  const Menu menu{
      "Conversions",
      {"Fraction to Decimal", "Decimal to Fraction", "Decimal to Percent", "Percent to Decimal",
       "Fraction to Percent", "Percent to Fraction", "Mastery Level"}};
  for (;;) {
    const std::string choice = session.replayedOrChosen(menu, 1);
    if (choice == "0") {
      session.leave();
      return;
    }
    const int item = choice[0] - '0';
    // The numbers 24 and 20 continue the series below; the item stands apart because its menu has
    // no demonstration.
    if (item == 7) {
      runLeaf(session, mastery(24, 20));
    } else {
      const std::string& title = menu.items[static_cast<std::size_t>(item - 1)];
      // Topics follow from the digit: item 1 gives lesson 18 and race 14, item 6 gives lesson 23
      // and race 19.
      runLeaf(session, kinds(title, 17 + item, 17 + item, 13 + item));
    }
  }
}

void equationsMenu(MenuSession& session) {
  const Menu menu{"Equations",
                  {"Adding and Subtracting", "Multiplying and Dividing", "Combination"}};
  for (;;) {
    const std::string choice = session.replayedOrChosen(menu, 1);
    if (choice == "0") {
      session.leave();
      return;
    }
    const int item = choice[0] - '0';
    const std::string& title = menu.items[static_cast<std::size_t>(item - 1)];
    // Carries on after the conversions: items 1 to 3 give lessons 25 to 27 and races 21 to 23.
    runLeaf(session, kinds(title, 24 + item, 24 + item, 20 + item));
  }
}

// Esc in the main menu: y ends FRACHUB, n (or Esc) keeps the menu.
bool wantsToStop(Machine& machine) {
  machine.printAt(24, 1, "     Do you want to stop?(y/n)");
  // Waiting keys are dropped once, so one pressed before the question cannot answer it. Keys other
  // than the listed ones are ignored.
  machine.clearKeys();
  for (;;) {
    const std::string key = machine.waitKey();
    if (key == "Y" || key == "y") return true;
    if (key == "N" || key == "n" || key == keys::kEsc) return false;
  }
}

}  // namespace

void mainMenu(MenuSession& session) {
  const Menu menu{"Calculia Options",
                  {"Fractions", "Conversions", "Equations", "Ratios", "Test", "Go to Disk I"}};
  Machine& machine = session.machine();
  FractionCarryBlock& block = session.block();
  Titles titles = Titles::FollowChoice;
  for (;;) {
    // The path comes first. On a return it still holds the first digit, and the submenu opens
    // without this menu being drawn.
    std::string choice = session.replayed(menu, 0);
    if (choice.empty()) choice = session.choose(menu, titles);
    titles = Titles::FollowChoice;
    switch (choice[0]) {
      case '0':
        if (wantsToStop(machine)) return;
        // Esc has set the last choice to "0", so following it would pop this menu's own title from
        // the stack.
        titles = Titles::Keep;
        break;
      case '1':
        fractionsMenu(session);
        break;
      case '2':
        conversionsMenu(session);
        break;
      case '3':
        equationsMenu(session);
        break;
      case '4':
        runLeaf(session, kinds("Ratios", 28, 28, 24));
        break;
      case '5':
        // Control Options sets this to 1 before starting the same program, so it has to be put
        // back to 0 here.
        block.testEditorMode = 0;
        machine.chainTo("testpad");
      default:
        goToDiskOne(machine);
        // Reached when the student stays on this disk. Were the digit left in the path, the next
        // pass would replay it and ask for the disk again.
        block.menuPath.clear();
        // The title is still on the stack, and following the last choice would push it a second
        // time.
        titles = Titles::Keep;
        break;
    }
  }
}

}  // namespace calc::frachub
