// The web request layer against a real local server: what arrives, what is sent, redirects and where
// they may lead, errors, progress, time and body limits, cancellation in the transport and certificate
// verification.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/Services.h"
#include "platform/net/WebRequest.h"
#include "platform/net/WebTransport.h"
#include "support/LocalHttpServer.h"
#include "support/NetworkSteps.h"
#include "support/RawSocketServer.h"
#include "support/TestApp.h"
#include "support/TestCertificate.h"

using engine::WebRequest;
using engine::WebTransport;
using testing_support::LocalHttpServer;
using testing_support::StepUntil;
using testing_support::TestApp;

namespace {

// Each test gets its own server and engine. The tests register their routes first, call
// server.Start(), build requests from server.Url(), send them, and then step the app until they
// end.
class WebRequestTest : public ::testing::Test {
 protected:
  // Transfers move on only as frames run, so this steps the app until the request is done. It
  // hands back what StepUntil reports, and callers assert on that so a request that never ends
  // fails the test instead of being read half finished.
  bool Finish(WebRequest& request) {
    return StepUntil(app, [&] { return request.IsDone(); });
  }
  // Declared before the app, so it is destroyed after it: the engine and its transfers go while
  // the server still exists.
  LocalHttpServer server;
  TestApp app;
};

TEST_F(WebRequestTest, GetReceivesTheBodyInALaterFrame) {
  server.Reply("/hello", {200, "hello there"});
  server.Start();
  auto request = WebRequest::Get(server.Url("/hello"));
  ASSERT_TRUE(request->Send());
  EXPECT_FALSE(request->IsDone());  // nothing moves before the next frame
  ASSERT_TRUE(Finish(*request));
  EXPECT_EQ(request->ResponseCode(), 200);
  EXPECT_EQ(request->Text(), "hello there");
  // "hello there" is 5 + 1 + 5 = 11 bytes, counted as body only, without the headers.
  EXPECT_EQ(request->BytesReceived(), 11u);
  EXPECT_EQ(request->Error(), "");
  EXPECT_FALSE(request->IsHttpError());
  EXPECT_FLOAT_EQ(request->Progress(), 1.0f);
  // A finished request must leave nothing behind in the transport, even while the request object
  // itself is still alive.
  EXPECT_EQ(engine::ServiceIfAny<WebTransport>()->InFlight(), 0u);
}

TEST_F(WebRequestTest, SendsMethodHeadersAndBody) {
  server.Reply("/echo", {200, "ok"});
  server.Start();
  auto request = WebRequest::Post(server.Url("/echo"), R"({"level":3})", "application/json");
  request->SetHeader("X-Ringfall", "one");
  request->SetHeader("x-ringfall", "two");  // same name: replaced, not repeated
  ASSERT_TRUE(request->Send());
  ASSERT_TRUE(Finish(*request));
  const auto received = server.Requests();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "POST");
  EXPECT_EQ(received[0].body, R"({"level":3})");
  EXPECT_EQ(received[0].Header("Content-Type"), "application/json");
  // One entry, together with the value "two" below, tells replacing apart from both appending a
  // second line and ignoring the later call.
  EXPECT_EQ(received[0].headers.count("X-Ringfall"), 1u);
  EXPECT_EQ(received[0].Header("X-Ringfall"), "two");
  // libcurl can add "Expect: 100-continue" to a POST by itself and then wait for the server's
  // go-ahead before sending the body.
  EXPECT_FALSE(received[0].HasHeader("Expect"));
}

// SetHeader answers false for a bad name or value and stores nothing, so the request is never sent
// here and no server is started.
TEST_F(WebRequestTest, RefusesHeaderLinesThatCouldSmuggleOthers) {
  auto request = WebRequest::Get("http://127.0.0.1:9/");
  // CR LF ends a header line, so this value would put a second header, X-Injected, into the
  // request.
  EXPECT_FALSE(request->SetHeader("X-A", "1\r\nX-Injected: yes"));
  EXPECT_FALSE(request->SetHeader("X-B\n", "1"));
  // The first colon ends a header's name: sent as it stands, this would arrive as X-C with the
  // value "d: 1".
  EXPECT_FALSE(request->SetHeader("X-C: d", "1"));
  EXPECT_FALSE(request->SetHeader("", "1"));
  EXPECT_TRUE(request->Headers().empty());
}

