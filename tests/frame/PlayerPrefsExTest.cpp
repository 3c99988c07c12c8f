// Protected storage: scrambled texts and names, preference entries, object files in the current and
// the earlier format, recovery from files that do not parse, raw files and the wipe.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include <nlohmann/json.hpp>

#include "frame/Core.h"
#include "frame/PlayerPrefsEx.h"
#include "platform/reflect/Fields.h"
#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"
#include "platform/storage/Preferences.h"
#include "support/ConfigSupport.h"
#include "support/OddEntries.h"
#include "support/TestApp.h"

using Brimel::Core;
using Brimel::PlayerPrefsEx;
using testing_support::FakeDevice;
using testing_support::Fixture;
using testing_support::LogRecorder;
using testing_support::TestApp;
namespace fs = std::filesystem;

namespace {

// Drives PlayerPrefsEx from both ends: values go in through its calls and are checked in the raw
// preferences or the bytes on disk, or bytes are planted under a scrambled name and read back
// through GetObject. Saved is the record the object tests share. Its construction defaults
// ("fresh", 3) differ from the fixture's fallback ("fallback", -1), so a result tells whether a
// record was built with keys absent or the caller's default came back. A LogRecorder has to exist
// before the call whose lines it checks.
struct Saved {
  ENGINE_RECORD(Saved)

