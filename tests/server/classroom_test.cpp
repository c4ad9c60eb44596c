// `calculia classroom` on a real SQLite file, and the names and files the server takes.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "app/export_command.h"
#include "server/api/names.h"
#include "server/api/secrets.h"
#include "server/classroom_command.h"
#include "server/test_server.h"
#include "shared/disk_files.h"
#include "shared/history_file.h"
#include "support/file_bytes.h"

namespace calc::test {
namespace {

namespace fs = std::filesystem;

// What one run of the command leaves behind: its exit status and all it wrote to each of the two
// outputs.
struct CommandRun {
  int status = 0;
  std::string out;
  std::string err;
};

// Runs the command inside the test process, against a data folder made for each test. What one run
// stores is there for the next run in the same test, and nowhere else.
class Classroom : public ::testing::Test {
 protected:
  // Comes before each test body, and its failure keeps the body from running: the tests go on to
  // make codes and password hashes.
  void SetUp() override { ASSERT_TRUE(server::startSecrets()); }

  // The data folder goes in front of the arguments, so a run with no arguments at all still names
  // a folder and is refused for its missing command. The input stands for what is typed, such as
  // the line with a teacher's password.
  CommandRun classroom(std::vector<std::string> args, const std::string& input = "") {
    args.insert(args.begin(), {"--data-dir", dir_.path().string()});
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = server::classroomCommand(args, dir_.path(), in, out, err);
    return {status, out.str(), err.str()};
  }

