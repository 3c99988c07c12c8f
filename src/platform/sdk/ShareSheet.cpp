#include "platform/sdk/ShareSheet.h"

#include <SDL.h>

#include "platform/log/Log.h"

namespace engine {

bool DesktopShareSheet::ShareText(const std::string& title, const std::string& message) {
  // Tested first so that a headless run gets its own message.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    Log::Warning("ShareSheet: no window, so no clipboard to share '{}' through", title);
    return false;
  }
  // SDL_GetError can hold stale text after a success: judge by the return code alone.
  if (SDL_SetClipboardText(message.c_str()) != 0) {
    Log::Warning("ShareSheet: the clipboard refused '{}': {}", title, SDL_GetError());
    return false;
  }
  Log::Info("ShareSheet: '{}' ({} bytes) copied to the clipboard", title, message.size());
  return true;
}

}  // namespace engine
