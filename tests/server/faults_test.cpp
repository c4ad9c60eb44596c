// The server process killed or stopped under load: every file is a whole version, old or new.
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>

#include "server/api/secrets.h"
#include "server/postgres_cluster.h"
#include "server/raw_http.h"
#include "server/serve_process.h"
#include "server/test_server.h"

namespace calc::test {
namespace {

// The bytes of the n-th save: large enough that a save takes many reads, each one different.
std::string saveNumber(int n) {
  constexpr std::size_t kSize = 512 * 1024;
  // Save 3 is 524288 bytes of 'd' with "save 3;" at offset 0 and again at 524281. The letters come
  // round again after 26 saves but the marks do not, and a mix of two saves has ends or a middle
  // that do not fit.
  std::string bytes(kSize, static_cast<char>('a' + n % 26));
  const std::string mark = "save " + std::to_string(n) + ";";
  bytes.replace(0, mark.size(), mark);
  bytes.replace(kSize - mark.size(), mark.size(), mark);
  return bytes;
}

// Each test runs on both databases. args_ names the same data at each start, so a second server
// process finds what the first one left.
class Faults : public ::testing::TestWithParam<Database> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server::startSecrets());
    std::string url;
    if (GetParam() == Database::Postgres) {
      const PostgresCluster& cluster = PostgresCluster::shared();
      ASSERT_TRUE(cluster.fault().empty()) << "PostgreSQL cannot start: " << cluster.fault();
      url = PostgresCluster::shared().newDatabase();
      args_ = {"--database", url};
    } else {
      args_ = {"--data-dir", dir_.path().string()};
    }
    // The class is made as `calculia classroom` makes it, on the same database.
    const std::unique_ptr<server::Store> store = server::openStore(url, dir_.path().string());
    // This store is closed when SetUp returns, before a test starts its server on the same data.
    server::Context context{*store, server::systemNowMs};
    ann_ = addPupil(context, "3B", "Ann");
    ASSERT_FALSE(ann_.code.empty());
  }

  TempDir dir_;
  std::vector<std::string> args_;
  PupilCard ann_;
};

TEST_P(Faults, KilledHalfWayThroughAnUploadKeepsTheOldVersion) {
  std::string token;
  {
    ServeProcess serve(args_);
    ASSERT_GT(serve.port(), 0) << serve.startLine();
    Device device(serve.port(), "tablet");
    token = device.signIn("3B", ann_);
    ASSERT_FALSE(token.empty());
    ASSERT_EQ(device.put("disk2", "Ann", saveNumber(1), 0).first, 200);
    const std::string next = saveNumber(2);
    RawConnection raw(serve.port());
    ASSERT_TRUE(raw.open());
    // The head promises 524288 bytes and 262144 follow, so the server is still waiting for the
    // rest when it is killed.
    ASSERT_TRUE(
        raw.send("PUT /api/files/disk2/Ann HTTP/1.1\r\nHost: school\r\n"
                 "Authorization: Bearer " +
                 token +
                 "\r\nX-Calculia-Device: tablet\r\nX-Calculia-Base-Version: 1\r\n"
                 "Content-Length: " +
                 std::to_string(next.size()) + "\r\n\r\n" + next.substr(0, next.size() / 2)));
    // A process ended by a signal is reported as 128 plus its number, here 128 + 9 = 137.
    EXPECT_EQ(serve.stop(SIGKILL), 128 + SIGKILL);
  }
  ServeProcess again(args_);
  ASSERT_GT(again.port(), 0) << again.startLine();
  Device device(again.port(), "tablet");
  ASSERT_FALSE(device.signIn("3B", ann_).empty());
  EXPECT_EQ(device.get("disk2", "Ann"), std::make_pair(saveNumber(1), std::int64_t{1}));
}