TEST_F(WebRequestTest, FollowsRedirectsAndReportsTheFinalAnswer) {
  server.Redirect("/old", "/new");
  server.Reply("/new", {200, "moved here"});
  server.Redirect("/gone", "/missing", 301);
  server.Reply("/missing", {404, "not here"});
  // The route points at itself, so only a bound on the number of redirects can end this request.
  server.Redirect("/loop", "/loop");
  server.Start();

  auto moved = WebRequest::Get(server.Url("/old"));
  auto gone = WebRequest::Get(server.Url("/gone"));
  auto loop = WebRequest::Get(server.Url("/loop"));
  moved->Send();
  gone->Send();
  loop->Send();
  // The three requests run side by side, and one loop steps them all, since each frame moves every
  // transfer on.
  ASSERT_TRUE(StepUntil(app, [&] { return moved->IsDone() && gone->IsDone() && loop->IsDone(); }));

  EXPECT_EQ(moved->ResponseCode(), 200);
  EXPECT_EQ(moved->Text(), "moved here");
  EXPECT_EQ(gone->ResponseCode(), 404);
  EXPECT_TRUE(gone->IsHttpError());
  EXPECT_EQ(gone->Error(), "HTTP error 404");
  EXPECT_EQ(gone->Text(), "not here");  // the body of an error answer is kept
  // The last answer received was itself a redirect, so its code stays readable while the error
  // tells why the chain ended.
  EXPECT_EQ(loop->ResponseCode(), 302);
  EXPECT_NE(loop->Error(), "");  // too many redirects
}

TEST_F(WebRequestTest, PlainHttpRedirectsMayNotLeaveThisMachine) {
  // A raw handler is used because this answer needs both a redirect and a body of its own.
  server.Raw().Get("/away", [](const httplib::Request&, httplib::Response& response) {
    response.set_redirect("http://192.0.2.2/1/config.txt");
    response.set_content(R"({"update":{"mode":2}})", "application/json");  // not the answer either
  });
  server.Start();
  auto request = WebRequest::Get(server.Url("/away"));
  request->Send();
  ASSERT_TRUE(Finish(*request));
  // Refused before any connection to the other address is tried.
  EXPECT_EQ(request->Error(),
            "The redirect to 'http://192.0.2.2/1/config.txt' is refused: plain http is only for servers on "
            "this machine, use https");
  // The code is that of the redirect answer, the only one that arrived; its body is dropped, so a
  // caller cannot take it for the file it asked for.
  EXPECT_EQ(request->ResponseCode(), 302);
  EXPECT_EQ(request->Text(), "");
  EXPECT_EQ(engine::ServiceIfAny<WebTransport>()->InFlight(), 0u);
}

// The plain server is on this machine, where plain http is otherwise accepted. The refusal of
// /down therefore comes from the step from https to http alone, while /along shows that a redirect
// within https still works.
TEST_F(WebRequestTest, WhatStartsOverHttpsStaysOnHttps) {
  std::string certificate;
  LocalHttpServer secure(testing_support::MakeSelfSignedServer(&certificate));
  server.Reply("/plain", {200, "in the clear"});
  server.Start();
  secure.Redirect("/down", server.Url("/plain"));
  secure.Redirect("/along", "/sealed");
  secure.Reply("/sealed", {200, "sealed"});
  secure.Start();

  auto down = WebRequest::Get(secure.Url("/down"));
  auto along = WebRequest::Get(secure.Url("/along"));
  for (WebRequest* request : {down.get(), along.get()}) {
    // The server signs its own certificate, so each request has to be told to trust it before it
    // is sent; otherwise the handshake would fail before any redirect was seen.
    request->SetTrustedCertificates(certificate);
    request->Send();
  }
  ASSERT_TRUE(StepUntil(app, [&] { return down->IsDone() && along->IsDone(); }));

  EXPECT_EQ(along->Error(), "");
  EXPECT_EQ(along->Text(), "sealed");
  EXPECT_EQ(down->Error(),
            "The redirect to '" + server.Url("/plain") + "' is refused: plain http may not follow https");
  EXPECT_EQ(down->Text(), "");
  // The error alone would not show when the refusal came; a count of zero shows the plain server
  // was never asked.
  EXPECT_EQ(server.CountOf("/plain"), 0u);
}

