#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/files.h"
#include "platform/remote/school_server.h"
#include "platform/remote/sync_state.h"

namespace calc {

// A pupil's two disks kept on a school server, played on a copy in the data root's cache
// (servers/HOST-PORT/CLASS-CODE/PUPIL-ID/, holding disk1/ and disk2/ and the sync state). Each
// saved file is sent with the server's version it grew from; while the server cannot be reached
// the files wait, and go when it answers again. The lease (one pupil in one place) is renewed
// in the background while the disks are open.
class RemoteDisks {
 public:
  // What the player should be told on the bottom row, once each time it happens.
  enum class News {
    Unreachable,       // the server went away: play goes on here
    PlayingElsewhere,  // another device took the pupil over
  };
  // Called on the thread that saves.
  using Tell = std::function<void(News)>;
  // Three copies of one file made one (base: what this device sent; server: what the server
  // made of it with another device's; device: what this device saved since).
  using Merge =
      std::function<std::string(std::string_view disk, std::string_view name, std::string_view base,
                                std::string_view server, std::string_view device)>;

  RemoteDisks(ServerUrl url, std::filesystem::path data_root, std::string class_name,
              std::string pupil, std::string code, Merge merge);
  ~RemoteDisks();
  RemoteDisks(const RemoteDisks&) = delete;
  RemoteDisks& operator=(const RemoteDisks&) = delete;

  enum class Opened {
    Online,       // the server answered
    Offline,      // the server cannot be reached: playing on the copy of an earlier run
    Unreachable,  // the server cannot be reached and there is no copy here to play on
    Refused,      // no such class or pupil, a wrong code or a locked sign-in: why() says
  };
  // Finds the pupil's copy: on the server (Online), else in the cache (Offline). Writes nothing.
  Opened find();
  // Then, with the copy's folder locked to this program: signs in (Online), or finds the
  // server away (Offline).
  Opened signIn();
  const std::string& why() const { return why_; }
  const std::string& pupilName() const { return state_.pupil_name; }
  // Holds disk1/ and disk2/.
  const std::filesystem::path& folder() const { return folder_; }

  enum class Leased { Held, HeldElsewhere, Offline };
  Leased takeLease();
  // Sends what an earlier run left unsent, then fetches every file the server has newer.
  void download();
  // Renews the lease in the background from now on, and tries the server again while it is
  // away.
  void startRenewals(Tell tell);

  // A file of a disk was saved in the copy: sends it (or keeps it for later).
  void saved(std::string_view disk, const std::string& name);
  // Sends what is left, gives the lease back and signs out. Only once.
  void finish();

 private:
  // Files the server merged with another device's: what was sent and what the server made of
  // it. The copy here keeps what was sent while the run goes on (a program may hold the file
  // from before and save it again); the next save here is merged with it, and the end of the
  // run puts the server's copy in place.
  struct Merged {
    std::string sent;
    std::optional<std::string> server;  // none until fetched
  };
  bool findInCache();
  void useFolder(std::filesystem::path folder);
  // From the renewals (beside the programs) or from the thread that saves.
  void sendUnsent(bool beside_the_programs = false);
  bool sendFile(SyncState::File& file);
  void fetch(SyncState::File& file);
  void saveState();
  void renewals();
  void goneAway();
  void tellNews();
  Folder diskFolder(const std::string& disk) const;
  // False when the server's merged copy is still to be fetched and cannot be now.
  bool mergeInto(SyncState::File& file);
  bool fetchMerged(SyncState::File& file, Merged& merged);

  ServerUrl url_;
  std::filesystem::path data_root_;
  std::string class_name_;
  std::string pupil_;
  std::string code_;
  Merge merge_;
  Tell tell_;
  std::filesystem::path folder_;
  std::string why_;
  SchoolServer server_;  // the saving thread's

  std::mutex mutex_;  // guards what follows, shared with the renewals
  SyncState state_;
  std::map<std::string, Merged> merged_;
  bool online_ = false;
  bool told_away_ = false;
  bool lease_lost_ = false;
  bool told_lost_ = false;
  bool stopping_ = false;
  bool rearm_ = false;  // the renewals' wait begins again
  bool finished_ = false;
  bool played_ = false;  // the disks were opened: the state is kept at the end
  std::condition_variable wake_;
  std::thread renewals_;
};

}  // namespace calc
