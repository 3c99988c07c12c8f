// Event<Args...>: a multicast event. Handlers run in the order they were added; Add returns a token for
// Remove. Handlers may add or remove handlers while the event is being raised: removed ones are skipped
// at once, added ones first run on the next raise. A handler may even destroy the event's owner (a button
// whose click destroys it): the raise then stops without touching the event again.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using EventToken = uint32_t;

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  // A copy gets the handlers, not the raise in progress.
  Event(const Event& other) : entries(other.entries), lastToken(other.lastToken), removed(other.removed) {}
  Event& operator=(const Event& other) {
    if (this != &other) {
      entries = other.entries;
      lastToken = other.lastToken;
      removed = other.removed;
    }
    return *this;
  }
  ~Event() {
    if (alive) *alive = false;
  }

  EventToken Add(Handler handler) {
    const EventToken token = ++lastToken;
    entries.push_back({token, std::move(handler)});
    return token;
  }
  void Remove(EventToken token) {
    for (auto& e : entries) {
      if (e.token == token) {
        e.token = 0;
        ++removed;
      }
    }
    Tidy();
  }
  void Clear() {
    for (auto& e : entries) e.token = 0;
    removed = entries.size();
    Tidy();
  }
  size_t Count() const { return entries.size() - removed; }
  bool Empty() const { return Count() == 0; }

  void Invoke(Args... args) {
    bool stillAlive = true;
    // Puts the raise state back on the way out, also when a handler throws; once a handler has
    // destroyed the event it only tells the raise around this one.
    struct Raise {
      Event& event;
      bool& stillAlive;
      bool* outer;  // a raise of this event that is running around this one
      ~Raise() {
        if (!stillAlive) {
          if (outer) *outer = false;
          return;
        }
        event.alive = outer;
        --event.raising;
        event.Tidy();
      }
    } raise{*this, stillAlive, alive};
    alive = &stillAlive;
    ++raising;
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
      if (entries[i].token == 0) continue;
      // Copy the handler: it may remove itself (and be overwritten by Tidy) while running.
      Handler handler = entries[i].handler;
      handler(args...);
      if (!stillAlive) return;
    }
  }
  void operator()(Args... args) { Invoke(args...); }

 private:
  struct Entry {
    EventToken token;
    Handler handler;
  };
  void Tidy() {
    if (raising > 0 || removed == 0) return;
    std::erase_if(entries, [](const Entry& e) { return e.token == 0; });
    removed = 0;
  }
  std::vector<Entry> entries;
  EventToken lastToken = 0;
  size_t removed = 0;
  int raising = 0;
  bool* alive = nullptr;  // set while raising; cleared by the destructor
};

}  // namespace engine
