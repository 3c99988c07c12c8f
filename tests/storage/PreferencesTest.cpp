// The preference store: typed entries, explicit saves, saves at pause and quit, and what survives a
// restart of the app.
#include <gtest/gtest.h>

#include "platform/storage/Paths.h"
#include "platform/storage/Preferences.h"
#include "support/TestApp.h"

using namespace engine;
using testing_support::TestApp;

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
