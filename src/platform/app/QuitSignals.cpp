/*
 * Catches the quit signals and keeps the first one in a variable for the program to poll.
 */
#include "platform/app/QuitSignals.h"

#include <signal.h>

namespace engine {

namespace {

// The type the language lets a signal handler write while ordinary code reads it.
volatile sig_atomic_t received = 0;

void OnQuitSignal(int signal) {
  if (received == 0) received = signal;
}

}  // namespace

void QuitSignals::Install() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  // Restores the signal's default action once the handler has been entered.
  action.sa_flags = SA_RESETHAND;
  for (const int signal : {SIGHUP, SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
}

int QuitSignals::Received() {
  return received;
}

}  // namespace engine
