/*
 * Spreads levels over forked workers and puts their results back in order. PlayLevels starts the
 * workers, gives each one level, then polls their result pipes; a finished line is decoded, stored
 * by level, and answered with the next level. A worker therefore has at most one order
 * outstanding. Both ends speak in lines, and a read may stop in the middle of one, so each side
 * buffers until a newline arrives. Every way out of PlayLevels passes through Stop, which closes
 * the pipes and reaps the children.
 */
#include "PlaytestPool.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <vector>

#include <fmt/format.h>

#include "platform/log/Log.h"

namespace playtest {

// Four fields for the level, then four per attempt: "7 3 1 1 0t 300.0000 4 12" is level 7,
// difficulty 3, designed, one attempt that timed out after 300 seconds with 4 of 12 broken.
// Seconds keep four decimals, so they come back rounded.
std::string EncodeLevel(const LevelPlay& play) {
  std::string line =
      fmt::format("{} {} {} {}", play.level, play.maxDifficulty, play.designed ? 1 : 0, play.attempts.size());
  for (const Attempt& a : play.attempts)
    line +=
        fmt::format(" {}{} {:.4f} {} {}", a.won ? 1 : 0, a.timedOut ? "t" : "", a.seconds, a.broken, a.total);
  return line + "\n";
}

// On false, play may already be partly filled. The cap on count rejects a garbled number before
// the loop trusts it.
bool DecodeLevel(const std::string& line, LevelPlay& play) {
  std::istringstream in(line);
  size_t count = 0;
  int designed = 0;
  if (!(in >> play.level >> play.maxDifficulty >> designed >> count) || count > 100000) return false;
  play.designed = designed != 0;
  play.attempts.clear();
  for (size_t i = 0; i < count; ++i) {
    std::string won;
    Attempt a;
    if (!(in >> won >> a.seconds >> a.broken >> a.total) || won.empty()) return false;
    a.won = won[0] == '1';
    a.timedOut = won.size() > 1 && won[1] == 't';
    play.attempts.push_back(a);
  }
  return true;
}

namespace {

// The -1 defaults let Stop pass over workers that were never started.
struct Worker {
  pid_t pid = -1;
  int orders = -1;   // the pool writes level numbers here
  int results = -1;  // and reads result lines here
  std::string pending;
  int level = 0;  // the level being played, 0 when idle
};

// A write may take only part of the text or be interrupted by a signal, so it goes on from where
// it got to.
bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The worker's life: levels in, results out, until told 0 or the pipe closes.
[[noreturn]] void WorkerMain(const PoolPlan& plan, int orders, int results) {
  engine::Log::SetConsole(false);
  std::string dir = (std::filesystem::temp_directory_path() / "ringfall-playtest-XXXXXX").string();
  // mkdtemp replaces the Xs in place, so dir then names a directory that belongs to this worker
  // alone.
  if (!mkdtemp(dir.data())) _exit(3);
  std::string buffer;
  char chunk[64];
  for (;;) {
    size_t newline;
    while ((newline = buffer.find('\n')) == std::string::npos) {
      const ssize_t n = read(orders, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        // End of file or an error: newline is still npos here, which ends the outer loop too.
        buffer.clear();
        break;
      }
      buffer.append(chunk, static_cast<size_t>(n));
    }
    if (newline == std::string::npos) break;
    const int level = std::atoi(buffer.substr(0, newline).c_str());
    buffer.erase(0, newline + 1);
    // atoi gives 0 for text that is no number, so such a line also ends the worker.
    if (level <= 0) break;
    const LevelPlay play = PlayLevel(plan.resources, dir, level, plan.runs, plan.skill, plan.seed);
    if (!WriteAll(results, EncodeLevel(play))) break;
  }
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  // Leaves without running the exit handlers or flushing the stdio buffers inherited from the
  // parent.
  _exit(0);
}

bool Start(const PoolPlan& plan, Worker& worker, std::string& error) {
  int down[2], up[2];
  if (pipe(down) != 0 || pipe(up) != 0) {
    error = std::string("cannot make a pipe: ") + std::strerror(errno);
    return false;
  }
  const pid_t pid = fork();
  if (pid < 0) {
    error = std::string("cannot start a worker: ") + std::strerror(errno);
    return false;
  }
  if (pid == 0) {
    close(down[1]);
    close(up[0]);
    WorkerMain(plan, down[0], up[1]);
  }
  close(down[0]);
  // The worker now holds the only write end of its results pipe, so its death shows up here as end
  // of file.
  close(up[1]);
  worker.pid = pid;
  worker.orders = down[1];
  worker.results = up[0];
  return true;
}

// All workers are told before any is waited for, so they wind down side by side. One in the middle
// of a level plays it to the end first, so the wait can last that long.
void Stop(std::vector<Worker>& workers) {
  for (Worker& w : workers) {
    if (w.orders >= 0) {
      (void)WriteAll(w.orders, "0\n");
      close(w.orders);
    }
    if (w.results >= 0) close(w.results);
  }
  for (Worker& w : workers)
    if (w.pid > 0) waitpid(w.pid, nullptr, 0);
}

}  // namespace

bool PlayLevels(const PoolPlan& plan, const std::function<void(const LevelPlay&)>& done, std::string& error) {
  const int levels = static_cast<int>(plan.levels.size());
  // No more workers than levels, and at least one: 8 jobs for 3 levels start 3.
  std::vector<Worker> workers(static_cast<size_t>(std::clamp(plan.jobs, 1, std::max(levels, 1))));
  // A worker that dies must not take the pool with it when the pool writes to it.
  signal(SIGPIPE, SIG_IGN);
  // Flushed before forking, so no child starts with a copy of unprinted output.
  std::fflush(stdout);
  std::fflush(stderr);
  for (Worker& w : workers)
    if (!Start(plan, w, error)) {
      Stop(workers);
      return false;
    }
  size_t nextLevel = 0;   // the next of plan.levels to hand out
  size_t nextToTell = 0;  // and to give back
  std::map<int, LevelPlay> finished;
  // With no level left this still returns true, and the worker stays idle with level 0.
  const auto give = [&](Worker& w) {
    if (nextLevel >= plan.levels.size()) return true;
    w.level = plan.levels[nextLevel++];
    return WriteAll(w.orders, std::to_string(w.level) + "\n");
  };
  bool ok = true;
  for (Worker& w : workers) ok = ok && give(w);
  std::vector<pollfd> polls(workers.size());
  while (ok && nextToTell < plan.levels.size()) {
    for (size_t i = 0; i < workers.size(); ++i) polls[i] = {workers[i].results, POLLIN, 0};
    if (poll(polls.data(), polls.size(), -1) < 0) {
      if (errno == EINTR) continue;
      error = std::string("cannot wait for the workers: ") + std::strerror(errno);
      ok = false;
      break;
    }
    for (size_t i = 0; i < workers.size() && ok; ++i) {
      // A dead worker's pipe may report only a hang-up; the read below then returns 0.
      if (!(polls[i].revents & (POLLIN | POLLHUP))) continue;
      Worker& w = workers[i];
      char chunk[4096];
      const ssize_t n = read(w.results, chunk, sizeof chunk);
      // Workers are told to finish only in Stop, after this loop, so an end of file here means one
      // died.
      if (n <= 0) {
        close(w.results);
        w.results = -1;  // poll passes over it from now on
        error = w.level > 0 ? fmt::format("the worker playing level {} stopped", w.level)
                            : std::string("a worker stopped");
        ok = false;
        continue;
      }
      w.pending.append(chunk, static_cast<size_t>(n));
      size_t newline;
      // One read may bring several lines or part of one; the unfinished rest waits in pending.
      while (ok && (newline = w.pending.find('\n')) != std::string::npos) {
        LevelPlay play;
        if (!DecodeLevel(w.pending.substr(0, newline), play)) {
          error = fmt::format("a worker sent a line it should not: {}", w.pending.substr(0, newline));
          ok = false;
          break;
        }
        w.pending.erase(0, newline + 1);
        w.level = 0;
        finished[play.level] = std::move(play);
        ok = give(w);
      }
    }
    // Gives back results only as far as the order allows: if level 2 finishes before level 1, it
    // waits in the map. This also runs after a worker has failed, so results already in order are
    // still delivered.
    while (nextToTell < plan.levels.size()) {
      const auto it = finished.find(plan.levels[nextToTell]);
      if (it == finished.end()) break;
      done(it->second);
      finished.erase(it);
      ++nextToTell;
    }
  }
  Stop(workers);
  return ok;
}

}  // namespace playtest
