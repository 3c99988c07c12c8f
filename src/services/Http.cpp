/*
 * Downloads text over HTTP in routines run by one component, with time limits, retries and
 * optional spacing between requests. The static DownloadText overloads all end in Enqueue, which
 * lists the request and starts Download on the shared instance. Download builds a fresh transfer
 * for each attempt, polls it once a frame and calls onCompleted after a success or the last
 * failure. The request object is shared with the caller, who can follow its status there.
 */
#include "services/Http.h"

#include <algorithm>

#include "frame/GameManager.h"
#include "frame/MonoEx.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/net/WebRequest.h"
#include "platform/reflect/Fields.h"

namespace Brimel {

using engine::Log;
using engine::Time;
using engine::WebRequest;

ENGINE_DEFINE_TYPE(Http, "Http") {}

std::vector<std::shared_ptr<Http::Request>> Http::requests = [] {
  std::vector<std::shared_ptr<Http::Request>> list;
  list.reserve(16);
  return list;
}();

engine::Handle<Http> Http::instance;

namespace {

constexpr const char* kJson = "application/json";

// Matches by pointer and does nothing when the request is not listed, so Download and its exit
// guard may both call it.
void Forget(const std::shared_ptr<Http::Request>& request) {
  auto& list = Http::requests;
  list.erase(std::remove(list.begin(), list.end(), request), list.end());
}

// What the log shows of a body: all of a short one; of a long one its first bytes, cut where a UTF-8
// character starts, and how much was left out.
std::string LoggedBody(std::string_view text) {
  if (text.size() <= Http::kLoggedBodyBytes) return std::string(text);
  // Bytes of the form 10xxxxxx continue a UTF-8 character. If the cut falls on the third byte of a
  // three-byte character, it moves back two, to the lead byte, and the whole character is left
  // out. Three steps are enough, as a character has at most four bytes.
  size_t cut = Http::kLoggedBodyBytes;
  for (int back = 0; back < 3 && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80; ++back)
    --cut;
  return fmt::format("{}\n... ({} more bytes not logged)", text.substr(0, cut), text.size() - cut);
}

// What went wrong with a finished transfer that is no success.
std::string FailureOf(const WebRequest& web) {
  if (!web.Error().empty()) return web.Error();
  return "the answer was code " + std::to_string(web.ResponseCode());  // a 204, a 3xx not followed
}

// What a failed answer said, on the same line: its first bytes with line breaks shown as \n, and its
// size when that is more.
std::string AnswerOf(const WebRequest& web) {
  constexpr size_t kShown = 200;
  const std::string& body = web.Text();
  if (body.empty()) return {};
  // A body of 200 bytes or less is shown whole, and the cut then equals its size, which the loop
  // must not index. A body of 500 bytes is cut at 200 or slightly before, and its size is logged
  // too.
  size_t cut = std::min(body.size(), kShown);
  while (cut < body.size() && cut > 0 && (static_cast<unsigned char>(body[cut]) & 0xC0) == 0x80) --cut;
  std::string shown;
  for (char c : std::string_view(body).substr(0, cut)) {
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '\r') {
      shown += "\\r";
    } else {
      shown += c;
    }
  }
  if (cut == body.size()) return fmt::format(" (answer: \"{}\")", shown);
  return fmt::format(" (answer of {} bytes: \"{}...\")", body.size(), shown);
}

}  // namespace

// Takes a request out of `requests` however its routine ends: finished, out of attempts before the
// first one, or stopped with its component.
struct Http::ForgetOnExit {
  // Shared ownership keeps the request alive until the destructor has taken it off the list.
  std::shared_ptr<Request> request;
  ~ForgetOnExit() { Forget(request); }
};

void Http::Awake() {
  instance = this;
}

Http* Http::Instance() {
  // The handle is empty before first use and after the component is destroyed; a new one is then
  // added to the game manager's object, which is kept across scene loads.
  if (Http* live = instance.Get()) return live;
  engine::GameObject* host = GameManager::Game()->gameObject;
  host->DontDestroyOnLoad();
  Http* http = host->AddComponent<Http>();
  instance = http;
  return http;
}

// Runs on this component and does not list the request, unlike the static overloads, which go
// through Enqueue.
void Http::DownloadText(std::shared_ptr<Request> request) {
  StartRoutine(Download(std::move(request)));
}

std::shared_ptr<Http::Request> Http::Enqueue(std::shared_ptr<Request> request) {
  // Listed before the routine starts, so that a routine ending early still finds the entry to
  // remove.
  requests.push_back(request);
  Http* http = Instance();
  // An inactive game object runs no routines (the engine logs why): the request is not left listed.
  if (!http->StartRoutine(http->Download(request))) Forget(request);
  return request;
}

std::shared_ptr<Http::Request> Http::DownloadText(const std::string& url, std::optional<std::string> postdata,
                                                  std::optional<Headers> header, CompletedHandler onCompleted,
                                                  ProgressHandler onProgress, int timeout, int efforts) {
  auto request = std::make_shared<Request>();
  request->timeout = timeout;
  request->efforts = efforts;
  request->url = url;
  request->postData = std::move(postdata);
  request->header = std::move(header);
  request->onCompleted = std::move(onCompleted);
  request->onProgress = std::move(onProgress);
  return Enqueue(std::move(request));
}

