/*
 * Runs a real HTTP server inside the test process and plays a pupil's computer against it. The
 * TestServer constructor builds its layers in order, secrets, store, context, HTTP front and then
 * the thread that serves, and a step that reports failure leaves its reason in fault_ and ends the
 * start there. A test must therefore look at fault() before it uses context() or client(). A
 * Device keeps the token that signIn obtains and sends it with its lease, put and get requests.
 */
#include "server/test_server.h"

#include "server/api/classroom.h"
#include "server/api/names.h"
#include "server/api/secrets.h"
#include "server/postgres_cluster.h"

namespace calc::test {

TestServer::TestServer(Database database) {
  if (!server::startSecrets()) {
    fault_ = "libsodium cannot start";
    return;
  }
  std::string url;
  if (database == Database::Postgres) {
    PostgresCluster& cluster = PostgresCluster::shared();
    // The cluster is shared between servers, but each one gets a new database, so tests do not see
    // each other's rows.
    if (!cluster.fault().empty()) {
      fault_ = "PostgreSQL cannot start: " + cluster.fault();
      return;
    }
    url = cluster.newDatabase();
  }
  try {
    store_ = server::openStore(url, dir_.path().string());
  } catch (const server::StoreFailure& failure) {
    fault_ = failure.what();
    return;
  }
  // The clock reads now_ms_ at each call, so passMs takes effect at once. It is atomic because the
  // server's threads read it while the test moves it.
  context_ = std::make_unique<server::Context>(
      server::Context{*store_, [this] { return now_ms_.load(); }});
  front_ = std::make_unique<server::HttpFront>(*context_, server::FrontOptions{});
  // Port 0 lets the system pick a free port. Binding before the thread starts means port_ is
  // settled when the constructor returns.
  const std::optional<int> port = front_->bind("127.0.0.1", 0);
  if (!port) {
    fault_ = "cannot listen on a free port";
    return;
  }
  port_ = *port;
  thread_ = std::thread([this] { front_->run(); });
}

TestServer::~TestServer() {
  // The thread exists only after a full start; after a fault front_ may be null. stop() must come
  // before join(), which would otherwise wait on run() for ever.
  if (thread_.joinable()) {
    front_->stop();
    thread_.join();
  }
}

httplib::Client TestServer::client() const {
  httplib::Client client("127.0.0.1", port_);
  client.set_read_timeout(30, 0);
  return client;
}

PupilCard addPupil(server::Context& context, const std::string& class_name,
                   const std::string& pupil) {
  // The first pupil of a class creates it; later ones find it by the key of its name.
  if (!context.store.findClass(server::nameKey(class_name))) {
    server::addClass(context, class_name, "");
  }
  OrError<server::NewPupil> added = server::addPupil(context, class_name, pupil);
  // A refused pupil gives a card with both fields empty, not a failed check.
  return added ? PupilCard{added->name, added->code} : PupilCard{};
}

Device::Device(int port, std::string id) : client_("127.0.0.1", port), id_(std::move(id)) {
  client_.set_read_timeout(30, 0);
}

std::string Device::signIn(const std::string& class_name, const PupilCard& card) {
  const nlohmann::json body = {{"class", class_name}, {"pupil", card.name}, {"code", card.code}};
  const httplib::Result result = client_.Post("/api/sign-in", body.dump(), "application/json");
  // Cleared before the answer is looked at, so a refused sign-in cannot leave an earlier token in
  // use.
  token_.clear();
  if (result && result->status == 200) {
    token_ = nlohmann::json::parse(result->body)["token"].get<std::string>();
  }
  return token_;
}

int Device::lease(bool take_over) {
  nlohmann::json body = {{"device", id_}};
  if (take_over) body["take_over"] = true;
  const httplib::Result result =
      client_.Post("/api/lease", auth(), body.dump(), "application/json");
  // -1 means that no answer came at all, which no HTTP status can be mistaken for.
  return result ? result->status : -1;
}

std::pair<int, nlohmann::json> Device::put(const std::string& disk, const std::string& name,
                                           const std::string& bytes, std::int64_t base) {
  httplib::Headers headers = auth();
  headers.emplace("X-Calculia-Device", id_);
  headers.emplace("X-Calculia-Base-Version", std::to_string(base));
  const httplib::Result result =
      client_.Put("/api/files/" + disk + "/" + name, headers, bytes, "application/octet-stream");
  if (!result) return {-1, nullptr};
  // With exceptions turned off, a body that is not JSON gives a discarded value and the status
  // still reaches the test.
  return {result->status, nlohmann::json::parse(result->body, nullptr, false)};
}

std::pair<std::string, std::int64_t> Device::get(const std::string& disk, const std::string& name) {
  const httplib::Result result = client_.Get("/api/files/" + disk + "/" + name, auth());
  if (!result || result->status != 200) return {"", 0};
  return {result->body, std::stoll(result->get_header_value("X-Calculia-Version"))};
}

}  // namespace calc::test
