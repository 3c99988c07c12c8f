// The web request layer against a real local server: what arrives, what is sent, redirects, errors,
// progress, time limits, cancellation in the transport and certificate verification.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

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

class WebRequestTest : public ::testing::Test {
 protected:
  bool Finish(WebRequest& request) {
    return StepUntil(app, [&] { return request.IsDone(); });
  }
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
  EXPECT_EQ(request->BytesReceived(), 11u);
  EXPECT_EQ(request->Error(), "");
  EXPECT_FALSE(request->IsHttpError());
  EXPECT_FLOAT_EQ(request->Progress(), 1.0f);
  EXPECT_EQ(WebTransport::Get()->InFlight(), 0u);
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
  EXPECT_EQ(received[0].headers.count("X-Ringfall"), 1u);
  EXPECT_EQ(received[0].Header("X-Ringfall"), "two");
  EXPECT_FALSE(received[0].HasHeader("Expect"));
}

TEST_F(WebRequestTest, RefusesHeaderLinesThatCouldSmuggleOthers) {
  auto request = WebRequest::Get("http://127.0.0.1:9/");
  EXPECT_FALSE(request->SetHeader("X-A", "1\r\nX-Injected: yes"));
  EXPECT_FALSE(request->SetHeader("X-B\n", "1"));
  EXPECT_FALSE(request->SetHeader("X-C: d", "1"));
  EXPECT_FALSE(request->SetHeader("", "1"));
  EXPECT_TRUE(request->Headers().empty());
}

TEST_F(WebRequestTest, FollowsRedirectsAndReportsTheFinalAnswer) {
  server.Redirect("/old", "/new");
  server.Reply("/new", {200, "moved here"});
  server.Redirect("/gone", "/missing", 301);
  server.Reply("/missing", {404, "not here"});
  server.Redirect("/loop", "/loop");
  server.Start();

  auto moved = WebRequest::Get(server.Url("/old"));
  auto gone = WebRequest::Get(server.Url("/gone"));
  auto loop = WebRequest::Get(server.Url("/loop"));
  moved->Send();
  gone->Send();
  loop->Send();
  ASSERT_TRUE(StepUntil(app, [&] { return moved->IsDone() && gone->IsDone() && loop->IsDone(); }));

  EXPECT_EQ(moved->ResponseCode(), 200);
  EXPECT_EQ(moved->Text(), "moved here");
  EXPECT_EQ(gone->ResponseCode(), 404);
  EXPECT_TRUE(gone->IsHttpError());
  EXPECT_EQ(gone->Error(), "HTTP error 404");
  EXPECT_EQ(gone->Text(), "not here");  // the body of an error answer is kept
  EXPECT_EQ(loop->ResponseCode(), 302);
  EXPECT_NE(loop->Error(), "");  // too many redirects
}

TEST_F(WebRequestTest, ConnectionRefusedIsAnErrorWithoutCode) {
  server.Start();
  const std::string url = server.Url("/");
  server.Stop();
  auto request = WebRequest::Get(url);
  request->Send();
  ASSERT_TRUE(Finish(*request));
  EXPECT_EQ(request->ResponseCode(), 0);
  EXPECT_NE(request->Error(), "");
  EXPECT_EQ(request->Text(), "");
}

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
  std::atomic<bool> release{false};
  server.Raw().Get("/slow", [&](const httplib::Request&, httplib::Response& response) {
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
  EXPECT_NE(request->Error().find("imed out"), std::string::npos) << request->Error();
}

TEST_F(WebRequestTest, AbortAndDestructionCancelInTheTransport) {
  server.Hold("/silent", {200, "late"});
  server.Start();
  auto aborted = WebRequest::Get(server.Url("/silent"));
  auto dropped = WebRequest::Get(server.Url("/silent"));
  aborted->Send();
  dropped->Send();
  ASSERT_TRUE(StepUntil(app, [&] { return server.Waiting() == 2; }));
  EXPECT_EQ(WebTransport::Get()->InFlight(), 2u);

  aborted->Abort("given up");
  EXPECT_TRUE(aborted->IsDone());
  EXPECT_EQ(aborted->Error(), "given up");
  dropped.reset();
  EXPECT_EQ(WebTransport::Get()->InFlight(), 0u);

  // The late answer never reaches the aborted request.
  server.Release();
  app.Step(30);
  EXPECT_EQ(aborted->Text(), "");
  EXPECT_EQ(aborted->Error(), "given up");
}

TEST_F(WebRequestTest, ABodyCutShortIsAnError) {
  testing_support::RawSocketServer raw("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly a part");
  auto request = WebRequest::Get(raw.Url("/"));
  request->Send();
  ASSERT_TRUE(Finish(*request));
  EXPECT_EQ(request->ResponseCode(), 200);
  EXPECT_NE(request->Error(), "");
}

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
  EXPECT_TRUE(request->IsDone());
  EXPECT_NE(request->Error(), "");
  EXPECT_EQ(WebTransport::Get(), nullptr);
}

TEST(WebRequestLifetime, SendWithoutAnEngineFails) {
  auto request = WebRequest::Get("http://127.0.0.1:9/");
  EXPECT_FALSE(request->Send());
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->Error(), "The engine is not running");
}

}  // namespace
