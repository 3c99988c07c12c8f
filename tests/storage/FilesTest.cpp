// Atomic writes: a write interrupted before its rename leaves the previous file whole. Reads of the
// data folder's files: only a regular file of a bounded size, whatever else is put in its place.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/Files.h"
#include "support/OddEntries.h"
#include "support/TestApp.h"

using namespace engine;

// Exercises the file helpers on real files in temporary folders. WriteAtomic writes to a temporary
// and renames it over the target, with a hook just before the rename where a test can end the
// process; failures come back as an empty result or false, with the reason in an optional string.
// Temporaries carry their writer's pid in the name, which is how the sweep tells leftovers from
// files still being written. Forked children supply both a process that dies mid-write and a pid
// that has ended.
TEST(Files, WriteCreatesFoldersAndReadsBack) {
  const std::string folder = testing_support::MakeTempDir();
  const std::string path = folder + "/a/b/save.bin";
  // Neither "a" nor "b" exists yet. The zero and the 255 among the bytes would expose a reader
  // that treats the contents as text.
  ASSERT_TRUE(Files::WriteAtomic(path, Bytes{1, 2, 3, 0, 255}));
  EXPECT_EQ(*Files::Read(path), (Bytes{1, 2, 3, 0, 255}));
  ASSERT_TRUE(Files::WriteAtomic(path, std::string("replaced")));
  EXPECT_EQ(*Files::ReadText(path), "replaced");
  testing_support::RemoveDir(folder);
}

TEST(Files, MissingFileReadsAsNothingWithAReason) {
  std::string error;
  EXPECT_FALSE(Files::Read("/nonexistent/folder/file", &error));
  EXPECT_FALSE(error.empty());
}

TEST(Files, AFolderReadsAsNothingWithAReasonInsteadOfThrowing) {
  const std::string folder = testing_support::MakeTempDir();
  std::string error;
  EXPECT_FALSE(Files::Read(folder, &error));
  // On Linux a folder can be opened for reading and only the read fails, so an error at that later
  // stage has to be reported too.
  EXPECT_NE(error.find("Is a directory"), std::string::npos) << error;
  EXPECT_FALSE(Files::ReadText(folder));
  testing_support::RemoveDir(folder);
}

