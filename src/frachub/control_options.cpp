#include "frachub/control_options.h"

#include <cmath>
#include <string>

#include "frachub/report_card.h"
#include "platform/keys.h"
#include "platform/numtext.h"
#include "shared/fractions/files.h"
#include "shared/fractions/keys.h"

namespace calc::frachub {

namespace {

// One of the two car race settings: where it is in carstuff and the bounds it keeps to.
struct CarSetting {
  std::string CarstuffRecord::*field = nullptr;
  int lowest = 0;
  int highest = 0;
  const char* caption = "";
  const char* range = "";
};

constexpr CarSetting kProblemsToWin{&CarstuffRecord::problems_to_win, 5, 20,
                                    "Current # of Problems Needed to Win",
                                    "a Number Between Between 5 and 20."};
constexpr CarSetting kWhizSpeed{&CarstuffRecord::whiz_speed, 1, 99, "Current Speed of Math Whiz",
                                "a Number Between 1 and 99."};

void drawOptions(Machine& machine, const FractionCarryBlock& block) {
  const auto& colour = block.colourOf;
  machine.textScreen(40);
  machine.cursorOff();
  machine.color(colour[14], colour[1], colour[9]);
  machine.cls();
  const std::string title = "Control Options";
  machine.printAt(1, 20 - static_cast<int>(title.size()) / 2, title);
  machine.printAt(5, 3, "Select One of the Following :");
  machine.printAt(9, 4, "1. Reset Problems for Car Race");
  machine.printAt(10, 4, "2. Reset Math Whiz Speed");
  machine.printAt(11, 4, "3. Report Card");
  machine.printAt(12, 4, "4. Turn Sound On/Off");
  machine.printAt(13, 4, "5. Enter Student's Name");
  machine.printAt(14, 4, "6. Enter Test Editor");
  machine.printAt(20, 3, "Press ESC to Return to Math Menu");
}

// Up and down arrows (or "H" and "P") within the bounds; Return saves, Esc leaves it as it was.
void resetCarSetting(Machine& machine, const CarSetting& setting) {
  machine.cls();
  CarstuffRecord record = readCarstuff(machine.disk());
  std::string value = record.*setting.field;
  if (numValue(value) < setting.lowest) value = numText(setting.lowest);
  machine.printAt(11, 2, setting.caption);
  machine.printAt(13, 19, value);
  machine.printAt(15, 2, "Use Up and Down Arrow Keys to Select");
  machine.printAt(17, 2, setting.range);
  machine.printAt(25, 1, "Press <Enter> To Save Changes");
  for (;;) {
    const std::string key = freshKey(machine);
    if (key == keys::kReturn) break;
    if (key == keys::kEsc) return;
    const char c = keyChar(key);
    const double number = numValue(value);
    if (c == keys::kUpCode && number < setting.highest) value = numText(number + 1);
    if (c == keys::kDownCode && number > setting.lowest) value = numText(number - 1);
    machine.printAt(13, 19, value + "  ");
  }
  record.*setting.field = value;
  writeCarstuff(machine.disk(), record);
}

void switchSound(Machine& machine, FractionCarryBlock& block) {
  char setting = readSoundRecord(machine.disk());
  // A fresh or damaged record means sound off, as the start-up reads it.
  if (soundFlagOf(setting) == 0) setting = '0';
  machine.cls();
  for (;;) {
    machine.printAt(11, 2, std::string("The Sound is Now ") + (setting == '0' ? "Off." : "On. "));
    machine.printAt(13, 2, "Do You Want to Change it?");
    const char c = freshKeyChar(machine);
    if (c != 'y' && c != 'Y') break;
    setting = setting == '0' ? '1' : '0';
  }
  block.soundFlag = static_cast<std::int16_t>(soundFlagOf(setting));
  writeSoundRecord(machine.disk(), setting);
}

void enterStudentName(Machine& machine, FractionCarryBlock& block) {
  machine.cls();
  const std::string stored = readNameRecord(machine.disk());
  const std::string shown = studentNameOf(stored);
  const bool has_name = stored.find_first_not_of(std::string(" \0", 2)) != std::string::npos;
  std::string typed;
  for (;;) {
    if (has_name) machine.printAt(11, 2, "Current Student's Name : " + shown);
    machine.printAt(13, 2, "Enter New Student's Name : ");
    // No longer than the name file holds, so the results stay under the same name.
    const TypedLine line = typeLine(machine, 13, 29, kNameLength);
    if (line.escaped) return;
    if (line.text.find('.') == std::string::npos) {
      typed = line.text;
      break;
    }
  }
  if (typed.empty()) {
    block.studentName = shown;
    return;
  }
  block.studentName = studentNameOf(typed);
  writeNameRecord(machine.disk(), typed);
}

}  // namespace

void controlOptions(Machine& machine, FractionCarryBlock& block) {
  for (;;) {
    drawOptions(machine, block);
    const std::string key = freshKey(machine);
    if (key == keys::kEsc) return;
    if (key == "1") resetCarSetting(machine, kProblemsToWin);
    if (key == "2") resetCarSetting(machine, kWhizSpeed);
    if (key == "3") reportCard(machine, block);
    if (key == "4") switchSound(machine, block);
    if (key == "5") enterStudentName(machine, block);
    if (key == "6") {
      block.testEditorMode = 1;
      // FRACHUB takes the last character off the path when TESTPAD hands back; with this one
      // the student lands in the menu the Control Options were opened from.
      block.menuPath += '0';
      machine.chainTo("testpad");
    }
  }
}

}  // namespace calc::frachub
