// `ringfall --config-url` against a real local server: the run asks for <version>/config.txt with the
// ticks, logs what it downloaded, and the next run starts on the saved copy.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "config/KelConfig.h"
#include "support/ConfigSupport.h"
#include "support/LocalHttpServer.h"
#include "support/ProgramRun.h"
#include "support/TestApp.h"

using namespace testing_support;

namespace {

// A headless run of `ringfall` on `dataDir`; its output.
std::string RunOn(const std::string& dataDir, const std::string& arguments) {
  const ProgramRun run = RunProgram("ringfall", "--headless --data-dir " + dataDir + " " + arguments);
  EXPECT_EQ(run.status, 0) << run.output;
  return run.output;
}

TEST(ConfigUrlRun, DownloadsTheConfigurationAndTheNextRunStartsOnTheSavedCopy) {
  LocalHttpServer server;
  const std::string config = R"({"combo":[{"count":23}]})";
  server.Reply("/1/config.txt", {200, config});
  server.Start();
  const std::string dataDir = MakeTempDir();
  const std::string url = server.Url("/1/config.txt");

  const std::string first = RunOn(dataDir, "--frames 300 --config-url " + server.Url("/"));
  EXPECT_NE(first.find("KelGame: starting on the configuration of the game"), std::string::npos) << first;
  const std::regex get("\nGET " + url + "\\?([0-9]{18})\n");
  EXPECT_TRUE(std::regex_search(first, get)) << first;
  EXPECT_NE(first.find("\nDownloaded " + std::to_string(config.size()) + " Bytes from GET " + url + "?"),
            std::string::npos)
      << first;
  EXPECT_NE(first.find("\nError: No error\n" + config + "\n"), std::string::npos) << first;

  server.Stop();
  const std::string second = RunOn(dataDir, "--frames 300 --config-url " + server.Url("/"));
  EXPECT_NE(second.find("KelGame: starting on the saved configuration"), std::string::npos) << second;
  {
    TestApp::Options options;
    options.dataDir = dataDir;
    options.keepDataDir = true;
    TestApp app(options);
    EXPECT_EQ(Kel::KelConfig::Combo()->count, 23);
  }
  RemoveDir(dataDir);
}

}  // namespace