// Each odd entry is refused at once (a named pipe would wait for a writer, /dev/zero never ends) and
// named; a regular file is read up to the limit and refused past it.
TEST(Files, ReadRegularTakesOnlyARegularFileOfABoundedSize) {
  using testing_support::OddEntry;
  const std::string folder = testing_support::MakeTempDir();
  struct Case {
    std::string name;
    OddEntry entry;
    const char* says;  // in the error
  };
  const Case cases[] = {{"folder", OddEntry::Folder, "is a folder, not a file"},
                        {"pipe", OddEntry::NamedPipe, "is a named pipe, not a file"},
                        {"zero", OddEntry::EndlessDevice, "is a device, not a file"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder + "/" + c.name;
    ASSERT_TRUE(testing_support::MakeOddEntry(path, c.entry));
    std::string error;
    // The refusal must come from the kind of entry before any reading starts: the limit of 1024
    // bytes would not help with a pipe that blocks without delivering one.
    EXPECT_FALSE(Files::ReadRegular(path, 1024, &error));
    EXPECT_EQ(error, path + ": " + c.says);
    EXPECT_NE(Files::Inspect(path).kind, Files::Kind::File);
    EXPECT_EQ(Files::Inspect(path).what, testing_support::OddEntryName(c.entry));
  }
  const std::string file = folder + "/file";
  ASSERT_TRUE(Files::WriteAtomic(file, std::string(1024, 'x')));
  // The limit is inclusive: 1024 bytes pass at 1024, and at 1023 the result is nothing at all
  // rather than a shortened file.
  EXPECT_EQ(Files::ReadRegularText(file, 1024), std::string(1024, 'x'));
  std::string error;
  EXPECT_FALSE(Files::ReadRegular(file, 1023, &error));
  EXPECT_EQ(error, file + ": 1024 bytes, over the limit of 1023");
  ASSERT_TRUE(testing_support::MakeOddEntry(folder + "/empty", OddEntry::Empty));
  // An empty file is a successful read of zero bytes, even with a limit of 0. Comparing with
  // Bytes{} tells it from the missing result that a failure gives.
  EXPECT_EQ(Files::ReadRegular(folder + "/empty", 0), Bytes{});
  EXPECT_FALSE(Files::ReadRegular(folder + "/missing", 1024, &error));
  EXPECT_EQ(Files::Inspect(folder + "/missing").kind, Files::Kind::Missing);
  EXPECT_EQ(Files::Inspect(file).kind, Files::Kind::File);
  EXPECT_EQ(Files::Inspect(file).size, 1024u);
  testing_support::RemoveDir(folder);
}

TEST(Files, EnsureFolderSetsAsideWhatStandsInItsPlace) {
  const std::string folder = testing_support::MakeTempDir();
  ASSERT_TRUE(Files::WriteAtomic(folder + "/files", std::string("not a folder")));
  // A link to nowhere looks missing when it is followed, yet its name is taken and a folder cannot
  // be created there. The link itself has to be moved aside.
  ASSERT_EQ(::symlink("/nonexistent/target", (folder + "/cache").c_str()), 0);
  ASSERT_TRUE(Files::WriteAtomic(folder + "/kept/save", std::string("save")));
  for (const char* name : {"files", "cache"}) {
    SCOPED_TRACE(name);
    std::string kept;
    ASSERT_TRUE(Files::EnsureFolder(folder + "/" + name, &kept));
    EXPECT_EQ(kept, folder + "/" + name + ".corrupt");
    EXPECT_EQ(Files::Inspect(folder + "/" + name).kind, Files::Kind::Folder);
  }
  EXPECT_EQ(Files::ReadText(folder + "/files.corrupt"), "not a folder");
  // A fresh string, since an empty one is how EnsureFolder reports that nothing had to be moved.
  std::string kept;
  ASSERT_TRUE(Files::EnsureFolder(folder + "/kept", &kept));
  EXPECT_EQ(kept, "") << "a folder is left as it is";
  EXPECT_EQ(Files::ReadText(folder + "/kept/save"), "save");
  testing_support::RemoveDir(folder);
}

TEST(Files, UnwritableTargetFailsWithAMessage) {
  const std::string folder = testing_support::MakeTempDir();
  // A file cannot be renamed over a folder, so this target fails even for a user whom permission
  // bits would not stop.
  std::filesystem::create_directories(folder + "/dir-in-the-way");
  std::string error;
  EXPECT_FALSE(Files::WriteAtomic(folder + "/dir-in-the-way", std::string("x"), &error));
  EXPECT_FALSE(error.empty());
  testing_support::RemoveDir(folder);
}

TEST(Files, CrashBeforeTheRenameLeavesThePreviousFileWhole) {
  const std::string folder = testing_support::MakeTempDir();
  const std::string path = folder + "/profile.dat";
  ASSERT_TRUE(Files::WriteAtomic(path, std::string("old contents")));
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child has its own copy of the memory, so the hook set here does not reach the parent,
  // whose later write renames as usual. _exit ends the child on the spot, without destructors or
  // exit handlers, much as a crash would.
  if (child == 0) {
    // The process dies between writing the new data and the rename.
    Files::beforeRename = [](const std::string&) { _exit(3); };
    Files::WriteAtomic(path, std::string("new contents that never land"));
    // Reached only if the hook did not run; the status 0 then fails the parent's check for 3.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // The exit status only means something after a normal exit, so this is checked before it is
  // read.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  EXPECT_EQ(*Files::ReadText(path), "old contents");
  // The next successful write replaces it, whatever was left behind.
  ASSERT_TRUE(Files::WriteAtomic(path, std::string("newer")));
  EXPECT_EQ(*Files::ReadText(path), "newer");
  testing_support::RemoveDir(folder);
}

namespace {

// A pid whose process has ended.
pid_t DeadPid() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  // Until it is waited for, an ended child stays in the process table and its pid still counts as
  // existing.
  waitpid(child, nullptr, 0);
  return child;
}

// Also creates missing folders on the way, as WriteAtomic does. A failed assertion here leaves
// only this helper: the test is marked as failed but runs on.
void Touch(const std::string& path) {
  ASSERT_TRUE(Files::WriteAtomic(path, std::string("x")));
}

}  // namespace

TEST(Files, TemporariesOfAWriterThatIsGoneAreRemovedOthersStay) {
  const std::string folder = testing_support::MakeTempDir();
  const std::string dead = std::to_string(DeadPid());
  // The parent process is still there while the test runs, so its pid stands for another writer at
  // work.
  const std::string alive = std::to_string(getppid());
  const std::vector<std::string> stale = {"/save.json.tmp" + dead, "/files/deep/Profile.brimel.tmp" + dead};
  // In order: a live writer, this very process, no pid at all, a tail that is not a number, no
  // file name before the suffix, and an ordinary file. Only a named file with the pid of an ended
  // process may go.
  const std::vector<std::string> kept = {"/other.json.tmp" + alive,
                                         "/ours.json.tmp" + std::to_string(getpid()),
                                         "/notes.tmp",
                                         "/pid.tmp12x",
                                         "/.tmp" + dead,
                                         "/save.json"};
  for (const std::string& name : stale) Touch(folder + name);
  for (const std::string& name : kept) Touch(folder + name);
  // The count of 2 includes the one in files/deep, so the sweep goes down into subfolders.
  EXPECT_EQ(Files::RemoveStaleTemporaries(folder), 2);
  for (const std::string& name : stale) EXPECT_FALSE(Files::Exists(folder + name)) << name;
  for (const std::string& name : kept) EXPECT_TRUE(Files::Exists(folder + name)) << name;
  testing_support::RemoveDir(folder);
}

TEST(Files, TheEngineClearsStaleTemporariesAtStart) {
  const std::string folder = testing_support::MakeTempDir();
  const std::string leftover = folder + "/files/Profile.brimel.tmp" + std::to_string(DeadPid());
  Touch(leftover);
  {
    // Starting the app on this data folder is what runs the sweep. The inner scope ends the app
    // before its folder is removed.
    testing_support::TestApp app({.resources = testing_support::Fixture("templates"), .dataDir = folder});
    EXPECT_FALSE(Files::Exists(leftover));
  }
  testing_support::RemoveDir(folder);
}

TEST(Files, SetAsideKeepsEveryEarlierCopy) {
  const std::string folder = testing_support::MakeTempDir();
  const std::string path = folder + "/store.db";
  // The first copy gets no number and later ones count from 2, placed before the ".corrupt"
  // ending.
  const char* expected[] = {"/store.db.corrupt", "/store.db.2.corrupt", "/store.db.3.corrupt"};
  for (int i = 0; i < 3; ++i) {
    const std::string contents = "copy " + std::to_string(i);
    // Each round writes the file anew, because SetAside moves it away instead of copying it.
    ASSERT_TRUE(Files::WriteAtomic(path, contents));
    const auto kept = Files::SetAside(path);
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, folder + expected[i]);
    EXPECT_EQ(*Files::ReadText(*kept), contents);
    EXPECT_FALSE(Files::Exists(path));
  }
  std::string error;
  EXPECT_FALSE(Files::SetAside(path, &error));  // nothing there to move
  EXPECT_FALSE(error.empty());
  testing_support::RemoveDir(folder);
}
