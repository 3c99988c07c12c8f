/*
 * Folds an analytics log, one JSON object a line, into counts per level and formats them as a
 * table. Lines must be read in the order they were written, because an advert is not booked by a
 * level of its own: FunnelReader remembers the level started last and books adverts and revives on
 * it, and a session event clears that memory. Line takes the lines one by one, then Finish sorts
 * the levels and adds up the total.
 */
#include "LevelFunnel.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/storage/Files.h"

namespace analytics {

namespace {

using nlohmann::json;

// A missing field and one that is not a string both read as empty, so a level written as a JSON
// number counts as no level.
std::string Text(const json& fields, const char* name) {
  const auto found = fields.find(name);
  return found != fields.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Numbers in numeric order, then every other name in text order.
bool LevelBefore(const std::string& a, const std::string& b) {
  long long x = 0, y = 0;
  // A name is a number only when from_chars consumes all of it: "2" comes before "10", and both
  // before "12a", which is compared as text.
  const bool aNumber =
      !a.empty() && std::from_chars(a.data(), a.data() + a.size(), x).ptr == a.data() + a.size();
  const bool bNumber =
      !b.empty() && std::from_chars(b.data(), b.data() + b.size(), y).ptr == b.data() + b.size();
  if (aNumber != bNumber) return aNumber;
  return aNumber ? x < y : a < b;
}

class FunnelReader {
 public:
  void Line(const std::string& text, int number) {
    // Blank lines count neither as events nor as skipped, though they do advance the line number.
    if (text.find_first_not_of(" \t\r") == std::string::npos) return;
    // With exceptions off, broken JSON comes back as a discarded value, which fails the is_object
    // test.
    const json event = json::parse(text, nullptr, false);
    if (!event.is_object() || !event.contains("kind") || !event["kind"].is_string() ||
        !event.contains("fields") || !event["fields"].is_object()) {
      if (summary.skipped++ == 0) summary.firstSkippedLine = number;
      return;
    }
    // Kinds not handled below still count here.
    ++summary.events;
    const std::string kind = event["kind"].get<std::string>();
    const json& fields = event["fields"];
    if (kind == "session") {
      ++summary.sessions;
      // Adverts before the first start of this launch then go to `outside`, not to the level the
      // previous launch ended in.
      current.clear();
    } else if (kind == "progression") {
      Progression(fields);
    } else if (kind == "ad") {
      Advert(fields);
    }
  }

  // Call it once: a second call would append the levels and add up the totals again.
  FunnelSummary Finish() {
    for (auto& [name, counts] : byLevel) summary.levels.push_back(counts);
    std::sort(summary.levels.begin(), summary.levels.end(),
              [](const LevelCounts& a, const LevelCounts& b) { return LevelBefore(a.level, b.level); });
    for (const LevelCounts& counts : summary.levels) summary.total.Add(counts);
    // Includes what was booked outside any level, so the total matches the sum of the printed
    // rows.
    summary.total.Add(summary.outside);
    return summary;
  }

 private:
  // The first mention creates a row of zeros, so a level that is only won or lost in the log still
  // appears.
  LevelCounts& Level(const std::string& name) {
    LevelCounts& counts = byLevel[name];
    counts.level = name;
    return counts;
  }
  LevelCounts& Current() { return current.empty() ? summary.outside : Level(current); }

  void Progression(const json& fields) {
    const std::string status = Text(fields, "status");
    const std::string level = Text(fields, "progression03");
    if (level.empty()) return;
    if (status == "start") {
      // Only a start moves `current`: after start 5 and fail 5, an advert shown before start 6 is
      // booked on 5.
      current = level;
      ++Level(level).starts;
    } else if (status == "complete") {
      ++Level(level).wins;
    } else if (status == "fail") {
      ++Level(level).losses;
    }
  }

  void Advert(const json& fields) {
    const std::string action = Text(fields, "action");
    const std::string type = Text(fields, "type");
    if (action == "show") {
      if (type == "banner") {
        ++Current().banners;
      } else {
        // An advert at the revive place can count twice: here when shown, and in `revives` once
        // its reward arrives.
        ++Current().adverts;
      }
    } else if (action == "rewardReceived" && Text(fields, "placement") == kRevivePlacement) {
      ++Current().revives;
    }
  }

  FunnelSummary summary;
  std::map<std::string, LevelCounts> byLevel;
  std::string current;  // the level started last in this launch
};

}  // namespace

// Leaves `level` alone, so the total keeps its name.
void LevelCounts::Add(const LevelCounts& other) {
  starts += other.starts;
  wins += other.wins;
  losses += other.losses;
  revives += other.revives;
  adverts += other.adverts;
  banners += other.banners;
}

FunnelSummary SummariseFunnel(const std::string& text) {
  FunnelReader reader;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) reader.Line(line, ++number);
  return reader.Finish();
}

std::optional<FunnelSummary> ReadFunnel(const std::string& path, std::string* error) {
  const std::optional<std::string> text = engine::Files::ReadText(path, error);
  // Only an unreadable file gives nothing; one without a single event still gives a summary, with
  // its skipped lines counted.
  if (!text) return std::nullopt;
  return SummariseFunnel(*text);
}

std::string FormatFunnel(const FunnelSummary& summary, const std::string& source) {
  std::string out =
      fmt::format("{}: {} event(s) from {} launch(es)\n", source, summary.events, summary.sessions);
  // 5 is the length of "level" and "total", the fixed names in this column.
  size_t width = 5;
  for (const LevelCounts& c : summary.levels) width = std::max(width, c.level.size());
  const auto row = [&](const LevelCounts& c) {
    // The first field takes two arguments, the text and then its width, so `width` must directly
    // follow the level.
    out += fmt::format("{:>{}} {:>7} {:>7} {:>7} {:>7} {:>7} {:>7}\n", c.level, width, c.starts, c.wins,
                       c.losses, c.revives, c.adverts, c.banners);
  };
  out += fmt::format("{:>{}} {:>7} {:>7} {:>7} {:>7} {:>7} {:>7}\n", "level", width, "starts", "wins",
                     "losses", "revives", "adverts", "banners");
  for (const LevelCounts& c : summary.levels) row(c);
  const LevelCounts& o = summary.outside;
  // Starts, wins and losses are never booked on `outside`, so these three counts decide whether
  // its row is shown.
  if (o.adverts || o.banners || o.revives) row(o);
  row(summary.total);
  out +=
      "adverts: rewarded and interstitial adverts shown; banners: banner adverts shown; an advert counts\n"
      "for the level started last in its launch (\"-\": before any level).\n";
  if (summary.skipped)
    out += fmt::format("skipped {} line(s) that are not analytics events (the first is line {})\n",
                       summary.skipped, summary.firstSkippedLine);
  return out;
}

}  // namespace analytics
