// Fakes shared by the routing tests: a host that logs what it closes and shows, and a store
// whose parent links the test writes.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/framework/pages/ApplicationHost.h"
#include "ui/screens/routing/PageHistory.h"

namespace ui::screens::testing {

// One log both fakes write to, so a test sees the order of host and store calls.
using CallLog = std::shared_ptr<std::vector<std::string>>;

// Only showing and closing content reach the log. The other calls either run their work at once or
// give a fixed, empty answer, so a routing test needs no run loop and no native views.
class LoggingHost : public framework::IApplicationHost {
 public:
  explicit LoggingHost(CallLog log) : log_(std::move(log)) {}
  // The action has finished when this returns, so a caller sees its effects at once and a test has
  // nothing to pump.
  void RunOnMainThread(Action action) override { action(); }
  void InvokeOnMainThread(const Action& action) override { action(); }
  std::shared_ptr<framework::INativeView> CreateNativeView(const framework::PeerRequest&) override { return nullptr; }
  void DismissKeyboard() override {}
  [[nodiscard]] double DisplayScale() const override { return 1.0; }
  void ShowChoices(const std::optional<std::string>&, const std::optional<std::string>&,
                   const std::vector<std::string>&, framework::ChoiceCancel,
                   const std::shared_ptr<framework::INativeView>&, ChoiceCallback) override {}
  void PushPage(const std::shared_ptr<framework::PageBase>&, const std::any&, const std::optional<std::string>&,
                std::uint8_t, ResultCallback) override {}
  void ShowContent(const std::shared_ptr<framework::FrameworkObject>&) override { log_->push_back("show"); }
  void CloseContent() override { log_->push_back("close"); }
  void AddLifecycleHandler(LifecycleHandler) override {}
  // Animation and completion run back to back inside the call and the duration is ignored. Both
  // are called without a check, so both must be callable.
  void Animate(Action animation, Action completion, double) override {
    animation();
    completion();
  }
  [[nodiscard]] framework::SafeInsets SafeAreaInsets() const override { return {}; }
  void OpenUrl(const std::string&) override {}
  [[nodiscard]] bool CanOpenUrl(const std::string&) const override { return false; }
  bool InvokeGuarded(const std::any&) override { return true; }
  void RunAfterPause() override {}

 private:
  CallLog log_;
};

// A page whose content and key are objects of its own.
class TestPage : public HistoryPage {
 public:
  // Three separate allocations, so the argument, content and key have different owners and a
  // lookup by one cannot match another.
  TestPage() : argument_(std::make_shared<int>(0)), content_(std::make_shared<int>(1)), key_(std::make_shared<int>(2)) {}
  [[nodiscard]] HistoryObject Argument() const override { return argument_; }
  [[nodiscard]] HistoryObject Content() const override { return content_; }
  [[nodiscard]] HistoryObject Key() const override { return key_; }
  [[nodiscard]] HistoryEntry Entry() const { return {content_, key_}; }

 private:
  HistoryObject argument_;
  HistoryObject content_;
  HistoryObject key_;
};

// Each call allocates afresh. Two entries hold the same numbers 3 and 4 but remain different keys
// in the store's map, which compares owners.
[[nodiscard]] inline HistoryEntry NewEntry() { return {std::make_shared<int>(3), std::make_shared<int>(4)}; }

class FakeHistoryStore : public IHistoryStore {
 public:
  explicit FakeHistoryStore(CallLog log) : log_(std::move(log)) {}

  // The arguments are ignored: the answer is whatever the test put in openPage and openEntry, by
  // default a null page and no entry.
  OpenedRoute Open(const services::DocumentKey&, const HistoryObject&, const HistoryObject&) override {
    log_->push_back("open");
    return {openPage, openEntry};
  }
  // Answers one step up the chain, by the entry key alone. The query is counted before the lookup,
  // so misses count too, and it is not written to the log.
  std::optional<HistoryEntry> FindParent(const services::DocumentKey&, const HistoryObject&, const HistoryObject&,
                                         const HistoryObject& entryKey) override {
    ++parentQueries;
    auto found = parents.find(entryKey);
    if (found == parents.end()) return std::nullopt;
    return found->second;
  }
  // The log records only that an activation happened; the content goes to a separate list, in call
  // order.
  void Activate(const services::DocumentKey&, const HistoryObject&, const HistoryObject&,
                const HistoryObject& content) override {
    log_->push_back("activate");
    activated.push_back(content);
  }

  // Links child -> parent.
  void Link(const HistoryEntry& child, const HistoryEntry& parent) { parents[child.key] = parent; }

  std::shared_ptr<HistoryPage> openPage;
  std::optional<HistoryEntry> openEntry;
  // Keyed by ownership, not by the value pointed to, so two ints that both hold 4 are two keys.
  // Linking the same child again replaces its parent.
  std::map<HistoryObject, HistoryEntry, std::owner_less<>> parents;
  std::vector<HistoryObject> activated;
  int parentQueries = 0;

 private:
  CallLog log_;
};

}  // namespace ui::screens::testing
