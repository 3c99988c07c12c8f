// Http downloads against a real local server on the harness clock: statuses for each kind of answer,
// the byte-order mark, headers, POST, time limits in game time, body limits, what the log keeps of a
// body, attempts a second apart, progress, queued requests, and requests that never go out.
#include "services/Http.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/net/WebRequest.h"
#include "platform/net/WebTransport.h"
#include "support/ConfigSupport.h"
#include "support/LocalHttpServer.h"
#include "support/NetworkSteps.h"
#include "support/RawSocketServer.h"
#include "support/TestApp.h"

using Brimel::Http;
using Status = Brimel::Http::Status;
using testing_support::LocalHttpServer;
using testing_support::LogRecorder;
using testing_support::StepNetworked;
using testing_support::StepUntil;
using testing_support::TestApp;

namespace {

// The three bytes of the UTF-8 byte-order mark. The answer cases put it before a JSON text and
// alone, since a mark left in front would reach the caller as part of the text.
const std::string kBom = "\xEF\xBB\xBF";

// One run of a completion handler. The text is optional so that an empty answer ("") stays
// distinct from no answer at all (nullopt).
struct Call {
  Status status;
  std::optional<std::string> text;
  double gameTime;
};

// Gives each test its own server, game clock and list of completions. A test sets its routes and
// starts the server, begins a download with Recorder() as the handler, then steps the app until
// the completion shows up in the list.
class HttpTest : public ::testing::Test {
 protected:
  // The handler stamps each completion with the game time at which it runs, which lets the
  // time-limit test measure in game seconds however slow the machine is. It appends rather than
  // overwrites, so a handler run twice shows as a second entry.
  Http::CompletedHandler Recorder() {
    return [this](Status status, std::optional<std::string> text) {
      calls.push_back({status, std::move(text), engine::Time::TimeSinceStart()});
    };
  }
  // The wait is over as soon as the list holds anything, so a test that downloads more than once
  // has to clear the list before each round; otherwise the previous round's completion would be
  // taken for the new one.
  bool WaitForCall() {
    return StepUntil(app, [&] { return !calls.empty(); });
  }

  // Declared before the app and therefore destroyed after it: the server is still there while the
  // app and its transfers are torn down.
  LocalHttpServer server;
  TestApp app;
  std::vector<Call> calls;
};

// One route with the status and text its download must end in. The name also becomes the suffix of
// the generated test's name, so it must be unique and made of characters that a test name allows.
struct AnswerCase {
  const char* name;
  const char* path;
  Status status;
  std::optional<std::string> text;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe the
// parameter; without it the struct would be printed as raw bytes.
void PrintTo(const AnswerCase& c, std::ostream* out) {
  *out << c.name;
}

// Joins the fixture with GoogleTest's parameter interface, so that the one test body below runs
// once for each AnswerCase.
class HttpAnswerTest : public HttpTest, public ::testing::WithParamInterface<AnswerCase> {};

// Every run sets up all the routes and then asks for just the one its parameter names, because the
// redirects lead to other routes: "/moved-away" needs "/missing" to exist. After the completion a
// few more steps are taken, so that a handler called a second time would be caught by the count,
// and the shared request list must be empty again.
TEST_P(HttpAnswerTest, EndsWithTheStatusOfTheAnswer) {
  server.Reply("/plain", {200, "hello"});
  server.Reply("/bom", {200, kBom + R"({"version":2})"});
  server.Reply("/bom-only", {200, kBom});
  server.Reply("/empty", {200, ""});
  server.Reply("/no-content", {204, ""});
  server.Redirect("/moved", "/plain");
  server.Redirect("/moved-away", "/missing");
  server.Reply("/missing", {404, "not found"});
  server.Reply("/broken", {500, "server error"});
  server.Redirect("/loop", "/loop");
  server.Raw().Get("/not-modified",
                   [](const httplib::Request&, httplib::Response& response) { response.status = 304; });
  server.Start();

  const AnswerCase& c = GetParam();
  Http::DownloadText(server.Url(c.path), std::nullopt, std::nullopt, Recorder());
  ASSERT_TRUE(WaitForCall());
  app.Step(5);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].status, c.status);
  EXPECT_EQ(calls[0].text, c.text);
  EXPECT_TRUE(Http::requests.empty());
}

