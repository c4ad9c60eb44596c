// The pupils' API over real HTTP, the same cases on SQLite and on PostgreSQL.
#include <gtest/gtest.h>

#include <barrier>
#include <thread>

#include "server/api/context.h"
#include "server/postgres_cluster.h"
#include "server/store/postgres/postgres_connection.h"
#include "server/test_server.h"

namespace calc::test {
namespace {

using nlohmann::json;

// Googletest builds a new fixture for each case and parameter, so every case starts its own
// TestServer with the same three pupils. The cases count on that: they expect exact version
// numbers and a lease nobody holds yet.
class ServerApi : public ::testing::TestWithParam<Database> {
 protected:
  void SetUp() override {
    server_ = std::make_unique<TestServer>(GetParam());
    // A fatal failure in SetUp makes googletest skip the test body, so a server that could not
    // start is reported once with its reason, before its context is used.
    ASSERT_TRUE(server_->fault().empty()) << server_->fault();
    ann_ = addPupil(server_->context(), "3B", "Ann");
    bob_ = addPupil(server_->context(), "3B", "Bob");
    // Zoë is in another class, so the two names expected in the list of 3B also show that a list
    // stops at its own class.
    zoe_ = addPupil(server_->context(), "4A", "Zoë");
    ASSERT_FALSE(ann_.code.empty());
  }

  // No HTTP reply gives a JSON null, and a body that is not JSON gives a discarded value instead
  // of an exception, so a comparison with the expected JSON fails in the ordinary way. The status
  // is not looked at, which lets callers read the "error" of a refusal through the same call.
  json getJson(const std::string& path, const httplib::Headers& headers = {}) {
    httplib::Client client = server_->client();
    const httplib::Result result = client.Get(path, headers);
    if (!result) return nullptr;
    return json::parse(result->body, nullptr, false);
  }

