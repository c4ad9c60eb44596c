// A load driver for the school server: many pupils at once against one `calculia serve`
// process pinned to two cores, each signing in, downloading their disks and saving a changed
// file every few seconds. Prints requests a second, the median and 99th-percentile latency of
// each kind of request, the server's resident memory at rest and under load, and the storage
// a pupil's disks take, new and after a term of play.
//
// usage: calc_server_load [--pupils N] [--seconds S] [--database sqlite|postgres]
#include <httplib.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "server/api/classroom.h"
#include "server/api/context.h"
#include "server/api/secrets.h"
#include "server/postgres_cluster.h"
#include "server/serve_process.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using calc::server::Context;

// What a pupil signs in with, as addPupil returned it when the class was set up.
struct Card {
  std::string name;
  std::string code;
};

// Latencies by kind of request, in microseconds.
class Latencies {
 public:
  // The pupils' threads share one object, so every change to the maps is made under the lock.
  void add(const std::string& kind, Clock::duration took) {
    const std::lock_guard lock(mutex_);
    by_kind_[kind].push_back(std::chrono::duration_cast<std::chrono::microseconds>(took).count());
  }
  // The key is the kind with the HTTP status when a response came, such as "save 500", or with the
  // transport error when none did.
  void failed(const std::string& kind, const httplib::Result& result) {
    const std::lock_guard lock(mutex_);
    ++failures_[kind + (result ? " " + std::to_string(result->status)
                               : " " + httplib::to_string(result.error()))];
  }
  // Takes no lock, like count() and print(): call these only once the pupil threads are joined.
  void printFailures() {
    for (const auto& [what, n] : failures_) std::cout << "  failed: " << what << " x" << n << '\n';
  }
  std::size_t count() const {
    std::size_t n = 0;
    for (const auto& [kind, values] : by_kind_) n += values.size();
    return n;
  }
  void print() {
    // A lambda may not take a structured binding in every compiler the checks use.
    for (auto& entry : by_kind_) {
      const auto& kind = entry.first;
      auto& values = entry.second;
      // Sorted in place, as the quantiles and the last value below depend on the order. A kind
      // exists only once a value was added, so the list is not empty.
      std::sort(values.begin(), values.end());
      // Takes the value at index q times the size, rounded down and held to the last one: of 50
      // values the median is index 25 and the 99th percentile index 49, the largest.
      const auto at = [&](double q) {
        return values[std::min(values.size() - 1,
                               static_cast<std::size_t>(q * static_cast<double>(values.size())))];
      };
      std::cout << "  " << kind << ": " << values.size() << " requests, median "
                << static_cast<double>(at(0.5)) / 1000.0 << " ms, 99th percentile "
                << static_cast<double>(at(0.99)) / 1000.0 << " ms, most "
                << static_cast<double>(values.back()) / 1000.0 << " ms\n";
    }
  }

 private:
  std::mutex mutex_;
  std::map<std::string, std::vector<std::int64_t>> by_kind_;
  std::map<std::string, int> failures_;
};

// The field is given with its colon, as in "VmRSS:". atol skips the blanks after it and stops
// before the unit. The result is -1 when the process is gone or has no such line.
long residentKb(int pid, const char* field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
  }
  return -1;
}

// One pupil's device: signs in, takes the lease, downloads every file.
class Pupil {
 public:
  Pupil(int port, Card card, int number)
      : client_("127.0.0.1", port),
        card_(std::move(card)),
        device_("load-" + std::to_string(number)) {
    // One connection serves all of a pupil's requests, so later latencies do not include a new
    // connection each time.
    client_.set_keep_alive(true);
    client_.set_tcp_nodelay(
        true);  // as browsers do: a body written apart from its headers is not held back
    // A slow answer under load is to be measured as latency, and only one slower than a minute
    // becomes a failure.
    client_.set_read_timeout(60, 0);
  }

