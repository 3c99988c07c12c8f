/*
 * Holds a launch's quit request and the two replaceable hooks behind opening links and reporting
 * the network. Quit only records the request: the frame loop polls it and ends the run, so the
 * caller carries on after the call. An empty hook falls back to a default.
 */
#include "platform/app/Application.h"

#include <SDL.h>

#include <algorithm>

#include "platform/log/Log.h"

namespace engine {

namespace {

bool quitRequested = false;
int quitExitCode = 0;

// A launch's own opener (a test's), or none: then the platform's.
Application::UrlOpener& Opener() {
  static Application::UrlOpener opener;
  return opener;
}

bool OpenWithThePlatform(const std::string& url) {
  // Zero means the link was handed over, not that a page loaded.
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning("Application.OpenURL: cannot open {}: {}", url, SDL_GetError());
    return false;
  }
  return true;
}

Application::ReachabilityProbe& Reachability() {
  static Application::ReachabilityProbe probe;
  return probe;
}

}  // namespace

void Application::Quit(int exitCode) {
  quitRequested = true;
  // The highest code wins: Quit(1) followed by Quit(0) still exits with 1.
  quitExitCode = std::max(quitExitCode, exitCode);
}
int Application::ExitCode() {
  return quitExitCode;
}
bool Application::IsQuitRequested() {
  return quitRequested;
}
void Application::ResetQuitRequest() {
  quitRequested = false;
  quitExitCode = 0;
}

std::string Application::Version() {
  return RINGFALL_VERSION;
}
std::string Application::Identifier() {
  return "com.ringfall.game";
}
std::string Application::ProductName() {
  return "Ringfall";
}

NetworkReachability Application::InternetReachability() {
  // With no probe set, the answer is a local network, without any test.
  return Reachability() ? Reachability()() : NetworkReachability::ViaLocalArea;
}

void Application::SetReachabilityProbe(ReachabilityProbe probe) {
  Reachability() = std::move(probe);
}

bool Application::OpenURL(const std::string& url) {
  return Opener() ? Opener()(url) : OpenWithThePlatform(url);
}

void Application::SetUrlOpener(UrlOpener opener) {
  Opener() = std::move(opener);
}

}  // namespace engine
