// AppendFile on real files: it keeps what was there, creates missing folders, and two writers on one
// file never cut into each other's lines.
#include <gtest/gtest.h>

#include "platform/storage/AppendFile.h"
#include "platform/storage/Files.h"
#include "support/TestApp.h"

using namespace engine;
using namespace testing_support;

namespace {

class AppendFileTest : public ::testing::Test {
 protected:
  // Runs after the test body, when the writers declared there are already destroyed, so the folder
  // goes last.
  ~AppendFileTest() override { RemoveDir(folder); }
  std::string folder = MakeTempDir();
};

TEST_F(AppendFileTest, AppendsAfterWhatIsThereAndCreatesFolders) {
  const std::string path = folder + "/a/b/events.jsonl";
  {
    AppendFile file;
    ASSERT_TRUE(file.Open(path));
    EXPECT_TRUE(file.Append("one\n"));
  }
  // The first writer is gone with its scope, so this one finds "one\n" on disk and has to continue
  // after it instead of truncating.
  AppendFile file;
  ASSERT_TRUE(file.Open(path));
  EXPECT_TRUE(file.Append("two\n"));
  EXPECT_TRUE(file.Sync());
  EXPECT_EQ(Files::ReadText(path), "one\ntwo\n");
}

TEST_F(AppendFileTest, TwoWritersOnOneFileKeepWholeLines) {
  const std::string path = folder + "/events.jsonl";
  AppendFile first, second;
  ASSERT_TRUE(first.Open(path));
  ASSERT_TRUE(second.Open(path));
  // Both files were opened at length 0. A writer that kept its own offset would put "second\n"
  // over the six bytes of "first\n"; the alternating text comes out only when each append lands at
  // the current end.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(first.Append("first\n"));
    ASSERT_TRUE(second.Append("second\n"));
  }
  EXPECT_EQ(Files::ReadText(path), "first\nsecond\nfirst\nsecond\nfirst\nsecond\n");
}

TEST_F(AppendFileTest, AClosedFileRefusesWithAReason) {
  AppendFile file;
  std::string error;
  EXPECT_FALSE(file.Append("x\n", &error));
  EXPECT_EQ(error, "the file is not open");
  EXPECT_FALSE(file.Open(folder, &error)) << "a folder is not a file";
  EXPECT_FALSE(error.empty());
}

}  // namespace