  std::unique_ptr<TestServer> server_;
  PupilCard ann_;
  PupilCard bob_;
  PupilCard zoe_;
};

TEST_P(ServerApi, ServerSaysWhatItIs) {
  EXPECT_EQ(getJson("/api/server"), json({{"server", "calculia"}, {"version", "1.0.0"}}));
}

TEST_P(ServerApi, ClassListByNameOrCodeInTheOrderAdded) {
  const json by_name = getJson("/api/classes/3b/pupils");
  ASSERT_EQ(by_name["class"], "3B");
  ASSERT_EQ(by_name["pupils"].size(), 2u);
  EXPECT_EQ(by_name["pupils"][0]["name"], "Ann");
  EXPECT_EQ(by_name["pupils"][1]["name"], "Bob");
  const std::string code = by_name["code"];
  EXPECT_EQ(code.size(), 6u);
  // A class code leaves out 0, O, 1 and I, which are easily mistaken for one another when copied
  // by hand.
  EXPECT_EQ(code.find_first_of("0O1I"), std::string::npos);
  // The whole reply is compared, so asking by code must give the class name, code and pupils
  // exactly as asking by name does.
  EXPECT_EQ(getJson("/api/classes/" + code + "/pupils"), by_name);
  std::string lower = code;
  // std::tolower is undefined for negative values other than EOF, hence the step through unsigned
  // char.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(getJson("/api/classes/" + lower + "/pupils"), by_name);
  EXPECT_EQ(getJson("/api/classes/5C/pupils")["error"], "unknown_class");
}

TEST_P(ServerApi, SignInGivesATokenThatReachesOnlyThatPupil) {
  Device ann(*server_, "ann-tablet");
  // Class and pupil are given in the other case here, "3b" and "ANN", and must still find Ann of
  // 3B.
  ASSERT_FALSE(ann.signIn("3b", {"ANN", ann_.code}).empty());
  Device bob(*server_, "bob-laptop");
  ASSERT_FALSE(bob.signIn("3B", bob_).empty());
  // A new pupil's disks are on the server from the start.
  const json files = getJson("/api/files", ann.auth());
  ASSERT_TRUE(files["files"].is_array());
  bool has_mess = false;
  for (const json& file : files["files"]) has_mess |= file["name"] == "MESS";
  EXPECT_TRUE(has_mess);
  EXPECT_EQ(ann.get("disk1", "mess").first.substr(0, 3), "Ann");
  EXPECT_EQ(bob.get("disk1", "MESS").first.substr(0, 3), "Bob");

  ASSERT_EQ(bob.lease(), 200);
  ASSERT_EQ(bob.put("disk1", "HISTORY.CSV", "bob's line\r\n", 0).first, 200);
  // The second value is the version, and 0 stands for a file the pupil does not have. It is the
  // same 0 that Bob gave as the base of his first save.
  EXPECT_EQ(ann.get("disk1", "HISTORY.CSV").second, 0) << "Ann sees none of Bob's files";
  EXPECT_EQ(bob.get("disk1", "history.csv").first, "bob's line\r\n");
}

TEST_P(ServerApi, WrongCodesAreAnsweredAlikeAndTheTenthLocks) {
  httplib::Client client = server_->client();
  const auto sign_in = [&](const std::string& pupil, const std::string& code) {
    const json body = {{"class", "3B"}, {"pupil", pupil}, {"code", code}};
    return client.Post("/api/sign-in", body.dump(), "application/json");
  };
  // The wrong code has to differ from Ann's real one: if hers is "0000", "0001" is tried instead.
  const std::string wrong = ann_.code == "0000" ? "0001" : "0000";
  // The reply for a pupil who does not exist is the yardstick: each of Ann's ten refusals must
  // match it byte for byte, so the body does not reveal which names are real.
  const httplib::Result unknown = sign_in("Nobody", wrong);
  ASSERT_TRUE(unknown);
  // The tenth wrong code still gets the plain 401. The lock shows only on the next try, where even
  // the right code is answered with 423.
  for (int attempt = 1; attempt <= 10; ++attempt) {
    const httplib::Result result = sign_in("Ann", wrong);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 401) << attempt;
    EXPECT_EQ(result->body, unknown->body) << "an unknown pupil is told the same";
  }
  const httplib::Result locked = sign_in("Ann", ann_.code);
  ASSERT_TRUE(locked);
  EXPECT_EQ(locked->status, 423);
  const json answer = json::parse(locked->body);
  EXPECT_EQ(answer["error"], "locked");
  EXPECT_EQ(answer["retry_after_s"], 300);
  // Bob is not locked out by Ann's wrong codes.
  EXPECT_EQ(sign_in("Bob", bob_.code)->status, 200);
  server_->passMs(server::kLockMs + 1);
  EXPECT_EQ(sign_in("Ann", ann_.code)->status, 200);
  // The count started again: nine wrong codes and a right one lock nothing.
  for (int attempt = 1; attempt <= 9; ++attempt) sign_in("Ann", wrong);
  // Nine misses stay one short of the ten that lock, so the right code still gets in.
  EXPECT_EQ(sign_in("Ann", ann_.code)->status, 200);
  EXPECT_EQ(sign_in("Ann", wrong)->status, 401);
}

TEST_P(ServerApi, TokensEndAfterTwelveHoursUnusedAndAtSignOut) {
  Device ann(*server_, "ann-tablet");
  ASSERT_FALSE(ann.signIn("3B", ann_).empty());
  // Each step stops one second short of the limit, but the two together come to twice the limit
  // less two seconds. The second lease can succeed only because the first use started the time
  // again.
  server_->passMs(server::kSessionUnusedMs - 1000);
  EXPECT_EQ(ann.lease(), 200) << "used within the time, the token lives on";
  server_->passMs(server::kSessionUnusedMs - 1000);
  EXPECT_EQ(ann.lease(), 200);
  server_->passMs(server::kSessionUnusedMs + 1);
  // The answer is 401, not the 409 of a lease held elsewhere: the token itself is no longer
  // accepted, so the device must sign in again.
  EXPECT_EQ(ann.lease(), 401);

  ASSERT_FALSE(ann.signIn("3B", ann_).empty());
  ASSERT_EQ(ann.lease(), 200);
  const httplib::Result out = ann.client().Post("/api/sign-out", ann.auth(), "", "");
  ASSERT_TRUE(out);
  EXPECT_EQ(out->status, 204);
  EXPECT_EQ(ann.lease(), 401);
  // Signing out freed the lease of that device.
  Device other(*server_, "classroom-pc");
  ASSERT_FALSE(other.signIn("3B", ann_).empty());
  // No time has been passed since Ann's lease was granted, so this 200 cannot come from the lease
  // running out.
  EXPECT_EQ(other.lease(), 200);
}

TEST_P(ServerApi, OneLeaseAPupilUntilItRunsOutOrIsTakenOver) {
  Device first(*server_, "tablet-1");
  Device second(*server_, "tablet-2");
  ASSERT_FALSE(first.signIn("3B", ann_).empty());
  ASSERT_FALSE(second.signIn("3B", ann_).empty());
  ASSERT_EQ(first.lease(), 200);
  // Posted by hand because the body is compared as well as the status, while lease() hands back
  // only the status.
  const httplib::Result held = second.client().Post(
      "/api/lease", second.auth(), json({{"device", second.id()}}).dump(), "application/json");
  ASSERT_TRUE(held);
  EXPECT_EQ(held->status, 409);
  EXPECT_EQ(json::parse(held->body),
            json({{"error", "held"}, {"message", "ANN IS PLAYING ON ANOTHER COMPUTER OR WINDOW"}}));
  // Renewals keep it; a save renews it too.
  server_->passMs(server::kLeaseMs - 1000);
  EXPECT_EQ(first.lease(), 200);
  server_->passMs(server::kLeaseMs - 1000);
  EXPECT_EQ(first.put("disk1", "HISTORY.CSV", "a\r\n", 0).first, 200);
  server_->passMs(server::kLeaseMs - 1000);
  // Three steps of kLeaseMs - 1000 have gone by since the first lease. It is still held because
  // the renewal and then the save each restarted it, leaving the last one only kLeaseMs - 1000
  // old.
  EXPECT_EQ(second.lease(), 409);
  // A device switched off: its lease ends.
  server_->passMs(server::kLeaseMs);
  EXPECT_EQ(second.lease(), 200);
  EXPECT_EQ(first.lease(), 409);
  // Taking over.
  EXPECT_EQ(first.lease(true), 200);
  EXPECT_EQ(second.lease(), 409);
  // Given back.
  const httplib::Result dropped = first.client().Delete(
      "/api/lease", first.auth(), json({{"device", first.id()}}).dump(), "application/json");
  ASSERT_TRUE(dropped);
  EXPECT_EQ(dropped->status, 204);
  // The clock has not moved since the takeover, so it is the DELETE that made the lease free.
  EXPECT_EQ(second.lease(), 200);
}

TEST_P(ServerApi, SavesCountVersionsAndKeepTheLastTwenty) {
  Device ann(*server_, "tablet");
  ASSERT_FALSE(ann.signIn("3B", ann_).empty());
  ASSERT_EQ(ann.lease(), 200);
  auto [mess, version] = ann.get("disk1", "MESS");
  ASSERT_EQ(version, 1);
  const std::string renamed = "ANNIE" + std::string(36, ' ');
  auto [status, answer] = ann.put("disk1", "mess", renamed, 1);
  EXPECT_EQ(status, 200);
  EXPECT_EQ(answer, json({{"version", 2}, {"merged", false}}));
  EXPECT_EQ(ann.get("disk1", "MESS"), std::make_pair(renamed, std::int64_t{2}));
  // The same bytes again (an answer lost on the way, the save sent again): nothing new.
  EXPECT_EQ(ann.put("disk1", "MESS", renamed, 1).second, json({{"version", 2}, {"merged", false}}));
  // Bytes of every kind go through as they are.
  std::string binary;
  // All 256 byte values, including NUL, CR and LF; std::string keeps its length apart from its
  // content, so the NUL does not cut it short.
  for (int i = 0; i < 256; ++i) binary += static_cast<char>(i);
  std::int64_t base = 0;
  for (int n = 1; n <= 30; ++n) {
    // The number at the end makes each save differ from the one before, as equal bytes would not
    // raise the version. Each save starts from the version the last one returned, so none needs a
    // merge and the thirtieth is version 30.
    const auto [put_status, put_answer] =
        ann.put("disk2", "ANN SMITH", binary + std::to_string(n), base);
    ASSERT_EQ(put_status, 200);
    base = put_answer["version"];
  }
  EXPECT_EQ(ann.get("disk2", "ann smith"), std::make_pair(binary + "30", std::int64_t{30}));
  const json listing = getJson("/api/files", ann.auth());
  bool listed = false;
  for (const json& file : listing["files"]) {
    if (file["name"] == "ANN SMITH") {
      listed = true;
      EXPECT_EQ(file,
                json({{"disk", "disk2"}, {"name", "ANN SMITH"}, {"version", 30}, {"size", 258}}));
    }
  }
  // Without this flag, a listing that lacks the file would pass, since the loop would compare
  // nothing.
  EXPECT_TRUE(listed);
}

TEST_P(ServerApi, TwoDevicesSavingFromOneBaseKeepBothHistories) {
  Device home(*server_, "tablet");
  Device school(*server_, "pc");
  ASSERT_FALSE(home.signIn("3B", ann_).empty());
  ASSERT_FALSE(school.signIn("3B", ann_).empty());
  ASSERT_EQ(home.lease(), 200);
  ASSERT_EQ(home.put("disk1", "HISTORY.CSV", "2026-01-05,first\r\n", 0).first, 200);
  // Both start from version 1.
  const auto [both, base] = home.get("disk1", "HISTORY.CSV");
  ASSERT_EQ(base, 1);
  ASSERT_EQ(home.put("disk1", "HISTORY.CSV", both + "2026-01-05,home\r\n", base).first, 200);
  // The school's device, which does not hold the lease, still has its answers kept.
  const auto [status, answer] =
      school.put("disk1", "HISTORY.CSV", both + "2026-01-05,school\r\n", base);
  EXPECT_EQ(status, 200);
  // Home's save made version 2, so a save based on version 1 is merged into version 3. The lost
  // lease is reported beside the 200 and does not cause a refusal.
  EXPECT_EQ(answer, json({{"version", 3}, {"merged", true}, {"lease", "lost"}}));
  const std::string merged = school.get("disk1", "HISTORY.CSV").first;
  EXPECT_NE(merged.find("first"), std::string::npos);
  EXPECT_NE(merged.find("home"), std::string::npos);
  EXPECT_NE(merged.find("school"), std::string::npos);
}

TEST_P(ServerApi, TwoDevicesRacingForOnePupilGetOneLease) {
  constexpr int kRounds = 20;
  Device a(*server_, "device-a");
  Device b(*server_, "device-b");
  ASSERT_FALSE(a.signIn("3B", ann_).empty());
  ASSERT_FALSE(b.signIn("3B", ann_).empty());
  for (int round = 0; round < kRounds; ++round) {
    int status_a = 0;
    int status_b = 0;
    // Both threads wait here until the other has arrived, so the two requests leave as close
    // together as possible.
    std::barrier start(2);
    std::thread racer([&] {
      start.arrive_and_wait();
      status_b = b.lease();
    });
    start.arrive_and_wait();
    status_a = a.lease();
    // Join before reading status_b, which the racer writes. It also has to come before the ASSERT,
    // because a failed one returns at once and destroying a thread still joinable ends the whole
    // program.
    racer.join();
    ASSERT_TRUE((status_a == 200 && status_b == 409) || (status_a == 409 && status_b == 200))
        << "round " << round << ": " << status_a << " and " << status_b;
    server_->passMs(server::kLeaseMs + 1);  // the next round starts free
  }
  // Racing saves from one base: both kept, one after the other.
  ASSERT_EQ(a.put("disk1", "HISTORY.CSV", "base\r\n", 0).first, 200);
  std::pair<int, json> saved_a;
  std::pair<int, json> saved_b;
  std::barrier start(2);
  std::thread racer([&] {
    start.arrive_and_wait();
    saved_b = b.put("disk1", "HISTORY.CSV", "base\r\nfrom b\r\n", 1);
  });
  start.arrive_and_wait();
  saved_a = a.put("disk1", "HISTORY.CSV", "base\r\nfrom a\r\n", 1);
  racer.join();
  ASSERT_EQ(saved_a.first, 200);
  ASSERT_EQ(saved_b.first, 200);
  // Whichever save arrives first finds version 1 and becomes version 2 unmerged; the other is then
  // behind and is merged into version 3. Either device may win, so only the difference is checked.
  EXPECT_NE(saved_a.second["merged"], saved_b.second["merged"]) << "exactly one is merged";
  const auto [history, version] = a.get("disk1", "HISTORY.CSV");
  EXPECT_EQ(version, 3);
  EXPECT_NE(history.find("from a"), std::string::npos);
  EXPECT_NE(history.find("from b"), std::string::npos);
}

TEST_P(ServerApi, ADeviceThatPlayedOfflineWhileAnotherHeldTheLeaseLosesNothing) {
  Device offline(*server_, "tablet");
  Device other(*server_, "pc");
  ASSERT_FALSE(offline.signIn("3B", ann_).empty());
  ASSERT_EQ(offline.lease(), 200);
  ASSERT_EQ(offline.put("disk1", "HISTORY.CSV", "2026-01-05 09:00,start\r\n", 0).first, 200);
  const auto [start, base] = offline.get("disk1", "HISTORY.CSV");
  // The tablet loses the network and plays on; its lease runs out and the pc takes over.
  server_->passMs(server::kLeaseMs + 1);
  ASSERT_FALSE(other.signIn("3B", ann_).empty());
  ASSERT_EQ(other.lease(), 200);
  // The pc's save makes version 2, while the tablet still builds on version 1.
  ASSERT_EQ(other.put("disk1", "HISTORY.CSV", start + "2026-01-05 10:00,pc\r\n", base).first, 200);
  // Back on the network, the tablet sends what it played.
  const auto [status, answer] =
      offline.put("disk1", "HISTORY.CSV", start + "2026-01-05 09:30,tablet\r\n", base);
  EXPECT_EQ(status, 200);
  EXPECT_EQ(answer["merged"], true);
  EXPECT_EQ(answer["lease"], "lost");
  const std::string history = other.get("disk1", "HISTORY.CSV").first;
  EXPECT_NE(history.find("start"), std::string::npos);
  EXPECT_NE(history.find("09:30,tablet"), std::string::npos);
  EXPECT_NE(history.find("10:00,pc"), std::string::npos);
  // The late save was accepted but did not win the lease back, so an ordinary request for it is
  // still refused.
  EXPECT_EQ(offline.lease(), 409) << "the tablet is told another device has the pupil";
}

INSTANTIATE_TEST_SUITE_P(OnBoth, ServerApi, ::testing::Values(Database::Sqlite, Database::Postgres),
                         [](const ::testing::TestParamInfo<Database>& param_info) {
                           // This becomes the last part of each test's name, where googletest
                           // allows only letters, digits and underscores.
                           return param_info.param == Database::Sqlite ? "sqlite" : "postgres";
                         });

}  // namespace
}  // namespace calc::test