// Only a 200 ends in Done, and its text may be empty but is present. 404 and 500 are ServerError.
// 204, 304 and a redirect that never ends count as NetworkError, and none of these failures passes
// on a text. A redirect is judged by where it ends: "/moved-away" leads to a 404 and so gives
// ServerError.
INSTANTIATE_TEST_SUITE_P(
    Answers, HttpAnswerTest,
    ::testing::Values(AnswerCase{"Ok", "/plain", Status::Done, "hello"},
                      AnswerCase{"ByteOrderMarkRemoved", "/bom", Status::Done, R"({"version":2})"},
                      AnswerCase{"OnlyAByteOrderMark", "/bom-only", Status::Done, ""},
                      AnswerCase{"EmptyBody", "/empty", Status::Done, ""},
                      AnswerCase{"NoContent", "/no-content", Status::NetworkError, std::nullopt},
                      AnswerCase{"RedirectToOk", "/moved", Status::Done, "hello"},
                      AnswerCase{"RedirectToNotFound", "/moved-away", Status::ServerError, std::nullopt},
                      AnswerCase{"TooManyRedirects", "/loop", Status::NetworkError, std::nullopt},
                      AnswerCase{"NotModified", "/not-modified", Status::NetworkError, std::nullopt},
                      AnswerCase{"NotFound", "/missing", Status::ServerError, std::nullopt},
                      AnswerCase{"InternalError", "/broken", Status::ServerError, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The count of efforts goes down as attempts are made: the single default attempt leaves 0. The
// extra steps after the failure leave time for an unwanted retry to reach the server and be
// counted.
TEST_F(HttpTest, OneAttemptByDefaultAndNoRetry) {
  server.Reply("/broken", {500, "server error"});
  server.Start();
  auto request = Http::DownloadText(server.Url("/broken"), std::nullopt, std::nullopt, Recorder());
  ASSERT_TRUE(WaitForCall());
  StepNetworked(app, 3);
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_EQ(server.CountOf("/broken"), 1u);
  EXPECT_EQ(request->status, Status::ServerError);
  EXPECT_EQ(request->efforts, 0);
}

// The server is started only to get a URL with a real port, then stopped, so that nothing listens
// there when the download begins.
TEST_F(HttpTest, NoServerIsANetworkError) {
  server.Start();
  const std::string url = server.Url("/config.txt");
  server.Stop();
  Http::DownloadText(url, std::nullopt, std::nullopt, Recorder());
  ASSERT_TRUE(WaitForCall());
  EXPECT_EQ(calls[0].status, Status::NetworkError);
  EXPECT_EQ(calls[0].text, std::nullopt);
}

// The header promises 100 bytes but only the 8 of {"part": arrive before the connection ends. The
// 200 must not be enough for success, or callers would be handed half a JSON text.
TEST_F(HttpTest, ABodyCutShortIsNotASuccess) {
  testing_support::RawSocketServer raw("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"part\":");
  Http::DownloadText(raw.Url("/config.txt"), std::nullopt, std::nullopt, Recorder());
  ASSERT_TRUE(WaitForCall());
  EXPECT_EQ(calls[0].status, Status::NetworkError);
  EXPECT_EQ(calls[0].text, std::nullopt);
}

// These overloads take a handler without a status, so a failure can be told only by the missing
// text. Both downloads are under way together and may finish in either order, which is why the
// results are searched for and not compared by position.
TEST_F(HttpTest, TextOnlyHandlersGetTheTextOrNone) {
  server.Reply("/plain", {200, "hello"});
  server.Reply("/missing", {404, "not found"});
  server.Start();
  std::vector<std::optional<std::string>> texts;
  Http::DownloadText(server.Url("/plain"), [&](std::optional<std::string> text) { texts.push_back(text); });
  Http::DownloadText(server.Url("/missing"), std::nullopt,
                     [&](std::optional<std::string> text) { texts.push_back(text); });
  ASSERT_TRUE(StepUntil(app, [&] { return texts.size() == 2; }));
  EXPECT_NE(std::find(texts.begin(), texts.end(), std::optional<std::string>("hello")), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), std::nullopt), texts.end());
}

TEST_F(HttpTest, SendsTheFixedHeadersThenTheCallersAndLogsBothWays) {
  server.Reply("/plain", {200, "hello"});
  server.Start();
  LogRecorder log;
  const std::string url = server.Url("/plain");
  Http::DownloadText(url, std::nullopt, Http::Headers{{"Accept", "text/plain"}, {"X-Player", "7"}},
                     Recorder());
  ASSERT_TRUE(WaitForCall());

  const auto received = server.Requests();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "GET");
  EXPECT_EQ(received[0].Header("Accept"), "text/plain");  // the caller's pair wins over the fixed one
  EXPECT_EQ(received[0].Header("Cache-Control"), "no-cache, no-store, must-revalidate");
  EXPECT_EQ(received[0].Header("X-Player"), "7");
  EXPECT_EQ(log.CountExactly("\nGET " + url + "\n"), 1u);
  EXPECT_EQ(log.CountExactly("\nDownloaded 5 Bytes from GET " + url + "\nError: No error\nhello\n"), 1u);
}

