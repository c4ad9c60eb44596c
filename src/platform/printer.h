#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printout_pdf.h"

namespace calc {

// The first printer port. Each job becomes a text file under printer/ of the data root (form
// feeds between pages, code page 437 turned into UTF-8) and, beside it unless turned off, the
// same job as a PDF of printed sheets. A fault is reported, never lost: the caller retries the
// same line.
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
  // draws the boxes over their place instead (see PrintFigure).
  void figure(int lines, std::vector<PrintBox> boxes);
  // Closes the current job into its file; a new line starts a new job.
  void endJob();
  // For tests and the window: a printer that is off line or out of paper.
  void setReady(bool ready) { ready_ = ready; }
  void setPdf(bool on) { pdf_ = on; }
  bool ready() const { return ready_; }
  void setWriteHook(std::function<void(const std::string&)> hook) { hook_ = std::move(hook); }

 private:
  std::filesystem::path folder_;
  std::string job_;        // UTF-8 already
  std::size_t lines_ = 0;  // lines of the job so far
  std::vector<PrintFigure> figures_;
  bool ready_ = true;
  bool pdf_ = true;
  std::function<void(const std::string&)> hook_;
};

}  // namespace calc
