// ScratchEngine: runs a tool's work inside a headless engine on the tool's resource folder, with a data
// folder of its own that is removed afterwards (no player's saves are read or written).
#pragma once

#include <functional>

namespace tools {

// Runs `work` with the engine up (assets load, preferences work) and returns its result.
int WithScratchEngine(const std::function<int()>& work);

}  // namespace tools
