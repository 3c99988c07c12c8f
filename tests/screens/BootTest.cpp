// The start-up sequence of the real game object against a real local configuration server: when a
// remote configuration takes effect, the loading popup and its count, a forced update, the start-up
// actions, the first session, starting without a server or a network, and the rules a download must
// keep: where its redirects may lead, how long its body and its wait may be.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/KelConfig.h"
#include "frame/PlayerPrefsEx.h"
#include "platform/app/App.h"
#include "platform/app/Application.h"
#include "platform/core/DateTime.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/net/WebTransport.h"
#include "platform/ui/CanvasGroup.h"
#include "progress/Profile.h"
#include "screens/Game.h"
#include "screens/boot/Loading.h"
#include "screens/boot/Popup_Loading.h"
#include "screens/main/State_Main.h"
#include "services/Http.h"
#include "support/ConfigSupport.h"
#include "support/GameLaunch.h"
#include "support/LocalHttpServer.h"
#include "support/NetworkSteps.h"
#include "support/ProgressSupport.h"
#include "support/ResourceOverlay.h"
#include "support/TestApp.h"
#include "support/TestCertificate.h"
#include "support/UiDriver.h"

using Kel::Game;
using Kel::KelConfig;
using Kel::KelGame;
using Kel::Popup_Loading;
using Kel::Profile;
using Kel::State_Main;
using namespace testing_support;

namespace {

// The path the game asks for when the base address is the server's root: the configuration number,
// here 1, becomes a folder in front of config.txt, as ConfigurationAddresses shows for 3 and 12.
constexpr const char* kConfigPath = "/1/config.txt";
constexpr const char* kPopup = "Game/Canvas/Popup_Loading";

// Nothing is launched by the fixture itself, so a test can first script the server, set options or
// register start-up actions, and then call Launch. Members are built in the order they are
// declared: overlay must stay above app, whose constructor takes its folder, and app above ui,
// which drives it.
class BootTest : public ::testing::Test {
 protected:
  BootTest() : app(TestApp::Options{overlay.Folder()}) {}

  // Serves `config` at the configuration path and points this run at the server.
  void Serve(const std::string& config) {
    server.Reply(kConfigPath, {200, config});
    StartServer();
  }
  // Has to run before Launch, because the download starts from the configUrl in the options. Tests
  // that need Hold, Redirect or Endless in place of a plain reply script the server first and then
  // call this directly.
  void StartServer() {
    server.Start();
    engine::App::MutableOptions().configUrl = server.Url("/");
  }
  // An ASSERT in a helper returns from the helper alone: after a failed launch the test is marked
  // failed but its body runs on.
  void Launch() { ASSERT_TRUE(LaunchGame(app)); }
  // The app quits and starts again on the same data folder, as a new process on the same command line
  // (a test app's restart keeps the options).
  void Relaunch() {
    app.Restart();
    Launch();
  }
  // Call it only after Launch. Asking for the instance while the scene has no game object makes a
  // new one, and the scene would then bring a second.
  Game* GameObject() { return Game::Instance(); }
  // The saved copy of the configuration is the dynamic data in force, written out.
  static void ExpectSavedCopyIsTheDataInForce() {
    // The stored text is read before Save overwrites it with the data in force, so the two strings
    // match only if the stored copy already held exactly that data. The check for an empty string
    // rules out a copy that was never written.
    const std::string saved = Brimel::PlayerPrefsEx::GetString(KelConfig::DataKey(), "");
    EXPECT_FALSE(saved.empty());
    KelConfig::Save();
    EXPECT_EQ(Brimel::PlayerPrefsEx::GetString(KelConfig::DataKey(), ""), saved);
  }
  // False while no state is open yet, as well as when another state is current.
  bool MainStateIsCurrent() {
    Brimel::GameState* state = GameObject()->CurrentState();
    return state && dynamic_cast<State_Main*>(state);
  }

