// The preference store: typed entries, explicit saves, saves at pause and quit, and what survives a
// restart of the app.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"
#include "platform/storage/Preferences.h"
#include "support/ConfigSupport.h"
#include "support/OddEntries.h"
#include "support/TestApp.h"

using namespace engine;
using testing_support::LogRecorder;
using testing_support::TestApp;

namespace {

Bytes RandomBytes(size_t size, unsigned seed) {
  std::mt19937 generator(seed);
  Bytes bytes(size);
  for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(generator());
  return bytes;
}

size_t ErrorCount(const LogRecorder& log) {
  size_t count = 0;
  for (const auto& [level, line] : log.lines) count += level == LogLevel::Error;
  return count;
}

}  // namespace

TEST(Preferences, TypedEntriesKeepTheirType) {
  PreferenceStore store("");
  store.SetInt("i", 7);
  store.SetFloat("f", 0.5f);
  store.SetString("s", "text");
  EXPECT_EQ(store.GetInt("i"), 7);
  EXPECT_EQ(store.GetFloat("f"), 0.5f);
  EXPECT_EQ(store.GetString("s"), "text");
  // Reading an entry as another type gives the default, as engines do.
  EXPECT_EQ(store.GetInt("s", -1), -1);
  EXPECT_EQ(store.GetString("i", "d"), "d");
  EXPECT_FALSE(store.HasKey("missing"));
  store.DeleteKey("i");
  EXPECT_FALSE(store.HasKey("i"));
}

TEST(Preferences, SavedEntriesSurviveARestartUnsavedOnesDoNotAfterACrash) {
  const std::string folder = testing_support::MakeTempDir();
  const std::string file = folder + "/prefs.sqlite";
  {
    PreferenceStore store(file);
    store.SetInt("kept", 1);
    store.SetString("text", "h\xC3\xA9llo");
    ASSERT_TRUE(store.Save());
    store.SetInt("kept", 2);
    store.DeleteKey("text");
    // Dropped without saving, as a killed process would: simulate by reopening a second handle first.
    PreferenceStore other(file);
    EXPECT_EQ(other.GetInt("kept"), 1);
    EXPECT_EQ(other.GetString("text"), "h\xC3\xA9llo");
  }
  PreferenceStore reopened(file);  // the first store saved on destruction (a clean quit)
  EXPECT_EQ(reopened.GetInt("kept"), 2);
  EXPECT_FALSE(reopened.HasKey("text"));
  testing_support::RemoveDir(folder);
}

TEST(Preferences, DeleteAllClearsTheFileAtTheNextSave) {
  const std::string folder = testing_support::MakeTempDir();
  const std::string file = folder + "/prefs.sqlite";
  {
    PreferenceStore store(file);
    store.SetInt("a", 1);
    store.SetFloat("b", 2);
    store.Save();
    store.DeleteAll();
    store.SetInt("c", 3);
    store.Save();
  }
  PreferenceStore reopened(file);
  EXPECT_FALSE(reopened.HasKey("a"));
  EXPECT_FALSE(reopened.HasKey("b"));
  EXPECT_EQ(reopened.GetInt("c"), 3);
  testing_support::RemoveDir(folder);
}

TEST(Preferences, PauseSavesAndARestartSeesIt) {
  TestApp app;
  Prefs::SetInt("level", 12);
  app.GetEngine().SetPaused(true);
  EXPECT_FALSE(Prefs::Store().HasUnsavedChanges());
  {
    PreferenceStore onDisk(Paths::PreferencesFile());
    EXPECT_EQ(onDisk.GetInt("level"), 12);
  }
  app.GetEngine().SetPaused(false);
  Prefs::SetInt("level", 13);
  app.Restart();  // quits (saving) and starts again on the same data folder
  EXPECT_EQ(Prefs::GetInt("level"), 13);
}

// A store file that is no database any more, or no store at all (an emptied file, a folder, a pipe, a
// link to /dev/zero): set aside once, and a fresh store keeps what is saved next, rather than every
// start failing.
TEST(Preferences, AnUnreadableStoreIsSetAsideAndAFreshOneKeepsTheNextSave) {
  struct Case {
    std::string name;
    // Damages the store at the path; the bytes the kept file must hold, when they are known.
    std::function<std::optional<Bytes>(const std::string&)> damage;
  };
  const auto Broken = [](bool keepHeader, bool withJournal) {
    return [=](const std::string& file) -> std::optional<Bytes> {
      Bytes broken = RandomBytes(16384, 9);
      if (keepHeader) {  // a real database header over random pages
        const Bytes real = *Files::Read(file);
        std::copy(real.begin(), real.begin() + 100, broken.begin());
      }
      Files::WriteAtomic(file, broken);
      // A rollback journal of a save cut short left beside it.
      if (withJournal) Files::WriteAtomic(file + "-journal", RandomBytes(4096, 5));
      return broken;
    };
  };
  std::vector<Case> cases = {{"random bytes", Broken(false, false)},
                             {"random pages behind a real header", Broken(true, false)},
                             {"random bytes and a journal", Broken(false, true)}};
  for (const testing_support::OddEntry entry : testing_support::kOddEntries) {
    cases.push_back({testing_support::OddEntryName(entry), [entry](const std::string& file) {
                       std::filesystem::remove(file);
                       testing_support::MakeOddEntry(file, entry);
                       return std::optional<Bytes>();
                     }});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = testing_support::MakeTempDir();
    const std::string file = folder + "/prefs.sqlite";
    {
      PreferenceStore store(file);
      store.SetString("remote", "the saved configuration");
      ASSERT_TRUE(store.Save());
    }
    const std::optional<Bytes> kept = c.damage(file);
    {
      LogRecorder log;
      PreferenceStore store(file);
      EXPECT_EQ(ErrorCount(log), 1u);
      EXPECT_TRUE(log.HasError("kept as 'prefs.sqlite.corrupt', starting a fresh store"));
      EXPECT_FALSE(store.HasKey("remote"));
      EXPECT_NE(Files::Inspect(file + ".corrupt").kind, Files::Kind::Missing);
      if (kept) {
        EXPECT_EQ(*Files::Read(file + ".corrupt"), *kept);
      }
      store.SetInt("group", 3);
      EXPECT_TRUE(store.Save());
      EXPECT_EQ(ErrorCount(log), 1u);
    }
    LogRecorder log;
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.GetInt("group"), 3);
    EXPECT_TRUE(log.lines.empty());
    testing_support::RemoveDir(folder);
  }
}

TEST(Preferences, TheEngineRecoversFromAnUnreadableStoreAndKeepsSettingsAcrossARestart) {
  TestApp app;
  Prefs::SetInt("sound", 1);
  app.Restart();
  ASSERT_TRUE(Files::WriteAtomic(Paths::PreferencesFile(), RandomBytes(8192, 4)));
  {
    LogRecorder log;
    app.Restart();
    EXPECT_TRUE(log.HasError("starting a fresh store"));
  }
  EXPECT_FALSE(Prefs::HasKey("sound"));
  Prefs::SetInt("sound", 0);
  LogRecorder log;
  app.Restart();
  EXPECT_EQ(Prefs::GetInt("sound", -1), 0);
  EXPECT_FALSE(log.HasError("Preferences"));
}
