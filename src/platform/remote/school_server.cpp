/*
 * Turns calls into HTTP requests to the school server and grades each answer as Ok, Refused or
 * Unreachable. A request goes out through the one kept connection, replyOf() judges the status,
 * and where a JSON body matters bodyOf() parses it and may downgrade the result. Answers that do
 * not look like the API's own are treated as no answer, so callers keep their files and try later.
 * The token from signIn() is not stored by it: the caller hands it to setToken() before the calls
 * that need it.
 */
#include "platform/remote/school_server.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

namespace calc {
namespace {

using nlohmann::json;

// A school's network answers in milliseconds; a device that waits longer has lost it, and plays
// on from its own copy.
constexpr time_t kConnectSeconds = 2;
constexpr time_t kTransferSeconds = 10;

// A missing key or another type gives an empty string, where get() alone would throw.
std::string textOf(const json& body, const char* key) {
  const auto it = body.find(key);
  return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Only JSON integers count: 7 gives 7, while "7", 7.5 or a missing key give 0. Callers therefore
// read 0 as absent for ids and versions.
std::int64_t numberOf(const json& body, const char* key) {
  const auto it = body.find(key);
  return it != body.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}

// No result, or a status of 500 and up or below 200, keeps the default outcome, which callers
// handle as unreachable. 204 becomes Ok, and 302, 404 or 409 become Refused. The value is left for
// the caller to fill.
template <typename T>
Reply<T> replyOf(const httplib::Result& result) {
  Reply<T> reply;
  if (!result) return reply;
  reply.status = result->status;
  if (reply.status >= 500 || reply.status < 200) return reply;
  if (reply.status < 300) {
    reply.outcome = Outcome::Ok;
    return reply;
  }
  reply.outcome = Outcome::Refused;
  // With exceptions off, a body that is not JSON gives a discarded value, which is no object, and
  // the fields stay empty.
  const json body = json::parse(result->body, nullptr, false);
  if (body.is_object()) {
    reply.error = textOf(body, "error");
    reply.message = textOf(body, "message");
    if (body.contains("retry_after_s") && body["retry_after_s"].is_number_integer()) {
      reply.retry_after_s = body["retry_after_s"].get<int>();
    }
  }
  // A refusal always carries some error text, for instance "status 404", so messages built from it
  // are not blank.
  if (reply.error.empty()) reply.error = "status " + std::to_string(reply.status);
  return reply;
}

// The JSON object of an answer; a 2xx whose body is not what the API gives counts as no answer.
template <typename T>
json bodyOf(const httplib::Result& result, Reply<T>& reply) {
  // Dereferences the result, so call it only after reply.ok(). It can turn Ok into Unreachable,
  // which is why callers test ok() again afterwards.
  json body = json::parse(result->body, nullptr, false);
  if (!body.is_object()) reply.outcome = Outcome::Unreachable;
  return body;
}

}  // namespace

struct SchoolServer::Connection {
  explicit Connection(const std::string& origin) : client(origin) {
    client.set_connection_timeout(kConnectSeconds);
    client.set_read_timeout(kTransferSeconds);
    client.set_write_timeout(kTransferSeconds);
    // One connection serves successive requests, which spares a new connect for each file of a
    // download.
    client.set_keep_alive(true);
  }
  httplib::Client client;
};

SchoolServer::SchoolServer(const ServerUrl& url)
    : connection_(std::make_unique<Connection>(url.origin)), prefix_(url.prefix) {}

// Defined here, where Connection is a complete type, as the unique_ptr needs that to delete it.
SchoolServer::~SchoolServer() = default;

namespace {

// An empty token adds no header at all; the pupil list and the sign-in are asked that way.
httplib::Headers headersWith(const std::string& token, httplib::Headers more = {}) {
  if (!token.empty()) more.emplace("Authorization", "Bearer " + token);
  return more;
}

}  // namespace

// Needs no token, as it runs before sign-in. The class name is typed by a person, so urlSegment()
// encodes it for the path.
Reply<ClassPupils> SchoolServer::pupils(std::string_view class_name) {
  const auto result = connection_->client.Get(
      prefix_ + "/api/classes/" + urlSegment(class_name) + "/pupils", headersWith({}));
  Reply<ClassPupils> reply = replyOf<ClassPupils>(result);
  if (!reply.ok()) return reply;
  const json body = bodyOf(result, reply);
  if (!reply.ok()) return reply;
  reply.value.class_name = textOf(body, "class");
  reply.value.class_code = textOf(body, "code");
  if (const auto list = body.find("pupils"); list != body.end() && list->is_array()) {
    for (const json& pupil : *list) {
      if (!pupil.is_object()) continue;
      // An entry without an id still gets in, with id 0; the caller has to check the one it picks.
      reply.value.pupils.push_back({numberOf(pupil, "id"), textOf(pupil, "name")});
    }
  }
  return reply;
}

Reply<SignedIn> SchoolServer::signIn(std::string_view class_name, std::string_view pupil,
                                     std::string_view code) {
  const json request = {{"class", class_name}, {"pupil", pupil}, {"code", code}};
  const auto result = connection_->client.Post(prefix_ + "/api/sign-in", headersWith({}),
                                               request.dump(), "application/json");
  Reply<SignedIn> reply = replyOf<SignedIn>(result);
  if (!reply.ok()) return reply;
  const json body = bodyOf(result, reply);
  if (!reply.ok()) return reply;
  reply.value.token = textOf(body, "token");
  if (const auto who = body.find("pupil"); who != body.end() && who->is_object()) {
    reply.value.pupil_id = numberOf(*who, "id");
    reply.value.pupil_name = textOf(*who, "name");
    reply.value.class_name = textOf(*who, "class");
  }
  // A sign-in without a token is of no use to later calls, so it counts as no answer.
  if (reply.value.token.empty()) reply.outcome = Outcome::Unreachable;
  return reply;
}

// Only the status is read and value is not set, so callers look at ok(). token_ itself is left
// unchanged.
Reply<bool> SchoolServer::signOut() {
  return replyOf<bool>(
      connection_->client.Post(prefix_ + "/api/sign-out", headersWith(token_), "", "text/plain"));
}

Reply<int> SchoolServer::lease(std::string_view device, bool take_over) {
  json request = {{"device", device}};
  // The field is sent only when a takeover is wanted; a plain request can come back refused as
  // "held".
  if (take_over) request["take_over"] = true;
  const auto result = connection_->client.Post(prefix_ + "/api/lease", headersWith(token_),
                                               request.dump(), "application/json");
  Reply<int> reply = replyOf<int>(result);
  if (!reply.ok()) return reply;
  const json body = bodyOf(result, reply);
  // No second test of ok() is needed: a body that is no object gives 0 here, and bodyOf() has
  // already set the outcome.
  reply.value = static_cast<int>(numberOf(body, "lease_s"));
  return reply;
}

Reply<bool> SchoolServer::releaseLease(std::string_view device) {
  const json request = {{"device", device}};
  return replyOf<bool>(connection_->client.Delete(prefix_ + "/api/lease", headersWith(token_),
                                                  request.dump(), "application/json"));
}

Reply<std::vector<RemoteFile>> SchoolServer::files() {
  const auto result = connection_->client.Get(prefix_ + "/api/files", headersWith(token_));
  Reply<std::vector<RemoteFile>> reply = replyOf<std::vector<RemoteFile>>(result);
  if (!reply.ok()) return reply;
  const json body = bodyOf(result, reply);
  if (!reply.ok()) return reply;
  if (const auto list = body.find("files"); list != body.end() && list->is_array()) {
    for (const json& file : *list) {
      if (!file.is_object()) continue;
      RemoteFile remote{textOf(file, "disk"), textOf(file, "name"), numberOf(file, "version")};
      // The server's list names files of the pupil's disks only; anything else is passed over.
      if (knownDiskName(remote.disk) && plainFileName(remote.name)) reply.value.push_back(remote);
    }
  }
  return reply;
}

// The body is the raw file and not JSON, so the version travels in a header.
Reply<FileBytes> SchoolServer::file(std::string_view disk, std::string_view name) {
  const auto result = connection_->client.Get(
      prefix_ + "/api/files/" + urlSegment(disk) + "/" + urlSegment(name), headersWith(token_));
  Reply<FileBytes> reply = replyOf<FileBytes>(result);
  if (!reply.ok()) return reply;
  reply.value.bytes = result->body;
  try {
    // stoll() throws on a missing or non-numeric header, and also on a number too large; all of
    // these end in the catch.
    reply.value.version = std::stoll(result->get_header_value("X-Calculia-Version"));
  } catch (const std::exception&) {
    reply.outcome = Outcome::Unreachable;  // no version: not the school server's answer
  }
  return reply;
}

// The base version tells the server which copy these bytes grew from. An answer of version 6,
// merged true and lease "lost" means that it stored a mix with another device's copy and that this
// device no longer holds the pupil.
Reply<Saved> SchoolServer::put(std::string_view disk, std::string_view name, std::string_view bytes,
                               std::string_view device, std::int64_t base_version) {
  const httplib::Headers headers =
      headersWith(token_, {{"X-Calculia-Device", std::string(device)},
                           {"X-Calculia-Base-Version", std::to_string(base_version)}});
  const auto result =
      connection_->client.Put(prefix_ + "/api/files/" + urlSegment(disk) + "/" + urlSegment(name),
                              headers, bytes.data(), bytes.size(), "application/octet-stream");
  Reply<Saved> reply = replyOf<Saved>(result);
  if (!reply.ok()) return reply;
  const json body = bodyOf(result, reply);
  if (!reply.ok()) return reply;
  reply.value.version = numberOf(body, "version");
  const auto merged = body.find("merged");
  reply.value.merged = merged != body.end() && merged->is_boolean() && merged->get<bool>();
  reply.value.lease_lost = textOf(body, "lease") == "lost";
  // Without a usable version the next put would have no base to name, so the save counts as
  // unanswered and the file stays unsent.
  if (reply.value.version <= 0) reply.outcome = Outcome::Unreachable;
  return reply;
}

// Keeps a name from reaching outside its disk folder, as it is used for files here and on the
// server. "notes.txt" passes; "../x" fails on its leading dot and "a/b" on the slash. The limit of
// 64 counts bytes, and bytes above 127 are let through, so accented letters work.
bool plainFileName(std::string_view name) {
  if (name.empty() || name.size() > 64 || name.front() == '.' || name.front() == ' ') {
    return false;
  }
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < ' ' || u == 127 || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

// The match is exact, so "Disk1" is not known. The name also serves as the folder name.
bool knownDiskName(std::string_view disk) {
  return disk == "disk1" || disk == "disk2";
}

}  // namespace calc
