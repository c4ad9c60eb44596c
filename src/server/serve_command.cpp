/*
 * Runs the school server from command-line arguments to exit status. Options are read and checked
 * first; then the secrets are started, the stop signals blocked, the store opened and the front
 * bound, and only then is the address printed and the server run. A waiter thread takes the stop
 * signal and stops the front, which lets the main thread return from its run. The store is
 * declared before the front that uses it through the context, so it is destroyed after it.
 */
#include "server/serve_command.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <iostream>
#include <thread>

#include "server/api/secrets.h"
#include "server/http_front.h"
#include "server/page_routes.h"
#include "server/store/store.h"

namespace calc::server {

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: calculia serve [--data-dir DIR] [--listen HOST:PORT] [--database URL]\n"
    "                      [--web-dir DIR] [--tls-cert FILE --tls-key FILE]\n";

constexpr const char* kHelp =
    "\n"
    "The school server: the page at /, the teacher's page at /teacher/ and the JSON API\n"
    "under /api/, with every pupil's disks in a database.\n"
    "\n"
    "  --data-dir DIR      the folder of the SQLite database calculia.sqlite\n"
    "  --listen HOST:PORT  where to listen (default 0.0.0.0:8080, every interface;\n"
    "                      port 0 picks a free port)\n"
    "  --database URL      postgresql://USER@HOST/DB keeps everything in PostgreSQL, so\n"
    "                      several servers can share it; sqlite:FILE another SQLite file\n"
    "  --web-dir DIR       the page's files (default: the `make web` build beside calculia)\n"
    "  --tls-cert FILE     HTTPS with this certificate (PEM) ...\n"
    "  --tls-key FILE      ... and its private key (PEM)\n"
    "\n"
    "Ctrl+C or SIGTERM stops it after the requests under way are answered.\n";

int usageError(const std::string& why) {
  std::cerr << "calculia serve: " << why << '\n' << kUsage;
  return 2;
}

struct Listen {
  std::string host;
  int port = 0;
};

// HOST:PORT, with an IPv6 host in brackets.
std::optional<Listen> parseListen(const std::string& text) {
  // The last colon splits the text, so [::1]:8080 gives the host ::1 and the port 8080. A text
  // with no colon, or with nothing before its only one, is refused.
  const std::size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return std::nullopt;
  std::string host = text.substr(0, colon);
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
  }
  const std::string port_text = text.substr(colon + 1);
  int port = -1;
  const auto [end, error] =
      std::from_chars(port_text.data(), port_text.data() + port_text.size(), port);
  // from_chars stops at the first character that is no digit, so the end is compared too: 80x is
  // refused although 80 was read. 70000 fits an int and is caught by the range; []:80 is left with
  // an empty host once its brackets are off. Port 0 passes.
  if (port_text.empty() || error != std::errc() || end != port_text.data() + port_text.size() ||
      port < 0 || port > 65535 || host.empty()) {
    return std::nullopt;
  }
  return Listen{host, port};
}

}  // namespace

int serveCommand(const std::vector<std::string>& args, const fs::path& default_data_root) {
  fs::path data_dir = default_data_root;
  Listen listen{"0.0.0.0", 8080};
  std::string database;
  fs::path web_dir;
  FrontOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage << kHelp;
      return 0;
    }
    if (arg != "--data-dir" && arg != "--listen" && arg != "--database" && arg != "--web-dir" &&
        arg != "--tls-cert" && arg != "--tls-key") {
      return usageError("unknown option " + arg);
    }
    if (i + 1 >= args.size()) return usageError(arg + " needs a value");
    // The index moves past the value here, so a value is not looked at as an option: in --data-dir
    // --help the second word is a folder. An option given twice keeps its last value.
    const std::string& value = args[++i];
    if (arg == "--data-dir") data_dir = value;
    if (arg == "--database") database = value;
    if (arg == "--web-dir") web_dir = value;
    if (arg == "--tls-cert") options.tls_cert = value;
    if (arg == "--tls-key") options.tls_key = value;
    if (arg == "--listen") {
      const std::optional<Listen> parsed = parseListen(value);
      if (!parsed) return usageError("--listen wants HOST:PORT, not " + value);
      listen = *parsed;
    }
  }
  if (options.tls_cert.empty() != options.tls_key.empty()) {
    return usageError("--tls-cert and --tls-key go together");
  }
  std::error_code ec;
  // When the link to the running program cannot be read, the error goes into ec and the path is
  // empty, so nothing is thrown.
  options.web_dir = findWebDir(web_dir, fs::read_symlink("/proc/self/exe", ec));
  // Finding no page is an error only when the folder was named by the option; otherwise the server
  // starts and the line it prints says that the page is not built.
  if (!web_dir.empty() && options.web_dir.empty()) {
    return usageError("--web-dir " + web_dir.string() + " holds no index.html");
  }
  if (!startSecrets()) {
    std::cerr << "calculia serve: the system gives no random numbers\n";
    return 1;
  }
  // The signals are taken by one thread of ours, so the server's threads are never cut off.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  // Threads inherit the mask of the thread that starts them, so this comes before the store and
  // the front are made. sigwait needs the signals blocked as well, or their default action would
  // end the process.
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
  // Writing to a connection the client has closed then returns an error instead of ending the
  // process.
  signal(SIGPIPE, SIG_IGN);

  std::unique_ptr<Store> store;
  try {
    store = openStore(database, data_dir.string());
  } catch (const StoreFailure& failure) {
    std::cerr << "calculia serve: " << failure.what() << '\n';
    return 1;
  }
  const Context context{*store, systemNowMs};
  HttpFront front(context, options);
  if (const std::string fault = front.fault(); !fault.empty()) {
    std::cerr << "calculia serve: " << fault << '\n';
    return 1;
  }
  const std::optional<int> port = front.bind(listen.host, listen.port);
  if (!port) {
    std::cerr << "calculia serve: cannot listen on " << listen.host << ':' << listen.port
              << " (in use, or not an address of this computer)\n";
    return 1;
  }
  const std::string scheme = options.tls_cert.empty() ? "http" : "https";
  const bool v6 = listen.host.find(':') != std::string::npos;
  // The port printed is the one bind returned, since port 0 asks for any free one. The flush of
  // std::endl lets a program reading through a pipe see the line before run() blocks.
  std::cout << "calculia serve: listening on " << scheme << "://"
            << (v6 ? "[" + listen.host + "]" : listen.host) << ':' << *port << "/ ("
            << (database.rfind("postgres", 0) == 0 ? std::string("PostgreSQL")
                                                   : "SQLite in " + data_dir.string())
            << (options.web_dir.empty() ? "; the page is not built" : "") << ")" << std::endl;

  // The captured references stay good because the thread is joined before this function returns.
  std::thread waiter([&front, &stop_signals] {
    int signal_number = 0;
    sigwait(&stop_signals, &signal_number);
    front.stop();
  });
  const bool ran = front.run();
  // When the server ended by itself, the waiter is woken by a signal of our own; one that
  // came in already is the one it took.
  kill(getpid(), SIGTERM);
  // When the waiter has already taken a signal and gone, the SIGTERM just sent stays pending
  // behind the mask, so the process still ends with its own exit status.
  waiter.join();
  std::cout << "calculia serve: stopped" << std::endl;
  return ran ? 0 : 1;
}

}  // namespace calc::server
