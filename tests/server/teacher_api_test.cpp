// The teacher's endpoints over real HTTP, the same cases on SQLite and on PostgreSQL: sign-in,
// the guard on every change, a teacher kept to their own classes, pupils renamed, moved,
// removed and brought back, and work plans written into the pupils' files.
#include <gtest/gtest.h>

#include <string>

#include "server/api/classroom.h"
#include "server/test_server.h"

namespace calc::test {
namespace {

using nlohmann::json;

// Gives each test a server of its own on the database named by the parameter. Mrs Green has the
// classes 3B and 3C, Mr Brown has 4A, and Ann and Bob are in 3B; the tests on ownership and moving
// rest on this split.
class TeacherApi : public ::testing::TestWithParam<Database> {
 protected:
  void SetUp() override {
    server_ = std::make_unique<TestServer>(GetParam());
    // A fatal failure here makes gtest skip the test's body, so a PostgreSQL that cannot start is
    // reported by its reason.
    ASSERT_TRUE(server_->fault().empty()) << server_->fault();
    server::Context& context = server_->context();
    ASSERT_TRUE(server::addTeacher(context, "Mrs Green", "green apples 7"));
    ASSERT_TRUE(server::addTeacher(context, "Mr Brown", "brown bread 9"));
    ASSERT_TRUE(server::addClass(context, "3B", "Mrs Green"));
    ASSERT_TRUE(server::addClass(context, "3C", "Mrs Green"));
    ASSERT_TRUE(server::addClass(context, "4A", "Mr Brown"));
    ann_ = addPupil(context, "3B", "Ann");
    bob_ = addPupil(context, "3B", "Bob");
  }

  // Signs in; the cookie and the guard for the requests after.
  struct Session {
    // Only the name=value pair, as a browser would send it back.
    std::string cookie;
    std::string guard;
    // Stays 0 when no answer came, so it cannot be taken for an HTTP status.
    int status = 0;
    // The whole header, kept so that a test can look at the cookie's attributes.
    std::string set_cookie;
  };
  Session signIn(const std::string& name, const std::string& password) {
    httplib::Client client = server_->client();
    const httplib::Result result =
        client.Post("/api/teacher/sign-in", json({{"name", name}, {"password", password}}).dump(),
                    "application/json");
    Session session;
    if (!result) return session;
    session.status = result->status;
    session.set_cookie = result->get_header_value("Set-Cookie");
    // "calculia_teacher=abc; HttpOnly" is cut to "calculia_teacher=abc"; without a semicolon the
    // whole text is kept, so a refused sign-in leaves the cookie empty.
    session.cookie = session.set_cookie.substr(0, session.set_cookie.find(';'));
    // With exceptions off, a body that is no JSON gives a discarded value, in which contains()
    // finds nothing.
    const json body = json::parse(result->body, nullptr, false);
    if (body.contains("guard")) session.guard = body["guard"];
    return session;
  }
  // Gives status 0 and a null body when no answer came, so a lost connection shows up as a failed
  // comparison in the test; post() does the same.
  std::pair<int, json> get(const Session& session, const std::string& path) {
    httplib::Client client = server_->client();
    const httplib::Result result = client.Get(path, {{"Cookie", session.cookie}});
    if (!result) return {0, nullptr};
    return {result->status, json::parse(result->body, nullptr, false)};
  }
  // `guarded` false leaves the guard header out and still sends the cookie, which is how a test
  // shows that the cookie alone does not allow a change.
  std::pair<int, json> post(const Session& session, const std::string& path, const json& body,
                            bool guarded = true) {
    httplib::Client client = server_->client();
    httplib::Headers headers = {{"Cookie", session.cookie}};
    if (guarded) headers.emplace("X-Calculia-Guard", session.guard);
    const httplib::Result result = client.Post(path, headers, body.dump(), "application/json");
    if (!result) return {0, nullptr};
    return {result->status, json::parse(result->body, nullptr, false)};
  }
  // Reads the store directly, so it works for a class of either teacher. The store looks classes
  // up by the lower-case name, and a name other than 3B or 3C gives the id of 4A.
  std::int64_t classId(const std::string& name) {
    return server_->context().store.findClass(name == "3B" ? "3b" : name == "3C" ? "3c" : "4a")->id;
  }

