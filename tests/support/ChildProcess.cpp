/*
 * Keeps named entry points in a table and re-executes the running binary to enter one. Static
 * registrars fill the table, SpawnChild passes a name after --child, and RunChildMode looks it up
 * in the new process.
 */
#include "support/ChildProcess.h"

#include <unistd.h>

#include <cstdlib>
#include <map>

namespace testing_support {

namespace {

// A function-local static exists on first use, whatever order the registrars of different source
// files run in.
std::map<std::string, ChildMain>& Modes() {
  static std::map<std::string, ChildMain> modes;
  return modes;
}

}  // namespace

ChildRegistrar::ChildRegistrar(const char* name, ChildMain main) {
  Modes()[name] = main;
}

bool RunChildMode(int argc, char** argv, int& exitCode) {
  if (argc < 3 || std::string(argv[1]) != "--child") return false;
  auto it = Modes().find(argv[2]);
  if (it == Modes().end()) {
    exitCode = 2;
    return true;
  }
  exitCode = it->second(std::vector<std::string>(argv + 3, argv + argc));
  return true;
}

int SpawnChild(const std::string& name, const std::vector<std::string>& arguments, int& stdoutFd) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    std::vector<std::string> all = {"ringfall_tests", "--child", name};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv("/proc/self/exe", argv.data());
    _exit(127);
  }
  // With the parent's write end closed, reading stdoutFd can reach end of file once the child
  // exits.
  close(fds[1]);
  stdoutFd = fds[0];
  return pid;
}

}  // namespace testing_support
