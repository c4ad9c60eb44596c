/*
 * Runs one administrator's command against the store and reports by exit status. classroomCommand
 * reads the leading options, starts the random numbers, opens the store and hands the remaining
 * words to run, which picks the command by the first of them. Results go to out and complaints to
 * err, so a script can read codes or file names from out alone. The store is open only for the one
 * call, and a StoreFailure thrown while it is opened or used ends as status 1.
 */
#include "server/classroom_command.h"

#include <termios.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/date.h"
#include "server/api/classroom.h"
#include "server/api/names.h"
#include "server/api/secrets.h"
#include "server/store/store.h"
#include "shared/progress_export.h"
#include "shared/results_export.h"

namespace calc::server {

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: calculia classroom [--data-dir DIR] [--database URL] COMMAND\n"
    "  add-teacher NAME                the password is read from standard input\n"
    "  add-class CLASS [--teacher NAME]\n"
    "  add-pupil CLASS NAME            prints the pupil's sign-in code\n"
    "  import-pupils CLASS FILE.csv    a name a line; prints name,code lines\n"
    "  list\n"
    "  export --class CLASS --out DIR [--date YYYY-MM-DD]\n"
    "                                  the CSV files of `calculia export`\n";

// A password typed at a terminal is not shown.
std::string readPassword(std::istream& in) {
  // Prompting and hiding apply only to the real standard input on a terminal; a pipe, a file or
  // another stream is just read.
  const bool terminal = &in == &std::cin && isatty(STDIN_FILENO);
  termios saved{};
  if (terminal && tcgetattr(STDIN_FILENO, &saved) == 0) {
    // Echo is a setting of the terminal and outlives the program, so only a copy is changed and
    // the original is kept to be put back. It goes off before the prompt appears, so that what is
    // typed in answer is not shown.
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    std::cerr << "Password: " << std::flush;
  }
  std::string password;
  std::getline(in, password);
  if (terminal) {
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    std::cerr << '\n';
  }
  // A line from a file with Windows line ends keeps its carriage return after getline, which would
  // become part of the password.
  if (!password.empty() && password.back() == '\r') password.pop_back();
  return password;
}

// The CSV text of a field: quoted when it holds a comma, a quote or a line end.
std::string csvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (const char c : text) {
    out += c;
    // A quote inside the field is doubled: a"b becomes "a""b".
    if (c == '"') out += '"';
  }
  return out + "\"";
}

