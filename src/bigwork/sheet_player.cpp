#include "bigwork/sheet_player.h"

#include "bigwork/sheet_screen.h"
#include "platform/keys.h"
#include "shared/big_text.h"

namespace calc::bigwork {

namespace {
constexpr double kWrongShownSeconds = 1;
constexpr double kGivenShownSeconds = 2;

bool isDigitKey(const std::string& key) {
  return key.size() == 1 && key[0] >= '0' && key[0] <= '9';
}

}  // namespace

bool SheetPlayer::play(const Sheet& sheet, Mode mode, const std::string& status) {
  status_ = status;
  told_ = false;
  openSheetPage(machine_, block_);
  for (const Figure& figure : sheet.figures) drawFigure(machine_, block_, figure);
  showStatus();
  if (!sheet.note.empty()) {
    // A demonstration's first step would cover the note at once: it is read first.
    sayLines(machine_, sheet.note, mode == Mode::Demonstration ? "PRESS ANY KEY TO BEGIN" : "");
    if (mode == Mode::Demonstration) waitKey();
  }
  bool first_try = true;
  for (const Step& step : sheet.steps) {
    if (!playStep(step, mode)) first_try = false;
    for (const Figure& figure : step.then) drawFigure(machine_, block_, figure);
  }
  const std::string summary = shownText(block_, sheet.summary);
  if (mode == Mode::Demonstration) {
    sayLines(machine_, summary, "PRESS ANY KEY TO CONTINUE");
    waitKey();
  } else if (first_try) {
    sayLines(machine_, "RIGHT!!!!!", summary);
    playRandomTune(machine_, block_, block_.happyTunes);
    machine_.pauseSeconds(kWrongShownSeconds);
  } else {
    sayLines(machine_, "NEXT TIME YOU WILL KNOW IT!", summary);
    playRandomTune(machine_, block_, block_.sadTunes);
    machine_.pauseSeconds(kGivenShownSeconds);
  }
  return first_try;
}

bool SheetPlayer::playStep(const Step& step, Mode mode) {
  if (mode == Mode::Demonstration) sayLines(machine_, step.explain[0], step.explain[1]);
  if (step.spot == Step::Spot::Prompt) writeAtStep(machine_, block_, step, ' ', kWrittenColour);
  int misses = 0;
  for (;;) {
    drawStepCursor(machine_, step, true);
    const std::string key = waitKey();
    if (!isDigitKey(key)) continue;
    drawStepCursor(machine_, step, false);
    if (key[0] == step.digit) {
      writeAtStep(machine_, block_, step, step.digit, kWrittenColour);
      if (told_) sayLines(machine_, "");
      told_ = false;
      return misses == 0;
    }
    if (mode == Mode::Demonstration) {
      sayLines(machine_, step.explain[0], std::string("TYPE ") + step.digit);
      continue;
    }
    ++misses;
    told_ = true;
    if (block_.soundOn()) machine_.beep();
    writeAtStep(machine_, block_, step, key[0], kWrongColour);
    if (misses < kTries) {
      sayLines(machine_, "TRY AGAIN", step.hint);
      machine_.pauseSeconds(kWrongShownSeconds);
      writeAtStep(machine_, block_, step, ' ', kWrittenColour);
      continue;
    }
    machine_.pauseSeconds(kWrongShownSeconds);
    writeAtStep(machine_, block_, step, ' ', kWrittenColour);
    writeAtStep(machine_, block_, step, step.digit, kGivenColour);
    // The digit first, then the whole worked step, which stays until the next digit.
    sayLines(machine_, std::string("THE RIGHT DIGIT IS ") + step.digit);
    machine_.pauseSeconds(kWrongShownSeconds);
    sayLines(machine_, step.explain[0], step.explain[1]);
    machine_.pauseSeconds(kGivenShownSeconds);
    return false;
  }
}

std::string SheetPlayer::waitKey() {
  for (;;) {
    const std::string key = machine_.waitKey();
    if (key != keys::kEsc) return key;
    stopQuestion();
  }
}

void SheetPlayer::stopQuestion() {
  const CursorSave cursor(machine_);
  machine_.printAt(kStatusRow, 1, std::string(39, ' '));
  machine_.printAt(kStatusRow, 1, std::string(19, ' ') + "DO YOU WANT TO STOP?");
  machine_.locate(1, 1);
  machine_.clearKeys();
  for (;;) {
    const std::string key = machine_.waitKey();
    if (key == "Y" || key == "y") on_stop_();
    if (key == "N" || key == "n") break;
  }
  showStatus();
}

void SheetPlayer::showStatus() {
  machine_.printAt(kStatusRow, 1, std::string(39, ' '));
  machine_.printAt(kStatusRow, 1, status_);
  machine_.printAt(kStatusRow, 23, "PRESS ESC TO STOP");
}

}  // namespace calc::bigwork
