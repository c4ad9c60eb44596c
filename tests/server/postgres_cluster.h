#pragma once

#include <filesystem>
#include <string>

namespace calc::test {

// A private PostgreSQL server for the tests: a cluster made with initdb in a temporary folder,
// started with pg_ctl, listening only on a socket in that folder; run as an unprivileged
// account when the tests run as root (PostgreSQL refuses root). Stopped and removed when the
// test program ends.
class PostgresCluster {
 public:
  // The one cluster of this test program, started on first use.
  static PostgresCluster& shared();

  // Why the cluster could not start; empty when it runs.
  const std::string& fault() const { return fault_; }
  // A URL of a new, empty database of the cluster.
  std::string newDatabase();
  // The URL of the cluster's own database, for what the tests do to the cluster itself.
  std::string adminUrl() const { return urlOf("postgres"); }

  ~PostgresCluster();
  PostgresCluster(const PostgresCluster&) = delete;
  PostgresCluster& operator=(const PostgresCluster&) = delete;

 private:
  PostgresCluster();
  std::string urlOf(const std::string& database) const;

  std::filesystem::path folder_;
  std::filesystem::path bin_;
  std::string fault_;
  int databases_ = 0;
};

}  // namespace calc::test
