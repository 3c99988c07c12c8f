// Application: facts about the app and requests to the platform: quitting, its version and
// identifiers, opening a web address, network reachability.
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class NetworkReachability { NotReachable = 0, ViaCarrier = 1, ViaLocalArea = 2 };

class Application {
 public:
  // Asks the app to quit at the end of the frame; the process exits with the largest code asked for.
  static void Quit(int exitCode = 0);
  static int ExitCode();
  static bool IsQuitRequested();
  static void ResetQuitRequest();

  static std::string Version();      // "1.0.0"
  static std::string Identifier();   // the package identifier
  static std::string ProductName();  // "Ringfall"
  // The desktop counts as being on a local network; tests install a probe to play a device offline
  // (an empty probe goes back to the desktop's answer).
  static NetworkReachability InternetReachability();
  using ReachabilityProbe = std::function<NetworkReachability()>;
  static void SetReachabilityProbe(ReachabilityProbe probe);

  // Opens a web address with the platform (the desktop's browser); tests install a recorder.
  static bool OpenURL(const std::string& url);
  using UrlOpener = std::function<bool(const std::string&)>;
  static void SetUrlOpener(UrlOpener opener);
};

}  // namespace engine
