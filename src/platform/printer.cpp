#include "platform/printer.h"

#include <fstream>
#include <iostream>
#include <system_error>

#include "platform/cp437.h"
#include "platform/printout_pdf.h"

namespace calc {

Printer::~Printer() {
  if (!endJob()) {
    for (const UnsavedJob& job : unsaved_) {
      std::cerr << "calculia: a printout of " << job.text.size() << " bytes could not be saved in "
                << folder_.string() << " and is lost\n";
    }
  }
}

void Printer::takeCheckLines() {
  for (; check_lines_ > 0; --check_lines_) {
    job_ += " \n";
    ++lines_;
  }
}

bool Printer::checkLine() {
  if (!ready_) return false;
  ++check_lines_;
  if (hook_) hook_("@print \" \"");
  return true;
}

bool Printer::printLine(std::string_view line) {
  if (!ready_) return false;
  takeCheckLines();
  job_ += cp437ToUtf8(line);
  job_ += '\n';
  ++lines_;
  if (hook_) hook_("@print \"" + std::string(line) + "\"");
  return true;
}

bool Printer::formFeed() {
  if (!ready_) return false;
  takeCheckLines();
  job_ += '\f';
  if (hook_) hook_("@formfeed");
  return true;
}

void Printer::figure(int lines, std::vector<PrintBox> boxes, std::size_t label_cols) {
  // Check lines still to come are printed before the figure's lines.
  figures_.push_back(PrintFigure{lines_ + static_cast<std::size_t>(check_lines_), lines,
                                 std::move(boxes), label_cols});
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

bool Printer::endJob() {
  if (!job_.empty()) {
    unsaved_.push_back(UnsavedJob{std::move(job_), std::move(figures_), false});
    job_.clear();
    figures_.clear();
    lines_ = 0;
  }
  while (!unsaved_.empty() && save(unsaved_.front())) unsaved_.pop_front();
  return unsaved_.empty();
}

bool Printer::save(UnsavedJob& job) {
  const auto fault = [&](const std::string& name) {
    if (job.told) return false;
    job.told = true;
    std::cerr << "calculia: could not save the printout " << (folder_ / name).string()
              << "; it is kept to try again\n";
    if (save_fault_hook_) save_fault_hook_(folder_.filename().string() + "/" + name);
    return false;
  };
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  for (int number = 1; number < 100000; ++number) {
    const std::string name = "job-" + std::to_string(number);
    const auto file = folder_ / (name + ".txt");
    const auto pdf = folder_ / (name + ".pdf");
    if (std::filesystem::exists(file, ec) || std::filesystem::exists(pdf, ec)) continue;
    if (!writeWhole(file, job.text)) return fault(name + ".txt");
    if (pdf_ && !writePrintoutPdf(job.text, job.figures, pdf)) {
      std::cerr << "calculia: could not save the printout as " << pdf.string() << '\n';
    }
    return true;
  }
  return fault("job-100000.txt");
}

}  // namespace calc
