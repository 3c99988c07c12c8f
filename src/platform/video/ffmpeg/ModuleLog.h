// ModuleLog: the video module's messages, written through the program's log (the module has none of its
// own: it is handed the program's writer when it is loaded).
#pragma once

#include <fmt/format.h>

#include "platform/video/VideoCodecs.h"

namespace engine {

// The program's writer; messages before it is set are dropped.
extern VideoLogWrite moduleLogWrite;

template <class... Args>
void ModuleLog(LogLevel level, fmt::format_string<Args...> format, Args&&... args) {
  if (moduleLogWrite) moduleLogWrite(level, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace engine
