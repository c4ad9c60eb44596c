/*
 * Turns the command line into an Options and holds the help text. Arguments are read left to
 * right: flags that stand alone are settled first, and anything else takes the argument after it
 * as its value. Problems with a value are noted in `error` and checked once at the end of each
 * step, so reading stops at the first. After the last argument two values are raised to at least
 * 1.
 */
#include "monkey/options.h"

#include <algorithm>
#include <cstdlib>
#include <type_traits>

namespace calc::monkey {

const char* usage() {
  return "usage: calc_monkey [--keys N | --keys-each N] [--case-keys N] [--seed N] [--jobs N]\n"
         "                   [--program NAME]... [--shard I/N] [--state NAME] [--all]\n"
         "                   [--quiet-seconds N] [--hang-seconds N] [--finds DIR] [--list]\n"
         "       calc_monkey --program NAME --state NAME --case-seed N [--case-keys N] [--all]\n"
         "  --keys N           keys in all (default 2000 for each program)\n"
         "  --keys-each N      keys for each program\n"
         "  --case-keys N      script lines of one case (default 1500)\n"
         "  --seed N           the seed every case's seed is drawn from (default 1)\n"
         "  --jobs N           cases run side by side (default 1)\n"
         "  --program NAME     only these programs (default every program of the table, and\n"
         "                     CHILDREN: the choosing screen, then WAKEUP1 on the child's disks)\n"
         "  --shard I/N        only the programs whose place in the table is I modulo N\n"
         "  --state NAME       only this start state (--list shows them)\n"
         "  --all              also the start states held back from the bounded run\n"
         "  --case-seed N      one case again, as a find names it\n"
         "  --quiet-seconds N  real seconds without a key taken that make a hang (default 20)\n"
         "  --hang-seconds N   virtual seconds without a key taken that make a hang (default 600)\n"
         "  --finds DIR        where the start folders and key scripts of finds go\n"
         "                     (default monkey-finds)\n";
}

// `error` must be empty on entry, since text already in it makes the first option with a value
// fail. On false, `o` may already hold part of the arguments.
bool parseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--all") {
      o.all = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      o.help = true;
      continue;
    }
    if (arg == "--list") {
      o.list = true;
      continue;
    }
    if (arg == "--worker") {
      o.worker = true;
      continue;
    }
    if (i + 1 >= args.size()) {
      error = "unknown option or missing value: " + arg;
      return false;
    }
    // Whatever follows is the value, even another option: in "--keys --all" the value is "--all",
    // which is no number.
    const std::string& v = args[++i];
    char* end = nullptr;
    const long long n = std::strtoll(v.c_str(), &end, 10);
    // The whole text must be a number of 0 or more: "12x" stops short of the end, and "-5" is
    // below 0.
    const bool numeric = !v.empty() && end != nullptr && *end == '\0' && n >= 0;
    const auto number = [&](auto& into) {
      if (!numeric) error = arg + " wants a number, not " + v;
      into = static_cast<std::remove_reference_t<decltype(into)>>(n);
    };
    if (arg == "--keys") {
      std::int64_t keys = 0;
      number(keys);
      o.keys = keys;
    } else if (arg == "--keys-each") {
      number(o.keys_each);
    } else if (arg == "--case-keys") {
      number(o.case_keys);
    } else if (arg == "--seed") {
      number(o.seed);
    } else if (arg == "--case-seed") {
      // Case seeds use all 64 bits.
      if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos) {
        // Digits only, because strtoull would take "-1" and wrap it to 18446744073709551615.
        error = arg + " wants a number, not " + v;
      }
      o.case_seed = std::strtoull(v.c_str(), nullptr, 10);
    } else if (arg == "--jobs") {
      number(o.jobs);
    } else if (arg == "--quiet-seconds") {
      number(o.quiet_s);
    } else if (arg == "--hang-seconds") {
      number(o.hang_s);
    } else if (arg == "--clock") {
      number(o.clock_ms);
    } else if (arg == "--program") {
      o.programs.push_back(v);
    } else if (arg == "--state") {
      o.state = v;
    } else if (arg == "--finds") {
      o.finds = v;
    } else if (arg == "--data-dir") {
      o.data_dir = v;
    } else if (arg == "--shard") {
      const auto slash = v.find('/');
      o.shard = std::atoi(v.substr(0, slash).c_str());
      // "2/6" gives 2 and 6. Without a slash the count becomes 0, which the next check refuses.
      o.shards = slash == std::string::npos ? 0 : std::atoi(v.substr(slash + 1).c_str());
      if (o.shards < 1 || o.shard < 0 || o.shard >= o.shards) error = "--shard wants I/N, not " + v;
    } else {
      error = "unknown option " + arg;
    }
    if (!error.empty()) return false;
  }
  // Zero jobs would start no thread and run no case; zero case keys would divide by zero in the
  // supervisor's case limit.
  o.jobs = std::max(1, o.jobs);
  o.case_keys = std::max<std::int64_t>(1, o.case_keys);
  return true;
}

}  // namespace calc::monkey