  // The order matters: the token from sign-in goes into headers_, which the lease, the listing and
  // every later request send. The first failure is recorded and ends the start, and the caller
  // then drops the pupil.
  bool start(Latencies& latencies) {
    auto t0 = Clock::now();
    const nlohmann::json body = {{"class", "LOAD"}, {"pupil", card_.name}, {"code", card_.code}};
    auto signed_in = client_.Post("/api/sign-in", body.dump(), "application/json");
    if (!signed_in || signed_in->status != 200) {
      latencies.failed("sign-in", signed_in);
      return false;
    }
    latencies.add("sign-in", Clock::now() - t0);
    headers_ = {{"Authorization",
                 "Bearer " + nlohmann::json::parse(signed_in->body)["token"].get<std::string>()}};
    if (!renew(latencies, "lease at sign-in")) return false;
    // The timer starts afresh, so the lease is not counted in the download. The listing and all
    // the files, fetched one after another, make a single entry.
    t0 = Clock::now();
    auto listing = client_.Get("/api/files", headers_);
    if (!listing || listing->status != 200) {
      latencies.failed("list", listing);
      return false;
    }
    const nlohmann::json files = nlohmann::json::parse(listing->body);
    for (const nlohmann::json& file : files["files"]) {
      const std::string path =
          "/api/files/" + file["disk"].get<std::string>() + "/" + file["name"].get<std::string>();
      auto got = client_.Get(path, headers_);
      if (!got || got->status != 200) {
        latencies.failed("download", got);
        return false;
      }
    }
    latencies.add("download (list and every file)", Clock::now() - t0);
    return true;
  }

  bool renew(Latencies& latencies, const std::string& kind = "lease renewal") {
    const auto t0 = Clock::now();
    auto leased = client_.Post("/api/lease", headers_, nlohmann::json({{"device", device_}}).dump(),
                               "application/json");
    // Timed before the status is looked at, so a refused renewal is in the latencies as well as
    // among the failures. save() does the same.
    latencies.add(kind, Clock::now() - t0);
    if (leased && leased->status == 200) return true;
    latencies.failed(kind, leased);
    return false;
  }

  // Sends the whole history each time, one row longer than before, based on the version the last
  // successful save returned. After a failure the row stays in history_ and version_ is unchanged,
  // so the next save carries both rows on the old base.
  bool save(Latencies& latencies, int n) {
    // The minutes run from 10 to 59 and then start over, so they always have two digits: save 0
    // gives 09:10 and save 50 gives 09:10 again.
    history_ += "2026-01-05,09:" + std::to_string(10 + n % 50) +
                ":00,PLAYHUB,PROBLEMS,+,1,10,9,1,95,37:RRM 58:R\r\n";
    httplib::Headers headers = headers_;
    headers.emplace("X-Calculia-Device", device_);
    headers.emplace("X-Calculia-Base-Version", std::to_string(version_));
    const auto t0 = Clock::now();
    auto saved =
        client_.Put("/api/files/disk1/HISTORY.CSV", headers, history_, "application/octet-stream");
    latencies.add("save", Clock::now() - t0);
    if (!saved || saved->status != 200) {
      latencies.failed("save", saved);
      return false;
    }
    version_ = nlohmann::json::parse(saved->body)["version"];
    return true;
  }

 private:
  httplib::Client client_;
  Card card_;
  std::string device_;
  httplib::Headers headers_;
  std::string history_;
  // Zero until the first save has returned a version.
  std::int64_t version_ = 0;
};

// A term of one pupil's play straight into a store: three activities a school day for twelve
// weeks, each saving the history, a per-fact file and the goals file.
void playATerm(calc::server::Store& store, std::int64_t pupil_id) {
  // Hands back the third of the texts it is given, unchanged.
  const auto keep_device = [](const std::string&, const std::string&, const std::string& device) {
    return device;
  };
  std::string history;
  std::string facts(805, '\0');
  std::string goals(585, ' ');
  std::int64_t now = 1767258000000;
  // The base versions of the first saves, in the order history, Plusdat, ALL100.DAT. Each save
  // then replaces its own entry with the version it got back.
  std::int64_t versions[3] = {0, 1, 1};
  for (int activity = 0; activity < 3 * 5 * 12; ++activity) {
    history += "2026-01-05,09:00:00,PLAYHUB,PROBLEMS,+,1,10,9,1,95,37:RRM 58:R 12:R 44:R\r\n";
    // The 180 activities stay below both remainders, so each one changes a byte not touched
    // before, here and in the goals, and no save repeats the contents of the last.
    facts[static_cast<std::size_t>(activity % 800)] += 1;
    goals[static_cast<std::size_t>(activity % 580)] = static_cast<char>('0' + activity % 10);
    now += 60000;
    versions[0] =
        store.saveFile(pupil_id, "disk1", "HISTORY.CSV", versions[0], history, now, keep_device)
            .version;
    versions[1] =
        store.saveFile(pupil_id, "disk1", "Plusdat", versions[1], facts, now, keep_device).version;
    versions[2] =
        store.saveFile(pupil_id, "disk1", "ALL100.DAT", versions[2], goals, now, keep_device)
            .version;
  }
}