  std::unique_ptr<TestServer> server_;
  PupilCard ann_;
  PupilCard bob_;
};

TEST_P(TeacherApi, SignInSetsAGuardedSessionAndRefusesAlikeAWrongPasswordOrName) {
  // Covers a wrong password, an unknown name, an empty password, and a real password with no name.
  // The same 401 for each keeps the status from telling which half was wrong.
  for (const auto& [name, password] : {std::pair{"Mrs Green", "wrong"},
                                       {"Nobody", "wrong"},
                                       {"Mrs Green", ""},
                                       {"", "green apples 7"}}) {
    const Session refused = signIn(name, password);
    EXPECT_EQ(refused.status, 401) << name << "/" << password;
    EXPECT_TRUE(refused.set_cookie.empty());
  }
  // A body a form of another site could send is no sign-in.
  httplib::Client client = server_->client();
  // The name and password are right, so the 415 can only come from the content type, one that an
  // HTML form is able to send.
  const httplib::Result form = client.Post(
      "/api/teacher/sign-in", json({{"name", "Mrs Green"}, {"password", "green apples 7"}}).dump(),
      "text/plain");
  ASSERT_TRUE(form);
  EXPECT_EQ(form->status, 415);
  EXPECT_FALSE(form->has_header("Set-Cookie"));
  // Signs in with the name in lower case; the answer of /me further down still has it as it was
  // entered, "Mrs Green".
  const Session in = signIn("mrs green", "green apples 7");
  ASSERT_EQ(in.status, 200);
  // 28800 seconds are 8 hours, which the 9 hours passed further down go beyond.
  for (const char* part : {"calculia_teacher=", "HttpOnly", "SameSite=Strict", "Max-Age=28800"}) {
    EXPECT_NE(in.set_cookie.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(get(in, "/api/teacher/me").second["teacher"], "Mrs Green");
  // A change without the guard, or with another's, is refused and changes nothing.
  EXPECT_EQ(post(in, "/api/teacher/classes", {{"name", "5D"}}, false).first, 403);
  Session wrong_guard = in;
  // As long as the real guard, so it is refused for its content and not for its length.
  wrong_guard.guard = std::string(in.guard.size(), 'a');
  EXPECT_EQ(post(wrong_guard, "/api/teacher/classes", {{"name", "5D"}}).first, 403);
  // Looks in the store itself, as a 403 alone would not show that no class was made.
  EXPECT_FALSE(server_->context().store.findClass("5d"));
  EXPECT_EQ(post(in, "/api/teacher/classes", {{"name", "5D"}}).first, 201);
  // Hours unused end the session; signing out ends it at once.
  server_->passMs(9LL * 3600 * 1000);
  // The helper sends the cookie whatever its Max-Age says, so this 401 shows that the server ends
  // the session by itself.
  EXPECT_EQ(get(in, "/api/teacher/me").first, 401);
  // A new session is needed, the first having run out; after signing out its cookie is sent once
  // more and must no longer count.
  const Session again = signIn("Mrs Green", "green apples 7");
  EXPECT_EQ(post(again, "/api/teacher/sign-out", json::object()).first, 204);
  EXPECT_EQ(get(again, "/api/teacher/classes").first, 401);
}

TEST_P(TeacherApi, ATeacherReachesOnlyTheirOwnClassesAndPupils) {
  const Session green = signIn("Mrs Green", "green apples 7");
  const Session brown = signIn("Mr Brown", "brown bread 9");
  const json classes = get(brown, "/api/teacher/classes").second["classes"];
  ASSERT_EQ(classes.size(), 1U);
  EXPECT_EQ(classes[0]["name"], "4A");
  // The real ids come from the store, since the lists Mr Brown gets do not show them.
  const std::string b3 = "/api/teacher/classes/" + std::to_string(classId("3B"));
  const std::string ann =
      "/api/teacher/pupils/" +
      std::to_string(server_->context().store.findPupil(classId("3B"), "ann")->id);
  // Puts another teacher's class and pupil next to an id that does not exist and one that is no
  // number. As they share the 404, the status does not tell Mr Brown that 3B exists.
  for (const std::string& path : std::vector<std::string>{
           b3, b3 + "/table", b3 + "/hardest", b3 + "/cards.pdf", b3 + "/report.pdf",
           b3 + "/class.csv", b3 + "/plans", ann, ann + "/export/facts.csv",
           "/api/teacher/classes/99999", "/api/teacher/classes/x"}) {
    EXPECT_EQ(get(brown, path).first, 404) << path;
  }
  // The owner gets the same path, so the 404s above come from who is asking and not from a wrong
  // address.
  EXPECT_EQ(get(green, b3 + "/table").first, 200);
  // The changes carry a valid guard of Mr Brown's own session, so only ownership stands in their
  // way.
  EXPECT_EQ(post(brown, b3 + "/pupils", {{"names", "Intruder"}}).first, 404);
  EXPECT_EQ(post(brown, ann + "/remove", json::object()).first, 404);
  EXPECT_EQ(post(brown, b3 + "/plans", {{"focus", {{"+", {"ALL"}}}}}).first, 404);
  // Moving a pupil into another teacher's class is refused too.
  EXPECT_EQ(post(green, ann + "/move", {{"class", classId("4A")}}).first, 404);
  EXPECT_EQ(get(green, ann).second["class"]["name"], "3B");
}

TEST_P(TeacherApi, PupilsAreAddedRenamedMovedRemovedAndBroughtBack) {
  const Session in = signIn("Mrs Green", "green apples 7");
  const std::string b3 = "/api/teacher/classes/" + std::to_string(classId("3B"));
  // A pasted list with mixed line ends and a blank line: three names are added and the blank line
  // adds nobody.
  const auto [added_status, added] = post(in, b3 + "/pupils", {{"names", "Cy\r\nDee\n\nEve\n"}});
  ASSERT_EQ(added_status, 201);
  EXPECT_EQ(added["added"].size(), 3U);
  // A pasted list with a taken or bad name adds none of it.
  EXPECT_EQ(post(in, b3 + "/pupils", {{"names", "Fay\nann"}}).first, 400);
  EXPECT_EQ(post(in, b3 + "/pupils", {{"names", "Fay\n../x"}}).first, 400);
  // Ann, Bob and the three added make five; a sixth would be Fay.
  EXPECT_EQ(get(in, b3).second["pupils"].size(), 5U);

  server::Store& store = server_->context().store;
  const std::int64_t ann = store.findPupil(classId("3B"), "ann")->id;
  const std::string pupil = "/api/teacher/pupils/" + std::to_string(ann);
  // A taken name is a conflict, 409, while a name that is not allowed is a bad request, 400.
  EXPECT_EQ(post(in, pupil + "/rename", {{"name", "Bob"}}).first, 409);
  EXPECT_EQ(post(in, pupil + "/rename", {{"name", "A/B"}}).first, 400);
  EXPECT_EQ(post(in, pupil + "/rename", {{"name", "Anna"}}).first, 204);
  EXPECT_EQ(store.pupilById(ann)->name, "Anna");

  // Removed: off the class list and sign-in; the disks stay, and come back with the pupil.
  const std::pair<std::string, std::int64_t> before = [&] {
    Device device(*server_, "d1");
    device.signIn("3B", {"Anna", ann_.code});
    return device.get("disk1", "MESS");
  }();
  ASSERT_GT(before.second, 0);
  EXPECT_EQ(post(in, pupil + "/remove", json::object()).first, 204);
  const json listed = get(in, b3).second;
  // Five less the one removed; she is listed under "removed" instead, where the teacher can still
  // find her.
  EXPECT_EQ(listed["pupils"].size(), 4U);
  EXPECT_EQ(listed["removed"][0]["name"], "Anna");
  // An empty result from signIn means refused, though the name and the code are still the right
  // ones.
  EXPECT_TRUE(Device(*server_, "d2").signIn("3B", {"Anna", ann_.code}).empty());
  httplib::Client client = server_->client();
  // The list of names open to a client without a session must drop her as well.
  EXPECT_EQ(client.Get("/api/classes/3B/pupils")->body.find("Anna"), std::string::npos);
  EXPECT_EQ(post(in, pupil + "/restore", json::object()).first, 204);
  Device back(*server_, "d3");
  ASSERT_FALSE(back.signIn("3B", {"Anna", ann_.code}).empty());
  // Compares the whole pair, so neither the content nor the number beside it may change through
  // removing and restoring.
  EXPECT_EQ(back.get("disk1", "MESS"), before);

  // Moved: into the other class with a code free there; the disks go along.
  const auto [moved_status, moved] = post(in, pupil + "/move", {{"class", classId("3C")}});
  ASSERT_EQ(moved_status, 200);
  // The code comes from the answer to the move, as the one she had may already be in use in 3C.
  const std::string code = moved["code"];
  EXPECT_EQ(get(in, pupil).second["class"]["name"], "3C");
  Device there(*server_, "d4");
  ASSERT_FALSE(there.signIn("3C", {"Anna", code}).empty());
  // Only the content is compared this time, not the number beside it.
  EXPECT_EQ(there.get("disk1", "MESS").first, before.first);
}

TEST_P(TeacherApi, AWorkPlanIsWrittenIntoThePupilsFilesAndCounted) {
  const Session in = signIn("Mrs Green", "green apples 7");
  const std::string b3 = "/api/teacher/classes/" + std::to_string(classId("3B"));
  // Bad in turn: an empty plan, a group and an operation that are not known, a text where a list
  // belongs, a goal of 0 seconds and a negative count of misses, each a 400. The last is well
  // formed but names a pupil who does not exist, which gives 404.
  for (const json& bad :
       {json::object(), json{{"focus", {{"X", {"TWOS"}}}}}, json{{"focus", {{"Q", {"ALL"}}}}},
        json{{"focus", {{"X", "EASY"}}}}, json{{"time_test", {{"op", "X"}, {"goal_s", 0}}}},
        json{{"all_facts", {{"op", "+"}, {"most_misses", -1}, {"goal_s", 60}}}},
        json{{"focus", {{"X", {"EASY"}}}}, {"pupils", {99999}}}}) {
    EXPECT_EQ(post(in, b3 + "/plans", bad).first, bad.contains("pupils") ? 404 : 400) << bad;
  }
  server::Store& store = server_->context().store;
  const std::int64_t bob = store.findPupil(classId("3B"), "bob")->id;
  // Bob alone is named, with a part of each kind, so each file read below can be traced to one
  // part of the plan.
  const auto [status, sent] =
      post(in, b3 + "/plans",
           {{"pupils", {bob}},
            {"focus", {{"X", {"EASY", "N7"}}, {"+", {"DOUBLES"}}}},
            {"time_test", {{"op", "X"}, {"goal_s", 4}}},
            {"all_facts", {{"op", "+"}, {"most_misses", 2}, {"goal_s", 125}}}});
  ASSERT_EQ(status, 201) << sent;
  EXPECT_EQ(sent["pupils"], 1);
  Device device(*server_, "d1");
  ASSERT_FALSE(device.signIn("3B", bob_).empty());
  const std::string focus = device.get("disk1", "FOCUS.DAT").first;
  EXPECT_NE(focus.find("X EASY N7"), std::string::npos) << focus;
  EXPECT_NE(focus.find("+ DOUBLES"), std::string::npos) << focus;
  // The plan says nothing about "-", and its line reads ALL.
  EXPECT_NE(focus.find("- ALL"), std::string::npos) << focus;
  const std::string times = device.get("disk1", "multdat").first;
  // The goal of 4 seconds opens the file in a field padded with blanks, so the first three
  // characters are compared.
  EXPECT_EQ(times.substr(0, 3), " 4 ") << times;
  // The 2 is most_misses, and goal_s 125 is written as minutes and seconds: 125 = 2 * 60 + 5, so
  // 2:05.
  EXPECT_NE(device.get("disk1", "ALL100.DAT").first.find(" 2  2:05"), std::string::npos);
  // Ann had no plan: her focus is as it was.
  Device ann(*server_, "d2");
  ASSERT_FALSE(ann.signIn("3B", ann_).empty());
  EXPECT_EQ(ann.get("disk1", "FOCUS.DAT").first.find("EASY"), std::string::npos);
  const json plans = get(in, b3 + "/plans").second["plans"];
  // Exactly one, so the refused plans above have left nothing behind.
  ASSERT_EQ(plans.size(), 1U);
  EXPECT_EQ(plans[0]["pupils"], 1);
  EXPECT_EQ(plans[0]["met"], 0);
  // Not met: no certificate for it; nor for an operation not mastered.
  const std::string pupil = "/api/teacher/pupils/" + std::to_string(bob);
  // 409 and not 404: the plan exists and is the teacher's own, but its goals are not met yet.
  EXPECT_EQ(
      get(in, pupil + "/certificate.pdf?for=plan-" + std::to_string(plans[0]["id"].get<int>()))
          .first,
      409);
  EXPECT_EQ(get(in, pupil + "/certificate.pdf?for=addition").first, 409);
}

// Runs each TEST_P once per database; the function supplies the last part of the test's name,
// which gtest wants unique and without blanks, so a failure shows which database it was.
INSTANTIATE_TEST_SUITE_P(OnBoth, TeacherApi,
                         ::testing::Values(Database::Sqlite, Database::Postgres),
                         [](const ::testing::TestParamInfo<Database>& database) {
                           return database.param == Database::Sqlite ? "sqlite" : "postgres";
                         });

}  // namespace
}  // namespace calc::test
