// An ordered list of handlers that may change while it calls them: one added during a call is
// not called by it, one removed during a call is not called after its removal, and removing an
// id twice is harmless. Calls may nest. Used on the main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>

namespace platform {

template <class Handler>
class HandlerList {
 public:
  std::uint64_t Add(Handler handler) {
    entries_.push_back(Entry{nextId_, std::move(handler), false});
    return nextId_++;
  }

  // True when the id was registered and not removed before.
  bool Remove(std::uint64_t id) {
    for (auto& entry : entries_) {
      if (entry.id == id && !entry.removed) {
        entry.removed = true;
        ++removedCount_;
        Compact();
        return true;
      }
    }
    return false;
  }

  // Calls visit(handler) for every live handler registered before this call, in order; `visit`
  // may add and remove handlers. A deque keeps every handler in place while later ones are added,
  // so the one running is never moved.
  template <class Visit>
  void ForEach(Visit&& visit) {
    ++depth_;
    struct Leave {
      HandlerList& list;
      ~Leave() {
        --list.depth_;
        list.Compact();
      }
    } leave{*this};
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (!entries_[i].removed) visit(entries_[i].handler);
    }
  }

  [[nodiscard]] std::size_t Size() const { return entries_.size() - removedCount_; }

 private:
  struct Entry {
    std::uint64_t id;
    Handler handler;
    bool removed;
  };

  // Drops removed entries, only when no call is running over them.
  void Compact() {
    if (depth_ > 0 || removedCount_ == 0) return;
    std::deque<Entry> kept;
    for (auto& entry : entries_) {
      if (!entry.removed) kept.push_back(std::move(entry));
    }
    entries_.swap(kept);
    removedCount_ = 0;
  }

  std::deque<Entry> entries_;
  std::uint64_t nextId_ = 1;
  std::size_t removedCount_ = 0;
  int depth_ = 0;
};

}  // namespace platform
