// gauntlane balance: how hard each stage is, over many seeds and for players of several
// skills, as rows and one page of plots.
//
//   gauntlane balance [--stages A-B] [--seeds A-B] [--skill LEVELS] [--jobs N] [--out DIR]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "apps/asset_option.h"
#include "apps/balance/balance_report.h"
#include "apps/balance/stage_runs.h"
#include "apps/commands.h"
#include "apps/option_values.h"
#include "autopilot/autopilot.h"
#include "engine/resources/asset_root.h"
#include "stage/stage_catalog.h"

namespace gl::app {

namespace {

// What one invocation was asked to do. ParseOptions overwrites the summary and jobs before looking
// at the arguments, so of these initial values only the one for out reaches a run, as a folder
// relative to the current directory.
struct BalanceOptions {
  BalanceSummary summary;
  int jobs = 1;
  std::filesystem::path out = "balance";
};

void PrintBalanceHelp() {
  std::puts(
      "usage: gauntlane balance [--stages A-B] [--seeds A-B] [--skill LEVELS] [--jobs N] [--out DIR]\n"
      "\n"
      "Plays every stage with every seed headless, as `gauntlane play --headless --autoplay --stage N\n"
      "--stages 1 --json --seed S` does (each run on a fresh store), several at once, and writes:\n"
      "  DIR/runs.jsonl   one line per run: play --json's fields, then \"seed\" and \"skill\"\n"
      "  DIR/runs.csv     the same rows as comma-separated values, with a header line\n"
      "  DIR/report.html  one page: per stage the clear rate and the spread over seeds of the hero's\n"
      "                   power, the multiplier, the final score, the star's fill and the time,\n"
      "                   a line per skill level, and the hardest and the easiest stages\n"
      "\n"
      "  --stages A-B     the stages played (default 1-55), or one: --stages N\n"
      "  --seeds A-B      the seeds each stage is played with (default 1-10), or one: --seeds S\n"
      "  --skill LEVELS   the autopilot's attention: weak, fair, strong, or all (weak,fair,strong);\n"
      "                   a comma-separated list; autopilot (the default) is play --autoplay's own\n"
      "  --jobs N         runs at once (default: the machine's cores)\n"
      "  --out DIR        where the files go (default ./balance; made if missing)\n"
      "  --assets DIR     the assets folder the runs read\n"
      "\n"
      "The same stages, seeds and skill give the same rows. A progress bar shows on a terminal,\n"
      "a line per tenth of the runs otherwise. Exits 1 when a run did not finish (its rows are left\n"
      "out and the page says so) or a file cannot be written, 2 on a bad option.");
}

// N or A-B, whole numbers from lo to hi, A not above B.
bool ParseRange(const std::string& option, const std::string& text, long long lo, long long hi, long long& first,
                long long& last) {
  // The search starts at the second character, so a leading minus stays with the first number and
  // is not taken as the separator. "5-9" splits into 5 and 9; "7" has no dash, so the whole text
  // is read and the range is 7 to 7.
  const std::size_t dash = text.find('-', 1);
  const std::optional<long long> a = ParseWhole(text.substr(0, dash));
  const std::optional<long long> b = dash == std::string::npos ? a : ParseWhole(text.substr(dash + 1));
  // Testing only the lower end against lo and the upper end against hi is enough, since the last
  // test puts the first at or below the second. The outputs are written only after this passes.
  if (!a || !b || *a < lo || *b > hi || *a > *b) {
    std::fprintf(stderr, "gauntlane: %s wants N or A-B with whole numbers from %lld to %lld, not \"%s\"\n",
                 option.c_str(), lo, hi, text.c_str());
    return false;
  }
  first = *a;
  last = *b;
  return true;
}

// Replaces the caller's default list with the levels named in text. A failure leaves the list
// partly filled, so the caller must drop it, as RunBalance does by exiting.
bool ParseSkills(const std::string& text, std::vector<std::string>& skills) {
  skills.clear();
  std::size_t from = 0;
  // The bound includes text.size(), so "weak," yields "weak" and then an empty level, which is
  // checked like the others. When no comma is left, the min turns npos into the end of the text
  // and from then steps past it.
  while (from <= text.size()) {
    const std::size_t comma = std::min(text.find(',', from), text.size());
    const std::string level = text.substr(from, comma - from);
    if (level == "all") {
      for (std::string_view k : kSkillNames) skills.emplace_back(k);
    } else if (level == "autopilot" || SkillNamed(level)) {
      skills.push_back(level);
    } else {
      std::fprintf(stderr, "gauntlane: --skill wants weak, fair, strong, all or autopilot (comma-separated), not \"%s\"\n",
                   text.c_str());
      return false;
    }
    from = comma + 1;
  }
  // Each level once, in the order first asked for.
  std::vector<std::string> unique;
  // Repeats would play the same runs twice and draw the same line twice: "strong,weak,strong"
  // becomes strong, weak.
  for (const std::string& k : skills)
    if (std::find(unique.begin(), unique.end(), k) == unique.end()) unique.push_back(k);
  skills = unique;
  return true;
}

// Sets every default first, then lets each option given replace its own. It relies on --assets and
// the help flag having been taken already, because whatever is left in args at the end is refused
// as unknown.
bool ParseOptions(Args& args, BalanceOptions& o) {
  BalanceSummary& s = o.summary;
  s.firstStage = 1;
  s.lastStage = StageCatalog::kStages;
  s.firstSeed = 1;
  s.lastSeed = 10;
  // This name stands for passing no --skill at all: PlayOne leaves the option out when it sees it.
  s.skills = {"autopilot"};
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of one job.
  o.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  long long a = 0, b = 0;
  if (auto v = TakeOption(args, "--stages")) {
    if (!ParseRange("--stages", *v, 1, StageCatalog::kStages, a, b)) return false;
    s.firstStage = static_cast<int>(a);
    s.lastStage = static_cast<int>(b);
  }
  if (auto v = TakeOption(args, "--seeds")) {
    // A seed range of a million runs per stage is more than any machine plays in a day.
    if (!ParseRange("--seeds", *v, 0, (1ll << 62), a, b)) return false;
    // Both ends are included, so a difference of 999999 is already a million seeds: 0-999999
    // passes and 0-1000000 is refused. The subtraction cannot overflow, as both ends lie between 0
    // and 2^62.
    if (b - a >= 1000000) {
      std::fprintf(stderr, "gauntlane: --seeds %s is more than a million seeds per stage\n", v->c_str());
      return false;
    }
    s.firstSeed = static_cast<uint64_t>(a);
    s.lastSeed = static_cast<uint64_t>(b);
  }
  if (auto v = TakeOption(args, "--skill"); v && !ParseSkills(*v, s.skills)) return false;
  if (auto v = TakeOption(args, "--jobs")) {
    const std::optional<long long> n = ParseWhole(*v);
    if (!n || *n < 1 || *n > 1024) {
      std::fprintf(stderr, "gauntlane: --jobs wants a whole number from 1 to 1024, not \"%s\"\n", v->c_str());
      return false;
    }
    o.jobs = static_cast<int>(*n);
  }
  if (auto v = TakeOption(args, "--out")) {
    if (v->empty()) {
      std::fprintf(stderr, "gauntlane: --out needs a folder, not an empty value\n");
      return false;
    }
    o.out = *v;
  }
  if (!args.empty()) {
    std::fprintf(stderr, "gauntlane: balance does not know \"%s\" (see gauntlane balance --help)\n", args[0].c_str());
    return false;
  }
  return true;
}

// A bar that redraws itself on a terminal; elsewhere (a log, CI) a line per tenth of the runs.
class Progress {
 public:
  // The clock starts here, so the object should be made right before the runs begin. The terminal
  // test looks at standard error because that is where the progress goes.
  explicit Progress(int total) : total_(total), terminal_(isatty(STDERR_FILENO) == 1), start_(Clock::now()) {}

