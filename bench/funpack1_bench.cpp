// The all-facts drill headless: the introduction, 100 problems answered at once, the results
// and the hand-over. Should stay far under 50 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "funpack1/funpack1.h"
#include "funpack1/funpack1_harness.h"
#include "platform/backend.h"
#include "platform/handover.h"
#include "platform/keys.h"
#include "platform/machine.h"
#include "shared/disk.h"
#include "shared/glyphs.h"
#include "support/run_to_hand_over.h"
#include "support/temp_dir.h"

namespace {

// Answers each problem the drill draws, read from the big-text trace; any other wait gets a
// blank.
class AnsweringBackend : public calc::Backend {
 public:
  // Only a reference to the trace is kept, so the vector must outlive the backend and may grow
  // while the drill runs.
  explicit AnsweringBackend(const std::vector<std::string>& trace) : trace_(trace) {}

  void present(const calc::Frame&) override {}
  // Reads on from the first trace line not yet seen and stops at the first problem, so one call
  // types at most one answer and later lines wait for the next call. With no problem left, the
  // blank moves the program past its other waits.
  void pumpInput(calc::Machine& machine) override {
    while (seen_ < trace_.size()) {
      const std::string& line = trace_[seen_++];
      static const std::string kProblem = "@big 60 100 1 \"";
      if (line.rfind(kProblem, 0) != 0) continue;
      calc::test::typeKeys(machine,
                           std::to_string(calc::test::answerOf(line.substr(kProblem.size()))) +
                               std::string(calc::keys::kReturn));
      ++answered;
      return;
    }
    machine.pushKey(" ");
  }
  // The clock starts at nine in the morning, moves only through pass(), and wraps at 24 hours, so
  // the program's pauses take no real time.
  std::int64_t nowMs() const override { return now_ms_ % 86'400'000; }
  void pass(std::int64_t duration_ms) override { now_ms_ += duration_ms; }
  void sound(double, double) override {}

  int answered = 0;

 private:
  const std::vector<std::string>& trace_;
  std::size_t seen_ = 0;
  std::int64_t now_ms_ = 9LL * 3600 * 1000;
};

void BM_AllFactsDrill(benchmark::State& state) {
  const calc::test::TempDir scratch;
  const std::filesystem::path& dir = scratch.path();
  std::filesystem::create_directories(dir / "disk1");
  calc::Folder disk(dir / "disk1");
  calc::prepareDisk(disk, "disk1");
  calc::CarryBlock block;
  calc::fillGlyphTable(block);
  calc::fillTuneTables(block);
  for (int i = 0; i < 16; ++i)
    block.colourOf[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
  block.childName = "ANNA";
  block.soundFlag = -1;
  block.operation = "X";
  block.activityKey = "ADDFACT";
  int answered = 0;
  for (auto _ : state) {
    std::vector<std::string> trace;
    AnsweringBackend backend(trace);
    // Declared after the trace and before the machine: locals are destroyed in reverse order, so
    // what each one refers to is still there when it goes.
    calc::Machine machine(backend, dir);
    machine.setTracing(true);
    machine.setTraceSink([&trace](const std::string& line) { trace.push_back(line); });
    // The running total gives each run another seed: after 100 answers a run, 0, 100, 200. The
    // remainder stays below 30000 and so fits 16 bits.
    block.randomSeed = static_cast<std::int16_t>(answered % 30000);
    const calc::HandOver hand_over = calc::test::runToHandOver(calc::funpack1::run, machine, block);
    benchmark::DoNotOptimize(hand_over.program.size());
    answered += backend.answered;
  }
  // Averaged over the iterations, this shows how many problems one run really answered.
  state.counters["answers"] =
      benchmark::Counter(static_cast<double>(answered), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AllFactsDrill)->Unit(benchmark::kMillisecond);

}  // namespace
