/*
 * Makes one throwaway PostgreSQL cluster per test process, on the first call of shared(), and
 * hands out URLs of new databases in it. The constructor finds the server's programs, makes a
 * temporary folder, runs initdb and pg_ctl, then tries a real connection. A step that fails puts
 * its reason in fault_ and ends the setup, so a caller looks at fault() before asking for a
 * database. Data, logs and socket share the one folder, which the destructor deletes after
 * stopping the server.
 */
#include "server/postgres_cluster.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "server/store/postgres/postgres_connection.h"
#include "server/store/store.h"

namespace calc::test {

namespace fs = std::filesystem;

namespace {

// Holds copies of the ids, since what getpwnam points to may be overwritten by a later call.
struct Account {
  uid_t uid = 0;
  gid_t gid = 0;
};

// Runs the program with its arguments, as `account` when given, its output into `log`; the
// exit status, or -1.
int runProgram(const std::vector<std::string>& argv, const Account* account, const fs::path& log) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    // Opened before the account changes, so the caller's rights apply; appending lets pg_ctl.log
    // keep the output of both start and stop.
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (out >= 0) {
      dup2(out, STDOUT_FILENO);
      dup2(out, STDERR_FILENO);
    }
    const int none = open("/dev/null", O_RDONLY);
    if (none >= 0) dup2(none, STDIN_FILENO);
    // The user id goes last: once root is given up, the groups can no longer be changed. A failure
    // ends the child with 126 rather than running the program as root.
    if (account != nullptr &&
        (setgroups(0, nullptr) != 0 || setgid(account->gid) != 0 || setuid(account->uid) != 0)) {
      _exit(126);
    }
    execv(args[0], args.data());
    // Reached only when execv failed; _exit skips the exit handlers and static destructors
    // inherited from the test program.
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::string firstLineOf(const std::string& command) {
  // pclose as the deleter closes the pipe and waits for the shell on each return path.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return {};
  char line[4096] = {};
  if (fgets(line, sizeof line, pipe.get()) == nullptr) return {};
  std::string text = line;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

std::string tailOf(const fs::path& log) {
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  std::string all = text.str();
  constexpr std::size_t kMost = 600;
  // Of a log of 1000 bytes this keeps those from offset 400 on; a log that cannot be opened gives
  // an empty text.
  return all.size() > kMost ? all.substr(all.size() - kMost) : all;
}

}  // namespace

PostgresCluster& PostgresCluster::shared() {
  static PostgresCluster cluster;
  return cluster;
}

PostgresCluster::PostgresCluster() {
  // The server's programs live where the PostgreSQL build says.
  bin_ = firstLineOf("pg_config --bindir 2>/dev/null");
  if (bin_.empty() || !fs::exists(bin_ / "initdb") || !fs::exists(bin_ / "pg_ctl")) {
    fault_ =
        "PostgreSQL's initdb and pg_ctl are not installed (scripts/install-deps.sh installs "
        "postgresql-15)";
    return;
  }
  std::string pattern = (fs::temp_directory_path() / "calculia-pg-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    fault_ = "cannot make a temporary folder for the cluster";
    return;
  }
  // Set only once mkdtemp has filled in the X's; the destructor takes an empty folder_ to mean
  // there is nothing to clean up.
  folder_ = pattern;
  Account nobody;
  const Account* run_as = nullptr;
  if (geteuid() == 0) {
    const passwd* entry = getpwnam("nobody");
    if (entry == nullptr) {
      fault_ = "running as root, and there is no account nobody to run PostgreSQL as";
      return;
    }
    nobody = {entry->pw_uid, entry->pw_gid};
    run_as = &nobody;
    // mkdtemp gives the folder to its maker with mode 0700, so without this the account nobody
    // could not enter it.
    if (chown(folder_.c_str(), nobody.uid, nobody.gid) != 0) {
      fault_ = "cannot give the cluster's folder to the account nobody";
      return;
    }
  }
  const fs::path data = folder_ / "data";
  const fs::path log = folder_ / "log";
  // With trust authentication the URLs need no password, and the superuser made here is the user
  // that urlOf names.
  if (runProgram({(bin_ / "initdb").string(), "-D", data.string(), "-A", "trust", "-U", "calculia",
                  "-E", "UTF8", "--locale=C", "--no-sync"},
                 run_as, folder_ / "initdb.log") != 0) {
    fault_ = "initdb failed: " + tailOf(folder_ / "initdb.log");
    return;
  }
  // No TCP port at all, only the socket in the folder; no fsync, a test cluster is thrown away.
  const std::string server_options =
      "-c listen_addresses='' -k " + folder_.string() + " -c fsync=off -c full_page_writes=off";
  // Waits up to 60 seconds for the server to be ready, so the connection below does not race its
  // start.
  if (runProgram({(bin_ / "pg_ctl").string(), "-D", data.string(), "-o", server_options, "-l",
                  log.string(), "-w", "-t", "60", "start"},
                 run_as, folder_ / "pg_ctl.log") != 0) {
    fault_ = "pg_ctl could not start the cluster: " + tailOf(log) + tailOf(folder_ / "pg_ctl.log");
    return;
  }
  try {
    server::PostgresConnection check(urlOf("postgres"));
  } catch (const server::StoreFailure& failure) {
    fault_ = std::string("the cluster started but cannot be reached: ") + failure.what();
  }
}

PostgresCluster::~PostgresCluster() {
  if (folder_.empty()) return;
  if (fs::exists(folder_ / "data" / "postmaster.pid")) {
    // pg_ctl refuses to run as root, so the stop uses the same account as the start.
    const passwd* entry = geteuid() == 0 ? getpwnam("nobody") : nullptr;
    const Account nobody = entry != nullptr ? Account{entry->pw_uid, entry->pw_gid} : Account{};
    runProgram({(bin_ / "pg_ctl").string(), "-D", (folder_ / "data").string(), "-m", "immediate",
                "-w", "stop"},
               entry != nullptr ? &nobody : nullptr, folder_ / "pg_ctl.log");
  }
  std::error_code ec;
  // The error_code form does not throw on a file system error, which matters in a destructor.
  fs::remove_all(folder_, ec);
}

std::string PostgresCluster::urlOf(const std::string& database) const {
  return "postgresql:///" + database + "?host=" + folder_.string() + "&user=calculia";
}

std::string PostgresCluster::newDatabase() {
  // The first call gives calculia_test_1, the next calculia_test_2; the cluster is new in each
  // process, so older runs cannot clash.
  const std::string name = "calculia_test_" + std::to_string(++databases_);
  server::PostgresConnection admin(urlOf("postgres"));
  admin.execute("CREATE DATABASE " + name, {});
  return urlOf(name);
}

}  // namespace calc::test