  // Keeps no lock, which works because PlayStages calls back on one thread only. The count may
  // jump by more than one between calls.
  void Tell(int done) {
    const double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
    if (terminal_) {
      constexpr int kWidth = 30;
      // Whole-number division rounds down, so 15 of 60 runs fill 7 of the 30 cells and the bar is
      // full only at the last run.
      const int filled = total_ > 0 ? kWidth * done / total_ : kWidth;
      // The precisions cut both constant strings to length, so each must hold at least kWidth
      // characters. The carriage return makes the next call draw over this line.
      std::fprintf(stderr, "\rbalance [%.*s%.*s] %d/%d runs, %.0f s", filled, "##############################",
                   kWidth - filled, "..............................", done, total_, seconds);
      if (done == total_) std::fputc('\n', stderr);
      std::fflush(stderr);
      return;
    }
    // With 25 runs, the third gives 30 / 25 = 1 and prints a line, and the fifth gives 2 and
    // prints the next. A jump over several tenths prints one line.
    const int tenth = total_ > 0 ? 10 * done / total_ : 10;
    if (tenth > lastTenth_ || done == total_) {
      lastTenth_ = tenth;
      std::fprintf(stderr, "balance: %d/%d runs, %.0f s\n", done, total_, seconds);
    }
  }