 public:
  std::string name = "fresh";
  int count = 3;
  std::vector<int> list;
};

// The names and their order here decide the saved JSON; the round trip test compares that text
// character by character.
ENGINE_DEFINE_TYPE(Saved, "PlayerPrefsExTest.Saved") {
  type.Field("name", &Saved::name).Field("count", &Saved::count).Field("list", &Saved::list);
}

std::string Persistent(const std::string& file) {
  return engine::Paths::PersistentDataPath() + "/" + file;
}

// Scrambles the text exactly as given and adds no "obj" wrapper, so each test chooses the format
// it plants; the file name must already be the scrambled one. A failed ASSERT returns from this
// helper only: the test is marked failed but its body runs on.
void WriteScrambled(const std::string& file, const std::string& text) {
  ASSERT_TRUE(PlayerPrefsEx::SaveData(file, Core::Encrypt(std::vector<uint8_t>(text.begin(), text.end()))));
}

// The device is declared before the app, so it is built first and destroyed last.
struct PlayerPrefsExTest : ::testing::Test {
  FakeDevice device;
  TestApp app{TestApp::Options{Fixture("config")}};
  Saved fallback;
  PlayerPrefsExTest() {
    fallback.name = "fallback";
    fallback.count = -1;
  }
};

TEST_F(PlayerPrefsExTest, ScrambledTextRoundTrips) {
  // The samples cover no bytes at all, one byte, punctuation, multi-byte UTF-8 and a text far
  // longer than one cipher block.
  for (const std::string& text :
       std::vector<std::string>{"", "a", "Profile.Data", "gems: 25 / keys: 3 = ok?",
                                "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", std::string(500, 'z')}) {
    const std::string scrambled = PlayerPrefsEx::EncryptString(text);
    EXPECT_EQ(
        scrambled.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
        std::string::npos);
    // Padded base64 comes in groups of four characters.
    EXPECT_EQ(scrambled.size() % 4, 0u);
    // DecryptString gives an optional, so this fails both for a wrong text and for no text.
    EXPECT_EQ(PlayerPrefsEx::DecryptString(scrambled), text);
  }
  EXPECT_EQ(PlayerPrefsEx::EncryptString(""), "");
  // The space and the '!' lie outside the base64 alphabet, so there must be no value, which is
  // different from the empty text.
  EXPECT_FALSE(PlayerPrefsEx::DecryptString("not base64!").has_value());
}

// A name is the scrambled text with '+', '/' and '=' swapped one for one for letters. The swap
// loses information, since a 'p' in a name may have been 'p' or '+', so a name can be made from a
// key but not turned back into it.
TEST_F(PlayerPrefsExTest, ScrambledNamesUseOnlyLettersAndDigitsAndAreStable) {
  int replaced = 0;
  // Many keys are tried because a single one may contain none of the three replaced characters.
  for (int i = 0; i < 200; ++i) {
    const std::string key = "Key." + std::to_string(i);
    const std::string text = PlayerPrefsEx::EncryptString(key);
    const std::string name = PlayerPrefsEx::EncryptName(key);
    ASSERT_EQ(name.size(), text.size());
    EXPECT_EQ(name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"),
              std::string::npos);
    for (size_t c = 0; c < text.size(); ++c) {
      const char expected = text[c] == '+' ? 'p' : text[c] == '/' ? 's' : text[c] == '=' ? 'e' : text[c];
      EXPECT_EQ(name[c], expected);
      replaced += expected != text[c];
    }
    EXPECT_EQ(PlayerPrefsEx::EncryptName(key), name);
  }
  // Without this the loop could pass while no character had needed replacing.
  EXPECT_GT(replaced, 0);
}

// Saves already on players' devices carry names made this way, so the scrambling must never change: under
// the fixture's key "key" and salt "salt" the profile lives in exactly this file.
TEST_F(PlayerPrefsExTest, TheProfileFileKeepsItsKnownName) {
  // The name is written out rather than computed: a value from EncryptName would change together
  // with the scrambling and hide the change.
  EXPECT_EQ(PlayerPrefsEx::ObjectFileName("Profile.Data"), "u9forJywlWWIpqmm.brimel");
}

TEST_F(PlayerPrefsExTest, StringEntriesAreScrambledAndReadBack) {
  EXPECT_EQ(PlayerPrefsEx::GetString("never", "default"), "default");
  PlayerPrefsEx::SetString("KelConfig1", "{\"update\":{}}");
  EXPECT_EQ(PlayerPrefsEx::GetString("KelConfig1", ""), "{\"update\":{}}");
  // Reads the preference beneath PlayerPrefsEx to show that both the key and the value are stored
  // scrambled, and that the plain key is absent.
  const std::string stored = engine::Prefs::GetString(PlayerPrefsEx::EncryptName("KelConfig1"));
  EXPECT_EQ(stored, PlayerPrefsEx::EncryptString("{\"update\":{}}"));
  EXPECT_FALSE(engine::Prefs::HasKey("KelConfig1"));

  PlayerPrefsEx::SetString("empty", "");
  // Empty text scrambles to empty text, so a stored entry has to be told from a missing one by its
  // presence, not by its length.
  EXPECT_EQ(PlayerPrefsEx::GetString("empty", "not empty"), "");
}

TEST_F(PlayerPrefsExTest, AnEntryThatIsNotScrambledTextGivesTheDefault) {
  LogRecorder log;
  // Planted through the raw preferences, because SetString would scramble the text and make it
  // readable again.
  engine::Prefs::SetString(PlayerPrefsEx::EncryptName("broken"), "%%%");
  EXPECT_EQ(PlayerPrefsEx::GetString("broken", "d"), "d");
  EXPECT_TRUE(log.HasError("PlayerPrefsEx.GetString"));
}

TEST_F(PlayerPrefsExTest, ObjectFilesRoundTripUnderTheScrambledName) {
  Saved saved;
  saved.name = "Profile";
  saved.count = 42;
  saved.list = {3, 1, 2};
  ASSERT_TRUE(PlayerPrefsEx::SetObject("Profile.Data", saved));
  const std::string file = PlayerPrefsEx::EncryptName("Profile.Data") + ".brimel";
  ASSERT_TRUE(engine::Files::Exists(Persistent(file)));

  const auto bytes = *engine::Files::Read(Persistent(file));
  const std::string plain(bytes.begin(), bytes.end());
  // The plain JSON would contain "obj", so its absence shows that the bytes are not stored as they
  // are.
  EXPECT_EQ(plain.find("obj"), std::string::npos);  // scrambled on disk
  const auto text = Core::Decrypt(bytes);
  // Fixes the current format: one "obj" wrapper around the record, fields in registration order,
  // no spaces.
  EXPECT_EQ(std::string(text.begin(), text.end()), R"({"obj":{"name":"Profile","count":42,"list":[3,1,2]}})");

  const Saved read = PlayerPrefsEx::GetObject("Profile.Data", fallback);
  EXPECT_EQ(read.name, "Profile");
  EXPECT_EQ(read.count, 42);
  EXPECT_EQ(read.list, (std::vector<int>{3, 1, 2}));
}

TEST_F(PlayerPrefsExTest, AMissingFileGivesTheDefaultQuietly) {
  LogRecorder log;
  EXPECT_EQ(PlayerPrefsEx::GetObject("Profile.Data", fallback).name, "fallback");
  // A missing file is the normal state before the first save, so not even an informational line
  // may appear.
  EXPECT_TRUE(log.lines.empty());
}

// A save is written whole, so an empty file is damage like any other; a folder, a pipe or a link to
// /dev/zero in a save's place is set aside too, with the same one line, and the next save lands.
TEST_F(PlayerPrefsExTest, WhatIsNoUsableSaveIsSetAsideAndTheNextSaveIsKept) {
  const std::string file = PlayerPrefsEx::ObjectFileName("Profile.Data");
  // One kind of damage: make puts it at the given path, and says is the log text expected right
  // after the quoted file name.
  struct Case {
    std::string name;
    std::function<bool(const std::string&)> make;
    std::string says;
  };
  std::vector<Case> cases;
  for (const testing_support::OddEntry entry : testing_support::kOddEntries) {
    const std::string name = testing_support::OddEntryName(entry);
    // An empty file can be opened and is reported as a parse failure; the other kinds are refused
    // for what they are, and the message uses their name.
    cases.push_back({name,
                     [entry](const std::string& path) { return testing_support::MakeOddEntry(path, entry); },
                     entry == testing_support::OddEntry::Empty ? "does not parse (the file is empty)"
                                                               : "is " + name + ", not a file"});
  }
  cases.push_back({"too large",
                   [](const std::string& path) {
                     // One byte over the limit. The content would not parse either, so expecting
                     // "is too large" shows that size is judged before content.
                     return engine::Files::WriteAtomic(path,
                                                       std::string(PlayerPrefsEx::kMaxFileBytes + 1, '{'));
                   },
                   "is too large"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.make(Persistent(file)));
    {
      // The inner scope ends this recorder before the next one starts, so the save below is
      // checked against an empty log.
      LogRecorder log;
      EXPECT_EQ(PlayerPrefsEx::GetObject("Profile.Data", fallback).name, "fallback");
      ASSERT_EQ(log.lines.size(), 1u);
      EXPECT_EQ(log.lines[0].first, engine::LogLevel::Error);
      EXPECT_NE(log.lines[0].second.find("'" + file + "' " + c.says), std::string::npos)
          << log.lines[0].second;
      EXPECT_NE(log.lines[0].second.find("kept as '" + file + ".corrupt', using the defaults"),
                std::string::npos)
          << log.lines[0].second;
    }
    // Asks only whether something is there, since what was set aside may be a folder or a pipe
    // rather than a readable file.
    EXPECT_NE(engine::Files::Inspect(Persistent(file + ".corrupt")).kind, engine::Files::Kind::Missing);
    Saved saved;
    saved.name = "kept";
    LogRecorder log;
    ASSERT_TRUE(PlayerPrefsEx::SetObject("Profile.Data", saved));
    EXPECT_EQ(PlayerPrefsEx::GetObject("Profile.Data", fallback).name, "kept");
    EXPECT_TRUE(log.lines.empty());
    // Each case expects the plain ".corrupt" name; a leftover would push the next one to a
    // numbered name. A kept folder has content, so it needs remove_all.
    fs::remove_all(Persistent(file + ".corrupt"));
    fs::remove(Persistent(file));
  }
}

TEST_F(PlayerPrefsExTest, AnUnusableCurrentFileGivesWayToTheEarlierOne) {
  // The earlier format is the bare record, without the "obj" wrapper.
  WriteScrambled(PlayerPrefsEx::EarlierObjectFileName("Settings.Data"), R"({"name":"earlier","count":7})");
  ASSERT_TRUE(testing_support::MakeOddEntry(Persistent(PlayerPrefsEx::ObjectFileName("Settings.Data")),
                                            testing_support::OddEntry::Empty));
  LogRecorder log;
  // The earlier file is tried before the caller's default is used, yet the damage to the current
  // file is still logged.
  EXPECT_EQ(PlayerPrefsEx::GetObject("Settings.Data", fallback).name, "earlier");
  EXPECT_TRUE(log.HasError("does not parse (the file is empty)"));
}

// A folder in the place of a save refuses the save: it is set aside and the save written.
TEST_F(PlayerPrefsExTest, AFolderWhereASaveGoesIsSetAsideAndTheSaveWritten) {
  const std::string file = PlayerPrefsEx::ObjectFileName("Profile.Data");
  ASSERT_TRUE(testing_support::MakeOddEntry(Persistent(file), testing_support::OddEntry::Folder));
  LogRecorder log;
  Saved saved;
  saved.name = "saved";
  ASSERT_TRUE(PlayerPrefsEx::SetObject("Profile.Data", saved));
  EXPECT_TRUE(log.HasError("'" + file + "' was a folder; kept as '" + file + ".corrupt', saving afresh"));
  EXPECT_EQ(log.lines.size(), 1u);
  // The entry inside shows that the folder was moved with its content, not emptied and recreated.
  EXPECT_TRUE(fs::exists(Persistent(file + ".corrupt/inside")));
  EXPECT_EQ(PlayerPrefsEx::GetObject("Profile.Data", fallback).name, "saved");
}

// A data folder that refuses saves is said once, naming it, not at every save; once saving works again
// that is said, and a new failure is said again.
TEST_F(PlayerPrefsExTest, AFolderThatRefusesSavesIsSaidOnce) {
  const std::string folder = engine::Paths::PersistentDataPath();
  // Puts a regular file where the data folder belongs, so nothing can be created beneath that
  // path.
  const auto Break = [&] {
    fs::remove_all(folder);
    ASSERT_TRUE(engine::Files::WriteAtomic(folder, std::string("in the way")));
  };
  // The file has to go first, since a directory cannot be created over it.
  const auto Mend = [&] {
    fs::remove(folder);
    fs::create_directories(folder);
  };
  const auto Errors = [](const LogRecorder& log) {
    return std::count_if(log.lines.begin(), log.lines.end(),
                         [](const auto& line) { return line.first == engine::LogLevel::Error; });
  };
  Break();
  {
    LogRecorder log;
    for (const char* key : {"Profile.Data", "Settings.Data", "Profile.Data", "Brimel.Online.Timer"})
      EXPECT_FALSE(PlayerPrefsEx::SetObject(key, Saved{}));
    // Four saves under three different keys fail and one error results: the report is kept once
    // for storage as a whole, not once per key.
    EXPECT_EQ(Errors(log), 1);
    EXPECT_TRUE(log.HasError("Can't save the file: " + folder + "/"));
    EXPECT_TRUE(log.HasError("progress cannot be saved in " + engine::Paths::DataRoot()));
    Mend();
    EXPECT_TRUE(PlayerPrefsEx::SetObject("Profile.Data", Saved{}));
    // A second good save, so that the count below proves the recovery line is not repeated either.
    EXPECT_TRUE(PlayerPrefsEx::SetObject("Profile.Data", Saved{}));
    EXPECT_EQ(log.CountExactly("Saving works again in " + engine::Paths::DataRoot()), 1u);
  }
  // The successful saves above ended the first failure, so this one counts as new and is reported
  // again, once.
  Break();
  LogRecorder log;
  EXPECT_FALSE(PlayerPrefsEx::SetObject("Profile.Data", Saved{}));
  EXPECT_FALSE(PlayerPrefsEx::SetObject("Profile.Data", Saved{}));
  EXPECT_EQ(Errors(log), 1);
  Mend();
}

TEST_F(PlayerPrefsExTest, TheEarlierFileIsReadWithoutTheWrapperWhenNoCurrentFileExists) {
  WriteScrambled(PlayerPrefsEx::EarlierObjectFileName("Settings.Data"), R"({"name":"earlier","count":7})");
  Saved read = PlayerPrefsEx::GetObject("Settings.Data", fallback);
  EXPECT_EQ(read.name, "earlier");
  EXPECT_EQ(read.count, 7);

  // The next save writes the current format, which then wins.
  read.name = "current";
  PlayerPrefsEx::SetObject("Settings.Data", read);
  EXPECT_EQ(PlayerPrefsEx::GetObject("Settings.Data", fallback).name, "current");
  // The earlier file stays on disk; the current one wins because it is looked up first, not
  // because the other is deleted.
  EXPECT_TRUE(engine::Files::Exists(Persistent(PlayerPrefsEx::EarlierObjectFileName("Settings.Data"))));
}

TEST_F(PlayerPrefsExTest, AWrapperWithoutObjGivesARecordOfDefaultsNotTheCallersDefault) {
  // The file parses as an object, so it is not damage: "obj" is merely absent and a newly
  // constructed record comes back. An "obj" of the wrong type, such as 5, is treated as a file
  // that does not parse.
  WriteScrambled(PlayerPrefsEx::ObjectFileName("Profile.Data"), R"({"other":1})");
  const Saved read = PlayerPrefsEx::GetObject("Profile.Data", fallback);
  EXPECT_EQ(read.name, "fresh");
  EXPECT_EQ(read.count, 3);
}

TEST_F(PlayerPrefsExTest, MissingKeysKeepConstructionDefaultsAndUnknownKeysAreIgnored) {
  // Only count is present and known, so it becomes 9; name keeps "fresh" and "future" is skipped
  // without failing the read.
  WriteScrambled(PlayerPrefsEx::ObjectFileName("Profile.Data"), R"({"obj":{"count":9,"future":[1,2]}})");
  const Saved read = PlayerPrefsEx::GetObject("Profile.Data", fallback);
  EXPECT_EQ(read.name, "fresh");
  EXPECT_EQ(read.count, 9);
}

TEST_F(PlayerPrefsExTest, AFileThatDoesNotParseIsSetAsideAndNeverOverwritten) {
  const std::string file = PlayerPrefsEx::ObjectFileName("Profile.Data");
  // In order: cut off text, an array at the top, a text where a number belongs, a wrapper holding
  // a number, extreme nesting, a count above the int maximum of 2147483647, and a number beyond
  // the range of a double. None may be read in part or with a clipped value.
  const std::string cases[] = {
      "{\"obj\":{\"count\":", "[1,2]", R"({"obj":{"count":"many"}})", R"({"obj":5})",
      // Nested deep enough to overflow the stack of a recursive reader: without the
      // limit every start would crash on this file.
      "{\"obj\":{\"list\":" + std::string(60000, '[') + std::string(60000, ']') + "}}",
      R"({"obj":{"count":3000000000}})", R"({"obj":{"count":1e400}})"};
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i]);
    WriteScrambled(file, cases[i]);
    LogRecorder log;
    EXPECT_EQ(PlayerPrefsEx::GetObject("Profile.Data", fallback).name, "fallback");
    EXPECT_TRUE(log.HasError("does not parse"));
    EXPECT_FALSE(engine::Files::Exists(Persistent(file)));
    // Kept files pile up without replacing each other: the first is ".corrupt", the second (i = 1)
    // ".2.corrupt", the seventh ".7.corrupt".
    const std::string aside = i == 0 ? file + ".corrupt" : file + "." + std::to_string(i + 1) + ".corrupt";
    ASSERT_TRUE(engine::Files::Exists(Persistent(aside)));
    const auto kept = Core::Decrypt(*engine::Files::Read(Persistent(aside)));
    // The kept file still holds the original content, so the player's data could be recovered from
    // it.
    EXPECT_EQ(std::string(kept.begin(), kept.end()), cases[i]);
  }
  // The game goes on: the next save writes a fresh file beside the kept ones.
  PlayerPrefsEx::SetObject("Profile.Data", Saved{});
  EXPECT_EQ(PlayerPrefsEx::GetObject("Profile.Data", fallback).name, "fresh");
  EXPECT_TRUE(engine::Files::Exists(Persistent(file + ".corrupt")));
}

