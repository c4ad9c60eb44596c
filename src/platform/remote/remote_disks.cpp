/*
 * Keeps a pupil's disks playable on a cached copy and reconciles that copy with the school server
 * through version numbers. A run goes find(), signIn(), takeLease(), download() and
 * startRenewals(), then saved() for each file written, and finish() at the end. A save only marks
 * its file unsent; sendUnsent() then passes marked files to sendFile(), which first folds in a
 * waiting server merge and then puts the bytes with the version they grew from. Once the renewal
 * thread runs, the sync state, the flags and requests through server_ are covered by mutex_, and
 * the helpers below the public calls expect it to be held already.
 */
#include "platform/remote/remote_disks.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <iostream>

#include "platform/letter_case.h"

namespace calc {
namespace {

// The server ends a lease that is not renewed within a minute.
constexpr auto kRenewEvery = std::chrono::seconds(20);
// The shorter wait applies while online_ is false, so a returning server is noticed within about
// five seconds plus the time of the request.
constexpr auto kRetryAwayEvery = std::chrono::seconds(5);

// The class code becomes a folder name in the cache path, so just 1 to 16 letters and digits pass:
// "7B" does, "../x" fails at its first character.
bool plainCode(std::string_view code) {
  if (code.empty() || code.size() > 16) return false;
  for (const char c : code) {
    // isalnum() is undefined for negative values, which a plain char above 127 can be, hence the
    // cast.
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

// server_ is built from url_, not from the parameter, which has been moved from by then. This
// works because url_ is declared before server_ in the class.
RemoteDisks::RemoteDisks(ServerUrl url, std::filesystem::path data_root, std::string class_name,
                         std::string pupil, std::string code, Merge merge)
    : url_(std::move(url)),
      data_root_(std::move(data_root)),
      class_name_(std::move(class_name)),
      pupil_(std::move(pupil)),
      code_(std::move(code)),
      merge_(std::move(merge)),
      server_(url_) {}

// Joins the renewal thread before the members it uses are destroyed; after an explicit finish()
// this call returns at once.
RemoteDisks::~RemoteDisks() {
  finish();
}

// Takes over the state an earlier run left in the folder. A new device id is made just when none
// was kept, so the server sees the same device from run to run.
void RemoteDisks::useFolder(std::filesystem::path folder) {
  folder_ = std::move(folder);
  if (std::optional<SyncState> kept = readSyncState(folder_ / kSyncStateFile)) {
    state_ = std::move(*kept);
  }
  if (state_.device.empty()) state_.device = newDeviceId();
}

RemoteDisks::Opened RemoteDisks::find() {
  const Reply<ClassPupils> list = server_.pupils(class_name_);
  if (list.outcome == Outcome::Unreachable) {
    return findInCache() ? Opened::Offline : Opened::Unreachable;
  }
  if (!list.ok()) {
    why_ = "the school server has no class " + class_name_;
    return Opened::Refused;
  }
  const ClassPupils::Pupil* found = nullptr;
  for (const ClassPupils::Pupil& pupil : list.value.pupils) {
    if (sameIgnoringCase(pupil.name, pupil_)) found = &pupil;
  }
  if (found == nullptr) {
    why_ = "class " + list.value.class_name + " has no pupil named " + pupil_;
    return Opened::Refused;
  }
  // Both values go into a path next, so they are checked first. An id that is absent or not an
  // integer arrives as 0 and is refused here.
  if (!plainCode(list.value.class_code) || found->id <= 0) {
    why_ = "the school server's answer names no class code and pupil";
    return Opened::Refused;
  }
  // The path is made of the code and the id, not the names, so a renamed pupil keeps the same
  // copy.
  useFolder(data_root_ / "servers" / url_.cache_name / list.value.class_code /
            std::to_string(found->id));
  // The server's own spelling is kept in memory here and written by signIn(); findInCache()
  // compares against it when a later run starts offline.
  state_.class_name = list.value.class_name;
  state_.class_code = list.value.class_code;
  state_.pupil_name = found->name;
  state_.pupil_id = found->id;
  return Opened::Online;
}

// Matches on the names stored in each sync state, since folder names hold only codes and ids. The
// class may be typed as its name or its code, and the first match wins. A missing cache folder
// gives an empty walk and so false.
bool RemoteDisks::findInCache() {
  std::error_code ec;
  const std::filesystem::path server_cache = data_root_ / "servers" / url_.cache_name;
  for (const auto& klass : std::filesystem::directory_iterator(server_cache, ec)) {
    // is_directory() follows links, so links need their own test to be left out.
    if (!klass.is_directory(ec) || klass.is_symlink(ec)) continue;
    for (const auto& pupil : std::filesystem::directory_iterator(klass.path(), ec)) {
      if (!pupil.is_directory(ec) || pupil.is_symlink(ec)) continue;
      const std::optional<SyncState> kept = readSyncState(pupil.path() / kSyncStateFile);
      if (!kept || !sameIgnoringCase(kept->pupil_name, pupil_)) continue;
      if (!sameIgnoringCase(kept->class_name, class_name_) &&
          !sameIgnoringCase(kept->class_code, class_name_)) {
        continue;
      }
      useFolder(pupil.path());
      return true;
    }
  }
  return false;
}

RemoteDisks::Opened RemoteDisks::signIn() {
  const Reply<SignedIn> signed_in = server_.signIn(class_name_, pupil_, code_);
  std::lock_guard lock(mutex_);
  if (signed_in.outcome == Outcome::Unreachable) {
    online_ = false;
    // The server may have answered find() and gone since; a disk1 folder shows that there is a
    // copy to play on.
    return std::filesystem::exists(folder_ / "disk1") ? Opened::Offline : Opened::Unreachable;
  }
  if (!signed_in.ok()) {
    if (signed_in.error == "locked") {
      // At least one second is named, even when the answer carried no waiting time.
      why_ = pupil_ + "'s sign-in is locked after ten wrong codes; try again in " +
             std::to_string(std::max(1, signed_in.retry_after_s)) + " seconds";
    } else {
      why_ = "wrong sign-in code for " + pupil_ + " in class " + class_name_;
    }
    return Opened::Refused;
  }
  state_.token = signed_in.value.token;
  // The token lives in two places: state_ keeps it on disk, server_ puts it in the request
  // headers.
  server_.setToken(state_.token);
  online_ = true;
  saveState();
  return Opened::Online;
}

// Without a token nothing is asked. A lease held elsewhere leaves online_ as it was, while other
// failures count as offline.
RemoteDisks::Leased RemoteDisks::takeLease() {
  std::lock_guard lock(mutex_);
  if (state_.token.empty()) return Leased::Offline;
  const Reply<int> lease = server_.lease(state_.device);
  if (lease.ok()) {
    online_ = true;
    lease_lost_ = false;
    return Leased::Held;
  }
  if (lease.outcome == Outcome::Refused && lease.error == "held") return Leased::HeldElsewhere;
  online_ = false;
  return Leased::Offline;
}

void RemoteDisks::download() {
  std::lock_guard lock(mutex_);
  if (!online_) return;
  // Sending comes before fetching, so that work done here reaches the server before newer copies
  // are written over the folder. Sending can find the server gone, hence the second test of
  // online_.
  sendUnsent();
  if (!online_) return;
  const Reply<std::vector<RemoteFile>> list = server_.files();
  if (!list.ok()) {
    if (list.outcome == Outcome::Unreachable) goneAway();
    return;
  }
  for (const RemoteFile& remote : list.value) {
    SyncState::File& file = state_.file(remote.disk, remote.name);
    if (file.unsent) continue;  // the server would not take it: the copy here stays
    // With version 4 on both sides the file is skipped, unless it is missing from the folder; with
    // 5 on the server it is fetched.
    if (file.version == remote.version && diskFolder(remote.disk).exists(remote.name)) continue;
    fetch(file);
    if (!online_) break;
  }
  saveState();
}

void RemoteDisks::fetch(SyncState::File& file) {
  const Reply<FileBytes> got = server_.file(file.disk, file.name);
  if (got.outcome == Outcome::Unreachable) {
    goneAway();
    return;
  }
  if (!got.ok()) return;
  Folder disk = diskFolder(file.disk);
  // The version moves on only after the bytes are written, so a failed write is fetched again by
  // the next download().
  if (disk.write(file.name, got.value.bytes)) file.version = got.value.version;
}

void RemoteDisks::saved(std::string_view disk, const std::string& name) {
  {
    std::lock_guard lock(mutex_);
    if (finished_ || !knownDiskName(disk) || !plainFileName(name)) return;
    // Marked before sending, so a failed attempt leaves the file waiting and saveState() records
    // that for a later run.
    state_.file(std::string(disk), name).unsent = true;
    if (online_) sendUnsent();
    saveState();
  }
  // Outside the block because tellNews() locks mutex_ itself and the mutex is not recursive.
  tellNews();
}

// Gets the server's merged copy once; later calls return at once. The version is taken together
// with the bytes, so the next put names exactly the copy that was merged here.
bool RemoteDisks::fetchMerged(SyncState::File& file, Merged& merged) {
  if (merged.server) return true;
  const Reply<FileBytes> got = server_.file(file.disk, file.name);
  if (!got.ok()) {
    if (got.outcome == Outcome::Unreachable) goneAway();
    return false;
  }
  merged.server = got.value.bytes;
  file.version = got.value.version;
  return true;
}

// Runs before the file is read for sending, so the bytes sent already hold the other device's
// part. If the file is gone from the folder nothing is written, and the waiting merge is dropped
// all the same.
bool RemoteDisks::mergeInto(SyncState::File& file) {
  // This key must match the one in state_.files, since sendUnsent() and finish() look entries up
  // across both maps.
  const auto it = merged_.find(file.disk + "/" + lowerCase(file.name));
  if (it == merged_.end()) return true;
  if (!fetchMerged(file, it->second)) return false;
  Folder disk = diskFolder(file.disk);
  if (const std::optional<std::string> now = disk.read(file.name)) {
    disk.write(file.name, merge_(file.disk, file.name, it->second.sent, *it->second.server, *now));
  }
  merged_.erase(it);
  return true;
}

// Stops at the first file that sendFile() returns false for; the rest stay unsent for a later
// pass.
void RemoteDisks::sendUnsent(bool beside_the_programs) {
  for (auto& [key, file] : state_.files) {
    if (!file.unsent) continue;
    // Only the saving thread writes the copy here, as the merge of such a file does.
    if (beside_the_programs && merged_.count(key) > 0) continue;
    if (!sendFile(file)) break;
  }
}

// True means go on to the next file, false means end the pass. The second attempt is there for an
// expired token only.
bool RemoteDisks::sendFile(SyncState::File& file) {
  if (!mergeInto(file)) return false;
  const std::optional<std::string> bytes = diskFolder(file.disk).read(file.name);
  if (!bytes) {
    file.unsent = false;  // gone from the copy: nothing to send
    return true;
  }
  for (int attempt = 0; attempt < 2; ++attempt) {
    const Reply<Saved> put = server_.put(file.disk, file.name, *bytes, state_.device, file.version);
    if (put.ok()) {
      file.unsent = false;
      if (put.value.lease_lost) lease_lost_ = true;
      file.version = put.value.version;
      if (put.value.merged) {
        // The server's copy holds this device's answers and another's.
        Merged& merged = merged_[file.disk + "/" + lowerCase(file.name)];
        // Say version 4 was sent, another device had made 5, and the server answers merged as 6.
        // The bytes sent become the base for the next save here, which goes out on the version
        // fetched. If the fetch fails now, mergeInto() or finish() tries again.
        merged = {*bytes, std::nullopt};
        fetchMerged(file, merged);
      }
      return true;
    }
    if (put.outcome == Outcome::Unreachable) {
      goneAway();
      return false;
    }
    if (put.status == 401 && attempt == 0) {
      // The token ran out: a new sign-in, then once more.
      const Reply<SignedIn> again = server_.signIn(class_name_, pupil_, code_);
      if (!again.ok()) break;
      state_.token = again.value.token;
      server_.setToken(state_.token);
      continue;
    }
    if (put.error == "held") {
      lease_lost_ = true;
      return false;  // kept here, for a run that holds the pupil
    }
    std::cerr << "calculia: the school server did not take " << file.disk << "/" << file.name
              << " (" << (put.message.empty() ? put.error : put.message)
              << "); it stays in this computer's copy\n";
    file.unsent = false;
    return true;
  }
  return false;
}

// Acts only on the step from online to offline, so each new outage is told once. Without rearm_ a
// wait already begun would run out its 20 seconds.
void RemoteDisks::goneAway() {
  if (online_) {
    told_away_ = false;
    // The renewals wait for the server's return from now on, at their shorter pace.
    rearm_ = true;
    wake_.notify_all();
  }
  online_ = false;
}

// The flags are copied under the lock and the callback runs after it is released. The renewal
// thread never calls this, so news it finds waits for the next save.
void RemoteDisks::tellNews() {
  if (!tell_) return;
  bool away = false;
  bool lost = false;
  {
    std::lock_guard lock(mutex_);
    if (!online_ && !told_away_) away = told_away_ = true;
    if (lease_lost_ && !told_lost_) lost = told_lost_ = true;
  }
  if (away) tell_(News::Unreachable);
  if (lost) tell_(News::PlayingElsewhere);
}

// tell_ is set before the thread exists, and a run that starts offline is told at once. Call it
// once: assigning over a running std::thread ends the program.
void RemoteDisks::startRenewals(Tell tell) {
  tell_ = std::move(tell);
  {
    std::lock_guard lock(mutex_);
    played_ = true;
  }
  tellNews();
  renewals_ = std::thread([this] { renewals(); });
}

void RemoteDisks::renewals() {
  // A connection of its own lets this thread wait on the network without the lock while server_
  // carries the saves.
  SchoolServer server(url_);
  std::unique_lock lock(mutex_);
  for (;;) {
    // The duration is chosen once, when the wait begins. A timeout means it is time to renew; a
    // wake-up means stop or begin the wait again.
    wake_.wait_for(lock, online_ ? kRenewEvery : kRetryAwayEvery,
                   [this] { return stopping_ || rearm_; });
    if (stopping_) return;
    if (rearm_) {
      rearm_ = false;
      continue;
    }
    std::string token = state_.token;
    const std::string device = state_.device;
    lock.unlock();
    // No lock while the network is asked: saves go on meanwhile.
    bool signed_in = false;
    if (token.empty()) {
      const Reply<SignedIn> again = server.signIn(class_name_, pupil_, code_);
      signed_in = again.ok();
      if (signed_in) token = again.value.token;
    }
    server.setToken(token);
    // With no token the empty reply stands for no answer and ends in goneAway() below.
    const Reply<int> lease = token.empty() ? Reply<int>{} : server.lease(device);
    lock.lock();
    if (signed_in) {
      state_.token = token;
      server_.setToken(token);
    }
    if (lease.ok()) {
      online_ = true;
    } else if (lease.outcome == Outcome::Refused && lease.error == "held") {
      // A refusal is still an answer, so the server counts as reachable although the lease is
      // lost.
      online_ = true;
      lease_lost_ = true;
    } else if (lease.status == 401) {
      state_.token.clear();  // signs in again next time
    } else {
      goneAway();
    }
    // The server answers again: what waited goes now. A file it merges stays as sent here
    // until this computer saves it again, so a program holding it loses nothing.
    if (online_ && std::any_of(state_.files.begin(), state_.files.end(),
                               [](const auto& entry) { return entry.second.unsent; })) {
      // This goes through server_, with the lock held, so it cannot overlap a request from the
      // saving thread.
      sendUnsent(true);
      saveState();
    }
  }
}

void RemoteDisks::finish() {
  {
    // The lock is let go before join(), because the renewal thread needs it to see stopping_. From
    // here on saved() ignores its calls.
    std::lock_guard lock(mutex_);
    if (finished_) return;
    finished_ = true;
    stopping_ = true;
  }
  wake_.notify_all();
  if (renewals_.joinable()) renewals_.join();
  std::lock_guard lock(mutex_);
  if (!played_) {
    // Signed in, but the pupil never played here (held elsewhere, or another child chosen).
    if (!state_.token.empty()) {
      server_.signOut();
      state_.token.clear();
      saveState();
    }
    return;
  }
  bool unsent = false;
  for (const auto& [key, file] : state_.files) unsent = unsent || file.unsent;
  // The token may be missing after an offline start or a 401; a new sign-in is worth it only when
  // files wait.
  if (state_.token.empty() && unsent) {
    if (const Reply<SignedIn> again = server_.signIn(class_name_, pupil_, code_); again.ok()) {
      state_.token = again.value.token;
      server_.setToken(state_.token);
    }
  }
  if (!state_.token.empty()) {
    online_ = true;  // one last try, whatever the renewals last found
    sendUnsent();
    // Nothing holds a file any more: the server's merged copies go in place.
    for (auto& [key, merged] : merged_) {
      SyncState::File& file = state_.files[key];
      Folder disk = diskFolder(file.disk);
      // The server's copy replaces the file only if it still equals what was sent, so later
      // changes survive. fetchMerged() comes first, as it fills merged.server.
      if (fetchMerged(file, merged) && disk.read(file.name) == merged.sent) {
        disk.write(file.name, *merged.server);
      }
    }
    merged_.clear();
    if (online_) {
      // Releasing the lease needs the token, so it comes before signing out. If the last sends
      // found the server gone, both are skipped and the token stays in the state.
      server_.releaseLease(state_.device);
      server_.signOut();
      state_.token.clear();
    }
  }
  saveState();
}

// Does nothing until a folder is chosen, as after a refused find(). A failed write is reported and
// play goes on.
void RemoteDisks::saveState() {
  if (folder_.empty()) return;
  if (!writeSyncState(folder_ / kSyncStateFile, state_)) {
    std::cerr << "calculia: could not save " << (folder_ / kSyncStateFile).string() << '\n';
  }
}

Folder RemoteDisks::diskFolder(const std::string& disk) const {
  return Folder(folder_ / disk);
}

}  // namespace calc
