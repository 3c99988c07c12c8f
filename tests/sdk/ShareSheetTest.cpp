// The desktop share sheet: the text lands on the clipboard of a real window (under Xvfb); without a
// window there is no clipboard and the share is refused rather than pretended.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/sdk/ShareSheet.h"
#include "support/ConfigSupport.h"
#include "support/GlWindow.h"
#include "support/WindowTest.h"

namespace {

class WindowShareSheet : public testing_support::WindowTest {};

TEST_F(WindowShareSheet, CopiesTheMessageToTheClipboard) {
  testing_support::GlWindow window(64, 64);
  ASSERT_TRUE(window.IsOpen()) << window.Error();
  engine::DesktopShareSheet sheet;
  const std::string log = "Start Version 1.0.0\r\n(2) KelAd.ShowAd: no fill\r\n";
  ASSERT_TRUE(sheet.ShareText("Ringfall 1.0.0", log));
  char* text = SDL_GetClipboardText();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::string(text), log);
  SDL_free(text);
}

TEST(DesktopShareSheet, RefusesWithoutAWindowAndSaysSo) {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "video is up in this process";
  testing_support::LogRecorder log;
  engine::DesktopShareSheet sheet;
  EXPECT_FALSE(sheet.ShareText("Ringfall 1.0.0", "text"));
  EXPECT_TRUE(log.HasWarning("ShareSheet: no window"));
}

}  // namespace
