/*
 * Sends bytes unchanged over one loopback TCP socket and reads back the status of the answer; fd_
 * stays -1 when the connection could not be made, which open() reports.
 */
#include "server/raw_http.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace calc::test {

RawConnection::RawConnection(int port) {
  fd_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd_ >= 0 && connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(fd_);
    fd_ = -1;
  }
}

RawConnection::~RawConnection() {
  if (fd_ >= 0) close(fd_);
}

bool RawConnection::send(const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    // A call may take only part of the bytes, so the loop goes on from `sent`; MSG_NOSIGNAL makes
    // a closed peer an error instead of a SIGPIPE that would end the tests.
    const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

void RawConnection::finishSending() {
  // Closes only the sending half, so status() can still read.
  shutdown(fd_, SHUT_WR);
}

int RawConnection::status() {
  std::string answer;
  char buffer[4096];
  while (answer.find("\r\n\r\n") == std::string::npos) {
    const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    answer.append(buffer, static_cast<std::size_t>(n));
  }
  // "HTTP/1.1 413 Payload Too Large"
  const std::size_t blank = answer.find(' ');
  // In the line above the blank is at index 8, and atoi reads 413 from index 9.
  if (answer.rfind("HTTP/", 0) != 0 || blank == std::string::npos) return 0;
  return std::atoi(answer.c_str() + blank + 1);
}

}  // namespace calc::test
