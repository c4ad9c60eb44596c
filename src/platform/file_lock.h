#pragma once

#include <filesystem>
#include <string>

namespace calc {

// An exclusive lock on one file, held while this object lives or until release(). The system
// lets it go when the program ends in any way (a crash and a kill included), and a file share
// lets it go when it loses the computer that held it; no file is ever left to clean by hand.
// Two locks exclude each other even in one program. Where there is no file locking (the
// page), every take succeeds.
class FileLock {
 public:
  enum class State {
    Free,    // no lock asked for, or released
    Held,    // this object holds it
    Busy,    // another program (or another lock object) holds it
    Failed,  // the file could not be opened or locked; error() says why
    // Another account made the file so that this one may not write it: no lock can be taken
    // here, and no other program can be kept off either. A permission to mend.
    ReadOnly,
    Planted,  // a link or a special file stands in its place; it is left alone
  };

  FileLock() = default;
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

  // Tries once, making the file when it is missing. The file is opened from its folder
  // without following a link, and only a file made here is made writable for every account.
  static FileLock take(const std::filesystem::path& file);
  // Waits until the lock is free; for changes that hold it a moment only.
  static FileLock await(const std::filesystem::path& file);
  // The same for root/below, where no folder of `below` may be a link either.
  static FileLock take(const std::filesystem::path& root, const std::filesystem::path& below);
  static FileLock await(const std::filesystem::path& root, const std::filesystem::path& below);

  State state() const { return state_; }
  bool held() const { return state_ == State::Held; }
  const std::string& error() const { return error_; }
  void release();

 private:
  static FileLock lock(const std::filesystem::path& root, const std::filesystem::path& below,
                       bool wait);

  int fd_ = -1;
  State state_ = State::Free;
  std::string error_;
};

}  // namespace calc
