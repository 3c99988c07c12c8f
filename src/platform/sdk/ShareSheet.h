// ShareSheet: hands a text to the platform's share sheet. On a phone that is the system's share dialog;
// the desktop has none, so its stand-in copies the text to the clipboard, where a tester can paste it
// into a bug report. Tests install a fake that records what was shared.
#pragma once

#include <string>

namespace engine {

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  // Offers `message` for sharing under `title` (which may be empty); false when the platform refused.
  virtual bool ShareText(const std::string& title, const std::string& message) = 0;
};

// Desktop: the message goes to the clipboard through SDL (the title has no place there). It needs SDL's
// video subsystem, so a headless run cannot share and says so.
class DesktopShareSheet final : public ShareSheet {
 public:
  bool ShareText(const std::string& title, const std::string& message) override;
};

}  // namespace engine
