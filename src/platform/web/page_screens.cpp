#include "platform/web/page_screens.h"

#include <emscripten.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "platform/machine.h"
#include "platform/web/page_bridge.h"
#include "platform/web/page_frame.h"
#include "platform/web/screen_export.h"

namespace calc {

namespace {

constexpr int kTitleColour = 14;
constexpr int kLineColour = 11;
constexpr int kBorderColour = 5;
constexpr int kFirstRow = 9;

int centredColumn(const std::string& line, int columns) {
  return std::max(1, (columns - static_cast<int>(line.size())) / 2 + 1);
}

}  // namespace

void showEndedUntilKey(Machine& machine) {
  if (calc_page_leaving() != 0) {
    calc_page_let_go();
    machine.waitKey();  // never comes: the page is the other tab's now
  }
  machine.textScreen(40);
  machine.color(kTitleColour, 0, kBorderColour);
  machine.cls();
  machine.cursorOff();
  const std::string title = "CALCULIA HAS ENDED.";
  machine.printAt(kFirstRow + 1, centredColumn(title, 40), title);
  machine.color(kLineColour);
  const std::string first = "PRESS ANY KEY OR TAP THE SCREEN";
  const std::string second = "TO START AGAIN.";
  machine.printAt(kFirstRow + 4, centredColumn(first, 40), first);
  machine.printAt(kFirstRow + 5, centredColumn(second, 40), second);
  machine.present();
  calc_page_ended();
  machine.clearKeys();
  machine.waitKey();
}

}  // namespace calc

// The page's own message while the program does not run here (it is open in another tab):
// lines separated by newlines, centred on a text screen in the program's colours, the first
// as a title.
extern "C" EMSCRIPTEN_KEEPALIVE void calc_page_message(const char* text) {
  static calc::Screen screen;
  static calc::Frame frame;
  screen.selectText(40);
  screen.setTextColours(calc::kTitleColour, 0, calc::kBorderColour);
  screen.clear();
  screen.showCursor(false);
  std::istringstream lines(text);
  int row = calc::kFirstRow;
  for (std::string line; std::getline(lines, line); row += 2) {
    screen.locate(row, calc::centredColumn(line, 40));
    screen.print(line, false);
    screen.setTextForeground(calc::kLineColour);
  }
  screen.render(frame);
  calc::shareScreen(screen);
  calc::showOnPage(frame);
}