std::shared_ptr<Http::Request> Http::DownloadText(const std::string& url, std::optional<std::string> postdata,
                                                  std::optional<Headers> header, TextHandler onCompleted,
                                                  ProgressHandler onProgress, int timeout, int efforts) {
  CompletedHandler wrapped;
  // An empty handler must leave `wrapped` empty: a lambda around it would pass Download's null
  // check and then throw when it called the empty function.
  if (onCompleted) {
    wrapped = [handler = std::move(onCompleted)](Status, std::optional<std::string> text) {
      // The status is dropped, so this kind of handler knows a failure only by the missing text.
      handler(std::move(text));
    };
  }
  return DownloadText(url, std::move(postdata), std::move(header), std::move(wrapped), std::move(onProgress),
                      timeout, efforts);
}

std::shared_ptr<Http::Request> Http::DownloadText(const std::string& url, TextHandler onCompleted,
                                                  int timeout, int efforts) {
  return DownloadText(url, std::nullopt, std::nullopt, std::move(onCompleted), ProgressHandler{}, timeout,
                      efforts);
}

std::shared_ptr<Http::Request> Http::DownloadText(const std::string& url, std::optional<std::string> postdata,
                                                  TextHandler onCompleted, int timeout, int efforts) {
  return DownloadText(url, std::move(postdata), std::nullopt, std::move(onCompleted), ProgressHandler{},
                      timeout, efforts);
}

std::unique_ptr<WebRequest> Http::Build(const Request& request) const {
  std::unique_ptr<WebRequest> web;
  // The presence of post data decides, not its length: an empty string still makes a POST.
  if (request.postData) {
    // A std::string already holds the text's UTF-8 bytes, so it is the body as it is.
    web = WebRequest::Post(request.url, *request.postData, kJson);
  } else {
    web = WebRequest::Get(request.url);
  }
  web->SetBodyLimit(request.bodyLimit);
  web->SetHeader("Accept", "*/*");
  web->SetHeader("Cache-Control", "no-cache, no-store, must-revalidate");
  if (request.header) {
    for (const auto& [name, value] : *request.header) {
      // A refused header does not stop the request, which goes out without it.
      if (!web->SetHeader(name, value))
        Log::Warning("Http: the header '{}' is not valid and was left out", name);
    }
  }
  return web;
}

engine::Routine Http::Download(std::shared_ptr<Request> request) {
  // Must come before the first wait: if the routine is stopped while suspended, destroying its
  // locals is what unlists the request.
  ForgetOnExit forget{request};
  // Queued requests start at least a second apart. If the last began at 10.0 and two are waiting,
  // one goes at about 11.0 and sets requestTime, so the other waits until about 12.0. Retries do
  // not pass through here again.
  if (request->queued) {
    while (Time::TimeSinceStart() - requestTime < 1.0) co_await engine::Wait::NextFrame();
    requestTime = static_cast<float>(Time::TimeSinceStart());
  }

  for (;;) {
    // Counts the attempt as it starts: 3 efforts allow three transfers. A request that arrives
    // here with none left ends without a call to onCompleted.
    if (request->efforts-- <= 0) co_return;

    std::unique_ptr<WebRequest> web = Build(*request);
    const std::string method(web->MethodName());
    if (request->postData) {
      Log::Info("\n{} {}\nPostData:{}\n", method, request->url, *request->postData);
    } else {
      Log::Info("\n{} {}\n", method, request->url);
    }

    const double started = Time::TimeSinceStart();
    request->status = Status::Downloading;
    web->Send();

    bool abandoned = false;
    while (!web->IsDone()) {
      if (request->onProgress) request->onProgress(web->Progress());
      // The limit applies to each attempt, and a timeout below 1 means none. With 10 s and 3
      // efforts, a silent server takes about 32 s in all, counting the two pauses.
      if (request->timeout >= 1 && Time::TimeSinceStart() - started > request->timeout) {
        web->Abort("No answer within the time limit of " + std::to_string(request->timeout) + " s");
        abandoned = true;
        break;
      }
      co_await engine::Wait::NextFrame();
    }

    // A transfer that broke off after the status line is not a success even with code 200.
    if (!abandoned && web->ResponseCode() == 200 && web->Error().empty()) {
      Log::Info("\nDownloaded {} Bytes from {} {}\nError: No error\n{}\n", web->BytesReceived(), method,
                request->url, LoggedBody(web->Text()));
      // Unlisted before the handler runs, so code in the handler no longer finds this request in
      // the list.
      Forget(request);
      request->efforts = 0;
      request->status = Status::Done;
      if (request->onCompleted) request->onCompleted(Status::Done, MonoEx::GetWithoutBOM(web->Text()));
      co_return;
    }

    // An attempt given up here counts as a network error, even if a response code had already come
    // in.
    request->status = !abandoned && web->IsHttpError() ? Status::ServerError : Status::NetworkError;
    Log::Warning("Http: {} {} failed: {}{}; {}", method, request->url, FailureOf(*web), AnswerOf(*web),
                 request->efforts > 0 ? "trying again in 1 s" : "no attempt left");
    // Frees the finished transfer before the pause instead of holding it through the wait.
    web.reset();
    if (request->efforts > 0) {
      co_await engine::Wait::Seconds(1);
      continue;
    }
    // Reached only after the last attempt, so the handler hears of failure once; earlier failures
    // show only in the log and the status.
    Forget(request);
    if (request->onCompleted) request->onCompleted(request->status, std::nullopt);
    co_return;
  }
}

}  // namespace Brimel
