// Http: downloads text over HTTP(S), a GET or a POST of JSON, with extra headers, a time limit in game
// seconds, a body limit in bytes, several attempts a second apart, progress reports and a completion
// handler that gets the status and the text without a byte-order mark. Each download is a routine on the one
// Http component of the game object, advanced once per frame; every request and response goes to the log (a
// long body as its first bytes and its size), a failed attempt as one warning line that says what happened.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/net/WebRequest.h"

namespace Brimel {

class Http : public engine::Component {
  ENGINE_OBJECT(Http, engine::Component)

 public:
  enum class Status : int {
    Ready = 0,         // created, not sent yet
    Downloading = 1,   // an attempt is in flight
    Done = 2,          // the server answered 200
    NetworkError = 3,  // no connection, time limit reached, or a code other than 200 below 400
    ServerError = 4,   // the server answered 400 or above
  };

  using Headers = std::map<std::string, std::string>;
  using CompletedHandler = std::function<void(Status, std::optional<std::string>)>;
  using TextHandler = std::function<void(std::optional<std::string>)>;
  using ProgressHandler = std::function<void(float)>;

  // Body limits by what is downloaded; a longer body ends the attempt as a network error. A
  // configuration is a few KB of JSON; a promotion video a short clip.
  static constexpr size_t kConfigurationBodyLimit = size_t{256} * 1024;
  static constexpr size_t kVideoBodyLimit = size_t{64} * 1024 * 1024;
  // Game seconds one attempt at the configuration may take: a server that trickles gets no longer.
  static constexpr int kConfigurationTimeout = 15;
  // The most of a response body written to the log.
  static constexpr size_t kLoggedBodyBytes = 4096;

  class Request {
   public:
    Status status = Status::Ready;
    int timeout = 0;      // seconds of game time per attempt; 0 or less: none
    int efforts = 1;      // attempts still allowed
    bool queued = false;  // waits until a second has passed since the last queued request went out
    std::string url;
    std::optional<std::string> postData;  // present: a POST of this JSON text
    std::optional<Headers> header;
    CompletedHandler onCompleted;
    ProgressHandler onProgress;
    size_t bodyLimit = engine::WebRequest::kDefaultBodyLimit;  // bytes
  };

  // Requests started through the static operations that have not finished yet.
  static std::vector<std::shared_ptr<Request>> requests;

  // The one Http component, on the game object (added there at the first call).
  static Http* Instance();

  // Starts the download routine of a filled request on this component; it is not added to `requests`.
  void DownloadText(std::shared_ptr<Request> request);

  // The result arrives in a later frame through the handler. The returned request is for watching.
  static std::shared_ptr<Request> DownloadText(const std::string& url, std::optional<std::string> postdata,
                                               std::optional<Headers> header, CompletedHandler onCompleted,
                                               ProgressHandler onProgress = {}, int timeout = 0,
                                               int efforts = 1);
  // The handler gets the text alone, or none on failure.
  static std::shared_ptr<Request> DownloadText(const std::string& url, std::optional<std::string> postdata,
                                               std::optional<Headers> header, TextHandler onCompleted,
                                               ProgressHandler onProgress = {}, int timeout = 0,
                                               int efforts = 1);
  static std::shared_ptr<Request> DownloadText(const std::string& url, TextHandler onCompleted,
                                               int timeout = 0, int efforts = 1);
  static std::shared_ptr<Request> DownloadText(const std::string& url, std::optional<std::string> postdata,
                                               TextHandler onCompleted, int timeout = 0, int efforts = 1);
  // Lists a filled request in `requests` and starts its download on the instance, as the operations
  // above do; for settings they take no argument for (the body limit).
  static std::shared_ptr<Request> Enqueue(std::shared_ptr<Request> request);

  void Awake() override;

 private:
  struct ForgetOnExit;
  engine::Routine Download(std::shared_ptr<Request> request);
  std::unique_ptr<engine::WebRequest> Build(const Request& request) const;

  float requestTime = 0;  // game time at which the last queued request was let through
  static engine::Handle<Http> instance;
};

}  // namespace Brimel
