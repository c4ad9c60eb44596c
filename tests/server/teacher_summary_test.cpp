// The teacher's class table and pupil's page give the numbers of the export and the parent
// options, from the same files, however damaged or missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "parents/ordered_facts.h"
#include "platform/files.h"
#include "server/teacher/summaries.h"
#include "shared/class_row.h"
#include "shared/data_files.h"
#include "shared/disk.h"
#include "shared/fractions/files.h"
#include "shared/history_file.h"
#include "shared/progress_export.h"
#include "shared/results_export.h"
#include "support/temp_dir.h"

namespace calc {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The week in progress starts on Monday 9 March, so a row dated 2 March belongs to the week
// before.
constexpr Date kToday{2026, 3, 11};      // a Wednesday
const std::string kFolder = "<folder>";  // made as a folder: there, but it cannot be read

std::vector<std::vector<std::string>> csvRows(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::vector<std::string>> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    std::stringstream cells(line);
    for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
    // getline yields nothing after a final comma, so the empty last field is added by hand: "a,b,"
    // gives three fields, not two. Quotes have no meaning here; each comma splits.
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    rows.push_back(fields);
  }
  return rows;
}

// With no rows the text is the header alone: a history that can be read but holds no play.
std::string history(const std::vector<std::string>& rows) {
  std::string text = std::string(kHistoryHeader) + "\r\n";
  for (const std::string& row : rows) text += row + "\r\n";
  return text;
}

// A per-fact file: level 9, every fact the one miss of a new disk but those given.
std::string factFile(const std::map<int, std::pair<int, int>>& counts) {
  // The level line comes first, then one line per cell. A cell is ten times the first number plus
  // the second, so {37, {9, 4}} puts 9 right and 4 misses on the line of 3 + 7.
  std::string text = " 9 \r\n";
  for (int cell = 0; cell < 100; ++cell) {
    const auto at = counts.find(cell);
    const auto [right, miss] = at == counts.end() ? std::pair{0, 1} : at->second;
    text += " " + std::to_string(right) + "  " + std::to_string(miss) + " \r\n";
  }
  return text;
}

// One kind of child: a label for failure messages, and the files that differ from freshly prepared
// disks. A file named in neither map stays as prepareChildDisks left it.
struct PupilFiles {
  const char* what;
  std::map<std::string, std::string> disk1;  // a file's bytes, or kFolder
  std::map<std::string, std::string> disk2;
};

// The four numbers from the seventh field on are the problems asked, those right at the first try,
// the misses and the seconds. The last field lists facts with their tries, R for right and M for
// missed: 37:RRR counts as mastered and 58:RRM does not. The rows are not in date order.
const std::string kThisWeek = history({
    "2026-03-09,10:00:00,PLAYHUB,PROBLEMS,+,1,10,9,1,300,37:RRR 58:RRM 12:RRR",
    "2026-03-10,10:00:00,PLAYHUB,PROBLEMS,X,2,10,3,7,200,37:MMR 25:RRR",
    "2026-03-02,09:00:00,PLAYHUB,RACE,-,1,5,5,0,95,44:RRR",
});

// The tests pick these children by position, from 0 for the one who played to 4 for the unreadable
// fraction disk, so a new case belongs at the end.
const PupilFiles kPupils[] = {
    {"played this week",
     {{"HISTORY.CSV", kThisWeek}, {"Plusdat", factFile({{37, {9, 4}}, {58, {3, 3}}})}},
     {{"HISTORY.CSV", history({"2026-03-11,08:30:00,FRLESSON,PROBLEMS,3,1,8,8,0,130,"})}}},
    {"a new disk", {}, {}},
    {"no play for a week",
     {{"HISTORY.CSV", history({"2026-02-20,10:00:00,PLAYHUB,PROBLEMS,+,1,10,10,0,300,37:RRR"})}},
     {}},
    {"a history that cannot be read", {{"HISTORY.CSV", kFolder}, {"MULT.DAT", kFolder}}, {}},
    {"a fraction history and name that cannot be read",
     {{"HISTORY.CSV", kThisWeek}},
     {{"HISTORY.CSV", kFolder}, {"name", kFolder}}},
    {"damaged files",
     {{"HISTORY.CSV", "garbage,\r\n\x01\x02,,,\r\n2026-03-10,25:99:00,X,Y,+,1,-4,2,2,-6,zz\r\n"},
      {"Plusdat", " 9 \r\n 3  1 \r\n"},
      {"minus.dat", std::string(400, '\xFF')}},
     {{"name", "Pat       "}, {"Pat", std::string(50, '\x7F')}}},
};