  LocalHttpServer server;
  FakeDevice device;
  ResourceOverlay overlay;
  TestApp app;
  LogRecorder log;
  UiDriver ui{app};
};

TEST_F(BootTest, AConfigurationWithinTwoSecondsIsInForceBeforeTheStartUpActions) {
  Serve(R"({"combo":[{"count":42}]})");
  // Stays at -1 if the action never runs, which tells that failure apart from an action that ran
  // too early and saw another count.
  int seenByAction = -1;
  KelGame::AddOnLoaded(0, [&] { seenByAction = KelConfig::Combo()->count; });
  Launch();
  EXPECT_NE(KelConfig::Combo()->count, 42);
  // Half a second past the two-second start-up wait, so the answer has been applied and the
  // actions have run. The other tests step 2.5 seconds for the same reason.
  StepNetworked(app, 2.5f);

  EXPECT_EQ(seenByAction, 42);
  // A copy, so that both searches return iterators into one list that no longer grows; comparing
  // them then compares the order of the log lines.
  const auto lines = log.lines;
  const auto at = [&](const std::string& part) {
    return std::find_if(lines.begin(), lines.end(),
                        [&](const auto& l) { return l.second.find(part) != std::string::npos; });
  };
  ASSERT_NE(at("\nDownloaded "), lines.end());
  ASSERT_NE(at("StartupWiring.Run"), lines.end());
  EXPECT_LT(at("\nDownloaded "), at("StartupWiring.Run"));  // applied before the services' stage too
}

TEST_F(BootTest, TheRequestAsksForTheVersionsFileWithTicksAndTheFixedHeaders) {
  Serve(R"({"combo":[{"count":42}]})");
  Launch();
  // Waits for the request to reach the server, not for its answer to be applied; only the request
  // matters here.
  ASSERT_TRUE(StepUntil(app, [&] { return server.CountOf(kConfigPath) == 1; }));
  const auto request = server.Requests().at(0);
  EXPECT_EQ(request.method, "GET");
  // Must come before the digit check, because all_of is true for an empty query.
  ASSERT_FALSE(request.query.empty());
  EXPECT_TRUE(std::all_of(request.query.begin(), request.query.end(), ::isdigit)) << request.query;
  // A double cannot hold every tick count of this size: near 638448912000000000 neighbouring
  // values are 128 apart. The rounding is far smaller than the sixty seconds of ticks allowed
  // below.
  const double ticks = std::stod(request.query);
  EXPECT_NEAR(ticks, static_cast<double>(engine::DateTime::NowTicks()),
              60.0 * engine::DateTime::kTicksPerSecond);
  EXPECT_EQ(request.Header("Accept"), "*/*");
  EXPECT_EQ(request.Header("Cache-Control"), "no-cache, no-store, must-revalidate");
  EXPECT_TRUE(log.HasLine("\nGET " + server.Url(kConfigPath) + "?" + request.query + "\n"));
}

TEST_F(BootTest, AConfigurationAfterThreeSecondsReplacesTheDataUnderTheMainScreen) {
  // The server holds this answer back until Release, so the test decides when the download
  // completes: after 2.5 + 0.5 = 3 seconds, when the main screen is already open.
  server.Hold(kConfigPath, {200, R"({"combo":[{"count":77}]})"});
  StartServer();
  Launch();
  StepNetworked(app, 2.5f);
  ASSERT_TRUE(MainStateIsCurrent());
  EXPECT_EQ(Popup_Loading::Instance(), nullptr);
  EXPECT_NE(KelConfig::Combo()->count, 77);
  StepNetworked(app, 0.5f);

  server.Release();
  ASSERT_TRUE(StepUntil(app, [] { return KelConfig::Combo()->count == 77; }));
  EXPECT_TRUE(MainStateIsCurrent());
  // One more second of frames gives a popup wrongly reopened by the late data time to appear.
  StepNetworked(app, 1);
  EXPECT_EQ(Popup_Loading::Instance(), nullptr);
  EXPECT_EQ(app.Find(kPopup), nullptr);  // closed for good, and not opened again
}

TEST_F(BootTest, AForcedUpdateKeepsTheLoadingPopupOverEverything) {
  // A saved copy from an earlier run that demands an update; this run has no server.
  { ASSERT_TRUE(KelConfig::SetData(R"({"update":{"mode":2}})")); }
  // The opener replaces the real one, so the store address is recorded and no browser starts.
  // Returning true reports the address as opened.
  std::vector<std::string> opened;
  engine::Application::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  Launch();
  // Where the game is deployed, its store page is set; the address is only recorded here.
  KelConfig::Instance().storePage = "http://127.0.0.1:9/store/details?id=";
  StepNetworked(app, 2.5f);

  Popup_Loading* popup = Popup_Loading::Instance();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(MainStateIsCurrent());  // opened beneath it
  EXPECT_TRUE(app.Find(std::string(kPopup) + "/Update")->ActiveSelf());
  EXPECT_FALSE(app.Find(std::string(kPopup) + "/Default")->ActiveSelf());
  engine::Transform* canvas = popup->transform->Parent();
  // The last child of the canvas is drawn over its siblings, so the highest index means the popup
  // covers everything else there.
  EXPECT_EQ(popup->transform->GetSiblingIndex(), canvas->ChildCount() - 1);
  EXPECT_LT(GameObject()->CurrentState()->transform->GetSiblingIndex(), popup->transform->GetSiblingIndex());

  // The two ways the popup could go away are tried together: the back button, and a Hide that
  // would normally match the Show. Neither may close it, reveal another popup or quit the game.
  ui.PressBack();
  Kel::Loading::Hide();
  StepNetworked(app, 1.5f);
  EXPECT_EQ(Popup_Loading::Instance(), popup);
  EXPECT_EQ(GameObject()->CurrentPopup(), popup);
  EXPECT_TRUE(MainStateIsCurrent());
  EXPECT_FALSE(engine::Application::IsQuitRequested());

  // The button both opens the store page and quits. The address is the configured page with the
  // application's identifier appended.
  ASSERT_TRUE(ui.ClickButton(std::string(kPopup) + "/Update/Panel/Button"));
  EXPECT_EQ(opened, std::vector<std::string>{"http://127.0.0.1:9/store/details?id=" +
                                             engine::Application::Identifier()});
  EXPECT_TRUE(engine::Application::IsQuitRequested());
}

TEST_F(BootTest, AForcedUpdateThatArrivesDuringLoadingKeepsThePopup) {
  // Unlike the test above, the demand is not in the saved copy: the popup is already showing its
  // default content when the answer switches it to the update content.
  Serve(R"({"update":{"mode":2}})");
  Launch();
  StepNetworked(app, 3);
  ASSERT_NE(Popup_Loading::Instance(), nullptr);
  EXPECT_TRUE(app.Find(std::string(kPopup) + "/Update")->ActiveSelf());
  // Its elements came in when the update content appeared.
  EXPECT_GT(app.Find(std::string(kPopup) + "/Update/Panel")->GetComponent<engine::CanvasGroup>()->alpha,
            0.9f);
}

TEST_F(BootTest, EveryShowNeedsItsOwnHide) {
  Launch();
  Kel::Loading::Show();  // a second Show beside the start routine's own
  app.Step();
  // One Show from the start routine and one from this test; the popup stays until the count is
  // back to zero.
  EXPECT_EQ(Popup_Loading::Count(), 2);
  StepNetworked(app, 2.5f);
  ASSERT_NE(Popup_Loading::Instance(), nullptr);  // the routine's Hide matched only its own Show
  EXPECT_EQ(Popup_Loading::Count(), 1);
  std::vector<Brimel::GameState*> popups;
  Kel::Loading::Hide();
  // Checked without a step in between: the last Hide clears the instance at once.
  EXPECT_EQ(Popup_Loading::Instance(), nullptr);
  EXPECT_EQ(Popup_Loading::Count(), 0);
  Kel::Loading::Hide();  // nothing open: nothing changes
  EXPECT_EQ(Popup_Loading::Count(), 0);
  EXPECT_EQ(GameObject()->CurrentPopup(), nullptr);
}

TEST_F(BootTest, ShowWhileOpenKeepsOnePopup) {
  Launch();
  Kel::Loading::Show();
  Kel::Loading::Show();
  app.Step(2);
  EXPECT_EQ(GameObject()->PopupCount(), 1u);
  // The start routine's Show plus the two above. The count grows with each call while the popup
  // stack still holds a single popup.
  EXPECT_EQ(Popup_Loading::Count(), 3);
}

TEST_F(BootTest, AFreshInstallIsSeededBeforeTheMainStateOpens) {
  Launch();  // first: reaching the game object before the scene has one would make a second one
  bool seededWhenMainOpened = false;
  // The profile is examined inside the callback, at the moment the main state opens. Looking after
  // the steps would pass even if the seeding came later than the opening.
  GameObject()->OnOpenState.Add([&](Brimel::GameState* state) {
    if (!dynamic_cast<State_Main*>(state)) return;
    const auto preset = KelConfig::ProfilePreset();
    seededWhenMainOpened = Profile::IsFirstSession() && Profile::Level() == 0 &&
                           Profile::Gems() == preset->gems && Profile::HasHero(preset->heroId);
  });
  StepNetworked(app, 2.5f);
  ASSERT_TRUE(MainStateIsCurrent());
  EXPECT_TRUE(seededWhenMainOpened);
}

TEST_F(BootTest, AFirstSessionEndedDuringTheStartUpWaitIsSeededAtTheNextLaunchOnly) {
  Launch();
  StepNetworked(app, 0.5f);  // the player quits before the wait is over
  EXPECT_TRUE(Profile::IsFirstSession());
  EXPECT_EQ(Profile::Gems(), 0);
  const auto preset = KelConfig::ProfilePreset();
  // With a preset of zero gems, the later comparisons could not tell a seeded profile from an
  // unseeded one.
  ASSERT_GT(preset->gems, 0);
  Relaunch();
  StepNetworked(app, 2.5f);
  // The interrupted run counted as a session, so this launch is the second and no longer a first
  // session. The seeding therefore cannot hang on IsFirstSession alone, or this player would never
  // get the preset.
  EXPECT_EQ(Profile::Sessions(), 2);
  EXPECT_FALSE(Profile::IsFirstSession());
  EXPECT_EQ(Profile::Gems(), preset->gems);
  EXPECT_EQ(Profile::Hero(), preset->heroId);
  EXPECT_EQ(Profile::data.heros, std::vector<int>{preset->heroId});
  EXPECT_EQ(Profile::Level(), 0);
  EXPECT_TRUE(MainStateIsCurrent());
  Relaunch();  // granted once: a third launch adds nothing
  StepNetworked(app, 2.5f);
  EXPECT_EQ(Profile::Sessions(), 3);
  EXPECT_EQ(Profile::Gems(), preset->gems);
  EXPECT_EQ(Profile::data.heros.size(), 1u);
}

TEST_F(BootTest, WithoutANetworkTheGameStartsOnTheSavedCopy) {
  Serve(R"({"combo":[{"count":55}]})");
  Launch();
  // The download must be in force before the server stops, otherwise there would be no saved copy
  // of it to start from.
  ASSERT_TRUE(StepUntil(app, [] { return KelConfig::Combo()->count == 55; }));
  StepNetworked(app, 2.5f);

  server.Stop();  // no answer from anywhere now
  Relaunch();
  // Checked before any frame is stepped after the relaunch, so the 55 comes from the saved copy.
  // The check further down shows that the failed download leaves it in place.
  EXPECT_EQ(KelConfig::Combo()->count, 55);
  StepNetworked(app, 2.5f);
  EXPECT_TRUE(log.HasWarning(" failed: "));
  EXPECT_EQ(KelConfig::Combo()->count, 55);
  EXPECT_TRUE(MainStateIsCurrent());
}

TEST_F(BootTest, StartUpActionsRunByPriorityAndAFailureSkipsOnlyItself) {
  std::vector<std::string> ran;
  // Registered out of order on purpose. Sorted, the run is -1, 2, 3, 5: the empty action at 2 is
  // passed over, the one at 3 throws and is logged, and 5 still runs.
  KelGame::AddOnLoaded(5, [&] { ran.push_back("five"); });
  KelGame::AddOnLoaded(-1, [&] { ran.push_back("minus one"); });
  KelGame::AddOnLoaded(3, [] { throw std::runtime_error("the bonus table is missing"); });
  KelGame::AddOnLoaded(2, {});
  KelGame::AddOnLoaded(2, [&] {
    ran.push_back("two");
    // Its priority 0 would put it before "two", but it is added when the run has already begun, so
    // it comes after all those registered earlier.
    KelGame::AddOnLoaded(0, [&] { ran.push_back("added while running"); });
  });
  Launch();
  StepNetworked(app, 1.5f);
  EXPECT_TRUE(ran.empty());  // not before the two seconds
  StepNetworked(app, 1);
  EXPECT_EQ(ran, (std::vector<std::string>{"minus one", "two", "five", "added while running"}));
  EXPECT_TRUE(log.HasError("KelGame: a start-up action failed: the bonus table is missing"));
  EXPECT_TRUE(log.HasLine("StartupWiring.Run"));
  EXPECT_TRUE(MainStateIsCurrent());
}

TEST_F(BootTest, WithNoServerSetTheDownloadIsSkipped) {
  // A working reply is ready, so the zero requests below mean that the game did not ask, not that
  // nothing could answer.
  server.Reply(kConfigPath, {200, "{}"});
  server.Start();  // listening, but the run is not told about it
  Launch();
  StepNetworked(app, 2.5f);
  EXPECT_TRUE(log.HasLine("KelGame: no configuration server is set"));
  EXPECT_FALSE(log.HasLine("\nGET "));
  EXPECT_EQ(server.Requests().size(), 0u);
  EXPECT_TRUE(MainStateIsCurrent());
}

TEST_F(BootTest, PlainHttpIsOnlyForServersOnThisMachine) {
  engine::App::MutableOptions().configUrl = "http://192.0.2.10/ringfall/";
  Launch();
  app.Step();
  // The address is set, so the refusal must be told apart from the case with no server. Nothing in
  // flight after one step shows that no request is left waiting for an answer.
  EXPECT_FALSE(log.HasLine("no configuration server is set"));
  EXPECT_TRUE(log.HasError("plain http is only for servers on this machine"));
  EXPECT_EQ(engine::ServiceIfAny<engine::WebTransport>()->InFlight(), 0u);
  StepNetworked(app, 2.5f);
  EXPECT_TRUE(MainStateIsCurrent());
}

TEST_F(BootTest, ARedirectOffThisMachineInTheClearIsRefusedAndNothingOfItIsSaved) {
  // The first address is on this machine and passes the check; only the redirect leads away, so
  // the rule has to be applied again to each redirect target.
  server.Redirect(kConfigPath, "http://192.0.2.2/1/config.txt");
  StartServer();
  Launch();
  StepNetworked(app, 2.5f);
  // The refused redirect is not followed by another try at the original address.
  EXPECT_EQ(server.CountOf(kConfigPath), 1u);
  EXPECT_TRUE(
      log.HasWarning(" failed: The redirect to 'http://192.0.2.2/1/config.txt' is refused: plain http is "
                     "only for servers on this machine"));
  ExpectSavedCopyIsTheDataInForce();  // the start-up stage saved the game's own, nothing refused
  EXPECT_EQ(KelConfig::Update()->mode, Kel::Config::Update::Mode::Null);
  EXPECT_TRUE(Brimel::Http::requests.empty());
  EXPECT_TRUE(MainStateIsCurrent());
}

TEST_F(BootTest, AnEndlessConfigurationEndsAtItsLimitAndTheGameGoesOn) {
  server.Endless(kConfigPath);
  StartServer();
  // Taken before the launch, to show afterwards that the cut-off body changed nothing.
  const int count = KelConfig::Combo()->count;
  Launch();
  ASSERT_TRUE(StepUntil(app, [&] { return log.HasWarning("Http: GET "); }));
  // The request has already left the list by the time its warning is seen, so a failed download
  // does not linger there.
  EXPECT_TRUE(Brimel::Http::requests.empty());
  EXPECT_TRUE(log.HasWarning(" failed: The response body is over the limit of " +
                             std::to_string(Brimel::Http::kConfigurationBodyLimit) + " bytes"));
  EXPECT_EQ(engine::ServiceIfAny<engine::WebTransport>()->InFlight(), 0u);
  StepNetworked(app, 2.5f);
  EXPECT_EQ(KelConfig::Combo()->count, count);
  ExpectSavedCopyIsTheDataInForce();  // the start-up stage saved the game's own, nothing refused
  EXPECT_TRUE(MainStateIsCurrent());
}

TEST_F(BootTest, AConfigurationServerThatNeverAnswersIsGivenUpOn) {
  server.Hold(kConfigPath, {200, R"({"combo":[{"count":88}]})"});
  StartServer();
  Launch();
  // The clock is read only once the server holds the request. The half second of tolerance below
  // covers the short gap since the game sent it and the size of the steps.
  ASSERT_TRUE(StepUntil(app, [&] { return server.Waiting() == 1; }));
  const double sent = engine::Time::TimeSinceStart();
  ASSERT_TRUE(StepUntil(
      app, [] { return Brimel::Http::requests.empty(); }, 0.1f));
  EXPECT_NEAR(engine::Time::TimeSinceStart() - sent, Brimel::Http::kConfigurationTimeout, 0.5);
  EXPECT_TRUE(log.HasWarning(" failed: No answer within the time limit of " +
                             std::to_string(Brimel::Http::kConfigurationTimeout) + " s"));
  EXPECT_EQ(engine::ServiceIfAny<engine::WebTransport>()->InFlight(), 0u);
  // A late answer changes nothing.
  server.Release();
  // Frames after the release let the late answer arrive, if anything were still listening; a count
  // of 88 would mean that it was applied.
  StepNetworked(app, 0.5f);
  EXPECT_NE(KelConfig::Combo()->count, 88);
  EXPECT_TRUE(MainStateIsCurrent());
}

TEST_F(BootTest, AnHttpsServerMustProveItsCertificate) {
  // A second server whose certificate is signed only by itself, so no authority vouches for it.
  // The connection fails during the handshake, before any request is sent, and the server
  // therefore counts none.
  LocalHttpServer secure(MakeSelfSignedServer());
  secure.Reply(kConfigPath, {200, R"({"combo":[{"count":66}]})"});
  secure.Start();
  engine::App::MutableOptions().configUrl = secure.Url("/");
  Launch();
  StepNetworked(app, 2.5f);
  EXPECT_TRUE(log.HasLine("certificate"));
  EXPECT_NE(KelConfig::Combo()->count, 66);
  EXPECT_EQ(secure.Requests().size(), 0u);
}

TEST_F(BootTest, ConfigurationAddresses) {
  // The base may end with a slash or not: the result has exactly one before the number. The last
  // argument, the ticks, becomes the whole query.
  EXPECT_EQ(KelGame::ConfigurationUrl("http://127.0.0.1:8080/ringfall/", 3, 638448912000000000),
            "http://127.0.0.1:8080/ringfall/3/config.txt?638448912000000000");
  EXPECT_EQ(KelGame::ConfigurationUrl("https://config.example.com/ringfall", 12, 7),
            "https://config.example.com/ringfall/12/config.txt?7");
}

TEST_F(BootTest, TheGameObjectIsTheSameWhicheverWayItIsReached) {
  Launch();
  // The reference for the two other accessors below; all must return this same pointer, or parts
  // of the game would work on different objects.
  Game* game = Game::Instance();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->gameObject->name, "Game");
  EXPECT_EQ(KelGame::Kelgame(), game);
  EXPECT_EQ(Brimel::GameManager::Game(), game);
}

// Uses no fixture and launches nothing, so no scene supplies the object and the first call has to
// make it. The object made is the full Game, not just a KelGame, and the second call returns it
// again instead of making another.
TEST(BootWithoutScene, TheGameObjectIsMadeWhenTheSceneHasNone) {
  TestApp app;
  KelGame* game = KelGame::Kelgame();
  ASSERT_NE(game, nullptr);
  EXPECT_NE(dynamic_cast<Game*>(game), nullptr);
  EXPECT_EQ(game->gameObject->name, "Game");
  EXPECT_TRUE(game->gameObject->IsPersistent());
  EXPECT_EQ(KelGame::Kelgame(), game);
}

}  // namespace
