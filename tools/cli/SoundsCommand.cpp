// sounds: synthesises the game's sound effects (Game/Sounds/*.wav) and music loops
// (Game/Music/*.ogg). With --check it writes nothing and fails, naming them, when files are stale.

#include "Checks.h"
#include "Command.h"
#include "GeneratedFiles.h"
#include "sound/Effects.h"
#include "sound/Encode.h"
#include "sound/Music.h"

namespace {

// Vorbis quality for the loops: about 80 kbit/s, plenty for soft synthesised music.
constexpr double kMusicQuality = 0.3;

std::vector<tools::GeneratedFile> RenderAll() {
  std::vector<tools::GeneratedFile> outputs;
  for (const sound::Effect& effect : sound::Effects())
    outputs.push_back(
        {"Game/Sounds/" + effect.name + ".wav", sound::EncodeWav(sound::Render(effect), sound::kEffectRate)});
  for (const sound::Song& song : sound::Songs())
    outputs.push_back({"Game/Music/" + song.name + ".ogg",
                       sound::EncodeOgg(sound::Render(song), sound::kMusicRate, kMusicQuality)});
  return outputs;
}

int Run(bool check) {
  return tools::WriteOrCheck(RenderAll(), check, "sounds");
}

}  // namespace

RINGFALL_CLI_COMMAND("sounds", "synthesise the sound effects and music loops into resources/",
                     [](CLI::App& app) -> std::function<int()> {
                       auto check = std::make_shared<bool>(false);
                       app.add_flag("--check", *check, "write nothing; fail when a file is stale");
                       return [check] { return Run(*check); };
                     });

RINGFALL_CLI_CHECK("sounds are current", [] { return Run(true); });