// A data folder of one child per case, as the server lays out a class.
std::vector<Child> makeClass(const fs::path& root) {
  std::vector<Child> children;
  int n = 0;
  for (const PupilFiles& pupil : kPupils) {
    const fs::path folder = root / "children" / ("P" + std::to_string(++n));
    fs::create_directories(folder / "disk1");
    fs::create_directories(folder / "disk2");
    prepareChildDisks(folder, "PUPIL" + std::to_string(n));
    for (const auto& [disk, files] : {std::pair{"disk1", &pupil.disk1}, {"disk2", &pupil.disk2}}) {
      Folder folder_of(folder / disk);
      for (const auto& [name, bytes] : *files) {
        // The prepared disk may already hold a file of this name, and a folder cannot be made
        // where a file stands, so the old one goes first.
        folder_of.remove(name);
        if (bytes == kFolder) {
          fs::create_directories(folder / disk / name);
        } else {
          EXPECT_TRUE(folder_of.write(name, bytes)) << name;
        }
      }
    }
    // Taken last, so that the name comes from the folder as the case leaves it, even with its name
    // file replaced by a folder.
    children.push_back(Child{childNameIn(folder), folder});
  }
  return children;
}

// An unknown number is null in the JSON and an empty field in the csv, so null becomes empty text
// while a known 0 stays "0".
std::string textOf(const json& value) {
  return value.is_null() ? "" : std::to_string(value.get<int>());
}

TEST(TeacherSummary, TheClassTableHoldsClassCsvsNumbersForEveryKindOfDisk) {
  const test::TempDir root;
  const std::vector<Child> children = makeClass(root.path());
  std::vector<server::ClassMember> members;
  for (std::size_t i = 0; i < children.size(); ++i) {
    members.push_back({static_cast<std::int64_t>(i + 1), children[i]});
  }
  const json table = server::classTable(members, kToday);
  ASSERT_TRUE(exportClassSummary(children, root.path() / "out", kToday).ok);
  const auto rows = csvRows(root.path() / "out" / "class.csv");
  // The csv starts with a heading line, so child i is on row i + 1.
  ASSERT_EQ(rows.size(), children.size() + 1);
  ASSERT_EQ(table["rows"].size(), children.size());
  for (std::size_t i = 0; i < children.size(); ++i) {
    SCOPED_TRACE(kPupils[i].what);
    const json& row = table["rows"][i];
    const std::vector<std::string>& csv = rows[i + 1];
    // Of the seven columns, 0 is the name, 2 to 5 are the mastered counts in the order of m, and 6
    // is this week's minutes.
    ASSERT_EQ(csv.size(), 7U);
    EXPECT_EQ(row["id"], i + 1);
    EXPECT_EQ(row["name"], csv[0]);
    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(textOf(row["m"][k]), csv[2 + k]) << k;
    EXPECT_EQ(textOf(row["min"]), csv[6]);
  }
  // What the numbers are, beyond agreeing.
  const json& played = table["rows"][0];
  EXPECT_EQ(played["m"],
            json::parse("[2, 1, 1, 0]"));  // 3 + 7 and 1 + 2; 4 - 4 a week before; 2 X 5
  // That is 630 seconds or 10.5 minutes, rounded up to 11. The fraction disk's 130 are in it; the
  // 95 of the race on 2 March are not.
  EXPECT_EQ(played["min"], 11);            // 300 + 200 + 130 seconds this week
  // The latest play is on the fraction disk, a day after the newest row of disk 1.
  EXPECT_EQ(played["last"], "2026-03-11 08:30:00");
  EXPECT_EQ(played["help"], "misses");  // 20 right at the first try of 28 is fewer than 3 in 4
  EXPECT_EQ(table["rows"][1]["help"], "no_play");
  EXPECT_EQ(table["rows"][1]["last"], "");
  // The last play was 19 days ago, which earns the help mark, yet the fact mastered then still
  // counts.
  EXPECT_EQ(table["rows"][2]["help"], "no_play");
  EXPECT_EQ(table["rows"][2]["m"][0], 1);
  // Minutes, last play and the help mark draw on the histories of both disks, so one unreadable
  // history is enough to make them null. The counts checked below need one disk each: child 4
  // keeps the two additions of disk 1 and loses the fraction topics.
  for (const char* unknown : {"min", "last", "help"}) {
    EXPECT_TRUE(table["rows"][3][unknown].is_null()) << unknown;
    EXPECT_TRUE(table["rows"][4][unknown].is_null()) << unknown;
  }
  EXPECT_TRUE(table["rows"][3]["m"][0].is_null());
  EXPECT_EQ(table["rows"][4]["m"][0], 2);
  EXPECT_TRUE(table["rows"][4]["fr"].is_null());
  // A known zero: the fraction disk was read and no topic is passed, unlike the null of child 4.
  EXPECT_EQ(table["rows"][0]["fr"], 0);
  EXPECT_GT(table["topics"].get<int>(), 5);
  EXPECT_EQ(table["rules"]["help"], std::string(kHelpRule));
}

