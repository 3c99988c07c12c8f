// The log: its notice runs on the thread that logged, and lines reach the log file, also when
// something other than a file stood in its place.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "platform/log/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"
#include "support/ConfigSupport.h"
#include "support/OddEntries.h"
#include "support/TestApp.h"

using namespace engine;

TEST(Log, NoticeIsRaisedOnTheLoggingThread) {
  std::mutex mutex;
  std::vector<std::pair<std::thread::id, LogLevel>> seen;
  // The handler runs on whichever thread logs, here first the worker and then the main thread, so
  // the shared list is guarded.
  const int token = Log::AddNoticeHandler([&](LogLevel level, std::string_view) {
    std::lock_guard lock(mutex);
    seen.emplace_back(std::this_thread::get_id(), level);
  });
  std::thread::id worker;
  std::thread t([&] {
    // Stored inside the thread, because t no longer holds this id once it has been joined.
    worker = std::this_thread::get_id();
    Log::Warning("from a worker {}", 1);
  });
  t.join();
  Log::Error("from the main thread");
  // The handler captures locals by reference, so it goes before they do. The line logged next must
  // not add a third entry.
  Log::RemoveNoticeHandler(token);
  Log::Info("after removal");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].first, worker);
  EXPECT_EQ(seen[0].second, LogLevel::Warning);
  EXPECT_EQ(seen[1].first, std::this_thread::get_id());
  EXPECT_EQ(seen[1].second, LogLevel::Error);
}

TEST(Log, LinesGoToTheFileInTheDataFolder) {
  testing_support::TestApp app;
  Log::Info("a line for the file {}", 42);
  // The file is read back right away, so the log is flushed first.
  Log::Flush();
  const auto text = Files::ReadText(Paths::LogFile());
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("a line for the file 42"), std::string::npos);
}

// A named pipe in the log's place would hold the start until something read it; a folder or a link to
// a device would take no line. Each is set aside with one line and a fresh log kept.
TEST(Log, WhatIsNoLogFileIsSetAsideAndAFreshLogKept) {
  using testing_support::OddEntry;
  for (const OddEntry entry : {OddEntry::Folder, OddEntry::NamedPipe, OddEntry::EndlessDevice}) {
    SCOPED_TRACE(testing_support::OddEntryName(entry));
    const std::string folder = testing_support::MakeTempDir();
    const std::string file = folder + "/ringfall.log";
    ASSERT_TRUE(testing_support::MakeOddEntry(file, entry));
    {
      testing_support::LogRecorder log;
      Log::OpenFile(file);
      ASSERT_EQ(log.lines.size(), 1u);
      EXPECT_EQ(log.lines[0].second, "Log: " + file + " was " + testing_support::OddEntryName(entry) +
                                         "; kept as 'ringfall.log.corrupt', and a fresh log started");
    }
    Log::Info("a line for the fresh log");
    Log::OpenFile({});
    const auto text = Files::ReadText(file);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("a line for the fresh log"), std::string::npos);
    EXPECT_NE(Files::Inspect(file + ".corrupt").kind, Files::Kind::Missing);
    testing_support::RemoveDir(folder);
  }
}
