// DesktopAnalytics: the analytics service of the desktop build. Every event is appended as one JSON
// line {"time", "kind", "fields"} to the data folder's analytics file, at once, so that a crash keeps
// every event reported before it (see AppendFile); Initialize writes a "session" line, so a reader can
// tell launches apart. Remote values come from the data folder's remote-values file, a JSON object of
// keys to values: they are ready once that file has been read, and the updated notice follows on the
// next frame and again whenever the file changes (it is looked at once a second), so a developer can
// switch A/B groups while the game runs. A broken file is refused with an error and the last good
// values stay.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/sdk/AnalyticsSdk.h"
#include "platform/storage/AppendFile.h"

namespace engine {

class DesktopAnalytics final : public AnalyticsSdk {
 public:
  void Initialize() override;
  void SetCustomDimension01(const std::string& value) override;
  void SetCustomDimension02(const std::string& value) override;
  void NewResourceEvent(ResourceFlow flow, const std::string& currency, int amount,
                        const std::string& itemType, const std::string& itemId) override;
  void NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                           const std::string& progression02, const std::string& progression03,
                           int score) override;
  void NewAdEvent(AdAction action, AdType type, const std::string& network,
                  const std::string& placement) override;
  void NewDesignEvent(const std::string& eventId, float value) override;

  bool IsRemoteConfigsReady() override { return ready; }
  std::string GetRemoteConfigsValueAsString(const std::string& key, const std::string& defaultValue) override;
  std::string GetRemoteConfigsContentAsString() override;

  void Poll() override;
  void OnPause(bool paused) override;
  void Close() override;

  const std::string& EventFile() const { return events.Path(); }

 private:
  // The JSON line under construction; its storage is reused from event to event.
  void BeginLine(const char* kind);
  void AddField(const char* name, std::string_view value);
  void AddField(const char* name, int value);
  void AddField(const char* name, float value);
  void EndLine();
  // Reads the remote-values file; true when it held a JSON object (now the values).
  bool LoadRemoteValues(bool logMissing);
  bool RemoteFileChanged();

  bool initialized = false;
  AppendFile events;
  std::string line;
  int fieldsInLine = 0;
  bool writeFailing = false;

  std::string remoteFile;
  nlohmann::json remote = nlohmann::json::object();
  bool ready = false;
  bool noticePending = false;
  double nextRemoteCheck = 0;
  std::timespec remoteStamp{};
  long long remoteSize = -1;
};

}  // namespace engine
