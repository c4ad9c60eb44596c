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
  if (hook_) hook_("@print \"" + std::string(line) + "\"");
  return true;
}

bool Printer::formFeed() {
  if (!ready_) return false;
  job_ += '\f';
  if (hook_) hook_("@formfeed");
  return true;
}

void Printer::endJob() {
  if (job_.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  for (int number = 1; number < 100000; ++number) {
    const std::string name = "job-" + std::to_string(number);
    const auto file = folder_ / (name + ".txt");
    const auto pdf = folder_ / (name + ".pdf");
    if (std::filesystem::exists(file, ec) || std::filesystem::exists(pdf, ec)) continue;
    std::ofstream out(file, std::ios::binary);
    out << job_;
    out.close();
    if (!out) std::cerr << "calculia: could not save the printout " << file.string() << '\n';
    if (pdf_ && !writePrintoutPdf(job_, pdf)) {
      std::cerr << "calculia: could not save the printout as " << pdf.string() << '\n';
    }
    break;
  }
  job_.clear();
}

}  // namespace calc
