#pragma once

#include <httplib.h>

#include <atomic>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "server/api/context.h"
#include "server/http_front.h"
#include "server/store/store.h"
#include "support/temp_dir.h"

namespace calc::test {

enum class Database { Sqlite, Postgres };

// A school server answering on a free port of this computer, on a real SQLite file or a
// database of the private PostgreSQL cluster, with a clock the test moves by hand.
class TestServer {
 public:
  explicit TestServer(Database database);
  ~TestServer();
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  // Why the server could not start; empty when it runs.
  const std::string& fault() const { return fault_; }
  server::Context& context() { return *context_; }
  int port() const { return port_; }
  httplib::Client client() const;
  void passMs(std::int64_t ms) { now_ms_ += ms; }
  const std::filesystem::path& folder() const { return dir_.path(); }

 private:
  TempDir dir_;
  std::string fault_;
  std::atomic<std::int64_t> now_ms_{1767258000000};  // a school morning
  std::unique_ptr<server::Store> store_;
  std::unique_ptr<server::Context> context_;
  std::unique_ptr<server::HttpFront> front_;
  std::thread thread_;
  int port_ = 0;
};

// A class with pupils, made as `calculia classroom` makes them; each pupil's code by name.
struct PupilCard {
  std::string name;
  std::string code;
};
PupilCard addPupil(server::Context& context, const std::string& class_name,
                   const std::string& pupil);

// A signed-in pupil's requests.
class Device {
 public:
  Device(const TestServer& server, std::string id) : Device(server.port(), std::move(id)) {}
  Device(int port, std::string id);
  // The token, or empty when sign-in was refused.
  std::string signIn(const std::string& class_name, const PupilCard& card);
  httplib::Headers auth() const { return {{"Authorization", "Bearer " + token_}}; }
  int lease(bool take_over = false);
  // The status and the JSON answer of a save.
  std::pair<int, nlohmann::json> put(const std::string& disk, const std::string& name,
                                     const std::string& bytes, std::int64_t base);
  // The bytes and version, or an empty version when there is none.
  std::pair<std::string, std::int64_t> get(const std::string& disk, const std::string& name);
  httplib::Client& client() { return client_; }
  const std::string& id() const { return id_; }

 private:
  httplib::Client client_;
  std::string id_;
  std::string token_;
};

}  // namespace calc::test