// A folder of its own for the class's disks while they are exported, gone when done.
class ScratchRoot {
 public:
  ScratchRoot() {
    std::string pattern = (fs::temp_directory_path() / "calculia-export-XXXXXX").string();
    // mkdtemp fills in the X's of pattern and makes the folder. When it fails path_ stays empty,
    // which the destructor and exportClass both test for.
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchRoot() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  // Two copies would both remove the same folder.
  ScratchRoot(const ScratchRoot&) = delete;
  ScratchRoot& operator=(const ScratchRoot&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// words[0] is the command and the rest are its arguments. The streams are references, so a Command
// must not outlive the streams it was made with.
struct Command {
  std::vector<std::string> words;
  std::ostream& out;
  std::ostream& err;
  std::istream& in;
};

int refused(std::ostream& err, const std::string& why) {
  err << "calculia classroom: " << why << '\n';
  return 2;
}

int usage(std::ostream& err, const std::string& why) {
  err << "calculia classroom: " << why << '\n' << kUsage;
  return 2;
}

// Lays the class out under a scratch folder, then writes the files of each pupil and last the
// summary of the class. It stops at the first failure; files written before that stay in place and
// have been listed on out.
int exportClass(const Context& context, const Command& command) {
  std::string class_name;
  fs::path out_dir;
  Date today = localDate();
  for (std::size_t i = 1; i < command.words.size(); ++i) {
    const std::string& word = command.words[i];
    // Options come in pairs, so a name without a value after it is refused here and words[++i]
    // below stays in range. A repeated option takes its last value.
    if ((word != "--class" && word != "--out" && word != "--date") ||
        i + 1 >= command.words.size()) {
      return usage(command.err, "export wants --class CLASS --out DIR");
    }
    const std::string& value = command.words[++i];
    if (word == "--class") class_name = value;
    if (word == "--out") out_dir = value;
    if (word == "--date") {
      const std::optional<Date> date = parseDate(value);
      if (!date) return usage(command.err, "--date wants a day as YYYY-MM-DD, not " + value);
      today = *date;
    }
  }
  if (class_name.empty() || out_dir.empty()) {
    return usage(command.err, "export wants --class CLASS --out DIR");
  }
  // Has to live until the summary is written, as the children point to folders laid out in it.
  const ScratchRoot scratch;
  if (scratch.path().empty()) {
    command.err << "calculia classroom: cannot make a temporary folder for the export\n";
    return 1;
  }
  OrError<std::vector<LaidOut>> laid_out = layOutClass(context, class_name, scratch.path());
  if (!laid_out) return refused(command.err, laid_out.error());
  std::vector<Child> children;
  for (const LaidOut& pupil : *laid_out) children.push_back({diskName(pupil.name), pupil.folder});
  for (const Child& child : children) {
    const ExportResult result = exportResults(child, out_dir);
    for (const auto& file : result.written) command.out << file.string() << '\n';
    if (!result.ok) {
      command.err << "calculia classroom: " << result.error << '\n';
      return 1;
    }
  }
  const ExportResult summary = exportClassSummary(children, out_dir, today);
  for (const auto& file : summary.written) command.out << file.string() << '\n';
  if (!summary.ok) {
    command.err << "calculia classroom: " << summary.error << '\n';
    return 1;
  }
  return 0;
}

int run(const Context& context, const Command& command) {
  const std::vector<std::string>& w = command.words;
  const std::string& verb = w.front();
  if (verb == "add-teacher") {
    // Counted before the password is read, so a mistyped command does not prompt.
    if (w.size() != 2) return usage(command.err, "add-teacher wants NAME");
    const OrError<Done> done = addTeacher(context, w[1], readPassword(command.in));
    return done ? 0 : refused(command.err, done.error());
  }
  if (verb == "add-class") {
    std::string teacher;
    if (w.size() == 4 && w[2] == "--teacher") {
      teacher = w[3];
    } else if (w.size() != 2) {
      return usage(command.err, "add-class wants CLASS [--teacher NAME]");
    }
    OrError<std::string> code = addClass(context, w[1], teacher);
    if (!code) return refused(command.err, code.error());
    command.out << *code << '\n';
    return 0;
  }
  if (verb == "add-pupil") {
    if (w.size() != 3) return usage(command.err, "add-pupil wants CLASS NAME");
    OrError<NewPupil> pupil = addPupil(context, w[1], w[2]);
    if (!pupil) return refused(command.err, pupil.error());
    command.out << pupil->code << '\n';
    return 0;
  }
  if (verb == "import-pupils") {
    if (w.size() != 3) return usage(command.err, "import-pupils wants CLASS FILE.csv");
    std::ifstream file(w[2], std::ios::binary);
    if (!file) return refused(command.err, "cannot read " + w[2]);
    std::ostringstream text;
    text << file.rdbuf();
    OrError<std::vector<NewPupil>> pupils = importPupils(context, w[1], text.str());
    if (!pupils) return refused(command.err, pupils.error());
    // Printed only once the import has succeeded, so a refusal leaves out without a stray heading.
    command.out << "name,code\n";
    for (const NewPupil& pupil : *pupils) {
      command.out << csvField(pupil.name) << ',' << pupil.code << '\n';
    }
    return 0;
  }
  if (verb == "list") {
    if (w.size() != 1) return usage(command.err, "list wants nothing more");
    command.out << listing(context);
    return 0;
  }
  if (verb == "export") return exportClass(context, command);
  return usage(command.err, "unknown command " + verb);
}

}  // namespace

int classroomCommand(const std::vector<std::string>& args, const fs::path& default_data_root,
                     std::istream& in, std::ostream& out, std::ostream& err) {
  fs::path data_dir = default_data_root;
  std::string database;
  std::size_t i = 0;
  for (; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      out << kUsage;
      return 0;
    }
    // Options are taken only ahead of the command; the first other word ends the loop, and a
    // --help after it is left to the command. With "--data-dir D list", i stops at 2.
    if (arg != "--data-dir" && arg != "--database") break;
    if (i + 1 >= args.size()) return usage(err, arg + " needs a value");
    if (arg == "--data-dir") data_dir = args[i + 1];
    if (arg == "--database") database = args[i + 1];
    ++i;
  }
  if (i >= args.size()) return usage(err, "a command is wanted");
  if (!startSecrets()) {
    err << "calculia classroom: the system gives no random numbers\n";
    return 1;
  }
  try {
    const std::unique_ptr<Store> store = openStore(database, data_dir.string());
    const Context context{*store, systemNowMs};
    return run(context,
               {{args.begin() + static_cast<std::ptrdiff_t>(i), args.end()}, out, err, in});
  } catch (const StoreFailure& failure) {
    err << "calculia classroom: " << failure.what() << '\n';
    return 1;
  }
}

}  // namespace calc::server