TEST_P(Faults, KilledWhileSavingLeavesAWholeVersion) {
  int acknowledged = 0;
  // Atomic because the saving loop reads it without the mutex.
  std::atomic<bool> stop_saving{false};
  {
    ServeProcess serve(args_);
    ASSERT_GT(serve.port(), 0) << serve.startLine();
    std::mutex mutex;
    std::condition_variable saved;
    // Saves one version after another, each on the version the last answer gave. The first is
    // based on 0, so save n makes version n, and the check at the end relies on that.
    std::thread saver([&] {
      Device device(serve.port(), "tablet");
      if (device.signIn("3B", ann_).empty()) return;
      std::int64_t base = 0;
      for (int n = 1; !stop_saving; ++n) {
        const auto [status, answer] = device.put("disk2", "Ann", saveNumber(n), base);
        if (status != 200) break;
        base = answer["version"];
        const std::lock_guard lock(mutex);
        // Set after the 200 has come in, so it counts saves the server has promised to keep.
        acknowledged = n;
        saved.notify_all();
      }
      const std::lock_guard lock(mutex);
      // When a save fails before three went through, this wakes the waiting test, which would
      // otherwise wait for a count that cannot come. Setting it under the mutex keeps the wake-up
      // from falling between the test's check and its sleep.
      stop_saving = true;
      saved.notify_all();
    });
    {
      // Killed with saves under way, after a few went through.
      std::unique_lock lock(mutex);
      saved.wait(lock, [&] { return acknowledged >= 3 || stop_saving; });
    }
    // The lock is given up by now, so the saver goes on and the kill may land at any point of a
    // save.
    serve.stop(SIGKILL);
    stop_saving = true;
    // After the join no other thread touches acknowledged, so it is read below without the mutex.
    saver.join();
  }
  ASSERT_GE(acknowledged, 3);
  ServeProcess again(args_);
  ASSERT_GT(again.port(), 0) << again.startLine();
  Device device(again.port(), "tablet");
  ASSERT_FALSE(device.signIn("3B", ann_).empty());
  const auto [bytes, version] = device.get("disk2", "Ann");
  // Every acknowledged save is there; the one under way is there whole or not at all.
  ASSERT_GE(version, acknowledged);
  // One more is allowed, since a save may be stored and the server killed before its answer is
  // out. With 5 acknowledged, version 5 or 6 is right.
  ASSERT_LE(version, acknowledged + 1);
  EXPECT_TRUE(bytes == saveNumber(static_cast<int>(version))) << "a torn or foreign version";
}

TEST_P(Faults, StopsCleanlyOnSigtermAndSigint) {
  for (const int signal_number : {SIGTERM, SIGINT}) {
    ServeProcess serve(args_);
    ASSERT_GT(serve.port(), 0) << serve.startLine();
    EXPECT_NE(serve.startLine().find("listening on http://127.0.0.1:"), std::string::npos);
    Device device(serve.port(), "tablet");
    ASSERT_FALSE(device.signIn("3B", ann_).empty());
    // The second round sends the same line on base 0 again, though the file is there from the
    // first. It must be taken, and the last check finds the line once, not twice.
    ASSERT_EQ(device.put("disk1", "HISTORY.CSV", "line\r\n", 0).first, 200);
    // Ended by its own doing with status 0, where a process killed by the signal would give 128
    // and its number.
    EXPECT_EQ(serve.stop(signal_number), 0);
    EXPECT_EQ(serve.restOfOutput(), "calculia serve: stopped\n");
  }
  ServeProcess again(args_);
  Device device(again.port(), "tablet");
  ASSERT_FALSE(device.signIn("3B", ann_).empty());
  EXPECT_EQ(device.get("disk1", "HISTORY.CSV").first, "line\r\n");
}

INSTANTIATE_TEST_SUITE_P(OnBoth, Faults, ::testing::Values(Database::Sqlite, Database::Postgres),
                         [](const ::testing::TestParamInfo<Database>& param_info) {
                           // Names the runs sqlite and postgres in the test report, in place of a
                           // bare index.
                           return param_info.param == Database::Sqlite ? "sqlite" : "postgres";
                         });

}  // namespace
}  // namespace calc::test

