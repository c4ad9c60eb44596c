// `calculia serve` as a program: its options, the page it serves, HTTPS, a port in use.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <fstream>

#include "server/api/context.h"
#include "server/serve_process.h"
#include "server/test_server.h"

namespace calc::test {
namespace {

namespace fs = std::filesystem;

// The exit status and standard error of `calculia serve ARGS`, which must end by itself.
std::pair<int, std::string> serveEnds(const std::string& args, const fs::path& folder) {
  const fs::path err = folder / "serve.err";
  // The paths are quoted for the shell but `args` is not, so one string can carry several options;
  // a case that needs a path in it brings its own quotes.
  const std::string command = std::string(CALC_BINARY) + " serve --data-dir '" + folder.string() +
                              "' " + args + " > /dev/null 2> '" + err.string() + "'";
  const int status = std::system(command.c_str());
  std::ifstream in(err);
  std::string first_line;
  std::getline(in, first_line);
  // Only the first line of standard error is returned, and a status that is no normal exit becomes
  // -1.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, first_line};
}

TEST(ServeCommand, BadOptionsAreOneLineAndStatusTwo) {
  const TempDir dir;
  struct Case {
    std::string args;
    std::string says;
  };
  // `says` is a part to be found in the first line, so "holds no index.html" may stand anywhere in
  // it. 99999 is over 65535, the highest TCP port, and ":8080" lacks the host.
  const std::vector<Case> cases = {
      {"--bogus", "calculia serve: unknown option --bogus"},
      {"--listen", "calculia serve: --listen needs a value"},
      {"--listen 8080", "calculia serve: --listen wants HOST:PORT, not 8080"},
      {"--listen 127.0.0.1:99999", "calculia serve: --listen wants HOST:PORT"},
      {"--listen :8080", "calculia serve: --listen wants HOST:PORT"},
      {"--tls-cert cert.pem", "calculia serve: --tls-cert and --tls-key go together"},
      {"--web-dir '" + dir.path().string() + "'", "holds no index.html"},
  };
  for (const Case& c : cases) {
    const auto [status, said] = serveEnds(c.args, dir.path());
    EXPECT_EQ(status, 2) << c.args;
    EXPECT_NE(said.find(c.says), std::string::npos) << c.args << ": " << said;
  }
  // A database URL of an unknown kind ends with 1, not the 2 of the cases above, and here the
  // whole line is compared.
  const auto [status, said] = serveEnds("--database mysql://school", dir.path());
  EXPECT_EQ(status, 1);
  EXPECT_EQ(said, "calculia serve: --database wants postgresql://... or sqlite:FILE");
}

TEST(ServeCommand, APortInUseIsToldAndTheFirstServerGoesOn) {
  const TempDir dir;
  // Takes a port the system picks, so the second server can be pointed at one that is surely in
  // use.
  ServeProcess first({"--data-dir", dir.path().string()});
  ASSERT_GT(first.port(), 0) << first.startLine();
  const auto [status, said] =
      serveEnds("--listen 127.0.0.1:" + std::to_string(first.port()), dir.path());
  EXPECT_EQ(status, 1);
  EXPECT_NE(said.find("cannot listen on 127.0.0.1:" + std::to_string(first.port())),
            std::string::npos)
      << said;
  // Asked only after the second server has ended, so an answer shows that its failure left the
  // first one running.
  httplib::Client client("127.0.0.1", first.port());
  const httplib::Result alive = client.Get("/api/server");
  ASSERT_TRUE(alive);
  EXPECT_EQ(alive->status, 200);
}

TEST(ServeCommand, ServesThePageOrSaysItIsNotBuilt) {
  const TempDir dir;
  const fs::path web = dir.path() / "web";
  fs::create_directories(web);
  std::ofstream(web / "index.html") << "<!doctype html><title>the page</title>";
  std::ofstream(web / "calculia.wasm") << "wasm";
  // A copy of the program with nothing beside it, as the build's may have the page's build
  // beside it.
  const fs::path alone = dir.path() / "bin" / "calculia";
  fs::create_directories(alone.parent_path());
  // copy_file carries the permissions over too, so the copy can still be executed.
  fs::copy_file(CALC_BINARY, alone);
  // Both passes use the same data folder and the same lone copy; only the second names the web
  // folder. Without it the server must still start and answer "/" with a page of its own.
  for (const bool built : {false, true}) {
    std::vector<std::string> args = {"--data-dir", dir.path().string()};
    if (built) args.insert(args.end(), {"--web-dir", web.string()});
    ServeProcess serve(args, {}, "", alone.string());
    ASSERT_GT(serve.port(), 0) << serve.startLine();
    EXPECT_EQ(serve.startLine().find("the page is not built") != std::string::npos, !built);
    httplib::Client client("127.0.0.1", serve.port());
    const httplib::Result page = client.Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    if (built) {
      EXPECT_EQ(page->body, "<!doctype html><title>the page</title>");
      const httplib::Result wasm = client.Get("/calculia.wasm");
      ASSERT_TRUE(wasm);
      // Browsers compile WebAssembly while it streams in only when it comes with this type.
      EXPECT_EQ(wasm->get_header_value("Content-Type"), "application/wasm");
      // The path climbs out of the web folder; which error it gets is left open, as long as it is
      // one.
      const httplib::Result outside = client.Get("/../serve.err");
      ASSERT_TRUE(outside);
      EXPECT_GE(outside->status, 400);
    } else {
      EXPECT_NE(page->body.find("The page is not built yet"), std::string::npos);
    }
    // Checked in both passes, since the teacher's page must come whether or not a web folder is
    // given.
    const httplib::Result teacher = client.Get("/teacher/");
    ASSERT_TRUE(teacher);
    EXPECT_EQ(teacher->status, 200);
    EXPECT_NE(teacher->body.find("Calculia for teachers"), std::string::npos);
  }
}

TEST(ServeCommand, LogsALineForEachFailedRequestAndNoSecret) {
  const TempDir dir;
  PupilCard ann;
  {
    const std::unique_ptr<server::Store> store = server::openStore("", dir.path().string());
    server::Context context{*store, server::systemNowMs};
    ann = addPupil(context, "3B", "Ann");
  }
  const fs::path log = dir.path() / "serve.log";
  ServeProcess serve({"--data-dir", dir.path().string()}, {}, log.string());
  ASSERT_GT(serve.port(), 0) << serve.startLine();
  Device device(serve.port(), "tablet");
  const std::string token = device.signIn("3B", ann);
  ASSERT_FALSE(token.empty());
  httplib::Client client("127.0.0.1", serve.port());
  // Differs from Ann's code whatever that is: 0001 when hers is 0000, else 0000.
  const std::string wrong = ann.code == "0000" ? "0001" : "0000";
  const nlohmann::json wrong_code = {{"class", "3B"}, {"pupil", "Ann"}, {"code", wrong}};
  client.Post("/api/sign-in", wrong_code.dump(), "application/json");
  // Carries three things the log must treat with care: an encoded slash, an escape byte that could
  // drive a terminal, and the token in the query. The line expected below has the slash decoded, a
  // question mark for the escape byte, and no query.
  client.Get("/api/files/disk1/..%2Fsecret\x1b[2J?token=" + token, device.auth());
  // A request that succeeds, as the first sign-in did; neither may add a line, or the count of two
  // below fails.
  ASSERT_EQ(device.lease(), 200);
  // Waits for the process to end, so the log is complete when it is read; 0 means SIGTERM led to a
  // normal exit.
  EXPECT_EQ(serve.stop(SIGTERM), 0);
  std::ifstream in(log);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 2u) << "one line for each of the two that failed";
  EXPECT_NE(lines[0].find(" 401 POST /api/sign-in from 127.0.0.1: wrong_code"), std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find(" 400 GET /api/files/disk1/../secret?[2J from 127.0.0.1: bad_file"),
            std::string::npos)
      << lines[1];
  for (const std::string& line : lines) {
    // Checks both lines for the prefix, then for the session token, the wrong code that was sent
    // and Ann's real one.
    EXPECT_EQ(line.rfind("calculia serve: ", 0), 0u);
    EXPECT_EQ(line.find(token), std::string::npos);
    EXPECT_EQ(line.find(wrong), std::string::npos);
    EXPECT_EQ(line.find(ann.code), std::string::npos);
  }
}

TEST(ServeCommand, AnswersOverHttpsWithItsOwnCertificate) {
  const TempDir dir;
  const fs::path cert = dir.path() / "cert.pem";
  const fs::path key = dir.path() / "key.pem";
  // Makes a self-signed certificate for one day; -nodes leaves the key without a passphrase, which
  // nobody would be there to type.
  const std::string make =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=school"
      " -keyout '" +
      key.string() + "' -out '" + cert.string() + "' > /dev/null 2>&1";
  ASSERT_EQ(std::system(make.c_str()), 0) << "openssl could not make a certificate";
  ServeProcess serve(
      {"--data-dir", dir.path().string(), "--tls-cert", cert.string(), "--tls-key", key.string()});
  ASSERT_GT(serve.port(), 0) << serve.startLine();
  EXPECT_NE(serve.startLine().find("listening on https://127.0.0.1:"), std::string::npos);
  httplib::SSLClient client("127.0.0.1", serve.port());
  // No authority vouches for a self-signed certificate, so verification would refuse the
  // connection before the request is sent.
  client.enable_server_certificate_verification(false);
  const httplib::Result answer = client.Get("/api/server");
  ASSERT_TRUE(answer) << httplib::to_string(answer.error());
  EXPECT_EQ(answer->status, 200);
  // Plain HTTP gets no answer from it.
  httplib::Client plain("127.0.0.1", serve.port());
  // Bounds the wait, as a server expecting a TLS handshake may stay silent.
  plain.set_read_timeout(5, 0);
  const httplib::Result refused = plain.Get("/api/server");
  // A broken connection and an error status both count as refused.
  EXPECT_TRUE(!refused || refused->status >= 400);
  // A key that is no key stops it at once, saying so.
  std::ofstream(dir.path() / "bad.pem") << "not a key";
  // The certificate is the good one from above, so only the key can be at fault. serveEnds waits
  // for the program to end, so this also needs the server not to start listening.
  const auto [status, said] = serveEnds(
      "--tls-cert '" + cert.string() + "' --tls-key '" + (dir.path() / "bad.pem").string() + "'",
      dir.path());
  EXPECT_EQ(status, 1);
  EXPECT_NE(said.find("cannot use the certificate"), std::string::npos) << said;
}

}  // namespace
}  // namespace calc::test
