// One event of a stand-in control (editing changed, value changed, cancel clicked …): handlers
// added with a token and removed by it, raised in the order they were added.
//
// The native views subscribe when they are attached and unsubscribe when detached, so a handler
// may remove itself or another one while the event is raised: raising works on a copy, and a
// handler removed during a raise is not called after its removal.
//
// Every member runs on the main thread only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class ControlEvent {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = std::uint64_t;

  // An empty handler is kept and never called (its token still removes it).
  Token Add(Handler handler) {
    const Token token = ++lastToken_;
    entries_.push_back(std::make_shared<Entry>(Entry{token, std::move(handler)}));
    return token;
  }

  // Removing a token that is not there (already removed, or of another event) does nothing.
  void Remove(Token token) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [token](const auto& e) { return e->token == token; });
    if (it == entries_.end()) return;
    (*it)->removed = true;
    entries_.erase(it);
  }

  void Raise(Args... args) const {
    const auto entries = entries_;
    for (const auto& entry : entries) {
      if (!entry->removed && entry->handler) entry->handler(args...);
    }
  }

  [[nodiscard]] std::size_t HandlerCount() const { return entries_.size(); }

 private:
  struct Entry {
    Token token = 0;
    Handler handler;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  Token lastToken_ = 0;
};

}  // namespace platform