// The method depends on whether a body was given, not on whether it holds anything: nullopt makes
// a GET, an empty string a POST with the JSON content type.
TEST_F(HttpTest, PostWithAnEmptyBodyIsStillAJsonPost) {
  server.Reply("/scores", {200, "saved"});
  server.Start();
  LogRecorder log;
  const std::string url = server.Url("/scores");
  Http::DownloadText(url, std::string(), std::nullopt, Recorder());
  ASSERT_TRUE(WaitForCall());
  EXPECT_EQ(calls[0].status, Status::Done);
  const auto received = server.Requests();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "POST");
  EXPECT_EQ(received[0].Header("Content-Type"), "application/json");
  EXPECT_EQ(received[0].body, "");
  EXPECT_EQ(received[0].Header("Accept"), "*/*");
  EXPECT_EQ(log.CountExactly("\nPOST " + url + "\nPostData:\n"), 1u);
}

// The name holds a character outside ASCII, so the comparison would show a body that was
// re-encoded or escaped on its way.
TEST_F(HttpTest, PostSendsTheJsonBodyAsItIs) {
  server.Reply("/scores", {200, "saved"});
  server.Start();
  const std::string body = R"({"name":"Zoë","level":12})";
  Http::DownloadText(server.Url("/scores"), body, std::nullopt, Recorder());
  ASSERT_TRUE(WaitForCall());
  EXPECT_EQ(server.Requests().at(0).body, body);
}

// The two routes go over the limit in different ways: "/endless" has no end, so it can finish only
// if the transfer is stopped while data still arrives, and "/config.txt" is a finite 5000 bytes
// against 4096. Neither may hand over the part that did fit.
TEST_F(HttpTest, ABodyOverTheRequestsLimitIsANetworkError) {
  server.Endless("/endless");
  server.Reply("/config.txt", {200, std::string(5000, 'c')});
  server.Start();
  for (const char* path : {"/endless", "/config.txt"}) {
    SCOPED_TRACE(path);
    calls.clear();
    // The request is built by hand because the limit is set on the request itself; Enqueue then
    // takes it the way the shared list expects.
    auto request = std::make_shared<Http::Request>();
    request->url = server.Url(path);
    request->bodyLimit = 4096;
    request->onCompleted = Recorder();
    Http::Enqueue(request);
    ASSERT_TRUE(WaitForCall());
    EXPECT_EQ(calls[0].status, Status::NetworkError);
    EXPECT_EQ(calls[0].text, std::nullopt);
    EXPECT_EQ(request->status, Status::NetworkError);
  }
  EXPECT_TRUE(Http::requests.empty());
  // Nothing may stay open in the transport after the failure, or the endless answer would go on
  // arriving with nobody to take it.
  EXPECT_EQ(engine::ServiceIfAny<engine::WebTransport>()->InFlight(), 0u);
}