  TempDir dir_;
};

// The steps share one database and build on each other, so their order counts. The second Mrs
// Smith is refused because the first was added, and 4A can be made after its refusal for an
// unknown teacher because that refusal left no class behind.
TEST_F(Classroom, CommandsAndTheirRefusals) {
  // Each of the three files has a good name ahead of the bad one, so an import that added pupils
  // line by line would leave a trace. The unnamed streams close at the end of their statements,
  // which puts the text on disk before a command reads it.
  std::ofstream(dir_.path() / "names.csv") << "name\nCleo\n\"O'Neil, Pat\"\n\nDan\n";
  std::ofstream(dir_.path() / "twice.csv") << "Eve\neve\n";
  std::ofstream(dir_.path() / "bad.csv") << "Fay\nG/../h\n";
  struct Step {
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string says;  // on standard error when refused, else on standard output
  };
  // Names are compared trimmed and without case, so " ann " meets Ann in 3B, while 4A may have an
  // Ann of its own. The class name of 31 signs is one over the limit.
  const std::vector<Step> steps = {
      {{"add-teacher", "Mrs Smith"}, "correct horse\n", 0, ""},
      {{"add-teacher", "MRS SMITH"}, "other\n", 2, "there is a teacher MRS SMITH already"},
      {{"add-teacher", "Mr Empty"}, "", 2, "the password is empty"},
      {{"add-teacher", "Mr/Slash"}, "pw\n", 2, "\"Mr/Slash\" is no teacher name"},
      {{"add-class", "3B", "--teacher", "mrs smith"}, "", 0, ""},
      {{"add-class", "3b"}, "", 2, "there is a class 3b already"},
      {{"add-class", "4A", "--teacher", "Nobody"}, "", 2, "there is no teacher Nobody"},
      {{"add-class", "  "}, "", 2, "is no class name"},
      {{"add-class", std::string(31, 'x')}, "", 2, "is no class name"},
      {{"add-class", "4A"}, "", 0, ""},
      {{"add-pupil", "3B", "Ann"}, "", 0, ""},
      {{"add-pupil", "3B", " ann "}, "", 2, "class 3B has a pupil ann already"},
      {{"add-pupil", "4A", "Ann"}, "", 0, ""},
      {{"add-pupil", "9Z", "Ann"}, "", 2, "there is no class 9Z"},
      {{"add-pupil", "3B", "Ann\n"}, "", 2, "is no pupil name"},
      {{"add-pupil", "3B", "../Ann"}, "", 2, "is no pupil name"},
      {{"import-pupils", "3B", (dir_.path() / "names.csv").string()},
       "",
       2,
       "\"O'Neil, Pat\" is no pupil name"},
      {{"import-pupils", "3B", (dir_.path() / "twice.csv").string()},
       "",
       2,
       "class 3B would have two pupils eve"},
      {{"import-pupils", "3B", (dir_.path() / "bad.csv").string()}, "", 2, "is no pupil name"},
      {{"import-pupils", "3B", (dir_.path() / "missing.csv").string()}, "", 2, "cannot read"},
      {{"import-pupils", "9Z", (dir_.path() / "twice.csv").string()}, "", 2, "there is no class"},
      {{"export", "--class", "9Z", "--out", (dir_.path() / "out").string()},
       "",
       2,
       "there is no class 9Z"},
      {{"export", "--class", "3B"}, "", 2, "export wants --class CLASS --out DIR"},
      {{"remove-everything"}, "", 2, "unknown command remove-everything"},
      {{}, "", 2, "a command is wanted"},
  };
  for (const Step& step : steps) {
    const CommandRun run = classroom(step.args, step.input);
    const std::string what = step.args.empty() ? "(none)" : step.args.front();
    EXPECT_EQ(run.status, step.status) << what << ": " << run.err;
    // Only a refusal has its words compared, and it must begin with the name of the command: a
    // find that gives 0 means the text starts there.
    if (step.status != 0) {
      EXPECT_NE(run.err.find(step.says), std::string::npos) << what << ": " << run.err;
      EXPECT_EQ(run.err.find("calculia classroom: "), 0u) << what;
    }
  }
  // Nothing of the refused imports was added.
  const CommandRun list = classroom({"list"});
  ASSERT_EQ(list.status, 0);
  // Eve and Fay are the good names at the head of the two refused files.
  EXPECT_EQ(list.out.find("Eve"), std::string::npos);
  EXPECT_EQ(list.out.find("Fay"), std::string::npos);
  EXPECT_NE(list.out.find("teacher Mrs Smith"), std::string::npos);
  EXPECT_NE(list.out.find("class 3B (code "), std::string::npos);
  // One pupil is Ann alone. The count also covers Cleo and Dan of names.csv, who are not looked
  // for by name.
  EXPECT_NE(list.out.find(", 1 pupil, teacher Mrs Smith)"), std::string::npos);
  // The password is nowhere but as its hash.
  EXPECT_EQ(list.out.find("correct horse"), std::string::npos);
  EXPECT_EQ(list.out.find("argon2"), std::string::npos);
}

TEST_F(Classroom, PupilsGetCodesAndTeachersArgon2idHashes) {
  ASSERT_EQ(classroom({"add-class", "3B"}).status, 0);
  const CommandRun ann = classroom({"add-pupil", "3B", "Ann"});
  ASSERT_EQ(ann.status, 0);
  // Four digits and a line end, such as "0427\n": five signs in all, with the first that is no
  // digit at index 4.
  ASSERT_EQ(ann.out.size(), 5u);
  EXPECT_EQ(ann.out.find_first_not_of("0123456789"), 4u);
  // The forms a list may come in, all in one file: a heading, Windows line ends, quotes, an empty
  // line, letters beyond ASCII and a second column. Three names must come out of it, in the order
  // of the file. The class is given as 3b to find 3B.
  std::ofstream(dir_.path() / "names.csv") << "name\r\nCleo\r\n\"Zoë\"\r\n\r\nÉmile,extra\r\n";
  const CommandRun imported =
      classroom({"import-pupils", "3b", (dir_.path() / "names.csv").string()});
  ASSERT_EQ(imported.status, 0) << imported.err;
  std::istringstream lines(imported.out);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "name,code");
  std::vector<std::string> names;
  // Begins with Ann's code, so the imported codes are held against a pupil who was there before.
  // One and three make four; a code given twice would leave the set smaller.
  std::set<std::string> codes = {ann.out.substr(0, 4)};
  while (std::getline(lines, line)) {
    // The first comma ends the name, as no name can hold one: checkedName refuses "a,b".
    names.push_back(line.substr(0, line.find(',')));
    codes.insert(line.substr(line.find(',') + 1));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Cleo", "Zoë", "Émile"}));
  EXPECT_EQ(codes.size(), 4u) << "codes are distinct within the class";

  ASSERT_EQ(classroom({"add-teacher", "Mrs Smith"}, "correct horse\n").status, 0);
  const std::unique_ptr<server::Store> store = server::openStore("", dir_.path().string());
  // Teachers are found by the key of their name and not by its spelling, so MRS SMITH finds Mrs
  // Smith.
  const std::optional<server::Teacher> teacher = store->teacherByKey(server::nameKey("MRS SMITH"));
  ASSERT_TRUE(teacher);
  // A search backwards from position 0 can match at the start alone, so this asks whether the hash
  // begins with the mark of Argon2id.
  EXPECT_EQ(teacher->password_hash.rfind("$argon2id$", 0), 0u);
  EXPECT_TRUE(server::passwordMatches("correct horse", teacher->password_hash));
  // The line end that closed the typed line is no part of the password.
  EXPECT_FALSE(server::passwordMatches("correct horse\n", teacher->password_hash));
  // Nowhere in the database file is the password itself, and the file is the server's alone.
  EXPECT_EQ(fileBytes(dir_.path() / "calculia.sqlite").find("correct horse"), std::string::npos);
  // The mask keeps the nine read, write and run bits and drops special ones. What remains must be
  // 0600: the owner reads and writes, nobody else does either.
  EXPECT_EQ(fs::status(dir_.path() / "calculia.sqlite").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

// The class export equals `calculia export` of a data folder that holds what a device
// downloads of each pupil's disks.
TEST_F(Classroom, ExportIsTheExportOfTheServersCopy) {
  // The server keeps its data in a folder of its own; dir_ takes the copy and the two exports.
  TestServer server(Database::Sqlite);
  ASSERT_TRUE(server.fault().empty()) << server.fault();
  const PupilCard ann = addPupil(server.context(), "3B", "Ann");
  const PupilCard bob = addPupil(server.context(), "3B", "Bob");
  Device device(server, "tablet");
  ASSERT_FALSE(device.signIn("3B", ann).empty());
  ASSERT_EQ(device.lease(), 200);
  HistoryLine played;
  // A Monday, two days before the date both exports are given. With that date fixed, neither
  // result hangs on the day the test is run.
  played.date = {2026, 1, 5};
  played.time = "09:00:00";
  played.program = "PLAYHUB";
  played.activity = "PROBLEMS";
  played.topic = "+";
  played.level = 1;
  played.problems = 10;
  played.right_first_try = 9;
  played.missed = 1;
  played.seconds = 120;
  ASSERT_EQ(device.put("disk1", "HISTORY.CSV", historyRow(played), 0).first, 200);
  // Signing in was enough to have this file, so the change is saved on the version just read and
  // not on 0.
  const auto [plus, version] = device.get("disk1", "Plusdat");
  std::string changed = plus;
  // Any byte that differs will do: it makes Ann's file unlike Bob's, so an export that mixed up
  // the two pupils would show.
  changed[10] = static_cast<char>(changed[10] + 3);
  ASSERT_EQ(device.put("disk1", "Plusdat", changed, version).first, 200);

  // The devices' copy, laid out as a data folder of two children.
  const fs::path copy = dir_.path() / "copy";
  for (const auto& [name, card] : {std::pair{"Ann", ann}, std::pair{"Bob", bob}}) {
    Device reader(server, "reader");
    ASSERT_FALSE(reader.signIn("3B", card).empty());
    const httplib::Result listing = reader.client().Get("/api/files", reader.auth());
    ASSERT_TRUE(listing);
    const nlohmann::json files = nlohmann::json::parse(listing->body);
    for (const nlohmann::json& file : files["files"]) {
      const std::string disk = file["disk"];
      const std::string file_name = file["name"];
      const fs::path folder = copy / "children" / name / disk;
      fs::create_directories(folder);
      // Binary, so that no line end is changed on the way to disk: the two exports are compared
      // byte for byte.
      std::ofstream(folder / file_name, std::ios::binary) << reader.get(disk, file_name).first;
    }
  }
  std::ofstream(copy / "children.txt") << "Ann\nBob\n";
  const fs::path expected = dir_.path() / "expected";
  // exportCommand is given no stream for its messages, so standard error is caught for the whole
  // process. The capture is ended before the ASSERT, which may leave the test.
  testing::internal::CaptureStderr();
  const int status = exportCommand(
      {"--data-dir", copy.string(), "--out", expected.string(), "--date", "2026-01-07"}, copy, "");
  const std::string told = testing::internal::GetCapturedStderr();
  ASSERT_EQ(status, 0) << told;

  const fs::path exported = dir_.path() / "exported";
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  // Reads the server's own folder while the server is still running on it.
  ASSERT_EQ(server::classroomCommand(
                {"export", "--class", "3b", "--out", exported.string(), "--date", "2026-01-07"},
                server.folder(), in, out, err),
            0)
      << err.str();
  // Counted so that a comparison over an empty folder cannot pass: 2 pupils with 8 files each and
  // class.csv make 17.
  std::size_t compared = 0;
  for (const auto& entry : fs::recursive_directory_iterator(expected)) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = fs::relative(entry.path(), expected);
    EXPECT_EQ(fileBytes(exported / relative), fileBytes(entry.path())) << relative;
    ++compared;
  }
  EXPECT_EQ(compared, 2 * 8 + 1u) << "eight files a pupil and class.csv";
  // Two exports that both lost the history would be equal too, so the line played is looked for
  // itself.
  EXPECT_NE(fileBytes(exported / "Ann" / "history.csv").find("PROBLEMS"), std::string::npos);
}

TEST(Names, TypedNamesAreCheckedTrimmedAndComparedWithoutCase) {
  struct Case {
    std::string typed;
    std::optional<std::string> checked;
  };
  // The accent case is written as two literals because a hex escape runs on as long as hex digits
  // follow: with the a in the same literal it would be read as part of the number. Thirty signs
  // pass and 31 do not. The two dots pass as a name here, though diskFileName refuses them as a
  // file.
  const std::vector<Case> cases = {
      {"Ann", "Ann"},
      {"  3B  ", "3B"},
      {"Mary-Jane O'Neil Jr.", "Mary-Jane O'Neil Jr."},
      {"Zoë", "Zoë"},
      {"Ελένη", "Ελένη"},
      {"Дмитрий", "Дмитрий"},
      {"さくら", "さくら"},
      {std::string(30, 'a'), std::string(30, 'a')},
      {std::string(31, 'a'), std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"a/b", std::nullopt},
      {"..", ".."},
      {"a\\b", std::nullopt},
      {"a\tb", std::nullopt},
      {"a\nb", std::nullopt},
      {"a,b", std::nullopt},
      {"<script>", std::nullopt},
      {"a\xff", std::nullopt},
      {"\xc0\xaf", std::nullopt},      // an over-long slash
      {"\xed\xa0\x80", std::nullopt},  // a surrogate
      {"\xcc\x81"
       "a",
       std::nullopt},              // an accent standing on nothing
      {"e\xcc\x81", "e\xcc\x81"},  // an accent on a letter
      {"😀", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(server::checkedName(c.typed), c.checked) << c.typed;
  }
  const std::vector<std::pair<std::string, std::string>> same = {
      {"ANN", "ann"},         {"ÉMILE", "émile"},   {"ΕΛΈΝΗ", "ελένη"},
      {"ДМИТРИЙ", "дмитрий"}, {"ŁUKASZ", "łukasz"}, {"ŸVES", "ÿves"}};
  for (const auto& [a, b] : same) EXPECT_EQ(server::nameKey(a), server::nameKey(b)) << a;
  EXPECT_NE(server::nameKey("Ann"), server::nameKey("Anne"));
  // The disks keep names in their own code page.
  EXPECT_EQ(server::diskName("Zoë"), "Zo\x89");
  EXPECT_EQ(server::diskName("さくら"), "");
}

TEST(DiskFiles, TheDisksOwnFilesAndTheResultsFilesOnly) {
  struct Case {
    const char* disk;
    std::string name;
    // The spelling the disk itself uses, or nothing when the name is refused.
    std::optional<std::string> known;
  };
  // The fixed files are found without regard to case and given back in the disk's spelling, so
  // "plusdat" gives "Plusdat". Disk2 also takes results files named after a child, and there a
  // percent sign needs two hex digits: "Zo%C3%AB" passes, "Zo%C" and "Zo%zz" do not. The name with
  // a zero byte is given its length, or it would end at that byte.
  const std::vector<Case> cases = {
      {"disk1", "plusdat", "Plusdat"},
      {"disk1", "MINUS.DAT", "minus.dat"},
      {"disk1", "history.csv", "HISTORY.CSV"},
      {"disk1", "FOCUS.DAT", "FOCUS.DAT"},
      {"disk1", "Ann", std::nullopt},
      {"disk1", "name", std::nullopt},
      {"disk2", "NAME", "name"},
      {"disk2", "TESTPAD.DAT", "TESTPAD.DAT"},
      {"disk2", "Ann Smith", "Ann Smith"},
      {"disk2", "O'Neil-2_b", "O'Neil-2_b"},
      {"disk2", "Zo%C3%AB", "Zo%C3%AB"},
      {"disk2", "name_", "name_"},
      {"disk2", "%", std::nullopt},
      {"disk2", "Zo%C", std::nullopt},
      {"disk2", "Zo%zz", std::nullopt},
      {"disk2", " Ann", std::nullopt},
      {"disk2", "Ann ", std::nullopt},
      {"disk2", "..", std::nullopt},
      {"disk2", ".hidden", std::nullopt},
      {"disk2", "a/b", std::nullopt},
      {"disk2", "a\\b", std::nullopt},
      {"disk2", std::string("a\0b", 3), std::nullopt},
      {"disk2", "Zoë", std::nullopt},
      {"disk2", std::string(100, 'A'), std::string(100, 'A')},
      {"disk2", std::string(101, 'A'), std::nullopt},
      {"disk2", "", std::nullopt},
      {"disk3", "MESS", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(diskFileName(c.disk, c.name), c.known) << c.disk << "/" << c.name;
  }
  EXPECT_TRUE(madeAlikeOnEveryDisk("disk1", "pic.pic"));
  EXPECT_TRUE(madeAlikeOnEveryDisk("disk2", "alph12.pic"));
  EXPECT_FALSE(madeAlikeOnEveryDisk("disk1", "Plusdat"));
}

}  // namespace
}  // namespace calc::test