// A file that cannot be sized counts as nothing, since the write-ahead log may be gone once the
// database is closed.
std::uintmax_t sqliteBytes(const fs::path& dir) {
  std::uintmax_t total = 0;
  std::error_code ec;
  for (const char* name : {"calculia.sqlite", "calculia.sqlite-wal"}) {
    const std::uintmax_t size = fs::file_size(dir / name, ec);
    if (!ec) total += size;
  }
  return total;
}

// The database file once closed (its write-ahead log folded in), with one pupil new or after
// a term, less the file with the class alone.
void storagePerPupil() {
  for (const bool term : {false, true}) {
    const calc::test::TempDir dir;
    std::uintmax_t empty = 0;
    {
      const auto store = calc::server::openStore("", dir.path().string());
      Context context{*store, calc::server::systemNowMs};
      calc::server::addClass(context, "TERM", "");
    }
    // Measured after the block above has closed the store, and again after the next one, so the
    // difference is what adding the pupil took.
    empty = sqliteBytes(dir.path());
    {
      const auto store = calc::server::openStore("", dir.path().string());
      Context context{*store, calc::server::systemNowMs};
      calc::server::addPupil(context, "TERM", "Ann");
      if (term) playATerm(*store, store->pupilsOf(store->classes()[0].id)[0].id);
    }
    std::cout << "  a pupil " << (term ? "after a term (180 activities)" : "new") << ": "
              << (sqliteBytes(dir.path()) - empty) / 1024 << " KiB of SQLite\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  int pupils = 500;
  int seconds = 30;
  std::string database = "sqlite";
  // Options are read as pairs of name and value. An unknown name is skipped with its value, and a
  // last name without a value is ignored.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--pupils") pupils = std::atoi(argv[i + 1]);
    if (arg == "--seconds") seconds = std::atoi(argv[i + 1]);
    if (arg == "--database") database = argv[i + 1];
  }
  if (!calc::server::startSecrets()) return 1;
  // Writing to a connection the server has closed then returns an error, which is counted as a
  // failure, instead of ending the driver.
  std::signal(SIGPIPE, SIG_IGN);
  // The driver keeps off the server's two cores.
  cpu_set_t others;
  CPU_ZERO(&others);
  // Threads started later inherit this mask. The server is started through taskset, which gives it
  // cores 0 and 1 instead.
  for (int cpu = 2; cpu < static_cast<int>(std::thread::hardware_concurrency()); ++cpu) {
    CPU_SET(cpu, &others);
  }
  sched_setaffinity(0, sizeof others, &others);

  const calc::test::TempDir dir;
  std::string url;
  if (database == "postgres") {
    calc::test::PostgresCluster& cluster = calc::test::PostgresCluster::shared();
    if (!cluster.fault().empty()) {
      std::cerr << "PostgreSQL cannot start: " << cluster.fault() << '\n';
      return 1;
    }
    url = cluster.newDatabase();
  }
  std::vector<Card> cards;
  {
    // The class is written straight into the store the server will use, and the block closes that
    // store before the server starts. An empty url means SQLite in the temporary folder.
    const auto store = calc::server::openStore(url, dir.path().string());
    Context context{*store, calc::server::systemNowMs};
    calc::server::addClass(context, "LOAD", "");
    for (int n = 0; n < pupils; ++n) {
      auto added = calc::server::addPupil(context, "LOAD", "Pupil " + std::to_string(n));
      if (!added) {
        std::cerr << added.error() << '\n';
        return 1;
      }
      cards.push_back({added->name, added->code});
    }
  }
  std::vector<std::string> args = {"--data-dir", dir.path().string()};
  // A database url takes the place of the data folder in the server's arguments.
  if (!url.empty()) args = {"--database", url};
  calc::test::ServeProcess serve(args, {"taskset", "-c", "0,1"});
  if (serve.port() == 0) {
    std::cerr << "the server did not start: " << serve.startLine() << '\n';
    return 1;
  }
  std::cout << "calculia serve on " << database << ", pinned to cores 0 and 1\n";
  std::cout << "  resident at rest: "
            << static_cast<double>(residentKb(serve.pid(), "VmRSS:")) / 1024.0 << " MiB\n";

  // A class of 25 signs in at once.
  {
    // Separate from the figures of the main run, so this burst does not shift its medians.
    Latencies latencies;
    std::vector<std::thread> threads;
    const int class_size = std::min(25, pupils);
    // One place more than there are pupils, 26 for a class of 25: the main thread takes it, so the
    // clients are all built before the release and the timing starts with it.
    std::barrier start(class_size + 1);
    std::atomic<int> failed{0};
    for (int n = 0; n < class_size; ++n) {
      threads.emplace_back([&, n] {
        Pupil pupil(serve.port(), cards[static_cast<std::size_t>(n)], n);
        start.arrive_and_wait();
        if (!pupil.start(latencies)) ++failed;
      });
    }
    start.arrive_and_wait();
    const auto t0 = Clock::now();
    for (std::thread& thread : threads) thread.join();
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0);
    std::cout << "  a class of " << class_size
              << " signing in at once (sign-in, lease, every file): " << took.count()
              << " ms for the whole class, " << failed << " failed\n";
  }

  // Every pupil at once.
  Latencies latencies;
  std::atomic<int> failed{0};
  std::atomic<bool> stop{false};
  std::vector<std::thread> threads;
  // Set before the threads start, so signing in and downloading use up part of the given seconds.
  const auto deadline = Clock::now() + std::chrono::seconds(seconds);
  for (int n = 0; n < pupils; ++n) {
    threads.emplace_back([&, n] {
      Pupil pupil(serve.port(), cards[static_cast<std::size_t>(n)], n);
      if (!pupil.start(latencies)) {
        ++failed;
        return;
      }
      // Seeded with the pupil's number: the pauses differ between pupils but are the same in every
      // run.
      std::mt19937 random(static_cast<unsigned>(n));
      std::uniform_int_distribution<int> pause_ms(2000, 4000);
      auto renew_at = Clock::now() + std::chrono::seconds(20);
      // Each round pauses two to four seconds before it saves, which spreads the requests out. The
      // deadline is checked again after the pause, so no save begins once it has passed.
      for (int saves = 0; !stop && Clock::now() < deadline; ++saves) {
        std::this_thread::sleep_for(std::chrono::milliseconds(pause_ms(random)));
        if (Clock::now() >= deadline) break;
        if (!pupil.save(latencies, saves)) ++failed;
        if (Clock::now() >= renew_at) {
          if (!pupil.renew(latencies)) ++failed;
          // Moved on from the planned time and not from now, so the delay of waiting for a save
          // does not add up over the renewals.
          renew_at += std::chrono::seconds(20);
        }
      }
    });
  }
  const auto t0 = Clock::now();
  for (std::thread& thread : threads) thread.join();
  // The rate uses the time until the last thread ended, which can be longer than the seconds asked
  // for.
  const double took_s = std::chrono::duration<double>(Clock::now() - t0).count();
  std::cout << "  " << pupils << " pupils at once for " << seconds
            << " s: " << static_cast<long>(static_cast<double>(latencies.count()) / took_s)
            << " requests a second, " << failed << " failed\n";
  latencies.print();
  latencies.printFailures();
  // VmHWM is the highest resident size the process has reached. It has to be read before the
  // server stops, as its /proc entry goes with it.
  std::cout << "  resident under load (peak): "
            << static_cast<double>(residentKb(serve.pid(), "VmHWM:")) / 1024.0 << " MiB\n";
  serve.stop(SIGTERM);
  // Only SQLite keeps its data in files under this folder, so the sizes are printed for it alone.
  if (database == "sqlite") {
    std::cout << "  the whole database after the run: " << sqliteBytes(dir.path()) / 1024
              << " KiB for " << pupils << " pupils\n";
    storagePerPupil();
  }
  return 0;
}
