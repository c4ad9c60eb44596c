// The report card on the graphics screen: stacked windows from all topics down to each topic,
// an information window per topic, and printing of what that window shows.
#include <optional>
#include <string>
#include <vector>

#include "parents/options.h"
#include "parents/printing.h"
#include "parents/report_tree.h"
#include "parents/screen_routines.h"
#include "platform/keys.h"

namespace calc::parents {

namespace {

constexpr int kCell = 8;
constexpr int kFirstRow = 4;
constexpr int kInfoRow = 16;
constexpr int kInfoCol = 5;
constexpr int kInfoWidth = 30;
constexpr int kBarColour = 2;
constexpr int kShadowColour = 2;
constexpr int kFrameColour = 3;

// One open menu: entries holds the child nodes of node, and selected is an index into entries, not
// a node number. Row, column and width count text cells, not pixels.
struct Window {
  int node = 1;
  int selected = 0;
  int row = kFirstRow;
  int col = 3;
  int width = 0;
  std::vector<int> entries;
};

// Each level starts three columns further right, so the windows below stay partly visible. The
// width is the longest name plus 2, one blank cell on either side.
Window windowOf(int node, int row, int depth) {
  Window window;
  window.node = node;
  window.row = row;
  window.col = 3 * depth;
  window.entries = ReportTree::children(node);
  for (int entry : window.entries) {
    window.width = std::max(window.width, static_cast<int>(ReportTree::name(entry).size()) + 2);
  }
  return window;
}

// Browses the tree with a stack of windows: windows_.back() takes the keys, and the ones under it
// are the way back. A non-zero info_node_ puts the information window on top, which then takes the
// keys instead.
class ReportCard {
 public:
  ReportCard(Machine& machine, const CarryBlock& block)
      : machine_(machine), block_(block), tree_(ReportTree::read(machine.disk())) {}

  // Shows the help page once, where Esc leaves at once, then redraws the whole screen before each
  // key. The loop ends only through leave().
  [[noreturn]] void run() {
    machine_.graphicsScreen();
    machine_.graphicsColor(1, 1);
    backdrop();
    help();
    if (readKey(machine_) == keys::kEsc) leave();
    windows_.push_back(windowOf(1, kFirstRow, 1));
    for (;;) {
      redraw();
      const std::string key = readKey(machine_);
      // The information window takes the key and skips browse(); otherwise the Esc that closes it
      // would also close the menu beneath. Printing leaves it open.
      if (info_node_ != 0) {
        if (key == keys::kEsc) info_node_ = 0;
        if (keyIn(key, "Pp")) print(info_node_);
        continue;
      }
      browse(key);
    }
  }

 private:
  void browse(const std::string& key) {
    // top refers into windows_, so it must not be used once push_back or pop_back has run.
    Window& top = windows_.back();
    const int last = static_cast<int>(top.entries.size()) - 1;
    if (key == keys::kUp && top.selected > 0) --top.selected;
    if (key == keys::kDown && top.selected < last) ++top.selected;
    if (key == keys::kReturn) {
      const int node = top.entries[static_cast<std::size_t>(top.selected)];
      // A node without children is a topic and opens its information window; any other node opens
      // a submenu.
      if (ReportTree::children(node).empty()) {
        info_node_ = node;
      } else {
        const int depth = static_cast<int>(windows_.size()) + 1;
        // The submenu starts one row below the chosen entry: from row 4 with the third entry
        // selected (index 2) it opens at row 4 + 2 + 1 = 7.
        windows_.push_back(windowOf(node, top.row + top.selected + 1, depth));
      }
    }
    if (key == keys::kEsc) {
      // leave() does not return, so the last window is never popped and windows_.back() stays
      // valid.
      if (windows_.size() == 1) leave();
      windows_.pop_back();
    }
  }

  void backdrop() {
    machine_.cls();
    machine_.printAt(1, 1, "Report Card for " + block_.childName);
    // A band of little blocks under the title.
    for (int x = 0; x < 320; x += 4) {
      const int colour = (x / 4) % 2 == 0 ? 2 : 3;
      // The lower row takes the other colour of the pair: 5 - 2 = 3 and 5 - 3 = 2, which makes a
      // checked band.
      machine_.fillBox(x, 9, x + 3, 11, colour);
      machine_.fillBox(x, 12, x + 3, 14, 5 - colour);
    }
  }

  // A box with a shadow around rows row.. row + height - 1, columns col.. col + width - 1.
  void frame(int row, int col, int height, int width) {
    // The box reaches 4 pixels beyond the text cells on each side. For the help page (row 4,
    // column 3, 4 rows, 36 columns) it runs from 12,20 to 307,59.
    const int x1 = (col - 1) * kCell - 4;
    const int y1 = (row - 1) * kCell - 4;
    const int x2 = (col - 1 + width) * kCell + 3;
    const int y2 = (row - 1 + height) * kCell + 3;
    // The shadow goes first, 4 pixels right and down; the box then covers all but its right and
    // lower edges.
    machine_.fillBox(x1 + 4, y1 + 4, x2 + 4, y2 + 4, kShadowColour);
    machine_.fillBox(x1, y1, x2, y2, 0);
    machine_.box(x1, y1, x2, y2, kFrameColour);
  }

  void help() {
    const std::vector<std::string> lines = {
        "  HELP MENU FOR REPORT CARD", "Press <ESC> to see previous window",
        "Press <RETURN> to see submenu", "Press <P> to print report card"};
    frame(kFirstRow, 3, static_cast<int>(lines.size()), 36);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      machine_.printAt(kFirstRow + static_cast<int>(i), 4, lines[i]);
    }
    centredLine(machine_, 21, "Press <ESC> for Parent's options");
    centredLine(machine_, 23, "Press any key for Report Card");
  }

  void drawWindow(const Window& window) {
    const int height = static_cast<int>(window.entries.size());
    frame(window.row, window.col, height, window.width);
    for (int i = 0; i < height; ++i) {
      machine_.printAt(window.row + i, window.col + 1,
                       ReportTree::name(window.entries[static_cast<std::size_t>(i)]));
    }
    // The bar: exclusive-or leaves the name legible (and readable from the cells).
    Image bar;
    bar.width = window.width * kCell;
    bar.height = kCell;
    bar.pixels.assign(static_cast<std::size_t>(bar.width * bar.height), kBarColour);
    // A second exclusive-or would take the bar off again. It is put once per drawing, which works
    // because redraw() clears the screen first.
    machine_.putImage((window.col - 1) * kCell, (window.row - 1 + window.selected) * kCell, bar,
                      PutAction::Xor);
  }

  // Drawn from the bottom up: the backdrop clears the screen, deeper windows cover earlier ones,
  // and the information window comes last.
  void redraw() {
    backdrop();
    for (const Window& window : windows_) drawWindow(window);
    if (info_node_ == 0) return;
    const std::vector<std::string> lines = tree_.information(info_node_);
    frame(kInfoRow, kInfoCol, static_cast<int>(lines.size()), kInfoWidth);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      machine_.printAt(kInfoRow + static_cast<int>(i), kInfoCol, lines[i]);
    }
  }

  void print(int node) {
    // The job starts with the first P and prints the title once; later topics follow in the same
    // job.
    if (!job_) {
      job_.emplace(machine_, PrinterMessages{"CHECK PRINTER.", {"PRESS ANY KEY WHEN CORRECTED."}});
      job_->emptyLines(1);
      job_->line("REPORT CARD FOR : " + block_.childName);
    }
    const std::vector<std::string> lines = tree_.information(node);
    job_->emptyLines(3);
    job_->line(lines.front());
    job_->emptyLines(1);
    for (std::size_t i = 1; i < lines.size(); ++i) job_->line(lines[i]);
  }

  // The page is fed out and the job finished only if something was printed, and before the chain,
  // which does not come back here.
  [[noreturn]] void leave() {
    if (job_) {
      job_->formFeed();
      job_->finish();
    }
    machine_.chainTo("PARENTS");
  }

  Machine& machine_;
  const CarryBlock& block_;
  ReportTree tree_;
  std::vector<Window> windows_;
  int info_node_ = 0;  // the leaf whose information window is open
  std::optional<PrintJob> job_;
};

}  // namespace

void reportCard(Machine& machine, CarryBlock& block) {
  ReportCard(machine, block).run();
}

}  // namespace calc::parents
