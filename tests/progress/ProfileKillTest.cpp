// Crash safety of the profile: a child process saves the profile in a loop and is killed with SIGKILL at
// random moments; after every kill the profile must load, and progress already saved is never lost.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>

#include "frame/PlayerPrefsEx.h"
#include "platform/storage/Paths.h"
#include "progress/Profile.h"
#include "support/ChildProcess.h"
#include "support/ConfigSupport.h"
#include "support/ProgressSupport.h"

using Kel::Profile;
using testing_support::FakeDevice;
using testing_support::TestApp;

namespace {

// The child: loads the profile, saves once and says so on stdout, then earns and saves until it is killed.
int SaveProfileForever(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return 2;
  engine::Log::SetConsole(false);
  FakeDevice device;
  TestApp::Options options;
  options.dataDir = arguments[0];
  TestApp app(options);
  Profile::LoadLocal();
  for (int i = 0;; ++i) {
    Profile::EarnGems(1);
    Profile::SetLevel(i);
    Profile::AddHero(i % 40);
    Profile::SaveLocal();
    if (i == 0) {
      // Every child lands at least one save before it can be killed, however loaded the machine is.
      std::printf("saved\n");
      std::fflush(stdout);
    }
  }
}

RINGFALL_TEST_CHILD("profile-save-loop", SaveProfileForever);

// Blocks until the child says it saved, or ends without saying it (then its output closes).
bool WaitForLine(int fd) {
  char buffer[16];
  return read(fd, buffer, sizeof buffer) > 0;
}

TEST(ProfileKillTest, AProfileKilledWhileSavingAlwaysLoads) {
  FakeDevice device;
  TestApp app;
  const std::string folder = engine::Paths::PersistentDataPath();
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> delayMicros(0, 4000);

  constexpr int kKills = 220;
  int lastGems = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    int out = -1;
    const int pid = testing_support::SpawnChild("profile-save-loop", {app.DataDir()}, out);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitForLine(out)) << "the child did not start";
    usleep(static_cast<useconds_t>(delayMicros(random)));
    ::kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(out);
    ASSERT_TRUE(WIFSIGNALED(status)) << "kill " << kill;

    Profile::Data loaded;
    const auto read = Brimel::PlayerPrefsEx::GetObjectOf(Profile::kKey, Profile::Data::StaticType(), &loaded);
    ASSERT_EQ(read, Brimel::PlayerPrefsEx::ObjectRead::Loaded) << "after kill " << kill;
    ASSERT_GE(loaded.gems.Value(), lastGems) << "saved progress went back after kill " << kill;
    lastGems = loaded.gems;
  }
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    EXPECT_EQ(entry.path().string().find(".corrupt"), std::string::npos) << entry.path();
  EXPECT_GE(lastGems, kKills);  // every child saved at least once before its kill
  std::printf("%d kills while saving; the profile loaded after every one (%d saves survived)\n", kKills,
              lastGems);
}

}  // namespace
