// LevelFunnel: what an analytics event file says per level: how often each level was started, won and
// lost, how many revives were granted and how many adverts were shown while it was played (or just
// after it ended, before the next level started). Reads the JSON lines the desktop analytics service
// writes; a line that is not such an event is counted and skipped.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace analytics {

struct LevelCounts {
  std::string level;  // as reported ("12"); "-" for adverts shown outside any level
  int starts = 0, wins = 0, losses = 0, revives = 0;
  int adverts = 0;  // full-screen adverts shown (rewarded and interstitial)
  int banners = 0;  // banner adverts shown
  void Add(const LevelCounts& other);
};

struct FunnelSummary {
  std::vector<LevelCounts> levels;  // in level order (numbers numerically, other names after them)
  LevelCounts outside{"-"};         // adverts shown before any level of a launch started
  LevelCounts total{"total"};
  int sessions = 0;  // launches (the service's start-up line)
  int events = 0;    // lines read as events
  int skipped = 0;   // lines that were not events
  int firstSkippedLine = 0;
};

// The advert place of the revive offer: a reward there is a revive.
constexpr const char* kRevivePlacement = "prelose";

// Reads `path`; nothing (and `error`) when the file cannot be read.
std::optional<FunnelSummary> ReadFunnel(const std::string& path, std::string* error);
FunnelSummary SummariseFunnel(const std::string& text);

// The table printed by `ringfall-cli analytics`.
std::string FormatFunnel(const FunnelSummary& summary, const std::string& source);

}  // namespace analytics
