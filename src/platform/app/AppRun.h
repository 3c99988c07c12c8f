// AppRun: one run of `ringfall` from its first frame to its last, for FrameLoop to drive. It builds the
// engine on the backends App chose (a window or none), then each pass pumps the events (input, focus and
// pause), draws a frame and keeps the pace (the frame pacer, the fixed step, the frame limit); its end
// writes the screenshot, prints the stats and gives the exit code.
#pragma once

#include <memory>

#include "platform/app/AppOptions.h"
#include "platform/app/AppWindow.h"
#include "platform/app/FrameLoop.h"

namespace engine {

// The run, started: the engine built and the first scene loaded. A scene that does not load ends the
// run at its first pass, and its end reports the failure.
std::unique_ptr<FrameLoop::Run> StartAppRun(AppOptions& options, std::unique_ptr<AppWindow> window);

}  // namespace engine
