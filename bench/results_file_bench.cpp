// A student's results file grown to 50 MB (a damaged disk, or years of other data after the
// records): the report card reads it, a race adds its counts to it.
#include <benchmark/benchmark.h>

#include <string>

#include "frachub/report_tree.h"
#include "frderby/race_counts.h"
#include "platform/files.h"
#include "shared/fractions/tables.h"
#include "support/temp_dir.h"

namespace {

constexpr std::size_t kFileBytes = 50u << 20;

struct BigResults {
  BigResults() : disk(scratch.path()) {
    std::string bytes(kFileBytes, ' ');
    for (std::size_t node = 0; node < 29; ++node) bytes.replace(node * 10, 10, " 3    1   ");
    disk.write("Anna", bytes);
  }
  calc::test::TempDir scratch;
  calc::Folder disk;
};

void BM_ReportCardReadsA50MbResultsFile(benchmark::State& state) {
  const BigResults big;
  calc::FractionCarryBlock block;
  calc::resetReportTree(block);
  calc::fillReportMaps(block);
  for (auto _ : state) {
    calc::frachub::loadReport(big.disk, "Anna", block);
    benchmark::DoNotOptimize(block.nodeCorrect[1]);
  }
}
BENCHMARK(BM_ReportCardReadsA50MbResultsFile)->Unit(benchmark::kMillisecond);

void BM_RaceSavesIntoA50MbResultsFile(benchmark::State& state) {
  BigResults big;
  for (auto _ : state) {
    calc::frderby::RaceCounts counts;
    for (int node = 20; node <= 29; ++node) counts.count(node, true);
    benchmark::DoNotOptimize(counts.save(big.disk, "Anna"));
  }
}
BENCHMARK(BM_RaceSavesIntoA50MbResultsFile)->Unit(benchmark::kMillisecond);

}  // namespace
