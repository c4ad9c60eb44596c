#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printout_pdf.h"

namespace calc {

// The first printer port. Each job becomes a text file under printer/ of the data root (form
// feeds between pages, code page 437 turned into UTF-8) and, beside it unless turned off, the
// same job as a PDF of printed sheets, under the first job number no other program has taken.
// A fault is reported, never lost: the caller retries the same line, and a job that cannot be
// saved is kept whole to be saved at the next job's end.
class Printer {
 public:
  explicit Printer(std::filesystem::path folder) : folder_(std::move(folder)) {}
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // false when the printer is not ready (nothing is written).
  bool printLine(std::string_view line);
  bool formFeed();
  // The next `lines` lines printed stand for a drawing: the text file keeps them, the PDF
  // draws the boxes over their place instead (see PrintFigure), with the lines' first
  // `label_cols` columns still as text.
  void figure(int lines, std::vector<PrintBox> boxes, std::size_t label_cols = 0);
  // The line of one blank that asks whether the printer is ready. On paper it is the first
  // line of whatever is printed next, so it joins the next job; alone it is no printout.
  bool checkLine();
  // The check lines not yet joined to a line: an option that printed nothing after its check
  // leaves none at the top of the next printout.
  void dropCheckLines() { check_lines_ = 0; }
  // Closes the current job into its file; a new line starts a new job. false while a job (this
  // one or an earlier one) could not be saved: it is kept, and saved by a later call.
  bool endJob();
  // Removes what saves cut short left in the folder long enough ago.
  void removeLeftovers();
  // Drops the jobs that could not be saved.
  void giveUpUnsaved() { unsaved_.clear(); }
  bool hasUnsaved() const { return !unsaved_.empty(); }
  // For tests and the window: a printer that is off line or out of paper.
  void setReady(bool ready) { ready_ = ready; }
  void setPdf(bool on) { pdf_ = on; }
  bool ready() const { return ready_; }
  void setWriteHook(std::function<void(const std::string&)> hook) { hook_ = std::move(hook); }
  // Told once for each job that could not be saved, with the file's name in the data root
  // ("printer/job-3.txt").
  void setSaveFaultHook(std::function<void(const std::string&)> hook) {
    save_fault_hook_ = std::move(hook);
  }
  // Told of a link planted where the printer folder should be, with its name in the data root.
  void setLinkHook(std::function<void(const std::string&)> hook) { link_hook_ = std::move(hook); }

 private:
  struct UnsavedJob {
    std::string text;
    std::vector<PrintFigure> figures;
    bool told = false;
  };
  // Before a line or a form feed: the check lines that came before it.
  void takeCheckLines();
  bool save(UnsavedJob& job);

  std::filesystem::path folder_;
  std::string job_;        // UTF-8 already
  std::size_t lines_ = 0;  // lines of the job so far
  std::vector<PrintFigure> figures_;
  int check_lines_ = 0;
  std::deque<UnsavedJob> unsaved_;
  bool ready_ = true;
  bool pdf_ = true;
  std::function<void(const std::string&)> hook_;
  std::function<void(const std::string&)> save_fault_hook_;
  std::function<void(const std::string&)> link_hook_;
};

}  // namespace calc
