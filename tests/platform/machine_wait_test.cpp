// A back-end that can sleep until input comes (the window) is asked to, instead of being
// polled every millisecond; the time it slept still counts as empty polls.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/backend.h"
#include "platform/disk_names.h"
#include "platform/machine.h"
#include "support/temp_dir.h"

namespace calc {
namespace {

// A virtual clock and one key that arrives at key_at_ms; awaitInput sleeps up to it.
class SleepingBackend : public Backend {
 public:
  explicit SleepingBackend(std::int64_t key_at_ms) : key_at_ms_(key_at_ms) {}

  void present(const Frame&) override {}
  void pumpInput(Machine& machine) override {
    if (!sent_ && now_ms_ >= key_at_ms_) {
      sent_ = true;
      machine.pushKey("k");
    }
  }
  std::int64_t nowMs() const override { return now_ms_; }
  void pass(std::int64_t duration_ms) override { now_ms_ += duration_ms; }
  void sound(double, double) override {}
  std::int64_t awaitInput(std::int64_t longest_ms) override {
    asked_ms.push_back(longest_ms);
    const std::int64_t slept_ms =
        sent_ ? longest_ms : std::clamp<std::int64_t>(key_at_ms_ - now_ms_, 0, longest_ms);
    now_ms_ += slept_ms;
    return slept_ms;
  }

  std::vector<std::int64_t> asked_ms;

 private:
  std::int64_t key_at_ms_;
  std::int64_t now_ms_ = 0;
  bool sent_ = false;
};

TEST(MachineWaits, AWaitingMenuSleepsUntilTheKeyAndCountsTheTimeAsPolls) {
  test::TempDir dir;
  SleepingBackend backend(90'000);
  Machine machine(backend, dir.path());
  std::int64_t empty_polls = 0;
  EXPECT_EQ(machine.waitKey(&empty_polls), "k");
  EXPECT_EQ(machine.nowMs(), 90'000);
  // One poll, a minute's sleep, one poll, the rest, and the poll that finds the key.
  EXPECT_EQ(backend.asked_ms.size(), 2u);
  EXPECT_NEAR(static_cast<double>(empty_polls), 90'000.0, 5.0);
}

TEST(MachineWaits, ATimedWaitSleepsNoLongerThanItsTime) {
  test::TempDir dir;
  SleepingBackend backend(1'000'000);
  Machine machine(backend, dir.path());
  EXPECT_EQ(machine.waitKeyFor(300), "");
  EXPECT_GE(machine.nowMs(), 300);
  EXPECT_LE(machine.nowMs(), 302);
  ASSERT_FALSE(backend.asked_ms.empty());
  EXPECT_LE(backend.asked_ms.front(), 300);
}

// A notice on the bottom row goes after its five seconds even while nothing else happens.
TEST(MachineWaits, ANoticeEndsOnTimeWhileTheMenuSleeps) {
  test::TempDir dir;
  SleepingBackend backend(20'000);
  Machine machine(backend, dir.path());
  std::filesystem::create_directories(dir.path() / kWholeNumberDisk / "MESS");  // cannot be read
  machine.printAt(25, 1, "PRESS ESC TO STOP");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(machine.disk().read("MESS"), std::nullopt);
  ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(machine.screen().rowText(25).substr(0, 14), "COULD NOT READ");
  EXPECT_EQ(machine.waitKey(), "k");
  ASSERT_FALSE(backend.asked_ms.empty());
  EXPECT_LE(backend.asked_ms.front(), 5000);
  EXPECT_EQ(machine.screen().rowText(25).substr(0, 17), "PRESS ESC TO STOP");
}

}  // namespace
}  // namespace calc