namespace calc::test {
namespace {

// A district: two server processes on one PostgreSQL are one server to the devices, whichever
// of them a request reaches.
TEST(District, TwoServersOnOnePostgresAreOne) {
  ASSERT_TRUE(server::startSecrets());
  const PostgresCluster& cluster = PostgresCluster::shared();
  ASSERT_TRUE(cluster.fault().empty()) << "PostgreSQL cannot start: " << cluster.fault();
  const std::string url = PostgresCluster::shared().newDatabase();
  const TempDir dir;
  PupilCard ann;
  {
    const std::unique_ptr<server::Store> store = server::openStore(url, dir.path().string());
    // The block closes this store before either server starts.
    server::Context context{*store, server::systemNowMs};
    ann = addPupil(context, "3B", "Ann");
  }
  ServeProcess north({"--database", url});
  ServeProcess south({"--database", url});
  ASSERT_GT(north.port(), 0) << north.startLine();
  ASSERT_GT(south.port(), 0) << south.startLine();
  Device tablet(north.port(), "tablet");
  Device laptop(south.port(), "laptop");
  const std::string token = tablet.signIn("3B", ann);
  ASSERT_FALSE(token.empty());
  ASSERT_FALSE(laptop.signIn("3B", ann).empty());
  ASSERT_EQ(tablet.lease(), 200);
  // Both devices are signed in as Ann, so it is the lease held by the tablet that refuses the
  // laptop, not a missing token.
  EXPECT_EQ(laptop.lease(), 409) << "the lease taken through one server holds on the other";
  ASSERT_EQ(tablet.put("disk1", "HISTORY.CSV", "base\r\n", 0).first, 200);
  EXPECT_EQ(laptop.get("disk1", "HISTORY.CSV"),
            std::make_pair(std::string("base\r\n"), std::int64_t{1}));
  // The token made by one server is good on the other.
  httplib::Client other("127.0.0.1", south.port());
  const httplib::Result files = other.Get("/api/files", {{"Authorization", "Bearer " + token}});
  ASSERT_TRUE(files);
  EXPECT_EQ(files->status, 200);
  // Saves from one base through both at once: both kept.
  std::pair<int, nlohmann::json> from_laptop;
  // Holds each thread until the other has arrived, so that the two saves set out together.
  std::barrier start(2);
  std::thread racer([&] {
    start.arrive_and_wait();
    from_laptop = laptop.put("disk1", "HISTORY.CSV", "base\r\nlaptop\r\n", 1);
  });
  start.arrive_and_wait();
  const auto from_tablet = tablet.put("disk1", "HISTORY.CSV", "base\r\ntablet\r\n", 1);
  // from_laptop is written by the other thread and may be read once that has ended.
  racer.join();
  ASSERT_EQ(from_tablet.first, 200);
  ASSERT_EQ(from_laptop.first, 200);
  const auto [history, version] = tablet.get("disk1", "HISTORY.CSV");
  // Version 1 and two saves make 3, whichever came first. The later one was based on a version no
  // longer the newest and had to be joined to it, not put in its place.
  EXPECT_EQ(version, 3);
  EXPECT_NE(history.find("tablet"), std::string::npos);
  EXPECT_NE(history.find("laptop"), std::string::npos);
  // One server gone: the other answers every device.
  north.stop(SIGKILL);
  // Signs in anew under the same device name. The lease was not given back before the kill, and by
  // that name it is the tablet's still, where the laptop was told 409.
  Device again(south.port(), "tablet");
  ASSERT_FALSE(again.signIn("3B", ann).empty());
  EXPECT_EQ(again.lease(), 200) << "the same device takes its lease on through the other server";
}

}  // namespace
}  // namespace calc::test