// Following redirects ourselves keeps what libcurl did when it followed them: credentials stay with
// the server they were meant for, 303 (and 301/302 after a POST) asks again with GET, 307 repeats.
TEST_F(WebRequestTest, RedirectsKeepCredentialsWithTheirServerAndMethodsAsBrowsersDo) {
  // A second server on its own port counts as another server for credentials, even though both run
  // on the same machine.
  LocalHttpServer other;
  other.Reply("/target", {200, "there"});
  other.Start();
  server.Redirect("/see-other", other.Url("/target"), 303);
  server.Redirect("/found", other.Url("/target"), 302);
  server.Redirect("/temporary", other.Url("/target"), 307);
  server.Redirect("/here", "/target", 307);
  server.Reply("/target", {200, "here"});
  server.Start();

  struct Hop {
    const char* path;
    // The server whose record is read after the hop: the other one for the first three cases, the
    // first one for /here.
    LocalHttpServer* lands;
    const char* method;
    // Covers Content-Type too: when the POST turns into a GET, the header describing the body has
    // to go with it.
    bool keepsBody;
    bool keepsCredentials;
  };
  const Hop hops[] = {{"/see-other", &other, "GET", false, false},
                      {"/found", &other, "GET", false, false},
                      {"/temporary", &other, "POST", true, false},
                      {"/here", &server, "POST", true, true}};
  const std::string body = R"({"gems":5})";
  for (const Hop& hop : hops) {
    SCOPED_TRACE(hop.path);
    auto request = WebRequest::Post(server.Url(hop.path), body, "application/json");
    request->SetHeader("Authorization", "Bearer secret");
    request->SetHeader("Cookie", "session=1");
    request->SetHeader("X-Ringfall", "kept");
    request->Send();
    ASSERT_TRUE(Finish(*request));
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->ResponseCode(), 200);
    // The first server also records the requests that it answered with redirects, and both keep
    // records from earlier cases. The last entry is the one the current hop ended on.
    const auto received = hop.lands->Requests().back();
    EXPECT_EQ(received.path, "/target");
    EXPECT_EQ(received.method, hop.method);
    EXPECT_EQ(received.body, hop.keepsBody ? body : "");
    EXPECT_EQ(received.HasHeader("Content-Type"), hop.keepsBody);
    EXPECT_EQ(received.HasHeader("Authorization"), hop.keepsCredentials);
    EXPECT_EQ(received.HasHeader("Cookie"), hop.keepsCredentials);
    // Only credentials are held back: an ordinary header goes along on every hop, also to the
    // other server.
    EXPECT_EQ(received.Header("X-Ringfall"), "kept");
  }
}

