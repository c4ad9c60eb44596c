#pragma once

#include <string>

namespace calc::test {

// A connection to a server on this computer that sends bytes as they are given, for requests
// no well-behaved client would make (a body cut off half-way, a length past every limit).
class RawConnection {
 public:
  explicit RawConnection(int port);
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool open() const { return fd_ >= 0; }
  // False when the server took no more.
  bool send(const std::string& bytes);
  // Tells the server nothing more comes.
  void finishSending();
  // The status of the answer, read up to the end of its headers; 0 when none came.
  int status();

 private:
  int fd_ = -1;
};

}  // namespace calc::test
