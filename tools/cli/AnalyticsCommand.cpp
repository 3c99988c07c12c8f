// analytics: reads an analytics event file (the JSON lines the desktop analytics service writes to the
// data folder) and prints, per level, the starts, wins, losses, revives and adverts shown; --plot also
// draws the level funnel (starts and wins per level) as a PNG.
#include <cstdio>

#include "Command.h"
#include "analytics/FunnelPlot.h"
#include "analytics/LevelFunnel.h"
#include "platform/storage/Files.h"

namespace {

int RunAnalytics(const std::string& file, const std::string& plot) {
  std::string error;
  const std::optional<analytics::FunnelSummary> summary = analytics::ReadFunnel(file, &error);
  if (!summary) {
    std::fprintf(stderr, "analytics: cannot read %s: %s\n", file.c_str(), error.c_str());
    return 1;
  }
  std::fputs(analytics::FormatFunnel(*summary, file).c_str(), stdout);
  if (plot.empty()) return 0;
  const analytics::FunnelPicture picture = analytics::DrawFunnel(*summary, file);
  if (!engine::Files::WriteAtomic(plot, picture.png, &error)) {
    std::fprintf(stderr, "analytics: cannot write %s: %s\n", plot.c_str(), error.c_str());
    return 1;
  }
  std::printf("level funnel (%dx%d) written to %s\n", picture.width, picture.height, plot.c_str());
  return 0;
}

}  // namespace

RINGFALL_CLI_COMMAND(
    "analytics", "per-level starts, wins, losses, revives and adverts from an analytics file",
    [](CLI::App& app) -> std::function<int()> {
      auto file = std::make_shared<std::string>();
      auto plot = std::make_shared<std::string>();
      app.add_option("FILE", *file, "an analytics event file (analytics.jsonl of a data folder)")->required();
      app.add_option("--plot", *plot, "also draw the level funnel into this PNG file");
      return [file, plot] { return RunAnalytics(*file, *plot); };
    });
