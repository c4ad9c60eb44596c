// A pupil's disks played on two computers against a real school server (on a real SQLite
// file, on a free port): what each sends, what the server merges, what each keeps.
#include "platform/remote/remote_disks.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

#include "app/remote_run.h"
#include "server/api/secrets.h"
#include "server/test_server.h"
#include "shared/data_files.h"
#include "shared/disk_merge.h"
#include "support/headless_run.h"
#include "support/temp_dir.h"

namespace calc::test {
namespace {

class TwoComputers : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server::startSecrets());
    ASSERT_TRUE(server_.fault().empty()) << server_.fault();
    ann_ = addPupil(server_.context(), "3B", "Ann");
    url_ = *parseServerUrl("http://127.0.0.1:" + std::to_string(server_.port()));
  }

  // A computer's run for Ann, signed in and downloaded; leased when it can be.
  std::unique_ptr<RemoteDisks> open(const TempDir& data_root, RemoteDisks::Leased leased) {
    auto disks = std::make_unique<RemoteDisks>(url_, data_root.path(), "3b", "ANN", ann_.code,
                                               mergeDiskFile);
    EXPECT_EQ(disks->find(), RemoteDisks::Opened::Online);
    EXPECT_EQ(disks->signIn(), RemoteDisks::Opened::Online);
    EXPECT_EQ(disks->takeLease(), leased);
    disks->download();
    disks->startRenewals([this](RemoteDisks::News news) { news_.push_back(news); });
    return disks;
  }

  // Adds right answers to one addition fact of a computer's copy, as PLAYHUB saves a set.
  static FactStats addRight(RemoteDisks& disks, FactStats stats, int first, int second, int right) {
    Folder disk(disks.folder() / "disk1");
    stats.right[static_cast<std::size_t>(first)][static_cast<std::size_t>(second)] += right;
    EXPECT_TRUE(writeFactStats(disk, Operation::Add, stats));
    disks.saved("disk1", "Plusdat");
    return stats;
  }

  static FactStats factsOf(const RemoteDisks& disks) {
    return readFactStats(Folder(disks.folder() / "disk1"), Operation::Add);
  }

  TestServer server_{Database::Sqlite};
  PupilCard ann_;
  ServerUrl url_;
  std::vector<RemoteDisks::News> news_;
};

TEST_F(TwoComputers, ASetSavedOnEachKeepsTheAnswersOfBoth) {
  TempDir here;
  TempDir there;
  const auto first = open(here, RemoteDisks::Leased::Held);
  const auto second = open(there, RemoteDisks::Leased::HeldElsewhere);
  // The first computer's program reads the per-fact file as its activity starts...
  const FactStats held = factsOf(*first);
  // ...meanwhile a set is saved on the second, which is told another computer has Ann...
  addRight(*second, factsOf(*second), 1, 1, 5);
  EXPECT_EQ(news_, std::vector{RemoteDisks::News::PlayingElsewhere});
  // ...then the first saves its set twice (the server merges the first save with the other's),
  // still from what it read before.
  const FactStats later = addRight(*first, held, 2, 2, 3);
  addRight(*first, later, 3, 3, 4);
  first->finish();
  second->finish();

  TempDir checking;
  RemoteDisks third(url_, checking.path(), "3B", "Ann", ann_.code, mergeDiskFile);
  ASSERT_EQ(third.find(), RemoteDisks::Opened::Online);
  ASSERT_EQ(third.signIn(), RemoteDisks::Opened::Online);
  ASSERT_EQ(third.takeLease(), RemoteDisks::Leased::Held);
  third.download();
  for (const RemoteDisks* disks :
       {static_cast<const RemoteDisks*>(first.get()), static_cast<const RemoteDisks*>(&third)}) {
    const FactStats kept = factsOf(*disks);
    EXPECT_EQ(kept.right[1][1], held.right[1][1] + 5);
    EXPECT_EQ(kept.right[2][2], held.right[2][2] + 3);
    EXPECT_EQ(kept.right[3][3], held.right[3][3] + 4);
  }
}

TEST_F(TwoComputers, TheLeaseIsFreeForTheNextComputerOnceARunEnds) {
  TempDir here;
  TempDir there;
  auto first = open(here, RemoteDisks::Leased::Held);
  const auto second = open(there, RemoteDisks::Leased::HeldElsewhere);
  first->finish();
  EXPECT_EQ(second->takeLease(), RemoteDisks::Leased::Held);
  EXPECT_TRUE(news_.empty());
}

TEST_F(TwoComputers, ARefusedSignInSaysWhy) {
  struct Case {
    const char* klass;
    const char* pupil;
    const char* code;
    const char* why;
  };
  const std::string wrong = ann_.code == "0000" ? "1111" : "0000";
  for (const Case& c : {Case{"4C", "Ann", ann_.code.c_str(), "no class 4C"},
                        Case{"3B", "Bob", ann_.code.c_str(), "no pupil named Bob"},
                        Case{"3B", "Ann", wrong.c_str(), "wrong sign-in code"}}) {
    TempDir data_root;
    RemoteDisks disks(url_, data_root.path(), c.klass, c.pupil, c.code, mergeDiskFile);
    RemoteDisks::Opened opened = disks.find();
    if (opened == RemoteDisks::Opened::Online) opened = disks.signIn();
    EXPECT_EQ(opened, RemoteDisks::Opened::Refused) << c.why;
    EXPECT_NE(disks.why().find(c.why), std::string::npos) << disks.why();
  }
}

TEST_F(TwoComputers, AWindowForAPupilPlayingElsewhereOffersTheBusyScreensChoices) {
  TempDir there;
  const auto other = open(there, RemoteDisks::Leased::Held);
  struct Case {
    const char* keys;
    const char* what;
  };
  for (const Case& c : {
           Case{"key R\nexpect NOT YET: ANN STILL PLAYS.\nkey ESC\n", "try again, then leave"},
           Case{"key C\nexpect WHO IS USING CALCULIA TODAY?\nkey ESC\n", "another child here"},
       }) {
    HeadlessRun run(std::string("expect ANN IS PLAYING ON ANOTHER\nexpect COMPUTER OR WINDOW\n") +
                    c.keys);
    const int status = runForServerPupil(run.machine(), {url_, "3B", "Ann", ann_.code}, "WAKEUP1",
                                         WhenBusy::AskOnScreen);
    EXPECT_EQ(status, 0) << c.what << "\n" << run.output();
  }
  EXPECT_EQ(other->takeLease(), RemoteDisks::Leased::Held);  // still the other computer's
}

TEST(RemoteDisks, NoServerAndNoCopyHereIsUnreachable) {
  TempDir data_root;
  // A port nothing listens on: one this process held a moment ago.
  const int socket_fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  ASSERT_EQ(::bind(socket_fd, reinterpret_cast<sockaddr*>(&address), size), 0);
  ASSERT_EQ(::getsockname(socket_fd, reinterpret_cast<sockaddr*>(&address), &size), 0);
  const int port = ntohs(address.sin_port);
  ::close(socket_fd);
  RemoteDisks disks(*parseServerUrl("http://127.0.0.1:" + std::to_string(port)), data_root.path(),
                    "3B", "Ann", "1234", mergeDiskFile);
  EXPECT_EQ(disks.find(), RemoteDisks::Opened::Unreachable);
}

}  // namespace
}  // namespace calc::test
