#include "frachub/report_card.h"

#include <algorithm>
#include <string>
#include <vector>

#include "frachub/report_tree.h"
#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/text_blanks.h"
#include "shared/fractions/files.h"
#include "shared/fractions/keys.h"
#include "shared/fractions/tables.h"

namespace calc::frachub {

namespace {

constexpr int kInk = 3;  // the colour all text takes on the graphics screen
constexpr int kFrame = 3;
constexpr int kShadow = 2;
constexpr int kPaper = 0;
constexpr int kShadowPx = 4;
constexpr int kNameRow = 4;
constexpr int kNameCol = 14;
constexpr int kFirstWindowRow = 9;
constexpr int kLastRow = 24;
constexpr int kColumns = 40;
// The name file holds ten characters; every name it can hold can be looked up.
constexpr std::size_t kNameLimit = kNameLength;

// An open window: a list of a node's children with a bar on one of them, or the information
// window of a leaf.
struct Window {
  int node = 0;
  int row = 0;  // first text row
  int col = 0;  // first text column
  int width = 0;
  bool information = false;
  int selected = 0;  // the child under the bar
};

int firstChild(const FractionCarryBlock& block, int node) {
  return block.reportTree[static_cast<std::size_t>(node)][kFirstChild];
}

int lastChild(const FractionCarryBlock& block, int node) {
  return block.reportTree[static_cast<std::size_t>(node)][kLastChild];
}

class ReportCard {
 public:
  ReportCard(Machine& machine, FractionCarryBlock& block) : machine_(machine), block_(block) {}

  void run() {
    drawBase();
    if (!typeName()) return;
    linkReportTree(block_);
    loadReport(machine_.disk(), name_, block_);
    openList(1, kFirstWindowRow, 3);
    browse();
    if (printed_) whenPrinterReady([this] { return machine_.printer().formFeed(); });
  }

 private:
  // A window around text rows and columns: paper, a frame just inside its edge and a shadow.
  void frame(int row, int col, int rows, int cols) {
    const int x1 = (col - 1) * 8 - 4;
    const int y1 = (row - 1) * 8 - 4;
    const int x2 = (col - 1 + cols) * 8 + 3;
    const int y2 = (row - 1 + rows) * 8 + 3;
    machine_.fillBox(x1 + kShadowPx, y1 + kShadowPx, x2 + kShadowPx, y2 + kShadowPx, kShadow);
    machine_.fillBox(x1, y1, x2, y2, kPaper);
    machine_.box(x1 + 1, y1 + 1, x2 - 1, y2 - 1, kFrame);
  }

  void drawBase() {
    machine_.graphicsScreen();
    machine_.graphicsColor(block_.colourOf[1], 1);
    machine_.cls();
    machine_.cursorOff();
    machine_.fillBox(0, 0, 319, 7, 1);
    machine_.printAt(1, 1, "Report Card");
    frame(19, 3, 5, 34);
    machine_.printAt(19, 3, "  HELP MENU FOR REPORT CARD");
    machine_.printAt(21, 3, "Press <ESC> to see previous window");
    machine_.printAt(22, 3, "Press <RETURN> to see submenu");
    machine_.printAt(23, 3, "Press <P> to print report card");
    frame(4, 2, 3, 24);
    machine_.printAt(kNameRow, 2, "Enter Name :           ");
    machine_.printAt(6, 2, "<ESC> for Parent's Menu");
    machine_.printAt(kNameRow, kNameCol, name_);
  }

  // False when the student leaves before typing a name.
  bool typeName() {
    for (;;) {
      machine_.printAt(kNameRow, kNameCol, name_ + "_ ");
      const std::string key = freshKey(machine_);
      if (key == keys::kEsc) {
        if (name_.empty()) return false;
        machine_.beep();
      } else if (key == keys::kReturn) {
        if (!name_.empty()) break;
      } else if (key == keys::kBackspace) {
        if (!name_.empty()) name_.pop_back();
      } else if (key.size() == 1 && name_.size() < kNameLimit &&
                 ((key[0] >= '!' && key[0] <= 'z') ||
                  isCp437Letter(static_cast<unsigned char>(key[0])) ||
                  (key[0] == ' ' && !name_.empty()))) {
        // The accented letters too, so that every name the Control Options store is found.
        name_ += key;
      }
    }
    // Trailing blanks are no part of a stored name either.
    name_ = withoutTrailingBlanks(std::move(name_));
    machine_.printAt(kNameRow, kNameCol, name_ + std::string(kNameLimit + 1 - name_.size(), ' '));
    return true;
  }