TEST_F(WebRequestTest, ABodyOverTheLimitEndsTheTransfer) {
  constexpr size_t kLimit = 100'000;
  server.Endless("/endless");
  // The smallest body over the limit, 100001 bytes. Together with the 100000 bytes of /exact it
  // pins the limit as inclusive.
  server.Reply("/declared", {200, std::string(kLimit + 1, 'd')});
  server.Reply("/exact", {200, std::string(kLimit, 'e')});
  server.Start();

  struct LimitCase {
    const char* path;
    std::string error;
    // Zero means the exact count is not checked: how much of the endless body is taken before it
    // is stopped may vary, up to the limit.
    size_t kept;
  };
  const LimitCase cases[] = {{"/endless", "The response body is over the limit of 100000 bytes", 0},
                             // A declared length over the limit is refused before its body is read.
                             {"/declared", "The response declares a body over the limit of 100000 bytes", 0},
                             {"/exact", "", kLimit}};
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.path);
    auto request = WebRequest::Get(server.Url(c.path));
    request->SetBodyLimit(kLimit);
    request->Send();
    ASSERT_TRUE(Finish(*request));
    EXPECT_EQ(request->Error(), c.error);
    // The status line comes before the body, so the code is 200 even where the transfer then ends
    // in an error. A caller has to look at Error() as well as the code.
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_LE(request->BytesReceived(), kLimit);
    if (c.kept > 0) {
      EXPECT_EQ(request->BytesReceived(), c.kept);
    }
    // The count and the text must agree after a failure too, so BytesReceived() never speaks of
    // bytes that Text() does not hold.
    EXPECT_EQ(request->Text().size(), request->BytesReceived());
    EXPECT_EQ(engine::ServiceIfAny<WebTransport>()->InFlight(), 0u);
  }
}

// No SetBodyLimit call here: a request that sets nothing must still be bounded, or this transfer
// would go on without end.
TEST_F(WebRequestTest, AnEndlessBodyStopsAtTheDefaultLimit) {
  server.Endless("/endless");
  server.Start();
  auto request = WebRequest::Get(server.Url("/endless"));
  request->Send();
  ASSERT_TRUE(Finish(*request));
  EXPECT_NE(request->Error().find("over the limit"), std::string::npos) << request->Error();
  EXPECT_LE(request->BytesReceived(), WebRequest::kDefaultBodyLimit);
}

TEST_F(WebRequestTest, ConnectionRefusedIsAnErrorWithoutCode) {
  server.Start();
  // Starting the server gives a real port for the URL; stopping it again leaves nothing listening
  // there, so the connection is refused at once.
  const std::string url = server.Url("/");
  server.Stop();
  auto request = WebRequest::Get(url);
  request->Send();
  ASSERT_TRUE(Finish(*request));
  // Zero stands for no HTTP answer at all, unlike a 404, which has a code and a body.
  EXPECT_EQ(request->ResponseCode(), 0);
  EXPECT_NE(request->Error(), "");
  EXPECT_EQ(request->Text(), "");
}

// A file address is tried both directly and as the target of a redirect, as a check on the first
// address alone would miss the second way in.
TEST_F(WebRequestTest, OnlyWebAddressesAreFetched) {
  server.Redirect("/to-file", "file:///etc/hostname");
  server.Start();
  auto local = WebRequest::Get("file:///etc/hostname");
  auto redirected = WebRequest::Get(server.Url("/to-file"));
  local->Send();
  redirected->Send();
  ASSERT_TRUE(StepUntil(app, [&] { return local->IsDone() && redirected->IsDone(); }));
  EXPECT_NE(local->Error(), "");
  EXPECT_EQ(local->Text(), "");
  EXPECT_NE(redirected->Error(), "");
  EXPECT_EQ(redirected->Text(), "");
}

TEST_F(WebRequestTest, ReportsProgressWhileTheBodyArrives) {
  // Atomic because the server's handler reads it on another thread while the test sets it.
  std::atomic<bool> release{false};
  server.Raw().Get("/slow", [&](const httplib::Request&, httplib::Response& response) {
    // The declared length of 1000 is what makes progress computable. The provider is called again
    // with a growing offset: at 0 it writes the first half, at 500 it waits for the release and
    // writes the rest.
    response.set_content_provider(1000, "text/plain", [&](size_t offset, size_t, httplib::DataSink& sink) {
      if (offset == 0) {
        sink.write(std::string(500, 'a').data(), 500);
        return true;
      }
      while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      sink.write(std::string(500, 'b').data(), 500);
      return true;
    });
  });
  server.Start();
  auto request = WebRequest::Get(server.Url("/slow"));
  request->Send();
  ASSERT_TRUE(StepUntil(app, [&] { return request->BytesReceived() >= 500; }));
  EXPECT_FALSE(request->IsDone());
  // 500 of 1000 bytes is 0.5, and the value holds still because the server keeps the second half
  // back until the release.
  EXPECT_NEAR(request->Progress(), 0.5f, 1e-6);
  release = true;
  ASSERT_TRUE(Finish(*request));
  EXPECT_EQ(request->BytesReceived(), 1000u);
  EXPECT_FLOAT_EQ(request->Progress(), 1.0f);
}