TEST(TeacherSummary, ThePupilsPageHoldsTheExportsAndTheParentOptionsNumbers) {
  const test::TempDir root;
  const std::vector<Child> children = makeClass(root.path());
  for (std::size_t i = 0; i < children.size(); ++i) {
    SCOPED_TRACE(kPupils[i].what);
    const Child& child = children[i];
    const json page = server::pupilPage(child, kToday);
    const ExportResult exported = exportResults(child, root.path() / "out");
    ASSERT_TRUE(exported.ok);
    const fs::path out = root.path() / "out" / exportFolderName(child);

    // The mastery pictures: a letter per row of mastery.csv.
    const auto mastery = csvRows(out / "mastery.csv");
    // Where the page has no mastery, mastery.csv holds its heading and nothing else.
    if (page["mastery"].is_null()) {
      EXPECT_EQ(mastery.size(), 1U);
    } else {
      // The 390 rows are 100 each for +, - and X, and 90 for /, whose first ten cells are dots and
      // have no row.
      ASSERT_EQ(mastery.size(), 1U + 390U);
      for (std::size_t r = 1; r < mastery.size(); ++r) {
        const std::string sign = mastery[r][0];
        // Columns 1 and 2 are the fact's two numbers, so 3 and 7 give cell 37.
        const std::size_t cell = std::stoul(mastery[r][1]) * 10 + std::stoul(mastery[r][2]);
        const char letter = page["mastery"][sign]["cells"].get<std::string>()[cell];
        const std::map<std::string, char> letters = {
            {"mastered", 'm'}, {"learning", 'l'}, {"often missed", 'o'}, {"never asked", 'n'}};
        // at() throws for a status that is not in the map, so a new word in mastery.csv fails the
        // test instead of going unnoticed.
        EXPECT_EQ(letter, letters.at(mastery[r][6])) << sign << " " << cell;
      }
      EXPECT_EQ(page["mastery"]["/"]["cells"].get<std::string>().substr(0, 10), "..........");
    }

    // The report card: every node of report_card.csv, with the same counts.
    std::map<std::pair<std::string, int>, std::pair<std::string, std::string>> card;
    for (const auto& row : csvRows(out / "report_card.csv")) {
      // The heading has no node number, and stoi would throw on it.
      if (row[0] == "disk") continue;
      card[{row[0], std::stoi(row[2])}] = {row[4], row[5]};
    }
    for (const json& node : page["report"]["whole"]) {
      const auto at = card.find({"1", node["node"].get<int>()});
      // A node without counts must be absent from the csv, not present with zeros; a node with
      // counts must be found there.
      if (node["correct"].is_null()) {
        EXPECT_EQ(at, card.end());
        continue;
      }
      ASSERT_NE(at, card.end()) << node["node"];
      EXPECT_EQ(at->second, std::pair(textOf(node["correct"]), textOf(node["wrong"])));
    }
    if (!page["report"]["fractions"].is_null()) {
      for (const json& node : page["report"]["fractions"]) {
        const auto at = card.find({"2", node["node"].get<int>()});
        ASSERT_NE(at, card.end()) << node["node"];
        EXPECT_EQ(at->second, std::pair(textOf(node["correct"]), textOf(node["wrong"])));
      }
    }

    // The history: as many lines as history.csv, the newest first.
    const auto lines = csvRows(out / "history.csv");
    // The field "of" counts the whole history, less the csv's heading, while "lines" may hold
    // fewer, so just their order is checked.
    EXPECT_EQ(page["history"]["of"], lines.size() - 1);
    const json& shown = page["history"]["lines"];
    // Date and time joined can be compared as text because the year comes first and the parts have
    // fixed widths: "2026-03-1108:30:00" is above "2026-03-1010:00:00". With fewer than two lines
    // there is nothing to compare.
    for (std::size_t n = 1; n < shown.size(); ++n) {
      EXPECT_GE(shown[n - 1][1].get<std::string>() + shown[n - 1][2].get<std::string>(),
                shown[n][1].get<std::string>() + shown[n][2].get<std::string>());
    }

    // The hardest facts: the first of the parent options' hardest-to-easiest list.
    const Folder disk(child.folder / "disk1");
    const std::map<std::string, Operation> ops = {{"+", Operation::Add},
                                                  {"-", Operation::Subtract},
                                                  {"X", Operation::Multiply},
                                                  {"/", Operation::Divide}};
    std::set<std::string> facts_csv_ops;
    for (const auto& row : csvRows(out / "facts.csv")) facts_csv_ops.insert(row[0]);
    for (const auto& [sign, op] : ops) {
      const json& hardest = page["hardest"][sign];
      // Null exactly where facts.csv has no rows of the operation.
      EXPECT_EQ(hardest.is_null(), facts_csv_ops.count(sign) == 0) << sign;
      if (hardest.is_null()) continue;
      const auto listed = parents::hardestFirst(readFactStats(disk, op), op);
      for (std::size_t n = 0; n < hardest.size(); ++n) {
        std::string text = listed[n].text;
        // The list's text may be padded on the left to line up in columns; the page's is not.
        text.erase(0, text.find_first_not_of(' '));
        EXPECT_EQ(hardest[n]["fact"], text);
        // The score is a share, so 0.25 appears on the page as 25.
        EXPECT_EQ(hardest[n]["missed"], std::lround(100 * listed[n].score));
      }
      // The page may stop before the list does. Since the list runs from hardest to easiest, a
      // first omitted score of 0 or less means that no fact with a higher one was left out.
      if (hardest.size() < listed.size()) {
        EXPECT_LE(listed[hardest.size()].score, 0);
      }
    }
  }
}

