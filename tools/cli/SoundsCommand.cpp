// sounds: synthesises the game's sound effects (Game/Sounds/*.wav) and music loops
// (Game/Music/*.ogg). With --check it writes nothing and fails, naming them, when files are stale.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "Checks.h"
#include "Command.h"
#include "sound/Effects.h"
#include "sound/Encode.h"
#include "sound/Music.h"

namespace {

namespace fs = std::filesystem;

// Vorbis quality for the loops: about 80 kbit/s, plenty for soft synthesised music.
constexpr double kMusicQuality = 0.3;

struct Output {
  std::string relative;  // under the resource folder
  std::string bytes;
};

std::vector<Output> RenderAll() {
  std::vector<Output> outputs;
  for (const sound::Effect& effect : sound::Effects())
    outputs.push_back(
        {"Game/Sounds/" + effect.name + ".wav", sound::EncodeWav(sound::Render(effect), sound::kEffectRate)});
  for (const sound::Song& song : sound::Songs())
    outputs.push_back({"Game/Music/" + song.name + ".ogg",
                       sound::EncodeOgg(sound::Render(song), sound::kMusicRate, kMusicQuality)});
  return outputs;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int Run(bool check) {
  const fs::path root = tools::ResourceRoot();
  int stale = 0;
  for (const Output& output : RenderAll()) {
    if (output.bytes.empty()) {
      std::cerr << "sounds: could not encode " << output.relative << "\n";
      return 1;
    }
    const fs::path path = root / output.relative;
    const bool current = fs::exists(path) && ReadFile(path) == output.bytes;
    if (check) {
      if (!current) {
        std::cout << "stale: " << output.relative << " (run ringfall-cli sounds)\n";
        ++stale;
      }
      continue;
    }
    if (current) continue;
    fs::create_directories(path.parent_path());
    const fs::path temporary = path.string() + ".tmp";
    std::ofstream(temporary, std::ios::binary) << output.bytes;
    fs::rename(temporary, path);
    std::cout << "wrote " << output.relative << " (" << output.bytes.size() / 1024 << " KB)\n";
  }
  return stale == 0 ? 0 : 1;
}

}  // namespace

RINGFALL_CLI_COMMAND("sounds", "synthesise the sound effects and music loops into resources/",
                     [](CLI::App& app) -> std::function<int()> {
                       auto check = std::make_shared<bool>(false);
                       app.add_flag("--check", *check, "write nothing; fail when a file is stale");
                       return [check] { return Run(*check); };
                     });

RINGFALL_CLI_CHECK("sounds are current", [] { return Run(true); });