namespace calc::test {
namespace {

// PostgreSQL restarted under a running server (its connections cut): the requests that met a
// cut connection are a 503 with a reason, and the server answers again as soon as it has
// connected anew; nothing saved before is lost.
TEST(DatabaseCut, TheServerConnectsAgainAfterPostgresDropsItsConnections) {
  TestServer server(Database::Postgres);
  ASSERT_TRUE(server.fault().empty()) << server.fault();
  const PupilCard ann = addPupil(server.context(), "3B", "Ann");
  Device device(server, "tablet");
  ASSERT_FALSE(device.signIn("3B", ann).empty());
  ASSERT_EQ(device.lease(), 200);
  ASSERT_EQ(device.put("disk1", "HISTORY.CSV", "before\r\n", 0).first, 200);
  {
    server::PostgresConnection admin(PostgresCluster::shared().adminUrl());
    // Ends the sessions on every database of the cluster except "postgres", and spares the one
    // running this query. Server processes tied to no database have a null datname, which the
    // comparison leaves out.
    admin.execute(
        "SELECT pg_terminate_backend(pid) FROM pg_stat_activity"
        " WHERE datname <> 'postgres' AND pid <> pg_backend_pid()",
        {});
  }
  int unavailable = 0;
  int status = 0;
  // Stops at the first 200. Every try must get an HTTP reply, and one that is not a 503 must carry
  // the file saved before the cut.
  for (int attempt = 0; attempt < 20 && status != 200; ++attempt) {
    const httplib::Result result =
        device.client().Get("/api/files/disk1/HISTORY.CSV", device.auth());
    ASSERT_TRUE(result);
    status = result->status;
    if (status == 503) {
      ++unavailable;
      EXPECT_EQ(nlohmann::json::parse(result->body)["error"], "unavailable");
    } else {
      EXPECT_EQ(status, 200) << result->body;
      EXPECT_EQ(result->body, "before\r\n");
    }
  }
  // Fails if all 20 tries were used up without the server having connected again.
  EXPECT_EQ(status, 200);
  EXPECT_LE(unavailable, 8) << "one a pooled connection at most";
}

}  // namespace
}  // namespace calc::test
