/*
 * Plays each run in a child process and keeps either its single result line or the reason there is
 * none. PlayStages starts the worker threads, which draw indexes from a shared counter so that no
 * two work on the same run, and PlayOne spawns the child, reads its output and waits for it.
 * Workers report through a count guarded by the mutex, and the calling thread turns that count
 * into progress calls.
 */
#include "apps/balance/stage_runs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

extern char** environ;

namespace gl::app {

namespace {

// The last lines of what a failed run said, for the message.
std::string Tail(const std::string& text, std::size_t lines) {
  std::size_t at = text.size();
  while (lines-- > 0 && at > 0) {
    // Each pass steps back to the newline before: two lines of "a\nb\nc" stop at the first newline
    // and give "b\nc".
    at = text.rfind('\n', at - 1);
    if (at == std::string::npos) return text;
  }
  return text.substr(at + 1);
}

// Ends when every copy of the pipe's write end is closed, so the caller must close its own first.
// A read broken off by a signal is tried again.
std::string ReadAll(int fd) {
  std::string out;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) out.append(buffer, static_cast<std::size_t>(n));
    else if (n == 0 || errno != EINTR) break;
  }
  return out;
}

// One run in a child process; its standard output is the result, its standard error the reason
// when it fails.
void PlayOne(StageRun& run, const RunnerOptions& options) {
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "gauntlane-balance-XXXXXX").string();
  // mkdtemp fills in the name in place, so dataDir points into pattern and is valid only as long
  // as it.
  const char* dataDir = mkdtemp(pattern.data());
  if (!dataDir) {
    run.error = std::string("no temporary data folder: ") + std::strerror(errno);
    return;
  }
  std::vector<std::string> args = {options.binary.string(), "play", "--headless", "--autoplay",
                                   "--stage", std::to_string(run.stage), "--stages", "1", "--json",
                                   "--seed", std::to_string(run.seed), "--data-dir", dataDir};
  if (!options.assets.empty()) args.insert(args.end(), {"--assets", options.assets.string()});
  if (run.skill != "autopilot") args.insert(args.end(), {"--skill", run.skill});
  // These pointers lead into the strings of args, which must not change from here until the spawn.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out[2], err[2];
  // Close-on-exec keeps children started by other workers from inheriting these ends and holding
  // back the end of output. The copies made as 1 and 2 stay open in the child.
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
    run.error = std::string("no pipe: ") + std::strerror(errno);
    std::filesystem::remove_all(dataDir, ec);
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  close(err[1]);
  if (spawned != 0) {
    run.error = "cannot start " + args[0] + ": " + std::strerror(spawned);
    close(out[0]);
    close(err[0]);
    std::filesystem::remove_all(dataDir, ec);
    return;
  }
  // The result line is short and the log small, so one pipe is drained after the other
  // without the child blocking on a full one: the log goes to a reader of its own.
  std::string log;
  std::thread logReader([&] { log = ReadAll(err[0]); });
  std::string printed = ReadAll(out[0]);
  logReader.join();
  close(out[0]);
  close(err[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  std::filesystem::remove_all(dataDir, ec);

  while (!printed.empty() && (printed.back() == '\n' || printed.back() == '\r')) printed.pop_back();
  const bool exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  // The line becomes one row of runs.jsonl, so output of several lines counts as a failure even
  // with exit status 0.
  if (!exited || printed.empty() || printed.find('\n') != std::string::npos) {
    char what[64];
    if (WIFSIGNALED(status)) std::snprintf(what, sizeof what, "killed by signal %d", WTERMSIG(status));
    else if (!exited) std::snprintf(what, sizeof what, "exit status %d", WEXITSTATUS(status));
    else std::snprintf(what, sizeof what, "no single result line");
    run.error = std::string(what) + "; it said: " + Tail(log, 3);
    return;
  }
  run.json = printed;
}

}  // namespace

void PlayStages(std::vector<StageRun>& runs, const RunnerOptions& options, const std::function<void(int)>& progress) {
  std::atomic<std::size_t> next{0};
  std::mutex mutex;
  std::condition_variable changed;
  int done = 0;
  const int jobs = std::max(1, std::min<int>(options.jobs, static_cast<int>(runs.size())));
  std::vector<std::thread> workers;
  for (int w = 0; w < jobs; ++w)
    workers.emplace_back([&] {
      for (std::size_t i = next++; i < runs.size(); i = next++) {
        PlayOne(runs[i], options);
        std::lock_guard<std::mutex> lock(mutex);
        ++done;
        changed.notify_one();
      }
    });
  // Progress is told from here, so the callback never runs on two threads at once.
  int told = 0;
  {
    std::unique_lock<std::mutex> lock(mutex);
    while (told < static_cast<int>(runs.size())) {
      // Comparing the counts means a notification sent during a callback is not lost. If done goes
      // from 3 to 5 meanwhile, progress hears 5 only.
      changed.wait(lock, [&] { return done > told; });
      told = done;
      // Released so that a slow callback does not hold up workers that want to count a finished
      // run.
      lock.unlock();
      if (progress) progress(told);
      lock.lock();
    }
  }
  for (std::thread& t : workers) t.join();
}

}  // namespace gl::app