TEST_F(PlayerPrefsExTest, RawFilesLiveInThePersistentFolder) {
  // The "videos" folder is not made beforehand; saving creates it.
  ASSERT_TRUE(PlayerPrefsEx::SaveData("videos/promo.mp4", {1, 2, 3}));
  EXPECT_EQ(PlayerPrefsEx::LoadData("videos/promo.mp4"), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_FALSE(PlayerPrefsEx::LoadData("nothing-here").has_value());

  LogRecorder log;
  // A path that climbs out of the persistent folder is refused and logged, for writing and for
  // reading.
  EXPECT_FALSE(PlayerPrefsEx::SaveData("../outside", {1}));
  EXPECT_TRUE(log.HasError("Can't save the file: "));
  EXPECT_FALSE(fs::exists(engine::Paths::DataRoot() + "/outside"));
  // This path starts inside the folder but its two ".." steps end one level above it, so looking
  // at the first part alone would not be enough.
  EXPECT_FALSE(PlayerPrefsEx::LoadData("a/../../prefs.sqlite").has_value());
  EXPECT_TRUE(log.HasError("Can't read file: "));
}

TEST_F(PlayerPrefsExTest, ClearDataWipesBothFoldersButNotThePreferences) {
  PlayerPrefsEx::SetObject("Profile.Data", Saved{});
  PlayerPrefsEx::SaveData("nested/deeper/file", {1});
  ASSERT_TRUE(engine::Files::WriteAtomic(engine::Paths::TemporaryCachePath() + "/logs/console.txt", "log"));
  PlayerPrefsEx::SetString("kept", "yes");
  engine::Prefs::Save();

  PlayerPrefsEx::ClearData();
  // The folders are emptied but must remain: is_empty throws on a path that does not exist.
  EXPECT_TRUE(fs::is_empty(engine::Paths::PersistentDataPath()));
  EXPECT_TRUE(fs::is_empty(engine::Paths::TemporaryCachePath()));
  EXPECT_EQ(PlayerPrefsEx::GetString("kept", ""), "yes");
  EXPECT_EQ(PlayerPrefsEx::GetObject("Profile.Data", fallback).name, "fallback");
}

}  // namespace
