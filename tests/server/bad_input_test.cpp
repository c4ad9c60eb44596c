// Requests no client of ours makes, to every endpoint: each is a 4xx with a JSON reason, and
// the server answers on as before.
#include <gtest/gtest.h>

#include "server/raw_http.h"
#include "server/test_server.h"

namespace calc::test {
namespace {

using nlohmann::json;

// Chooses what the loop over the table adds to a row's own headers: Pupil merges in the headers of
// Ann's signed-in device, BadToken a bearer token no sign-in made, None nothing.
enum class Auth { None, Pupil, BadToken };

// One row of the table: what is sent, and the status and error word that must come back. Method,
// path and body are owned strings because some rows are built at run time, such as the body one
// byte over 16 MiB.
struct BadRequest {
  const char* what;
  std::string method;
  std::string path;
  Auth auth;
  // Headers apart from the token, which goes by auth. A save needs a device and a base version
  // here, so a row can leave out either one and be refused for that alone.
  httplib::Headers headers;
  std::string body;
  int status;
  const char* error;
};

// Each test gets its own server on SQLite with two pupils in two classes. Ann is the one who asks;
// Bob is there to have something that must stay out of her reach.
class BadInput : public ::testing::Test {
 protected:
  // A fatal failure in here keeps the test body from running, so the tests may use server_ and
  // ann_device_ without looking whether they were made.
  void SetUp() override {
    server_ = std::make_unique<TestServer>(Database::Sqlite);
    ASSERT_TRUE(server_->fault().empty()) << server_->fault();
    ann_ = addPupil(server_->context(), "3B", "Ann");
    bob_ = addPupil(server_->context(), "4A", "Bob");
    ann_device_ = std::make_unique<Device>(*server_, "tablet");
    ASSERT_FALSE(ann_device_->signIn("3B", ann_).empty());
    // Bob has a file of his own that no request of Ann's may reach.
    Device bob(*server_, "pc");
    ASSERT_FALSE(bob.signIn("4A", bob_).empty());
    // Base 0 goes with a first save, when the device has seen no version of the file yet.
    ASSERT_EQ(bob.put("disk2", "Bob", "bob's results", 0).first, 200);
  }

  // Asks over a new client, so the answer shows that the server itself is alive and not merely
  // that an old connection is. The ASSERT leaves this helper alone: the calling loop goes on to
  // its next row, with the test marked as failed.
  void expectStillServing(const char* after) {
    httplib::Client client = server_->client();
    const httplib::Result result = client.Get("/api/server");
    ASSERT_TRUE(result) << "no answer after " << after;
    EXPECT_EQ(result->status, 200) << after;
  }