 private:
  using Clock = std::chrono::steady_clock;
  int total_;
  bool terminal_;
  Clock::time_point start_;
  int lastTenth_ = 0;
};

// Writes beside the target and renames over it at the end, so a failed write leaves an earlier
// file of that name as it was.
bool WriteFile(const std::filesystem::path& path, const std::string& text) {
  const std::filesystem::path partial = path.string() + ".partial";
  {
    std::ofstream file(partial, std::ios::binary | std::ios::trunc);
    file << text;
    // Buffered text may fail only when it reaches the disk, so it is flushed before the stream is
    // tested. The enclosing block closes the file before the rename.
    file.flush();
    if (!file) {
      std::error_code ec;
      std::filesystem::remove(partial, ec);
      std::fprintf(stderr, "gauntlane: cannot write %s\n", path.string().c_str());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(partial, path, ec);
  if (ec) {
    std::fprintf(stderr, "gauntlane: cannot write %s: %s\n", path.string().c_str(), ec.message().c_str());
    std::filesystem::remove(partial, ec);
    return false;
  }
  return true;
}

}  // namespace

// Exits with 0, 1 or 2 as the help text says. UseAssets must come before ParseOptions, which would
// refuse a leftover --assets, and before FindAssets below, which looks again with the folder it
// set.
int RunBalance(Args& args) {
  if (TakeHelp(args)) {
    PrintBalanceHelp();
    return 0;
  }
  if (!UseAssets(args)) return 1;
  BalanceOptions o;
  if (!ParseOptions(args, o)) return 2;
  const BalanceSummary& s = o.summary;

  std::error_code ec;
  std::filesystem::create_directories(o.out, ec);
  // Asks whether the folder exists now, not what create_directories returned, since that is false
  // for a folder that was already there.
  if (!std::filesystem::is_directory(o.out, ec)) {
    std::fprintf(stderr, "gauntlane: cannot make the folder %s\n", o.out.string().c_str());
    return 1;
  }
  // The list is laid out by skill, then stage, then seed, and the files are written in this order
  // whichever run ends first. 55 stages, 10 seeds and one skill make 550 entries.
  std::vector<StageRun> runs;
  for (const std::string& skill : s.skills)
    for (int stage = s.firstStage; stage <= s.lastStage; ++stage)
      for (uint64_t seed = s.firstSeed;; ++seed) {
        StageRun r;
        r.stage = stage;
        r.seed = seed;
        r.skill = skill;
        runs.push_back(std::move(r));
        // Leaving on equality includes the last seed. It needs firstSeed to be no greater than
        // lastSeed, which ParseRange has checked.
        if (seed == s.lastSeed) break;
      }

  RunnerOptions runner;
  // On Linux this link names the running executable, so the children run the same program whatever
  // the current directory or the command typed.
  runner.binary = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    std::fprintf(stderr, "gauntlane: cannot find this program's own file to run the stages: %s\n", ec.message().c_str());
    return 1;
  }
  // The folder found here is handed to every child, so a choice made with --assets in this process
  // holds for them too.
  runner.assets = FindAssets().folder;
  runner.jobs = o.jobs;
  std::fprintf(stderr, "balance: %zu runs (stages %d-%d, seeds %llu-%llu, %zu skill level%s), %d at once\n", runs.size(),
               s.firstStage, s.lastStage, static_cast<unsigned long long>(s.firstSeed),
               static_cast<unsigned long long>(s.lastSeed), s.skills.size(), s.skills.size() == 1 ? "" : "s",
               std::min<int>(o.jobs, static_cast<int>(runs.size())));
  Progress progress(static_cast<int>(runs.size()));
  PlayStages(runs, runner, [&](int done) { progress.Tell(done); });

  int failed = 0;
  std::string jsonl;
  for (const StageRun& r : runs) {
    if (!r.ok()) {
      // Every failure is counted but only the first five are spelled out; the line after the loop
      // gives the number of the others.
      if (++failed <= 5)
        std::fprintf(stderr, "gauntlane: Stage_%d, seed %llu, %s did not finish: %s\n", r.stage,
                     static_cast<unsigned long long>(r.seed), r.skill.c_str(), r.error.c_str());
      continue;
    }
    jsonl += JsonRow(r) + "\n";
  }
  if (failed > 5) std::fprintf(stderr, "gauntlane: ... and %d more runs that did not finish\n", failed - 5);
  // Stops at the first file that fails, leaving those already written in place. Runs that failed
  // do not prevent the writing; they only turn the exit code into 1 below.
  const bool written = WriteFile(o.out / "runs.jsonl", jsonl) && WriteFile(o.out / "runs.csv", CsvRows(runs)) &&
                       WriteFile(o.out / "report.html", ReportPage(runs, s));
  if (!written) return 1;
  std::printf("wrote %s (%zu runs), runs.csv and runs.jsonl\n", (o.out / "report.html").string().c_str(),
              runs.size() - static_cast<std::size_t>(failed));
  return failed > 0 ? 1 : 0;
}

}  // namespace gl::app
