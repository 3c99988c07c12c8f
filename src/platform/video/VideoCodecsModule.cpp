// Loads the video module from the program's own folder with dlopen, once.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>

#include "platform/video/VideoCodecs.h"

namespace engine {

namespace {

constexpr const char* kModuleName = "libringfall_video.so";

// Set by Load when it fails; stays empty after a successful load.
std::string error;

// The folder of the running program: the module is built and installed beside it.
std::string ProgramFolder() {
  char path[PATH_MAX];
  // readlink does not terminate the text, so the string is built from the returned length.
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  const std::string program(path, static_cast<size_t>(n));
  const size_t slash = program.rfind('/');
  return slash == std::string::npos ? "." : program.substr(0, slash);
}

const VideoCodecs* Load() {
  const std::string path = ProgramFolder() + "/" + kModuleName;
  // RTLD_NOW resolves the functions here, so an incomplete library fails now and not in
  // mid-playback.
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* why = ::dlerror();
    error = "the video module cannot be loaded: " + std::string(why ? why : path);
    Log::Error("Video: {}", error);
    return nullptr;
  }
  using Entry = const VideoCodecs* (*)(VideoLogWrite);
  auto entry = reinterpret_cast<Entry>(::dlsym(module, "RingfallVideoCodecs"));
  const VideoCodecs* codecs = entry ? entry(&Log::Write) : nullptr;
  // The version is compared before the function pointers are read, because another version may lay
  // out the struct differently.
  if (!codecs || codecs->version != VideoCodecs::kVersion || !codecs->makeDecoder || !codecs->makeEncoder) {
    error = "the video module " + path + " is not the one this program was built with";
    Log::Error("Video: {}", error);
    ::dlclose(module);
    return nullptr;
  }
  // The module stays open, as the returned struct and its functions live inside it.
  return codecs;
}

}  // namespace

const VideoCodecs* LoadVideoCodecs() {
  // The static runs Load once, and a failure is kept too: later calls return null without trying
  // again.
  static const VideoCodecs* codecs = Load();
  return codecs;
}

const std::string& LoadVideoCodecsError() {
  return error;
}

}  // namespace engine
