/*
 * Keeps one service table for the process, built on first use, and flushes the log before abort,
 * which runs no exit handlers.
 */
#include "platform/core/Services.h"

#include <cstdio>
#include <cstdlib>

#include "platform/log/Log.h"

namespace engine {

Services& Services::Get() {
  static Services services;
  return services;
}

void MissingService(const char* name) {
  Log::Error("Services: no {} was chosen for this launch", name);
  Log::Flush();
  std::fprintf(stderr, "Services: no %s was chosen for this launch\n", name);
  std::abort();
}

}  // namespace engine
