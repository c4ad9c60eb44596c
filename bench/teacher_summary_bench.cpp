// The teacher's class table for a class of 30 and a school of 1,000 pupils, each with a term
// of play in their history: the time to read and sum up their disks and the bytes of the JSON.
// The server's way too: a class's disks taken from a SQLite store and laid out to be read.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "server/api/classroom.h"
#include "server/store/store.h"
#include "server/teacher/pupil_folders.h"
#include "server/teacher/summaries.h"
#include "shared/disk.h"
#include "shared/history_file.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using calc::server::ClassMember;

// A term: 12 weeks of four Problems sets a week of 10 facts each.
std::string termOfPlay(int pupil) {
  std::string text = std::string(calc::kHistoryHeader) + "\r\n";
  for (int week = 0; week < 12; ++week) {
    for (int day = 0; day < 4; ++day) {
      const int date = 1 + day + 7 * (week % 4);
      std::string facts;
      for (int n = 0; n < 10; ++n) {
        const int cell = (pupil * 7 + week * 13 + day * 29 + n * 11) % 100;
        facts += (n ? " " : "") + std::to_string(cell / 10) + std::to_string(cell % 10) + ":" +
                 ((cell + pupil) % 5 ? "R" : "MR");
      }
      text += "2026-" +
              std::string(week < 4   ? "09"
                          : week < 8 ? "10"
                                     : "11") +
              "-" + (date < 10 ? "0" : "") + std::to_string(date) +
              ",10:00:00,PLAYHUB,PROBLEMS,X,1,10,8,2,240," + facts + "\r\n";
    }
  }
  return text;
}

struct School {
  explicit School(int pupils) {
    for (int n = 0; n < pupils; ++n) {
      const fs::path folder = scratch.path() / "children" / std::to_string(n);
      fs::create_directories(folder / "disk1");
      fs::create_directories(folder / "disk2");
      calc::prepareChildDisks(folder, "PUPIL" + std::to_string(n));
      calc::Folder(folder / "disk1").write(calc::kHistoryFileName, termOfPlay(n));
      members.push_back({n + 1, calc::Child{"PUPIL" + std::to_string(n), folder}});
    }
  }
  calc::test::TempDir scratch;
  std::vector<ClassMember> members;
};

constexpr calc::Date kToday{2026, 11, 25};

void BM_ClassTable(benchmark::State& state) {
  const School school(static_cast<int>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string json = calc::server::classTable(school.members, kToday).dump();
    bytes = json.size();
    benchmark::DoNotOptimize(json.data());
  }
  state.counters["json_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ClassTable)->Arg(30)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_PupilPage(benchmark::State& state) {
  const School school(1);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string json = calc::server::pupilPage(school.members[0].child, kToday).dump();
    bytes = json.size();
    benchmark::DoNotOptimize(json.data());
  }
  state.counters["json_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PupilPage)->Unit(benchmark::kMillisecond);

// The request the page polls: the class's files from the store, laid out, summed up.
void BM_ClassTableFromTheStore(benchmark::State& state) {
  const calc::test::TempDir data;
  std::unique_ptr<calc::server::Store> store = calc::server::openStore("", data.path().string());
  const calc::server::Context context{*store, [] { return std::int64_t{1764000000000}; }};
  calc::server::addClass(context, "3B", "");
  for (int n = 0; n < state.range(0); ++n) {
    calc::server::addPupil(context, "3B", "Pupil " + std::to_string(n));
  }
  const auto info = store->findClass("3b");
  const std::vector<calc::server::Pupil> pupils = store->pupilsOf(info->id);
  for (const calc::server::Pupil& pupil : pupils) {
    store->saveFile(
        pupil.id, "disk1", "HISTORY.CSV", 0, termOfPlay(static_cast<int>(pupil.id)), 1764000000000,
        [](const std::string&, const std::string&, const std::string& device) { return device; });
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    const calc::server::PupilFolders folders(*store, pupils,
                                             calc::server::PupilFolders::Reads::ClassTable);
    const std::string json = calc::server::classTable(folders.members(), kToday).dump();
    bytes = json.size();
    benchmark::DoNotOptimize(json.data());
  }
  state.counters["json_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ClassTableFromTheStore)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace
