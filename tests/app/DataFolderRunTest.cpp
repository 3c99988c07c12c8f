// Runs of `ringfall` on a data folder where something else stands in the place of a file the game
// keeps: a folder, a named pipe, a link to /dev/zero, an empty save; where a folder of the game is a
// file; and where the whole folder cannot be written. Each start goes on to the end with one error
// line naming what is wrong; what is in the way is set aside (or, for the remote values, ignored) and
// the game's own file is written again, so the next start is a normal one.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/PlayerPrefsEx.h"
#include "platform/storage/Files.h"
#include "support/ConfigSupport.h"
#include "support/OddEntries.h"
#include "support/ProgramRun.h"
#include "support/TestApp.h"

using namespace testing_support;
using engine::Files;

namespace {

// Past the start-up wait, so every file of the game (the notification schedule among them) is written.
std::string Arguments(const std::string& dataDir, int frames = 130) {
  return "--headless --frames " + std::to_string(frames) + " --data-dir " + dataDir;
}
// A run that hangs is a failure, not a test that never ends.
constexpr const char* kBounded = "timeout -s KILL 60";

std::vector<std::string> ErrorLines(const std::string& output) {
  std::vector<std::string> errors;
  for (const std::string& line : SplitLines(output))
    if (line.find("] error: ") != std::string::npos) errors.push_back(line);
  return errors;
}

// The save file of an object key, as the game names it.
std::string SaveFile(const std::string& key) {
  std::string name;
  {
    TestApp app;
    name = "files/" + Brimel::PlayerPrefsEx::ObjectFileName(key);
  }
  return name;
}

struct EntryCase {
  std::string label;
  std::string key;       // a save's object key, or empty
  std::string file;      // else the file in the data root
  bool ignored = false;  // read, never written: left where it is
  std::vector<OddEntry> kinds = {OddEntry::Folder, OddEntry::NamedPipe, OddEntry::EndlessDevice};
};

void PrintTo(const EntryCase& c, std::ostream* out) {
  *out << c.label;
}

std::string CaseName(const ::testing::TestParamInfo<EntryCase>& info) {
  return info.param.label;
}

class DataFolderRun : public ::testing::TestWithParam<EntryCase> {};

TEST_P(DataFolderRun, AnOddEntryIsSetAsideWithOneLineAndTheGameGoesOn) {
  const EntryCase& c = GetParam();
  const std::string relative = c.key.empty() ? c.file : SaveFile(c.key);
  const std::string name = std::filesystem::path(relative).filename().string();
  for (const OddEntry kind : c.kinds) {
    SCOPED_TRACE(OddEntryName(kind));
    const std::string dataDir = MakeTempDir();
    const std::string path = dataDir + "/" + relative;
    ASSERT_TRUE(MakeOddEntry(path, kind));
    const ProgramRun run = RunProgram("ringfall", Arguments(dataDir), kBounded);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> errors = ErrorLines(run.output);
    ASSERT_EQ(errors.size(), 1u) << run.output;
    EXPECT_NE(errors[0].find(name), std::string::npos) << errors[0];
    if (c.ignored) {
      EXPECT_NE(errors[0].find("ignored"), std::string::npos) << errors[0];
      EXPECT_NE(Files::Inspect(path).kind, Files::Kind::Missing) << "left as it was";
    } else {
      EXPECT_NE(errors[0].find("kept as '" + name + ".corrupt'"), std::string::npos) << errors[0];
      EXPECT_NE(Files::Inspect(path + ".corrupt").kind, Files::Kind::Missing);
      EXPECT_EQ(Files::Inspect(path).kind, Files::Kind::File) << "written again by this run";
    }
    RemoveDir(dataDir);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, DataFolderRun,
    ::testing::Values(
        EntryCase{"Profile",
                  "Profile.Data",
                  "",
                  false,
                  {OddEntry::Folder, OddEntry::NamedPipe, OddEntry::EndlessDevice, OddEntry::Empty}},
        EntryCase{"Settings",
                  "Settings.Data",
                  "",
                  false,
                  {OddEntry::Folder, OddEntry::NamedPipe, OddEntry::EndlessDevice, OddEntry::Empty}},
        EntryCase{"Timers",
                  "Brimel.Online.Timer",
                  "",
                  false,
                  {OddEntry::Folder, OddEntry::NamedPipe, OddEntry::EndlessDevice, OddEntry::Empty}},
        EntryCase{"Preferences",
                  "",
                  "prefs.sqlite",
                  false,
                  {OddEntry::Folder, OddEntry::NamedPipe, OddEntry::EndlessDevice, OddEntry::Empty}},
        EntryCase{"RemoteValues", "", "remote-values.json", true},
        EntryCase{"Notifications", "", "notifications.json"}, EntryCase{"Analytics", "", "analytics.jsonl"},
        EntryCase{"Log", "", "ringfall.log"}),
    CaseName);

// A file where the game's folders belong would fail every save of every start.
TEST(DataFolderRunFolders, AFileWhereAFolderBelongsIsSetAsideAndTheSavesWritten) {
  const std::string dataDir = MakeTempDir();
  for (const char* folder : {"files", "cache"})
    ASSERT_TRUE(Files::WriteAtomic(dataDir + "/" + folder, std::string("in the way")));
  const ProgramRun run = RunProgram("ringfall", Arguments(dataDir), kBounded);
  ASSERT_EQ(run.status, 0) << run.output;
  const std::vector<std::string> errors = ErrorLines(run.output);
  ASSERT_EQ(errors.size(), 2u) << run.output;
  EXPECT_NE(errors[0].find(dataDir + "/files was no folder; kept as 'files.corrupt'"), std::string::npos);
  EXPECT_NE(errors[1].find(dataDir + "/cache was no folder; kept as 'cache.corrupt'"), std::string::npos);
  EXPECT_EQ(Files::ReadText(dataDir + "/files.corrupt"), "in the way");
  EXPECT_EQ(Files::Inspect(dataDir + "/" + SaveFile("Profile.Data")).kind, Files::Kind::File);
  RemoveDir(dataDir);
}

// A folder the game may not write (here: its mode, with the run's privileges dropped, so root obeys it
// too) is said once, with where, rather than at every save of every file.
TEST(DataFolderRunFolders, AFolderThatCannotBeWrittenIsSaidOnce) {
  // A run as root keeps root's files but loses the right to write where the mode forbids it.
  const std::string dropped = ::geteuid() == 0 ? "setpriv --bounding-set=-all" : "";
  for (const bool played : {false, true}) {
    SCOPED_TRACE(played ? "a player's folder" : "an empty folder");
    const std::string dataDir = MakeTempDir();
    if (played) {
      ASSERT_EQ(RunProgram("ringfall", Arguments(dataDir)).status, 0);
    }
    const std::string probe = dataDir + "/probe";
    ASSERT_EQ(::chmod(dataDir.c_str(), 0555), 0);
    for (const char* folder : {"/files", "/cache"}) ::chmod((dataDir + folder).c_str(), 0555);
    if (std::system((dropped + " touch " + probe + " 2>/dev/null").c_str()) == 0) {
      ::chmod(dataDir.c_str(), 0755);
      RemoveDir(dataDir);
      GTEST_SKIP() << "this machine cannot make a folder the game may not write";
    }
    const ProgramRun run =
        RunProgram("ringfall", Arguments(dataDir, 300), std::string(kBounded) + " " + dropped);
    ::chmod(dataDir.c_str(), 0755);
    for (const char* folder : {"/files", "/cache"}) ::chmod((dataDir + folder).c_str(), 0755);
    ASSERT_EQ(run.status, 0) << run.output;
    size_t saveLines = 0, progressLines = 0;
    for (const std::string& line : ErrorLines(run.output)) {
      saveLines += line.find("Can't save the file") != std::string::npos;
      progressLines += line.find("progress cannot be saved in " + dataDir) != std::string::npos;
    }
    EXPECT_EQ(saveLines, 1u) << run.output;
    EXPECT_EQ(progressLines, 1u) << run.output;
    // The log and the analytics file cannot be opened either: one line each, nothing more.
    EXPECT_LE(ErrorLines(run.output).size(), 3u) << run.output;
    RemoveDir(dataDir);
  }
}

}  // namespace
