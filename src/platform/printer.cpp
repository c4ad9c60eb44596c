/*
 * Gathers printed lines into a job and saves each finished job as a numbered text file, with a PDF
 * beside it when that is on. Lines and form feeds go into job_ after the check lines waiting
 * before them, while figures are noted by line number. endJob moves text and figures into the
 * queue unsaved_, and save works from its front. A job that fails stays there and holds back those
 * behind it, so jobs are saved in order.
 */
#include "platform/printer.h"

#include <iostream>
#include <optional>
#include <set>

#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/letter_case.h"
#include "platform/printout_pdf.h"

namespace calc {

// Makes a last try at saving, so the hooks can still be called here and what they refer to must
// outlive the printer.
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
  // The hook hears of the line at once, though it reaches job_ only with the next line or form
  // feed.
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
  // A form feed does not add to lines_, so figure positions count lines and not pages.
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

// What a job's save cut short leaves: our temporaries, and those of earlier versions.
bool isLeftover(std::string_view name) {
  return isTemporaryName(name) ||
         (name.starts_with("job-") && (name.ends_with(".txt.tmp") || name.ends_with(".pdf.part")));
}

}  // namespace

bool Printer::endJob() {
  if (!job_.empty()) {
    unsaved_.push_back(UnsavedJob{std::move(job_), std::move(figures_), false});
    // Moved-from strings and vectors have no promised content, so both are emptied explicitly.
    job_.clear();
    figures_.clear();
    lines_ = 0;
  }
  while (!unsaved_.empty() && save(unsaved_.front())) unsaved_.pop_front();
  return unsaved_.empty();
}

void Printer::removeLeftovers() {
  Folder(folder_.parent_path(), folder_.filename()).removeStale(isLeftover);
}

bool Printer::save(UnsavedJob& job) {
  std::string link;  // where a link stands in the printer folder's place
  const auto fault = [&](const std::string& name) {
    // Each job is reported once; later tries that fail stay quiet.
    if (job.told) return false;
    job.told = true;
    if (!link.empty() && link_hook_) link_hook_(link);
    std::cerr << "calculia: could not save the printout " << (folder_ / name).string()
              << "; it is kept to try again\n";
    if (save_fault_hook_) save_fault_hook_(folder_.filename().string() + "/" + name);
    return false;
  };
  // The printer folder is the data root's: a link in its place is not followed.
  Folder folder(folder_.parent_path(), folder_.filename());
  folder.setFaultHook([&link](FileFault kind, const std::string& name, const std::string&) {
    if (kind == FileFault::Link) link = name;
  });
  std::set<std::string> taken;
  // Compared in lower case, so that "JOB-3.TXT" also takes number 3.
  for (const std::string& name : folder.names()) taken.insert(lowerCase(name));
  for (int number = 1; number < 100000; ++number) {
    const std::string name = "job-" + std::to_string(number);
    if (taken.count(name + ".txt") > 0 || taken.count(name + ".pdf") > 0) continue;
    // The text file takes the number: no other program can take it too.
    const NewFile text = folder.writeNew(name + ".txt", job.text);
    // Another program took the name after the folder was listed, so the next number is tried.
    if (text == NewFile::Taken) continue;
    if (text == NewFile::Failed) return fault(name + ".txt");
    const std::optional<std::string> pdf = pdf_ ? printoutPdf(job.text, job.figures) : std::nullopt;
    // A failed PDF is only reported: the text is already saved, and returning false would save it
    // again under another number.
    if (pdf_ && (!pdf || !folder.write(name + ".pdf", *pdf))) {
      std::cerr << "calculia: could not save the printout as "
                << (folder_ / (name + ".pdf")).string() << '\n';
    }
    return true;
  }
  // Reached when no number up to 99999 was free; this name serves only the message.
  return fault("job-100000.txt");
}

}  // namespace calc
