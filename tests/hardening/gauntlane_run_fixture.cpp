/*
 * Runs the binary as a child process through fork and execve, then gathers how it ended and what
 * it printed. Arguments and environment are built before the fork, so the child need not allocate
 * memory. Its output goes to files in a fresh temporary folder, so a chatty run cannot block on a
 * full pipe while the parent only polls for its end. The files are read once the child is reaped,
 * then the folder is deleted.
 */
#include "hardening/gauntlane_run_fixture.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

extern char** environ;

namespace gl::testing {

namespace {
namespace fs = std::filesystem;

std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

std::vector<std::string> GauntlaneRun::errLines() const {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A final newline starts no extra line: "a\nb\n" and "a\nb" both give two lines.
  while (start < err.size()) {
    const std::size_t end = err.find('\n', start);
    lines.push_back(err.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

GauntlaneRun GauntlaneRun::Of(const std::vector<std::string>& args, const RunOptions& options) {
  std::vector<std::string> words{GAUNTLANE_BINARY};
  words.insert(words.end(), args.begin(), args.end());
  // The pointers lead into the strings of words, which must not change from here on.
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  std::vector<std::string> variables = options.env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    bool replaced = false;
    // The "=" makes the whole name match: an override "AB=1" replaces an inherited AB, but not A.
    for (const std::string& v : options.env) replaced = replaced || v.starts_with(name + "=");
    if (!replaced) variables.push_back(entry);
  }
  std::vector<char*> envp;
  for (std::string& v : variables) envp.push_back(v.data());
  envp.push_back(nullptr);

  std::string pattern = (fs::temp_directory_path() / "gl-run-XXXXXX").string();
  GauntlaneRun run;
  if (!mkdtemp(pattern.data())) return run;
  const fs::path dir = pattern;
  const std::string outFile = options.stdoutFile.empty() ? (dir / "out").string() : options.stdoutFile;
  const std::string errFile = (dir / "err").string();
  const bool dropRoot = options.unprivileged && geteuid() == 0;
  constexpr uid_t kNobody = 65534;

  // Between fork and exec only calls that are safe in a child of a threaded process.
  const pid_t pid = fork();
  if (pid == 0) {
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | (options.stdoutFile.empty() ? O_TRUNC : 0), 0600);
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0) _exit(127);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    // The limit and the ignored signal both survive execve, and the limit binds the captured
    // output files too.
    if (options.fileSizeLimit >= 0) {
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{static_cast<rlim_t>(options.fileSizeLimit), static_cast<rlim_t>(options.fileSizeLimit)};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
    }
    // Groups and gid go first, since after setuid the process may no longer change them. The
    // output files are already open, as nobody could not enter the 0700 folder.
    if (dropRoot && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(127);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  if (pid > 0) {
    if (options.whileRunning) options.whileRunning(pid);
    int status = 0;
    // Time spent in whileRunning does not count, as the clock starts after it returns.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(options.timeoutSeconds);
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() >= deadline) {
        run.timedOut = true;
        kill(pid, SIGKILL);
        // Reaps the killed child and fills status, normally giving signal 9 with exitCode still
        // -1.
        waitpid(pid, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    if (options.stdoutFile.empty()) run.out = Slurp(outFile);
    run.err = Slurp(errFile);
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  return run;
}

}  // namespace gl::testing