TEST(TeacherSummary, TheChartsAreTheParentOptionsWeeks) {
  const test::TempDir root;
  const std::vector<Child> children = makeClass(root.path());
  const json charts = server::pupilPage(children[0], kToday)["charts"];
  // The weeks run from oldest to newest, named by their Mondays, and the last one holds today.
  ASSERT_EQ(charts["weeks"].size(), 12U);
  EXPECT_EQ(charts["weeks"][11], "2026-03-09");
  EXPECT_EQ(charts["weeks"][10], "2026-03-02");
  // 4 - 4 mastered the week before, + facts this week.
  EXPECT_EQ(charts["-"]["mastered"][10], 1);
  EXPECT_EQ(charts["+"]["mastered"][10], 0);
  EXPECT_EQ(charts["+"]["mastered"][11], 2);
  // The 300 seconds of the + row make 5 minutes; the 200 seconds of X on the next day do not count
  // here.
  EXPECT_EQ(charts["+"]["minutes"][11], 5);
  EXPECT_EQ(charts["fractions"]["right_first_try"][11], 8);
  // An unreadable history gives no chart at all, where a row of zeros would say that the child did
  // not play.
  EXPECT_TRUE(server::pupilPage(children[3], kToday)["charts"]["+"].is_null());
}

TEST(TeacherSummary, TheClassesHardestFactsAddThePupilsAnswers) {
  const test::TempDir root;
  std::vector<Child> children;
  // The third pupil's empty map makes the file of a new disk, with no answers in it.
  const std::vector<std::map<int, std::pair<int, int>>> counts = {
      {{37, {1, 3}}, {58, {3, 1}}}, {{37, {1, 1}}}, {}};
  for (std::size_t n = 0; n < counts.size(); ++n) {
    const fs::path folder = root.path() / std::to_string(n);
    fs::create_directories(folder / "disk1");
    ASSERT_TRUE(Folder(folder / "disk1").write("Plusdat", factFile(counts[n])));
    children.push_back(Child{"P", folder});
  }
  // A fourth pupil has a folder in place of the file; it must add nothing and must not spoil the
  // sums of the others.
  fs::create_directories(root.path() / "bad" / "disk1" / "Plusdat");
  children.push_back(Child{"BAD", root.path() / "bad"});
  const json hardest = server::classHardest(children);
  const json& cells = hardest["+"]["cells"];
  ASSERT_EQ(cells.size(), 100U);
  // The miss each new disk starts with is no answer: 3 - 1 and 1 - 1 misses, 1 + 1 right.
  EXPECT_EQ(cells[37], 50);
  EXPECT_EQ(cells[58], 0);  // 3 right and the new disk's miss: never missed
  // -1 marks a fact without answers, to tell it from 0, a fact answered and never missed.
  EXPECT_EQ(cells[12], -1);
  EXPECT_EQ(cells[0], -1);  // asked nobody
  EXPECT_EQ(hardest["+"]["hardest"][0]["fact"], "3 + 7");
  // The first two pupils answered 3 + 7; the one with a new disk and the one with the unreadable
  // file are not counted.
  EXPECT_EQ(hardest["+"]["hardest"][0]["pupils"], 2);
  // 5 + 8 was answered too, but with 0 percent missed it is not listed as hard.
  EXPECT_EQ(hardest["+"]["hardest"].size(), 1U);
  EXPECT_EQ(hardest["/"]["cells"][5], -1);
}

