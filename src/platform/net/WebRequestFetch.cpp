// The transfer in the browser, on the page's fetch. The page follows redirects itself and tells only
// where the answer came from, so the route checks the first address before it is contacted and the
// answering one once it is known: an answer from an address the route refuses is dropped. What the
// page may send, and read from another site, is the browser's cross-origin rules' to say.
#include <emscripten.h>
#include <fmt/format.h>

#include <cstdint>
#include <cstdlib>

#include "platform/net/PageFetch.h"
#include "platform/net/WebRequest.h"
#include "platform/net/WebTransport.h"

namespace engine {

namespace PageFetch {

namespace {

// The page's side: a table of transfers by number, each with its abort controller, the state the engine
// reads and, once ended, the body.
// clang-format off
EM_JS(int, StartInPage, (const char* methodText, const char* urlText, const char* headerText,
                         const uint8_t* bodyBytes, int bodyLength, int withBody, int timeoutMs, double limit), {
  const table = Module.ringfallFetches || (Module.ringfallFetches = {next: 1, transfers: new Map()});
  const id = table.next++;
  const transfer = {ended: false, received: 0, expected: 0, status: 0, url: "", error: "", body: null,
                    controller: new AbortController(), timer: 0};
  table.transfers.set(id, transfer);
  const lines = UTF8ToString(headerText).split("\n");
  const headers = new Headers();
  for (let i = 0; i + 1 < lines.length; i += 2) headers.set(lines[i], lines[i + 1]);
  const init = {method: UTF8ToString(methodText), headers: headers, redirect: "follow", credentials: "omit",
                cache: "no-store", signal: transfer.controller.signal};
  if (withBody) init.body = HEAPU8.slice(bodyBytes, bodyBytes + bodyLength);
  const end = (error) => {
    if (transfer.ended) return;
    transfer.ended = true;
    transfer.error = error || "";
    if (transfer.timer) clearTimeout(transfer.timer);
  };
  if (timeoutMs > 0) {
    // The timer only aborts. The abort makes the pending fetch or read reject, and the catch below
    // then ends the transfer, with timedOut telling a time limit from a network failure. A timeout
    // of zero or less sets no timer.
    transfer.timer = setTimeout(() => {
      transfer.timedOut = true;
      transfer.controller.abort();
    }, timeoutMs);
  }
  const url = UTF8ToString(urlText);
  (async () => {
    try {
      // fetch rejects on network failures and aborts, not on HTTP error codes, so a 404 goes on to
      // read its body like a 200.
      const response = await fetch(url, init);
      transfer.status = response.status;
      transfer.url = response.url || url;
      // A missing Content-Length gives 0, which the engine reads as an unknown size and which
      // passes the limit check. The running count below still bounds such a body.
      const declared = Number(response.headers.get("Content-Length") || 0);
      transfer.expected = declared;
      if (declared > limit) {
        transfer.controller.abort();
        end("The response declares a body over the limit of " + limit + " bytes");
        return;
      }
      const chunks = [];
      if (response.body) {
        const reader = response.body.getReader();
        for (;;) {
          const part = await reader.read();
          if (part.done) break;
          // Counted before the chunk is kept. With a limit of 10, chunks of 6 and 4 pass, while 6
          // and 5 make 11 and end the transfer.
          transfer.received += part.value.length;
          // More than the limit ends the transfer: an endless body never fills memory.
          if (transfer.received > limit) {
            transfer.controller.abort();
            end("The response body is over the limit of " + limit + " bytes");
            return;
          }
          chunks.push(part.value);
        }
      }
      // The full size is known only now, so the chunks are joined in one allocation: chunks of 3
      // and 5 bytes land at offsets 0 and 3 of 8.
      const body = new Uint8Array(transfer.received);
      let at = 0;
      for (const chunk of chunks) {
        body.set(chunk, at);
        at += chunk.length;
      }
      // The body is stored before the transfer is marked ended, so a reader that sees it ended
      // without an error finds the body there.
      transfer.body = body;
      end("");
    } catch (e) {
      end(transfer.timedOut ? "Timed out after " + (timeoutMs / 1000) + " s"
                            : "The browser could not fetch '" + url + "': " + (e && e.message ? e.message : e));
    }
  })();
  return id;
});

// An unknown number counts as ended, so a caller polling it does not wait forever. The shift turns
// a byte address into an index of 8-byte doubles: address 80 is element 10. `numbers` must have
// room for two.
EM_JS(int, ReadInPage, (int id, double* numbers), {
  const transfer = Module.ringfallFetches && Module.ringfallFetches.transfers.get(id);
  if (!transfer) return 1;
  HEAPF64[numbers >> 3] = transfer.received;
  HEAPF64[(numbers >> 3) + 1] = transfer.expected;
  return transfer.ended ? 1 : 0;
});

EM_JS(int, StatusInPage, (int id), {
  const transfer = Module.ringfallFetches && Module.ringfallFetches.transfers.get(id);
  return transfer ? transfer.status : 0;
});

// Which text of the transfer: 0 the answering address, 1 the error.
EM_JS(char*, TextInPage, (int id, int which), {
  const transfer = Module.ringfallFetches && Module.ringfallFetches.transfers.get(id);
  const text = transfer ? (which == 0 ? transfer.url : transfer.error) : "";
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});

EM_JS(int, BodyLengthInPage, (int id), {
  const transfer = Module.ringfallFetches && Module.ringfallFetches.transfers.get(id);
  return transfer && transfer.body ? transfer.body.length : 0;
});

// `out` must hold BodyLengthInPage bytes. The page's copy is released here, so a second take finds
// an empty body.
EM_JS(void, TakeBodyInPage, (int id, uint8_t* out), {
  const transfer = Module.ringfallFetches && Module.ringfallFetches.transfers.get(id);
  if (!transfer || !transfer.body) return;
  HEAPU8.set(transfer.body, out);
  transfer.body = null;
});

// An unfinished fetch is aborted so that it stops downloading for nobody. Its async function still
// holds the transfer object and ends it quietly, but the number no longer finds it.
EM_JS(void, ForgetInPage, (int id), {
  const table = Module.ringfallFetches;
  const transfer = table && table.transfers.get(id);
  if (!transfer) return;
  if (!transfer.ended) transfer.controller.abort();
  if (transfer.timer) clearTimeout(transfer.timer);
  table.transfers.delete(id);
});
// clang-format on

std::string TakeText(char* text) {
  // TextInPage allocates a block for each call, even for an empty text. It is copied first and
  // then freed here, so callers own only the string.
  std::string out(text);
  std::free(text);
  return out;
}

}  // namespace

int Start(const std::string& method, const std::string& url, const std::string& headers,
          const std::string& body, bool withBody, int timeoutMs, double limit) {
  // The page copies the texts and the body out of the engine's memory before this call returns, so
  // the arguments need not outlive it. The limit travels as a double, which holds whole numbers
  // exactly up to 2^53.
  return StartInPage(method.c_str(), url.c_str(), headers.c_str(),
                     reinterpret_cast<const uint8_t*>(body.data()), static_cast<int>(body.size()),
                     withBody ? 1 : 0, timeoutMs, limit);
}

State Read(int transfer) {
  double numbers[2] = {0, 0};
  State state;
  state.ended = ReadInPage(transfer, numbers) != 0;
  state.received = static_cast<long long>(numbers[0]);
  state.expected = static_cast<long long>(numbers[1]);
  return state;
}

int Status(int transfer) {
  return StatusInPage(transfer);
}

std::string FinalUrl(int transfer) {
  return TakeText(TextInPage(transfer, 0));
}

std::string Error(int transfer) {
  return TakeText(TextInPage(transfer, 1));
}

// The string is sized first and then filled in place. A transfer that failed, or whose body was
// already taken, gives an empty string.
std::string Take(int transfer) {
  std::string body(static_cast<size_t>(BodyLengthInPage(transfer)), '\0');
  if (!body.empty()) TakeBodyInPage(transfer, reinterpret_cast<uint8_t*>(body.data()));
  return body;
}

void Forget(int transfer) {
  ForgetInPage(transfer);
}

}  // namespace PageFetch

namespace {

// The handle is the transfer's number stored in a pointer, not an address, and must not be
// dereferenced. Numbers start at 1, so null is free to mean no transfer.
int TransferNumber(void* handle) {
  return static_cast<int>(reinterpret_cast<intptr_t>(handle));
}

}  // namespace

WebRequest::~WebRequest() {
  // Detach also forgets the transfer and clears the handle. The next line therefore acts only on a
  // request that was prepared but is not in a transport.
  if (transport) transport->Detach(*this);
  if (easy) PageFetch::Forget(TransferNumber(easy));
}

void* WebRequest::Prepare() {
  return PrepareHop() ? easy : nullptr;
}

// Starts the fetch at once, before the transport lists the request. With no time left nothing is
// started and a handle from before stays as it was.
bool WebRequest::PrepareHop() {
  long timeoutMs = 0;
  if (!TimeLeftForHop(timeoutMs)) return false;
  std::string headerText;
  for (const auto& [name, value] : headers) {
    // A POST that no longer sends its body goes out as a GET, so the header describing that body
    // is left out.
    if (!sendsBody && method == Method::Post && SameHeaderName(name, "Content-Type")) continue;
    // Names and values alternate, one per line. "A\n1\n" splits into "A", "1" and an empty last
    // piece, which the page's loop skips because it has no partner.
    headerText += name + "\n" + value + "\n";
  }
  // Overwriting the handle would leave the earlier transfer in the page's table with nothing to
  // remove it.
  if (easy) PageFetch::Forget(TransferNumber(easy));
  const int transfer = PageFetch::Start(sendsBody ? "POST" : "GET", address, headerText, body, sendsBody,
                                        static_cast<int>(timeoutMs), static_cast<double>(bodyLimit));
  easy = reinterpret_cast<void*>(static_cast<intptr_t>(transfer));
  return true;
}

// Every result is read before Forget, since afterwards the number finds nothing and gives 0 or
// empty texts. Each path returns false: the page has already followed the redirects, so there is
// no further hop to send.
bool WebRequest::Complete(int) {
  const int transfer = TransferNumber(easy);
  responseCode = PageFetch::Status(transfer);
  const std::string failure = PageFetch::Error(transfer);
  const std::string answeredFrom = PageFetch::FinalUrl(transfer);
  text = PageFetch::Take(transfer);
  PageFetch::Forget(transfer);
  easy = nullptr;
  done = true;
  if (!failure.empty()) {
    text.clear();
    error = failure;
    return false;
  }
  // The browser followed the redirects; the answer counts only when the route admits where it came from.
  if (!answeredFrom.empty() && answeredFrom != address) {
    // However many redirects the page followed, they count as one, because only the last address
    // is known.
    ++redirects;
    if (const std::string refusal = route.Admit(answeredFrom); !refusal.empty()) {
      text.clear();
      error = fmt::format("The redirect to '{}' is refused: {}", answeredFrom, refusal);
      return false;
    }
  }
  // The body is kept beside the error, so a 404's text can still be read.
  if (responseCode >= 400) error = fmt::format("HTTP error {}", responseCode);
  return false;
}

std::string WebRequest::TransferError(int) const {
  return error;
}

}  // namespace engine