// Whatever the body, the log gets its first bytes (cut between characters) and its size.
TEST_F(HttpTest, TheLogKeepsABoundedPartOfALongBody) {
  // The single "a" puts each two-byte character at an odd offset, so one of them covers bytes 4095
  // and 4096 and straddles a cut after 4096 bytes. The log must then keep 4095 bytes: of the
  // 300001 here, 295906 are reported as left out.
  std::string accents = "a";
  while (accents.size() < 300'000) accents += "\xC3\xA9";  // "é": a character cut at the limit
  server.Reply("/long", {200, std::string(600'000, 'l')});
  server.Reply("/accents", {200, accents});
  server.Start();

  struct LogCase {
    const char* path;
    std::string downloaded;  // how the line starts
    std::string left;        // what it says of the rest
  };
  // 600000 - 595904 = 4096 bytes kept for the plain letters; the accented text keeps one byte less
  // because its last character would not fit whole.
  const LogCase cases[] = {{"/long", "Downloaded 600000 Bytes", "... (595904 more bytes not logged)"},
                           {"/accents", "Downloaded " + std::to_string(accents.size()) + " Bytes",
                            "... (" + std::to_string(accents.size() - 4095) + " more bytes not logged)"}};
  for (const LogCase& c : cases) {
    SCOPED_TRACE(c.path);
    calls.clear();
    LogRecorder log;
    Http::DownloadText(server.Url(c.path), std::nullopt, std::nullopt, Recorder());
    ASSERT_TRUE(WaitForCall());
    const auto line = std::find_if(log.lines.begin(), log.lines.end(), [](const auto& entry) {
      return entry.second.find("Downloaded ") != std::string::npos;
    });
    ASSERT_NE(line, log.lines.end());
    const std::string& text = line->second;
    // The 400 bytes on top leave room for the URL, the size and the note about the rest.
    EXPECT_LT(text.size(), Http::kLoggedBodyBytes + 400);
    EXPECT_NE(text.find(c.downloaded), std::string::npos) << text.substr(0, 200);
    EXPECT_NE(text.find(c.left), std::string::npos) << text.substr(text.size() - 200);
    // The bound holds for all lines recorded during the download, so the body cannot slip into the
    // log by way of another message.
    for (const auto& [level, other] : log.lines) EXPECT_LT(other.size(), Http::kLoggedBodyBytes + 400);
  }
}

// A failed attempt is one warning line that says what happened (and, of an answer with a body, how it
// began), not a block of lines at the information level.
TEST_F(HttpTest, AFailedAttemptIsOneWarningLineSayingWhatHappened) {
  // The line break inside the body checks that the warning escapes it and stays on one line.
  // "busy", the break and "please wait" make 16 bytes, hence the 600016 in the expected text; 16 +
  // 184 gives the 200 characters that are quoted.
  server.Reply("/refused", {500, "busy\nplease wait" + std::string(600'000, 'r')});
  server.Reply("/gone", {404, "not here"});
  server.Reply("/empty", {204, ""});
  server.Endless("/endless");
  server.Start();
  testing_support::RawSocketServer closing("");  // closes every connection without a word
  const std::string nowhere = closing.Url("/config.txt");

  struct FailureCase {
    std::string url;
    int efforts;
    std::string line;  // the whole warning, or its start when it ends in "..."
  };
  // The ending depends on the attempts that remain: with 2 efforts the first warning announces
  // another try, with 1 it says none is left. An answer is quoted only where there is a body, so
  // the 204 shows just its code.
  const FailureCase cases[] = {
      {server.Url("/refused"), 1,
       "Http: GET " + server.Url("/refused") +
           " failed: HTTP error 500 (answer of 600016 bytes: \"busy\\nplease wait" + std::string(184, 'r') +
           "...\"); no attempt left"},
      {server.Url("/gone"), 2,
       "Http: GET " + server.Url("/gone") +
           " failed: HTTP error 404 (answer: \"not here\"); trying again in 1 s"},
      {server.Url("/empty"), 1,
       "Http: GET " + server.Url("/empty") + " failed: the answer was code 204; no attempt left"},
      {server.Url("/endless"), 1,
       "Http: GET " + server.Url("/endless") + " failed: The response body is over the limit of " +
           std::to_string(engine::WebRequest::kDefaultBodyLimit) + " bytes ..."},
      {nowhere, 1, "Http: GET " + nowhere + " failed: Empty reply from server; no attempt left"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.url);
    calls.clear();
    LogRecorder log;
    Http::DownloadText(c.url, std::nullopt, std::nullopt, Recorder(), {}, 0, c.efforts);
    ASSERT_TRUE(WaitForCall());
    std::vector<std::string> warnings;
    for (const auto& [level, text] : log.lines) {
      // The "Downloaded" block belongs to successful answers; a failure must not write it as well.
      EXPECT_EQ(text.find("\nDownloaded"), std::string::npos) << text;
      if (level == engine::LogLevel::Warning) warnings.push_back(text);
    }
    // One warning for each attempt: "/gone" with 2 efforts gives two, and its handler runs only
    // after the second. Only the first warning is compared with the expected line.
    ASSERT_EQ(warnings.size(), static_cast<size_t>(c.efforts));
    EXPECT_EQ(warnings[0].find('\n'), std::string::npos) << warnings[0];
    // Only an expected line that ends in "..." is compared as a beginning. The one for "/refused"
    // has dots in the middle but ends in "left", so it is compared whole.
    if (c.line.size() > 3 && c.line.substr(c.line.size() - 3) == "...") {
      EXPECT_EQ(warnings[0].substr(0, c.line.size() - 3), c.line.substr(0, c.line.size() - 3));
    } else {
      EXPECT_EQ(warnings[0], c.line);
    }
  }
}

// The server takes the request and keeps silent, so that nothing but the limit of 5 game seconds
// can end it. The handler must run after the limit has passed, and within a tenth of a second of
// it.
TEST_F(HttpTest, TimeLimitFailsShortlyAfterItsGameSeconds) {
  server.Hold("/silent", {200, "late"});
  server.Start();
  LogRecorder log;
  auto request = Http::DownloadText(server.Url("/silent"), std::nullopt, std::nullopt, Recorder(), {}, 5);
  const double sent = engine::Time::TimeSinceStart();
  // No game time passes until the server holds it, so the limit cannot run out before it gets there.
  ASSERT_TRUE(StepUntil(
      app, [&] { return server.Waiting() == 1; }, 0.0f));
  EXPECT_EQ(request->status, Status::Downloading);
  ASSERT_TRUE(WaitForCall());
  EXPECT_EQ(calls[0].status, Status::NetworkError);
  EXPECT_EQ(calls[0].text, std::nullopt);
  EXPECT_GT(calls[0].gameTime - sent, 5.0);
  EXPECT_LT(calls[0].gameTime - sent, 5.1);
  // The abandoned attempt is cancelled in the transport, and its late answer changes nothing.
  EXPECT_EQ(engine::ServiceIfAny<engine::WebTransport>()->InFlight(), 0u);
  EXPECT_TRUE(log.HasWarning("Http: GET " + server.Url("/silent") +
                             " failed: No answer within the time limit of 5 s; no attempt left"));
  server.Release();
  StepNetworked(app, 1);
  EXPECT_EQ(calls.size(), 1u);
}

// A limit of 0 means no limit. The request stays listed and Downloading however long the game is
// stepped, and the late answer still completes it normally.
TEST_F(HttpTest, WithoutATimeLimitItWaitsAsLongAsTheConnectionStaysOpen) {
  server.Hold("/silent", {200, "late"});
  server.Start();
  auto request = Http::DownloadText(server.Url("/silent"), std::nullopt, std::nullopt, Recorder(), {}, 0);
  StepNetworked(app, 30, 0.05f);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(request->status, Status::Downloading);
  EXPECT_EQ(Http::requests.size(), 1u);
  // It still completes once the server answers.
  server.Release();
  ASSERT_TRUE(WaitForCall());
  EXPECT_EQ(calls[0].status, Status::Done);
  EXPECT_EQ(calls[0].text, "late");
}

// The second between attempts is the client's own, counted in game time from the failure it saw to
// the next attempt it sent; how long the server takes to answer each does not enter into it.
TEST_F(HttpTest, ThreeAttemptsASecondApartEndInOneSuccess) {
  // One answer for each request, in this order. The two failures use different codes, and both
  // have to show as ServerError.
  server.Script("/flaky", {{500, "busy"}, {503, "still busy"}, {200, "at last"}});
  server.Start();
  auto request = Http::DownloadText(server.Url("/flaky"), std::nullopt, std::nullopt, Recorder(), {}, 0, 3);
  std::vector<std::pair<Status, double>> seen;  // each change of status, with the game time it was seen
  // The condition doubles as an observer: each time it is checked it notes a changed status. The
  // note comes before the check of the completion, so the final Done is recorded before the wait
  // ends.
  ASSERT_TRUE(StepUntil(app, [&] {
    if (seen.empty() || seen.back().first != request->status)
      seen.emplace_back(request->status, engine::Time::TimeSinceStart());
    return !calls.empty();
  }));
  app.Step(5);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].status, Status::Done);
  EXPECT_EQ(calls[0].text, "at last");
  EXPECT_EQ(server.CountOf("/flaky"), 3u);
  std::vector<Status> statuses;
  for (const auto& [status, time] : seen) statuses.push_back(status);
  // The status stays ServerError during the pause and goes straight back to Downloading, while the
  // handler hears nothing of the failed attempts. Entries 1 and 3 are therefore the failures, and
  // the entry after each is the next attempt.
  ASSERT_EQ(statuses, (std::vector<Status>{Status::Downloading, Status::ServerError, Status::Downloading,
                                           Status::ServerError, Status::Downloading, Status::Done}));
  // Each pause runs from a failure to the following Downloading, so entries 1 to 2 and 3 to 4. The
  // margin of 2.5 frames at 60 a second is about 0.04 s.
  for (size_t failure : {1u, 3u}) {
    const double wait = seen[failure + 1].second - seen[failure].second;
    EXPECT_GE(wait, 1.0) << "after failure " << failure;
    EXPECT_LT(wait, 1.0 + 2.5 / 60.0) << "after failure " << failure;  // within the frames that see it
  }
}

// Zero and negative efforts are treated alike: the request keeps its initial Ready and is not left
// in the list. Since the handler never runs either, a caller that passes such a count must not
// wait for it.
TEST_F(HttpTest, NoEffortsLeftMeansNeverSentAndNoHandler) {
  server.Reply("/plain", {200, "hello"});
  server.Start();
  for (int efforts : {0, -2}) {
    auto request =
        Http::DownloadText(server.Url("/plain"), std::nullopt, std::nullopt, Recorder(), {}, 0, efforts);
    StepNetworked(app, 2);
    EXPECT_EQ(request->status, Status::Ready);
  }
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(server.Requests().size(), 0u);
  EXPECT_TRUE(Http::requests.empty());
}

TEST_F(HttpTest, ProgressIsReportedEveryFrameWhileTheBodyArrives) {
  // Atomic because the test sets it while the server's own thread is reading it.
  std::atomic<bool> release{false};
  server.Raw().Get("/big", [&](const httplib::Request&, httplib::Response& response) {
    // The total of 400 is declared beforehand, which gives the client something to measure
    // against. The provider is called again with a growing offset: 100 bytes go out at offset 0,
    // and the other 300 only after the test releases them.
    response.set_content_provider(400, "text/plain", [&](size_t offset, size_t, httplib::DataSink& sink) {
      if (offset == 0) return sink.write(std::string(100, 'a').data(), 100);
      while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return sink.write(std::string(300, 'b').data(), 300);
    });
  });
  server.Start();
  std::vector<float> progress;
  Http::DownloadText(server.Url("/big"), std::nullopt, std::nullopt, Recorder(),
                     [&](float value) { progress.push_back(value); });
  // Zeros may be reported before the first bytes arrive, so the wait is for the first value above
  // zero. With the body held there, that is 100 / 400 = 0.25.
  ASSERT_TRUE(StepUntil(app, [&] { return !progress.empty() && progress.back() > 0; }));
  EXPECT_FLOAT_EQ(progress.back(), 0.25f);
  release = true;
  ASSERT_TRUE(WaitForCall());
  EXPECT_EQ(calls[0].text->size(), 400u);
  // Progress may repeat a value but must not fall back, and it stays between 0 and 1.
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  for (float value : progress) {
    EXPECT_GE(value, 0.0f);
    EXPECT_LE(value, 1.0f);
  }
}

// Both requests are handed over in the same frame, so any gap between them comes from the queue
// and not from the caller. They go to the instance directly, with the queued flag set.
TEST_F(HttpTest, QueuedRequestsGoOutASecondApart) {
  server.Reply("/plain", {200, "hello"});
  server.Start();
  Http* http = Http::Instance();
  std::vector<std::shared_ptr<Http::Request>> requests;
  for (int i = 0; i < 2; ++i) {
    auto request = std::make_shared<Http::Request>();
    request->url = server.Url("/plain");
    request->queued = true;
    request->onCompleted = Recorder();
    http->DownloadText(request);
    requests.push_back(request);
  }
  // When each request is sent, seen on the client's side as the line it logs on its way out (the
  // server's clock would add its own lag, and a reply may come within the frame that sent it).
  std::vector<double> sentAt;
  const int token = engine::Log::AddNoticeHandler([&](engine::LogLevel, std::string_view text) {
    // The match must be at the very start of the message: the block logged for the answer also
    // contains "GET" and the URL, but begins with "Downloaded".
    if (text.find("\nGET " + server.Url("/plain") + "\n") == 0)
      sentAt.push_back(engine::Time::TimeSinceStart());
  });
  const bool answered = StepUntil(app, [&] { return calls.size() == 2; });
  // Removed before the assertions, since the handler refers to local variables and a failed ASSERT
  // leaves the test at once.
  engine::Log::RemoveNoticeHandler(token);
  ASSERT_TRUE(answered);
  ASSERT_EQ(sentAt.size(), 2u);
  EXPECT_GE(sentAt[0], 1.0);  // the first waits for a second after the start of the game clock
  // The small tolerance allows for rounding in the subtraction of two clock values.
  EXPECT_GE(sentAt[1] - sentAt[0], 1.0 - 1e-6);
  EXPECT_EQ(server.Requests().size(), 2u);
  EXPECT_TRUE(Http::requests.empty());  // the instance operation does not list its requests
}

// No component is made here: asking for the instance is enough to get one, on a persistent game
// object, and asking again must not make a second.
TEST_F(HttpTest, InstanceLivesOnTheGameObjectAndStaysTheSame) {
  Http* first = Http::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject->name, "Game");
  EXPECT_TRUE(first->gameObject->IsPersistent());
  EXPECT_EQ(Http::Instance(), first);
}

// The component is added before anything asks for the instance, so Instance() has to find this one
// and not create its own.
TEST_F(HttpTest, AComponentMadeOtherwiseRegistersItself) {
  Http* own = engine::GameObject::Create("Services")->AddComponent<Http>();
  EXPECT_EQ(Http::Instance(), own);
}

// With its game object inactive the component cannot run the download. The failure shows only in
// the log: the handler is not called, and the request must not stay in the list, where nothing
// would ever finish it.
TEST_F(HttpTest, AnInactiveGameObjectSendsNothingAndListsNothing) {
  server.Reply("/plain", {200, "hello"});
  server.Start();
  Http::Instance()->gameObject->SetActive(false);
  LogRecorder log;
  Http::DownloadText(server.Url("/plain"), std::nullopt, std::nullopt, Recorder());
  StepNetworked(app, 1);
  EXPECT_TRUE(log.HasError("could not be started"));
  EXPECT_TRUE(Http::requests.empty());
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(server.Requests().size(), 0u);
}

TEST_F(HttpTest, DownloadsEndWithTheirComponent) {
  server.Hold("/silent", {200, "late"});
  server.Start();
  Http::DownloadText(server.Url("/silent"), std::nullopt, std::nullopt, Recorder());
  // Waits until the server really holds the request, so that the component is destroyed in the
  // middle of a transfer and not before it was sent.
  ASSERT_TRUE(StepUntil(app, [&] { return server.Waiting() == 1; }));
  engine::LiveScene().DestroyImmediate(Http::Instance()->gameObject);
  // The list is reached through the class, not the destroyed component, so ending the component
  // has to take its requests out and cancel their transfers.
  EXPECT_TRUE(Http::requests.empty());
  EXPECT_EQ(engine::ServiceIfAny<engine::WebTransport>()->InFlight(), 0u);
  // The held answer is let go only now, to show that a reply arriving after the component's end no
  // longer reaches the handler.
  server.Release();
  StepNetworked(app, 1);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
