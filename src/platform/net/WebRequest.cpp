/*
 * A request is set up, sent once, then carried from address to address until it is done. Send and
 * FollowRedirect both ask the route before an address is used, and both end in Fail when it
 * refuses. The transport drives the hops between them, and all hops share one redirect count and
 * one clock.
 */
#include "platform/net/WebRequest.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <optional>

#include "platform/app/Application.h"
#include "platform/core/Services.h"
#include "platform/net/WebAddress.h"
#include "platform/net/WebTransport.h"

namespace engine {

namespace {

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

bool WebRequest::SameHeaderName(std::string_view a, std::string_view b) {
  // Sizes are compared first, since std::equal would otherwise read past the end of a shorter
  // second name.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Headers that prove who the player is go to the first server only, as libcurl does when it follows.
bool WebRequest::IsCredentialHeader(std::string_view name) {
  return SameHeaderName(name, "Authorization") || SameHeaderName(name, "Cookie");
}

WebRequest::WebRequest(std::string requestUrl, Method requestMethod)
    : url(std::move(requestUrl)), method(requestMethod) {}

std::unique_ptr<WebRequest> WebRequest::Get(std::string url) {
  return std::make_unique<WebRequest>(std::move(url), Method::Get);
}

std::unique_ptr<WebRequest> WebRequest::Post(std::string url, std::string body,
                                             std::string_view contentType) {
  auto request = std::make_unique<WebRequest>(std::move(url), Method::Post);
  request->SetBody(std::move(body), contentType);
  return request;
}

bool WebRequest::SetHeader(std::string_view name, std::string_view value) {
  // A colon in the name would move the point where the name ends and the value begins.
  if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string_view::npos)
    return false;
  for (auto& [existing, existingValue] : headers) {
    if (SameHeaderName(existing, name)) {
      // The first spelling of the name and its place in the list are kept.
      existingValue = value;
      return true;
    }
  }
  headers.emplace_back(name, value);
  return true;
}

void WebRequest::SetBody(std::string requestBody, std::string_view contentType) {
  body = std::move(requestBody);
  SetHeader("Content-Type", contentType);
}

float WebRequest::Progress() const {
  if (done) return 1.0f;
  // An unknown length is 0, which must not become the divisor.
  if (expected <= 0) return 0.0f;
  return std::clamp(static_cast<float>(static_cast<double>(received) / static_cast<double>(expected)), 0.0f,
                    1.0f);
}

bool WebRequest::Send() {
  if (sent) return false;
  // Set before the checks, so a refused start also uses up the request and a second Send returns
  // false.
  sent = true;
  WebTransport* net = ServiceIfAny<WebTransport>();
  if (!net) {
    Fail("The engine is not running");
    return false;
  }
  if (const std::string refusal = route.Admit(url); !refusal.empty()) {
    Fail(fmt::format("'{}' is refused: {}", url, refusal));
    return false;
  }
  address = url;
  sendsBody = method == Method::Post;
  // TimeLeftForHop measures every hop from this moment.
  startedAt = std::chrono::steady_clock::now();
  return net->Start(*this);
}

void WebRequest::Abort(std::string_view reason) {
  if (done) return;
  // Detached while the request is still in flight, before it is marked done.
  if (transport) transport->Detach(*this);
  Fail(std::string(reason));
}

void WebRequest::Fail(std::string reason) {
  done = true;
  error = std::move(reason);
}

bool WebRequest::FollowRedirect(std::string target) {
  // The redirect's own body is not the answer, whether it is followed or not.
  text.clear();
  expected = 0;
  received = 0;
  // With a limit of 10, ten redirects are followed and the eleventh fails.
  if (redirects >= maxRedirects) {
    Fail(fmt::format("Too many redirects (more than {})", maxRedirects));
    return false;
  }
  // Refused before any connection to the new address is tried.
  if (const std::string refusal = route.Admit(target); !refusal.empty()) {
    Fail(fmt::format("The redirect to '{}' is refused: {}", target, refusal));
    return false;
  }
  ++redirects;
  const std::optional<WebAddress> first = WebAddress::Parse(url);
  const std::optional<WebAddress> next = WebAddress::Parse(target);
  // Compared with the first address, not the previous hop, and never cleared: going from A to B
  // and back to A still sends no credentials. An address that cannot be parsed counts as another
  // origin.
  if (!first || !next || !first->SameOrigin(*next)) leftFirstOrigin = true;
  // 303 asks for a GET; 301 and 302 turn a POST into a GET as browsers do; 307 and 308 repeat it.
  if (responseCode == 303 || responseCode == 301 || responseCode == 302) sendsBody = false;
  address = std::move(target);
  // Otherwise a failure on this hop could be reported with the text of an earlier one.
  errorBuffer[0] = '\0';
  return PrepareHop();
}

bool WebRequest::TimeLeftForHop(long& milliseconds) {
  milliseconds = 0;
  if (timeoutSeconds <= 0) return true;
  // The limit covers the whole transfer, every redirect included.
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - startedAt;
  const double left = timeoutSeconds - spent.count();
  if (left <= 0) {
    Fail(fmt::format("Timed out after {} s, before the request to '{}'", timeoutSeconds, address));
    return false;
  }
  // With a limit of 10 s and 7.5 s spent, 2500 ms remain. A remainder under 1 ms would truncate to
  // 0, which PrepareHop and libcurl take as no limit.
  milliseconds = std::max(1L, static_cast<long>(left * 1000.0));
  return true;
}

}  // namespace engine
