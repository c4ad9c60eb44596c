#include "platform/printer.h"

#include <fstream>
#include <iostream>
#include <system_error>

#include "platform/cp437.h"
#include "platform/printout_pdf.h"

namespace calc {

Printer::~Printer() {
  endJob();
}

bool Printer::printLine(std::string_view line) {
  if (!ready_) return false;
  job_ += cp437ToUtf8(line);
  job_ += '\n';
  ++lines_;
  if (hook_) hook_("@print \"" + std::string(line) + "\"");
  return true;
}

bool Printer::formFeed() {
  if (!ready_) return false;
  job_ += '\f';
  if (hook_) hook_("@formfeed");
  return true;
}

void Printer::figure(int lines, std::vector<PrintBox> boxes) {
  figures_.push_back(PrintFigure{lines_, lines, std::move(boxes)});
}

namespace {

// Whole or not at all: a temporary file renamed into place.
bool writeWhole(const std::filesystem::path& file, std::string_view bytes) {
  const std::filesystem::path temporary = file.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    std::error_code ec;
    if (!out) {
      std::filesystem::remove(temporary, ec);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, file, ec);
  if (ec) std::filesystem::remove(temporary, ec);
  return !ec;
}

}  // namespace

void Printer::endJob() {
  if (job_.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  for (int number = 1; number < 100000; ++number) {
    const std::string name = "job-" + std::to_string(number);
    const auto file = folder_ / (name + ".txt");
    const auto pdf = folder_ / (name + ".pdf");
    if (std::filesystem::exists(file, ec) || std::filesystem::exists(pdf, ec)) continue;
    if (!writeWhole(file, job_)) {
      // Kept for the next job's end (or the program's), so the printout is never lost.
      std::cerr << "calculia: could not save the printout " << file.string()
                << "; it is kept to try again\n";
      return;
    }
    if (pdf_ && !writePrintoutPdf(job_, figures_, pdf)) {
      std::cerr << "calculia: could not save the printout as " << pdf.string() << '\n';
    }
    break;
  }
  job_.clear();
  lines_ = 0;
  figures_.clear();
}

}  // namespace calc