TEST_F(WebRequestTest, TimeLimitEndsATransferWithNoAnswer) {
  server.Hold("/silent", {200, "late"});
  server.Start();
  auto request = WebRequest::Get(server.Url("/silent"));
  request->SetTimeout(0.2);
  request->Send();
  ASSERT_TRUE(Finish(*request));
  EXPECT_EQ(request->ResponseCode(), 0);
  // Without its first letter the text matches both "Timed out" and "timed out".
  EXPECT_NE(request->Error().find("imed out"), std::string::npos) << request->Error();
}

TEST_F(WebRequestTest, AbortAndDestructionCancelInTheTransport) {
  server.Hold("/silent", {200, "late"});
  server.Start();
  auto aborted = WebRequest::Get(server.Url("/silent"));
  auto dropped = WebRequest::Get(server.Url("/silent"));
  aborted->Send();
  dropped->Send();
  // Both requests must have reached the server first, so that what follows cancels transfers that
  // are truly under way.
  ASSERT_TRUE(StepUntil(app, [&] { return server.Waiting() == 2; }));
  EXPECT_EQ(engine::ServiceIfAny<WebTransport>()->InFlight(), 2u);

  aborted->Abort("given up");
  // Abort takes effect at once: no frame is stepped between the call and these checks.
  EXPECT_TRUE(aborted->IsDone());
  EXPECT_EQ(aborted->Error(), "given up");
  // Destroying a request cancels its transfer just as Abort does, so the transport is left with
  // none, again without a frame in between.
  dropped.reset();
  EXPECT_EQ(engine::ServiceIfAny<WebTransport>()->InFlight(), 0u);

  // The late answer never reaches the aborted request.
  server.Release();
  // Gives the late answer 30 frames in which it could arrive, so the checks below mean more than
  // that nothing has come yet.
  app.Step(30);
  EXPECT_EQ(aborted->Text(), "");
  EXPECT_EQ(aborted->Error(), "given up");
}

TEST_F(WebRequestTest, ABodyCutShortIsAnError) {
  // 100 bytes are promised and 11 are sent. The code is still 200, so only the error tells the
  // caller that the text is incomplete.
  testing_support::RawSocketServer raw("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly a part");
  auto request = WebRequest::Get(raw.Url("/"));
  request->Send();
  ASSERT_TRUE(Finish(*request));
  EXPECT_EQ(request->ResponseCode(), 200);
  EXPECT_NE(request->Error(), "");
}

