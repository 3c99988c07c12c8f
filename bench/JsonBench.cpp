// Reading JSON text: the depth-limited reader every outside text goes through, against the library's
// own parser on the same text (the shipped game configuration, the largest of our files).
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/reflect/JsonText.h"
#include "platform/storage/Files.h"

using namespace engine;

namespace {

const std::string& ConfigText() {
  static const std::string text =
      Files::ReadText(std::string(RINGFALL_SOURCE_RESOURCES) + "/Configs/KelConfig.json").value_or("{}");
  return text;
}

void BM_ParseJsonWithTheDepthLimit(benchmark::State& state) {
  const std::string& text = ConfigText();
  for (auto _ : state) {
    Json json;
    std::string error;
    benchmark::DoNotOptimize(ParseJson(text, json, error, {.comments = true}));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseJsonWithTheDepthLimit)->Unit(benchmark::kMicrosecond);

void BM_ParseJsonPlainLibrary(benchmark::State& state) {
  const std::string& text = ConfigText();
  for (auto _ : state) benchmark::DoNotOptimize(Json::parse(text, nullptr, false, true));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseJsonPlainLibrary)->Unit(benchmark::kMicrosecond);

}  // namespace
