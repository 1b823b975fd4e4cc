// PageHistory: the back and forward memory of one page stack.
//
// The history keeps no list of visited pages: it keeps the current entry, a forward stack and a
// cache of parent links, and asks the store for the parent of an entry. Back moves up to the
// parent; forward walks down again along a path recorded earlier. Owners derive from it and
// override GoBack/GoForward so that they show the new page after the history has moved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "services/store/DocumentKey.h"
#include "ui/screens/routing/KeyCommand.h"

namespace ui::framework {
class IApplicationHost;
}

namespace ui::screens {

// Contents, keys, targets and arguments are objects the history only compares by identity.
using HistoryObject = std::shared_ptr<const void>;

struct HistoryEntry {
  HistoryObject content;
  HistoryObject key;
  friend bool operator==(const HistoryEntry&, const HistoryEntry&) = default;
};

// A page the history can record.
class HistoryPage {
 public:
  virtual ~HistoryPage() = default;
  [[nodiscard]] virtual HistoryObject Argument() const = 0;
  [[nodiscard]] virtual HistoryObject Content() const = 0;
  [[nodiscard]] virtual HistoryObject Key() const = 0;
};

// What the store answers for an opened route: the page to show (may be null when the caller
// brings its own) and the entry the route names.
struct OpenedRoute {
  std::shared_ptr<HistoryPage> page;
  std::optional<HistoryEntry> entry;
};

// The document store as the history asks it: opening a route, the parent of an entry, and
// making an entry the active one.
class IHistoryStore {
 public:
  virtual ~IHistoryStore() = default;
  [[nodiscard]] virtual OpenedRoute Open(const services::DocumentKey& key, const HistoryObject& target,
                                         const HistoryObject& argument) = 0;
  // The parent of the entry, or none at the top of its chain.
  [[nodiscard]] virtual std::optional<HistoryEntry> FindParent(const services::DocumentKey& key,
                                                               const HistoryObject& target,
                                                               const HistoryObject& argument,
                                                               const HistoryObject& entryKey) = 0;
  virtual void Activate(const services::DocumentKey& key, const HistoryObject& target, const HistoryObject& argument,
                        const HistoryObject& content) = 0;
};

struct BackForwardState {
  bool canGoBack = false;
  bool canGoForward = false;
  friend bool operator==(const BackForwardState&, const BackForwardState&) = default;
};

class PageHistory {
 public:
  // The two navigation key texts: command with the first goes back, command with the second
  // goes forward, command-shift with the second goes back.
  static constexpr std::string_view kBackKeyText = "[";
  static constexpr std::string_view kForwardKeyText = "]";
  static constexpr std::int32_t kDefaultForwardLimit = 100;

  // The store and the host are required (services::NullReferenceError).
  PageHistory(std::shared_ptr<IHistoryStore> store, std::shared_ptr<framework::IApplicationHost> host);
  virtual ~PageHistory();
  PageHistory(const PageHistory&) = delete;
  PageHistory& operator=(const PageHistory&) = delete;

  // Makes the route current: forgets every cached parent link and rebuilds the forward path
  // from the route's entry up to the opened page. The page is the given one, else the store's;
  // services::NullReferenceError when neither gives one or the store names no entry.
  std::shared_ptr<HistoryPage> OpenRoute(const services::DocumentKey& key, const HistoryObject& target,
                                         const HistoryObject& argument, std::shared_ptr<HistoryPage> page);
  // Makes the page current and clears the forward path; the parent cache stays.
  void Record(const HistoryPage& page);

  // Close presented content first, whether or not the history moves; the new current content,
  // or null when there is nowhere to go.
  virtual HistoryObject GoBack();
  virtual HistoryObject GoForward();

  [[nodiscard]] BackForwardState GetBackForwardState();
  // The parent of the entry, asked of the store once per key until the next open (a "none" is
  // cached too). A null key, or a history with no route opened yet, has no parent.
  [[nodiscard]] std::optional<HistoryEntry> GetParentEntry(const HistoryObject& key);
  // Pushes the chain from (content, key) up to, not including, `stop`; at most limit + 1 entries.
  void BuildForwardPath(const HistoryObject& stop, HistoryObject content, HistoryObject key);

  // Back and forward by key command; a command with no kind is not handled, a recognised one is
  // handled even when no move was possible.
  bool HandleCommand(const KeyCommand& command);

  [[nodiscard]] const HistoryEntry& Current() const { return current_; }
  [[nodiscard]] std::size_t ForwardCount() const { return forward_.size(); }
  [[nodiscard]] const services::DocumentKey& Key() const { return key_; }
  [[nodiscard]] std::int32_t ForwardLimit() const { return forwardLimit_; }

 protected:
  [[nodiscard]] const std::shared_ptr<framework::IApplicationHost>& Host() const { return host_; }
  // The target and argument of the opened route; null before any open.
  [[nodiscard]] HistoryObject SubjectTarget() const { return subject_ ? subject_->target : nullptr; }
  [[nodiscard]] HistoryObject SubjectArgument() const { return subject_ ? subject_->argument : nullptr; }

 private:
  struct Subject {
    HistoryObject target;
    HistoryObject argument;
  };

  void CloseContent();
  void ActivateCurrent();

  std::shared_ptr<IHistoryStore> store_;
  std::shared_ptr<framework::IApplicationHost> host_;
  // Keyed by the entry key itself, so a key's address cannot be reused while it is cached.
  std::map<HistoryObject, std::optional<HistoryEntry>, std::owner_less<>> parentMap_;
  std::vector<HistoryEntry> forward_;  // top at the back
  std::optional<Subject> subject_;
  HistoryEntry current_;
  services::DocumentKey key_;
  std::int32_t forwardLimit_ = kDefaultForwardLimit;
};

}  // namespace ui::screens