  void openList(int node, int row, int col) {
    Window window;
    window.node = node;
    window.row = row;
    window.col = col;
    window.selected = firstChild(block_, node);
    for (int child = firstChild(block_, node); child <= lastChild(block_, node); ++child) {
      window.width =
          std::max(window.width,
                   static_cast<int>(block_.nodeName[static_cast<std::size_t>(child)].size()) + 2);
    }
    windows_.push_back(window);
    drawWindow(window);
  }

  void openInformation(int node, int row, int depth) {
    Window window;
    window.node = node;
    window.information = true;
    const auto lines = informationLines(block_, node);
    for (const std::string& line : lines) {
      window.width = std::max(window.width, static_cast<int>(line.size()));
    }
    window.col = std::min(3 * depth, kColumns - window.width);
    window.row = std::min(row, kLastRow + 1 - static_cast<int>(lines.size()));
    windows_.push_back(window);
    drawWindow(window);
  }

  void drawWindow(const Window& window) {
    if (window.information) {
      const auto lines = informationLines(block_, window.node);
      frame(window.row, window.col, static_cast<int>(lines.size()), window.width);
      for (std::size_t i = 0; i < lines.size(); ++i) {
        machine_.printAt(window.row + static_cast<int>(i), window.col, lines[i]);
      }
      return;
    }
    const int first = firstChild(block_, window.node);
    frame(window.row, window.col, lastChild(block_, window.node) - first + 1, window.width);
    for (int child = first; child <= lastChild(block_, window.node); ++child) {
      machine_.printAt(window.row + child - first, window.col,
                       " " + block_.nodeName[static_cast<std::size_t>(child)]);
    }
    toggleBar(window);
  }

  int rowOf(const Window& window, int child) const {
    return window.row + child - firstChild(block_, window.node);
  }

  // The bar inverts the selected row, so putting it twice takes it away again.
  void toggleBar(const Window& window) {
    Image bar;
    bar.width = window.width * 8;
    bar.height = 8;
    bar.pixels.assign(static_cast<std::size_t>(bar.width) * bar.height, kInk);
    machine_.putImage((window.col - 1) * 8, (rowOf(window, window.selected) - 1) * 8, bar,
                      PutAction::Xor);
  }

  void moveBar(Window& window, int step) {
    const int next = window.selected + step;
    if (next < firstChild(block_, window.node) || next > lastChild(block_, window.node)) return;
    toggleBar(window);
    window.selected = next;
    toggleBar(window);
  }

  // Closing a window shows again what was under it: the screen as it stood before it opened.
  void redrawAll() {
    drawBase();
    for (const Window& window : windows_) drawWindow(window);
  }

  void browse() {
    for (;;) {
      const std::string key = freshKey(machine_);
      Window& top = windows_.back();
      if (key == keys::kEsc) {
        if (windows_.size() == 1) return;
        windows_.pop_back();
        redrawAll();
      } else if (key == "P" || key == "p") {
        if (top.information) printInformation(top.node);
      } else if (top.information) {
        continue;
      } else if (key == keys::kUp) {
        moveBar(top, -1);
      } else if (key == keys::kDown) {
        moveBar(top, 1);
      } else if (key == keys::kReturn) {
        const int depth = static_cast<int>(windows_.size()) + 1;
        const int row = rowOf(top, top.selected) + 1;
        if (hasChildren(block_, top.selected)) {
          openList(top.selected, row, 3 * depth);
        } else {
          openInformation(top.selected, row, depth);
        }
      }
    }
  }

  void printInformation(int node) {
    std::vector<std::string> lines;
    if (!printed_) {
      lines = {"", "REPORT CARD FOR : " + name_};
    }
    lines.emplace_back("");
    const auto information = informationLines(block_, node);
    lines.push_back(information.front());
    lines.emplace_back("");
    lines.insert(lines.end(), information.begin() + 1, information.end());
    for (const std::string& line : lines) {
      if (!whenPrinterReady([&] { return machine_.printer().printLine(line); })) return;
    }
    printed_ = true;
  }

  // A printer that is not ready is asked again until it takes the output or the student gives
  // up (Esc).
  template <typename Output>
  bool whenPrinterReady(Output output) {
    while (!output()) {
      machine_.printAt(25, 1, "PRINTER NOT READY: A KEY TO TRY AGAIN");
      const std::string key = freshKey(machine_);
      machine_.printAt(25, 1, std::string(kColumns - 1, ' '));
      if (key == keys::kEsc) return false;
    }
    return true;
  }

  Machine& machine_;
  FractionCarryBlock& block_;
  std::string name_;
  std::vector<Window> windows_;
  bool printed_ = false;
};

}  // namespace

void reportCard(Machine& machine, FractionCarryBlock& block) {
  ReportCard(machine, block).run();
}

}  // namespace calc::frachub
