// A list of event handlers, each added under an id that removes it again. Raising calls the
// handlers added before the raise, in the order they were added, skipping those removed meanwhile
// (a handler may remove itself).
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

template <typename... Args>
class Handlers {
 public:
  using Handler = std::function<void(Args...)>;

  std::uint64_t Add(Handler handler) {
    entries_.emplace_back(++lastId_, std::move(handler));
    return lastId_;
  }
  // Removing an id that is not there does nothing.
  void Remove(std::uint64_t id) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [id](const auto& e) { return e.first == id; }),
                   entries_.end());
  }
  [[nodiscard]] std::size_t Count() const { return entries_.size(); }

  void Raise(Args... args) const {
    const auto snapshot = entries_;
    for (const auto& [id, handler] : snapshot) {
      const bool present = std::any_of(entries_.begin(), entries_.end(), [id = id](const auto& e) { return e.first == id; });
      if (present && handler) handler(args...);
    }
  }

 private:
  std::vector<std::pair<std::uint64_t, Handler>> entries_;
  std::uint64_t lastId_ = 0;
};

}  // namespace platform