TEST(TeacherRules, TopicsPassedAndWhoNeedsHelp) {
  struct Passed {
    int correct;
    int wrong;
    bool passed;
  };
  // A pass takes both ten answers and 80 percent right. 9 and 0 is perfect but one answer short; 8
  // and 2 meets both limits exactly; 79 and 21 has answers enough but only 79 percent.
  for (const Passed& c : {Passed{8, 2, true}, Passed{7, 2, false}, Passed{9, 0, false},
                          Passed{0, 0, false}, Passed{79, 21, false}, Passed{80, 20, true}}) {
    EXPECT_EQ(topicPassed(c.correct, c.wrong), c.passed) << c.correct << " " << c.wrong;
  }
  struct Help {
    const char* what;
    std::vector<std::string> rows;
    HelpMark mark;
  };
  // The days that count are today and the six before it, so 5 March is in, 4 March is out and so
  // is tomorrow. 9 right of 12 is exactly 3 in 4 and earns no mark; 8 of 12 does. Nine problems
  // are too few to judge even with none right, while 5 on each of two days make ten, 7 of them
  // right, and the two operations are summed together.
  const Help cases[] = {
      {"never played", {}, HelpMark::NoPlay},
      {"played 7 days ago", {"2026-03-04,10:00:00,P,A,+,1,10,10,0,60,"}, HelpMark::NoPlay},
      {"played 6 days ago", {"2026-03-05,10:00:00,P,A,+,1,10,10,0,60,"}, HelpMark::None},
      {"played only after today", {"2026-03-12,10:00:00,P,A,+,1,10,10,0,60,"}, HelpMark::NoPlay},
      {"3 in 4 right", {"2026-03-11,10:00:00,P,A,+,1,12,9,3,60,"}, HelpMark::None},
      {"under 3 in 4", {"2026-03-11,10:00:00,P,A,+,1,12,8,4,60,"}, HelpMark::ManyMisses},
      {"few problems", {"2026-03-11,10:00:00,P,A,+,1,9,0,9,60,"}, HelpMark::None},
      {"misses summed over days",
       {"2026-03-10,10:00:00,P,A,+,1,5,2,3,60,", "2026-03-11,10:00:00,P,A,X,1,5,5,0,60,"},
       HelpMark::ManyMisses},
  };
  for (const Help& c : cases) {
    EXPECT_EQ(helpMarkOf(parseHistory(history(c.rows)), kToday), c.mark) << c.what;
  }
}

}  // namespace
}  // namespace calc
