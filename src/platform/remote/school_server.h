#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/remote/server_url.h"

namespace calc {

// How a request to the school server went.
enum class Outcome {
  Ok,
  Unreachable,  // no answer, or the server is in trouble (5xx): try again later
  Refused,      // a 4xx: `error` gives the server's reason
};

template <typename T>
struct Reply {
  Outcome outcome = Outcome::Unreachable;
  int status = 0;
  std::string error;    // the server's code: "held", "wrong_code", "locked", ...
  std::string message;  // one line for a person
  int retry_after_s = 0;
  T value{};
  bool ok() const { return outcome == Outcome::Ok; }
};

struct ClassPupils {
  std::string class_name;
  std::string class_code;
  struct Pupil {
    std::int64_t id = 0;
    std::string name;
  };
  std::vector<Pupil> pupils;
};

struct SignedIn {
  std::string token;
  std::int64_t pupil_id = 0;
  std::string pupil_name;
  std::string class_name;
};

struct RemoteFile {
  std::string disk;  // "disk1" or "disk2"
  std::string name;
  std::int64_t version = 0;
};

struct FileBytes {
  std::string bytes;
  std::int64_t version = 0;
};

struct Saved {
  std::int64_t version = 0;
  bool merged = false;      // the server's copy now holds both sides: fetch it again
  bool lease_lost = false;  // another device holds the pupil now
};

// The school server's pupil API, one request at a time (one object per thread). The sign-in
// token is sent with every request once set, and never written anywhere by this object.
class SchoolServer {
 public:
  explicit SchoolServer(const ServerUrl& url);
  ~SchoolServer();
  SchoolServer(const SchoolServer&) = delete;
  SchoolServer& operator=(const SchoolServer&) = delete;

  void setToken(std::string token) { token_ = std::move(token); }

  Reply<ClassPupils> pupils(std::string_view class_name);
  Reply<SignedIn> signIn(std::string_view class_name, std::string_view pupil,
                         std::string_view code);
  Reply<bool> signOut();
  // The lease of the signed-in pupil for this device, or taken from another device.
  Reply<int> lease(std::string_view device, bool take_over = false);
  Reply<bool> releaseLease(std::string_view device);
  Reply<std::vector<RemoteFile>> files();
  Reply<FileBytes> file(std::string_view disk, std::string_view name);
  // The whole file, with the server's version the device's copy grew from (0: a new file).
  Reply<Saved> put(std::string_view disk, std::string_view name, std::string_view bytes,
                   std::string_view device, std::int64_t base_version);

 private:
  struct Connection;
  std::unique_ptr<Connection> connection_;
  std::string prefix_;
  std::string token_;
};

// A name a disk file may have: no folder signs, no dot first, no control characters.
bool plainFileName(std::string_view name);
bool knownDiskName(std::string_view disk);

}  // namespace calc