  // Declared first and so destroyed last: the device made from the server is gone before the
  // server is.
  std::unique_ptr<TestServer> server_;
  PupilCard ann_;
  PupilCard bob_;
  std::unique_ptr<Device> ann_device_;
};

// Takes json values instead of strings so that a row can put a wrong type in any place: a class of
// 3 gives "class":3, where "3B" gives "class":"3B".
std::string signInBody(const json& cls, const json& pupil, const json& code) {
  return json({{"class", cls}, {"pupil", pupil}, {"code", code}}).dump();
}

// Both headers of a save. The base is text, not a number, so that "seven" and "-1" can be sent as
// well.
httplib::Headers save(const std::string& device, const std::string& base) {
  return {{"X-Calculia-Device", device}, {"X-Calculia-Base-Version", base}};
}

TEST_F(BadInput, EveryEndpointRefusesWithAReason) {
  // Five thousand opening brackets and no closing one. A parser that goes one call deeper for each
  // would be put to the test, and the text is no whole JSON either.
  const std::string deep(5000, '[');
  // One sign more than the longest results file name: diskFileName takes 100 and refuses 101.
  const std::string long_name(101, 'A');
  // Each row is meant to be wrong in one way, with the rest as a good request would have it. The
  // saves to MESS with base 1 name the version Ann really has, so the missing token or device is
  // what refuses them. In the paths %2F, %5C and %00 are a slash, a backslash and a zero byte,
  // escaped to stay inside one part of the path. The base of twenty nines is above
  // 18446744073709551615, the largest unsigned 64-bit number. Bob's own code under class 3B is a
  // wrong code, since he is in 4A.
  const std::vector<BadRequest> cases = {
      {"sign-in: no JSON", "POST", "/api/sign-in", Auth::None, {}, "class=3B", 400, "bad_request"},
      {"sign-in: an array", "POST", "/api/sign-in", Auth::None, {}, "[1,2]", 400, "bad_request"},
      {"sign-in: deep nesting", "POST", "/api/sign-in", Auth::None, {}, deep, 400, "bad_request"},
      {"sign-in: cut short",
       "POST",
       "/api/sign-in",
       Auth::None,
       {},
       "{\"class\":\"3B\"",
       400,
       "bad_request"},
      {"sign-in: a number for the class",
       "POST",
       "/api/sign-in",
       Auth::None,
       {},
       signInBody(3, "Ann", ann_.code),
       400,
       "bad_request"},
      {"sign-in: a list for the pupil",
       "POST",
       "/api/sign-in",
       Auth::None,
       {},
       signInBody("3B", json::array({"Ann"}), ann_.code),
       400,
       "bad_request"},
      {"sign-in: a number for the code",
       "POST",
       "/api/sign-in",
       Auth::None,
       {},
       signInBody("3B", "Ann", std::stoi(ann_.code)),
       400,
       "bad_request"},
      {"sign-in: another pupil's id",
       "POST",
       "/api/sign-in",
       Auth::None,
       {},
       signInBody("3B", 2, bob_.code),
       400,
       "bad_request"},
      {"sign-in: a pupil of another class",
       "POST",
       "/api/sign-in",
       Auth::None,
       {},
       signInBody("3B", "Bob", bob_.code),
       401,
       "wrong_code"},
      {"sign-in: path signs for the class",
       "POST",
       "/api/sign-in",
       Auth::None,
       {},
       signInBody("../3B", "Ann", ann_.code),
       404,
       "unknown_class"},
      {"sign-in: longer than any",
       "POST",
       "/api/sign-in",
       Auth::None,
       {},
       signInBody(std::string(20000, 'A'), "Ann", ann_.code),
       413,
       "too_large"},
      {"sign-in: no UTF-8",
       "POST",
       "/api/sign-in",
       Auth::None,
       {},
       "{\"class\":\"3\xff\",\"pupil\":\"Ann\",\"code\":\"1\"}",
       400,
       "bad_request"},
      {"class list: path signs",
       "GET",
       "/api/classes/..%2F..%2Fetc/pupils",
       Auth::None,
       {},
       "",
       404,
       "unknown_class"},
      {"class list: a long name",
       "GET",
       "/api/classes/" + std::string(300, 'B') + "/pupils",
       Auth::None,
       {},
       "",
       404,
       "unknown_class"},
      {"lease: no token",
       "POST",
       "/api/lease",
       Auth::None,
       {},
       "{\"device\":\"x\"}",
       401,
       "signed_out"},
      {"lease: a made-up token",
       "POST",
       "/api/lease",
       Auth::BadToken,
       {},
       "{\"device\":\"x\"}",
       401,
       "signed_out"},
      {"lease: a number for the device",
       "POST",
       "/api/lease",
       Auth::Pupil,
       {},
       "{\"device\":5}",
       400,
       "bad_request"},
      {"lease: an empty device",
       "POST",
       "/api/lease",
       Auth::Pupil,
       {},
       "{\"device\":\"\"}",
       400,
       "bad_request"},
      {"lease: a control sign in the device",
       "POST",
       "/api/lease",
       Auth::Pupil,
       {},
       "{\"device\":\"a\\u0000b\"}",
       400,
       "bad_request"},
      {"lease: take_over not a truth value",
       "POST",
       "/api/lease",
       Auth::Pupil,
       {},
       "{\"device\":\"x\",\"take_over\":\"yes\"}",
       400,
       "bad_request"},
      {"lease: no JSON", "POST", "/api/lease", Auth::Pupil, {}, "device=x", 400, "bad_request"},
      {"lease given back: a list for the device",
       "DELETE",
       "/api/lease",
       Auth::Pupil,
       {},
       "{\"device\":[]}",
       400,
       "bad_request"},
      {"sign-out: no token", "POST", "/api/sign-out", Auth::None, {}, "", 401, "signed_out"},
      {"files: a made-up token", "GET", "/api/files", Auth::BadToken, {}, "", 401, "signed_out"},
      {"file: up and out of the disk",
       "GET",
       "/api/files/disk1/..%2F..%2Fetc%2Fpasswd",
       Auth::Pupil,
       {},
       "",
       400,
       "bad_file"},
      {"file: another disk", "GET", "/api/files/disk3/MESS", Auth::Pupil, {}, "", 400, "bad_file"},
      {"file: the disk's parent",
       "GET",
       "/api/files/../MESS",
       Auth::Pupil,
       {},
       "",
       400,
       "bad_file"},
      {"file: a name the disk has not",
       "GET",
       "/api/files/disk1/SECRET.DAT",
       Auth::Pupil,
       {},
       "",
       400,
       "bad_file"},
      {"file: no name", "GET", "/api/files/disk1", Auth::Pupil, {}, "", 400, "bad_file"},
      {"file: a folder below",
       "GET",
       "/api/files/disk1/MESS/x",
       Auth::Pupil,
       {},
       "",
       400,
       "bad_file"},
      {"file: dots", "GET", "/api/files/disk2/..", Auth::Pupil, {}, "", 400, "bad_file"},
      {"file: a hidden name",
       "GET",
       "/api/files/disk2/.profile",
       Auth::Pupil,
       {},
       "",
       400,
       "bad_file"},
      {"file: a zero byte",
       "GET",
       "/api/files/disk2/Ann%00x",
       Auth::Pupil,
       {},
       "",
       400,
       "bad_file"},
      {"file: a backslash", "GET", "/api/files/disk2/a%5Cb", Auth::Pupil, {}, "", 400, "bad_file"},
      {"file: a name longer than any",
       "GET",
       "/api/files/disk2/" + long_name,
       Auth::Pupil,
       {},
       "",
       400,
       "bad_file"},
      {"file: another pupil's", "GET", "/api/files/disk2/Bob", Auth::Pupil, {}, "", 404, "no_file"},
      {"save: no token", "PUT", "/api/files/disk1/MESS", Auth::None, save("tablet", "1"), "x", 401,
       "signed_out"},
      {"save: no device",
       "PUT",
       "/api/files/disk1/MESS",
       Auth::Pupil,
       {{"X-Calculia-Base-Version", "1"}},
       "x",
       400,
       "bad_request"},
      {"save: no base version",
       "PUT",
       "/api/files/disk1/MESS",
       Auth::Pupil,
       {{"X-Calculia-Device", "tablet"}},
       "x",
       400,
       "bad_request"},
      {"save: a base that is no number", "PUT", "/api/files/disk1/MESS", Auth::Pupil,
       save("tablet", "seven"), "x", 400, "bad_request"},
      {"save: a base below zero", "PUT", "/api/files/disk1/MESS", Auth::Pupil, save("tablet", "-1"),
       "x", 400, "bad_request"},
      {"save: a base past any number", "PUT", "/api/files/disk1/MESS", Auth::Pupil,
       save("tablet", "99999999999999999999"), "x", 400, "bad_request"},
      {"save: up and out of the disk", "PUT", "/api/files/disk1/..%2Fdisk2%2Fname", Auth::Pupil,
       save("tablet", "0"), "x", 400, "bad_file"},
      {"save: a name the disk has not", "PUT", "/api/files/disk1/calculia.sqlite", Auth::Pupil,
       save("tablet", "0"), "x", 400, "bad_file"},
      {"save: larger than any file", "PUT", "/api/files/disk2/Ann", Auth::Pupil,
       save("tablet", "0"), std::string(16 * 1024 * 1024 + 1, 'x'), 413, "too_large"},
      {"no such address", "GET", "/api/nothing", Auth::None, {}, "", 404, "not_found"},
  };
  for (const BadRequest& bad : cases) {
    // A copy, because the row is const and the token is added to it below.
    httplib::Headers headers = bad.headers;
    if (bad.auth == Auth::Pupil) headers.merge(ann_device_->auth());
    if (bad.auth == Auth::BadToken) headers.emplace("Authorization", "Bearer not-a-token");
    // A client for each row, so that a connection closed after one refusal cannot spoil the next
    // request.
    httplib::Client client = server_->client();
    // Bodies of POST and DELETE go out labelled as JSON even where they are none, so it is the
    // content that is refused and not the label. What is left over is GET, whose rows all have an
    // empty body.
    const auto send = [&]() -> httplib::Result {
      if (bad.method == "POST") return client.Post(bad.path, headers, bad.body, "application/json");
      if (bad.method == "PUT") {
        return client.Put(bad.path, headers, bad.body, "application/octet-stream");
      }
      if (bad.method == "DELETE") {
        return client.Delete(bad.path, headers, bad.body, "application/json");
      }
      return client.Get(bad.path, headers);
    };
    const httplib::Result result = send();
    // Fatal, because the lines below read through the result, which holds no response when the
    // request failed.
    ASSERT_TRUE(result) << bad.what << ": no answer";
    EXPECT_EQ(result->status, bad.status) << bad.what;
    // With false as the third argument a body that is no JSON gives a discarded value instead of
    // an exception. That value is no object, so the next check fails and names the row.
    const json reason = json::parse(result->body, nullptr, false);
    EXPECT_TRUE(reason.is_object() && reason["message"].is_string()) << bad.what;
    // Looking up a key in a value that is no object throws, which would end the whole table at
    // this row.
    if (reason.is_object()) {
      EXPECT_EQ(reason["error"], std::string(bad.error)) << bad.what;
    }
    // Asked after each row and not once at the end, so a server that falls over is pinned on the
    // request that did it.
    expectStillServing(bad.what);
  }
  // Nothing of all that changed Ann's disks or reached Bob's.
  const auto [mess, version] = ann_device_->get("disk1", "MESS");
  // Nothing in this test saves MESS rightly, so it stands at its first version. Had one of the
  // saves of "x" been taken, the version would be 2 and the text "x".
  EXPECT_EQ(version, 1);
  EXPECT_EQ(mess.substr(0, 3), "Ann");
}

// Written by hand over a bare connection, since an HTTP client works out Content-Length itself and
// would not send a false one.
TEST_F(BadInput, LengthsPastEveryLimitAreRefused) {
  // A body past the limit, sent whole: refused once read past.
  const std::size_t past_limit = 16 * 1024 * 1024 + 128 * 1024;
  {
    RawConnection raw(server_->port());
    ASSERT_TRUE(raw.open());
    // The body is as long as the header says: 16777216 + 131072 = 16908288 bytes. There is no
    // token in the request, so a 413 instead of a 401 also shows that the size is judged before
    // the pupil is.
    raw.send("PUT /api/files/disk2/Ann HTTP/1.1\r\nHost: school\r\nContent-Length: " +
             std::to_string(past_limit) + "\r\n\r\n" + std::string(past_limit, 'x'));
    EXPECT_EQ(raw.status(), 413);
    expectStillServing("a body past the limit");
  }
  // Lengths no client sends, and heads past every limit: a 4xx, or the connection closed
  // unanswered once the client sends no more; never taken.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"a length far past the limit",
       "PUT /api/files/disk2/Ann HTTP/1.1\r\nHost: school\r\nContent-Length: 1000000000\r\n\r\n"},
      {"a length past any number",
       "POST /api/sign-in HTTP/1.1\r\nHost: school\r\n"
       "Content-Length: 99999999999999999999999\r\n\r\n"},
      {"an address past the limit",
       "GET /api/classes/" + std::string(20000, 'A') + "/pupils HTTP/1.1\r\nHost: school\r\n\r\n"},
      {"a header past the limit", "GET /api/server HTTP/1.1\r\nHost: school\r\nX-Long: " +
                                      std::string(20000, 'A') + "\r\n\r\n"},
      {"no HTTP at all", "HELLO\r\n\r\n"},
  };
  for (const auto& [what, request] : cases) {
    RawConnection raw(server_->port());
    ASSERT_TRUE(raw.open());
    // The result of sending is not checked: a server that refuses a head of 20000 signs may close
    // while the rest is still on its way.
    raw.send(request);
    // Two of the requests announce a body that does not follow. Ending the sending side tells the
    // server that nothing more comes, so it need not wait for the missing bytes.
    raw.finishSending();
    const int status = raw.status();
    // Status 0 is the connection closed without an answer. A 2xx would mean the request was taken
    // and a 5xx that the server stumbled over it; both fail.
    EXPECT_TRUE(status == 0 || (status >= 400 && status < 500)) << what << ": " << status;
    expectStillServing(what);
  }
}

TEST_F(BadInput, ATokenReachesItsOwnPupilOnly) {
  // Ann's token lists Ann's files, never Bob's, whatever is asked.
  httplib::Client client = server_->client();
  const httplib::Result files = client.Get("/api/files", ann_device_->auth());
  ASSERT_TRUE(files);
  // Looks for the name with its quotes, as a whole JSON string. This has to come before the save
  // below, which gives Ann a file called Bob of her own.
  EXPECT_EQ(files->body.find("\"Bob\""), std::string::npos);
  ASSERT_EQ(ann_device_->lease(), 200);
  // A save of Ann's to a results file named like Bob's stays Ann's.
  ASSERT_EQ(ann_device_->put("disk2", "Bob", "ann's copy", 0).first, 200);
  // The device of SetUp went with that function, so Bob signs in anew. Both copies are read after
  // Ann's save: if files were kept by disk and name without the pupil, one text would show up in
  // both.
  Device bob(*server_, "pc");
  ASSERT_FALSE(bob.signIn("4A", bob_).empty());
  EXPECT_EQ(bob.get("disk2", "Bob").first, "bob's results");
  EXPECT_EQ(ann_device_->get("disk2", "Bob").first, "ann's copy");
}

}  // namespace
}  // namespace calc::test
