#include "support/ProgramRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <sstream>

namespace testing_support {

ProgramRun RunProgram(const std::string& program, const std::string& arguments,
                      const std::string& environment) {
  const std::string command =
      environment + " " + RINGFALL_BINARY_DIR + "/" + program + " " + arguments + " 2>&1";
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
  const int status = pclose(pipe);
  if (status != -1 && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  return run;
}

StartedProgram StartProgram(const std::string& program, const std::string& arguments,
                            const std::string& environment) {
  // `exec` all the way down, so the pid is the program's own and a signal reaches it.
  const std::string command =
      "exec env " + environment + " " + RINGFALL_BINARY_DIR + "/" + program + " " + arguments + " 2>&1";
  StartedProgram started;
  int fds[2];
  if (pipe(fds) != 0) return started;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    // Reached only when execl fails; _exit ends the child without running the exit handlers copied
    // from the parent.
    _exit(127);
  }
  // The parent drops its write end, or FinishProgram would never read end of file.
  close(fds[1]);
  started.pid = pid;
  started.outputFd = fds[0];
  return started;
}

std::string ReadUntil(const StartedProgram& started, const std::function<bool(const std::string&)>& done) {
  std::string output;
  std::array<char, 4096> buffer{};
  while (!done(output)) {
    const ssize_t n = read(started.outputFd, buffer.data(), buffer.size());
    if (n <= 0) break;
    output.append(buffer.data(), static_cast<size_t>(n));
  }
  return output;
}

ProgramRun FinishProgram(StartedProgram& started) {
  ProgramRun run;
  std::array<char, 4096> buffer{};
  // Draining comes before waitpid because a child facing a full pipe blocks until someone reads.
  while (true) {
    const ssize_t n = read(started.outputFd, buffer.data(), buffer.size());
    if (n <= 0) break;
    run.output.append(buffer.data(), static_cast<size_t>(n));
  }
  close(started.outputFd);
  int status = 0;
  if (waitpid(started.pid, &status, 0) == started.pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  started = {};
  return run;
}

std::vector<std::string> SplitLines(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace testing_support