// What a failure says is what happened: libcurl's "Out of memory" for a header line it will not keep is
// said as headers over the limit, and an address that does not parse as such.
TEST_F(WebRequestTest, FailuresSayWhatHappened) {
  const std::string overLimit =
      "The response headers are over the limit of " + std::to_string(WebRequest::kHeaderLimit) + " bytes";
  // Each line is under 100 bytes, but 2000 of them come to about 190 KB: here the sum goes over
  // the limit, where in the first case a single line does.
  std::string manyHeaders = "HTTP/1.1 200 OK\r\n";
  for (int i = 0; i < 2000; ++i)
    manyHeaders += "X-Header-" + std::to_string(i) + ": " + std::string(80, 'h') + "\r\n";
  struct Case {
    std::string label;
    std::string reply;  // what the server sends, or empty for the address alone
    std::string url;    // when no server is asked
    // Empty means the request must succeed with the body "{}"; otherwise it is the beginning of
    // the expected error.
    std::string error;
  };
  const Case cases[] = {
      {"one header of a megabyte",
       "HTTP/1.1 200 OK\r\nX-Big: " + std::string(1024 * 1024, 'a') + "\r\nContent-Length: 2\r\n\r\n{}", "",
       overLimit},
      {"many headers", manyHeaders + "Content-Length: 2\r\n\r\n{}", "", overLimit},
      {"headers within the limit",
       "HTTP/1.1 200 OK\r\nX-Half: " + std::string(50 * 1024, 'a') + "\r\nContent-Length: 2\r\n\r\n{}", "",
       ""},
      {"a port out of range", "", "http://127.0.0.1:99999/",
       "'http://127.0.0.1:99999/' is refused: it is not a valid address (Port number was not a decimal "
       "number between 0 and 65535)"},
      {"a broken host", "", "http://[::1/config.txt",
       "'http://[::1/config.txt' is refused: it is not a valid address ("},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Declared outside the if so that the server lives until the request has finished.
    std::unique_ptr<testing_support::RawSocketServer> raw;
    std::string url = c.url;
    if (!c.reply.empty()) {
      raw = std::make_unique<testing_support::RawSocketServer>(c.reply);
      url = raw->Url("/");
    }
    auto request = WebRequest::Get(url);
    request->Send();
    ASSERT_TRUE(Finish(*request));
    if (c.error.empty()) {
      EXPECT_EQ(request->Error(), "");
      EXPECT_EQ(request->Text(), "{}");
    } else {
      // Only the beginning is compared, because the text for the broken host ends at "(", after
      // which the parser's own words follow. substr stops at the end of a shorter error, which
      // then simply fails to match.
      EXPECT_EQ(request->Error().substr(0, c.error.size()), c.error);
    }
  }
}

// The server is the same kind as in the https redirect test, but this request is not told to trust
// its certificate, so it must fail with no body taken.
TEST_F(WebRequestTest, UntrustedCertificateIsRefused) {
  LocalHttpServer secure(testing_support::MakeSelfSignedServer());
  secure.Reply("/secret", {200, "should not arrive"});
  secure.Start();
  auto request = WebRequest::Get(secure.Url("/secret"));
  request->Send();
  ASSERT_TRUE(Finish(*request));
  EXPECT_EQ(request->Text(), "");
  EXPECT_NE(request->Error().find("certificate"), std::string::npos) << request->Error();
  EXPECT_EQ(secure.Waiting(), 0);
}

// Not on the fixture, because the app has to end before the request does. The server holds its
// answer, so the transfer is still open when the inner block closes.
TEST(WebRequestLifetime, ARequestThatOutlivesTheEngineEndsFailed) {
  LocalHttpServer server;
  server.Hold("/silent", {200, "late"});
  server.Start();
  std::unique_ptr<WebRequest> request;
  {
    TestApp app;
    request = WebRequest::Get(server.Url("/silent"));
    request->Send();
    ASSERT_TRUE(StepUntil(app, [&] { return server.Waiting() == 1; }));
  }
  // No frame can run any more, so ending the engine must itself finish the request; code that
  // waits on IsDone() would otherwise wait for ever.
  EXPECT_TRUE(request->IsDone());
  EXPECT_NE(request->Error(), "");
  EXPECT_EQ(engine::ServiceIfAny<WebTransport>(), nullptr);
}

// No TestApp exists here, so there is no transport to take the request. Send() answers false and
// also marks the request done with an error, so a caller that ignores the result and polls
// IsDone() still comes to an end.
TEST(WebRequestLifetime, SendWithoutAnEngineFails) {
  auto request = WebRequest::Get("http://127.0.0.1:9/");
  EXPECT_FALSE(request->Send());
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->Error(), "The engine is not running");
}

}  // namespace
