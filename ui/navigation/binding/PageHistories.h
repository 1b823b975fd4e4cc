// The page controller's two page histories. After the history has moved back or forward, the
// design of the new current entry is loaded and handed to the page: re-bound to the controller
// (ControllerPageHistory) or passed to a callback (CallbackPageHistory). A move that went nowhere
// (back at the first entry, forward at the last) loads nothing and leaves the page as it is.
#pragma once

#include <functional>
#include <memory>

#include "ui/screens/routing/PageHistory.h"

namespace ui::screens {
class DesignSource;
}

namespace ui::navigation {

class PageController;

class ControllerPageHistory : public screens::PageHistory {
 public:
  using PageHistory::PageHistory;

  // Unset: the history moves and loads nothing. The owner outlives the history.
  [[nodiscard]] PageController* Owner() const { return owner_; }
  void SetOwner(PageController* owner) { owner_ = owner; }

  // The base move; when it moved, the entry's design is loaded (or created) and, with an owner,
  // handed to its CallbackJ (design, companion) and re-bound with the page's owner and selection.
  screens::HistoryObject GoBack() override;
  screens::HistoryObject GoForward() override;

 private:
  void Rebind(const screens::HistoryObject& content);

  PageController* owner_ = nullptr;
};

class CallbackPageHistory : public screens::PageHistory {
 public:
  // Told the route's target and the loaded design (null when the store had nothing usable).
  using LoadedCallback =
      std::function<void(const screens::HistoryObject& target, std::shared_ptr<screens::DesignSource> design)>;
  // Loads the design of an entry: (document key, target, argument, content); null when none.
  using EntryLoader = std::function<std::shared_ptr<screens::DesignSource>(
      const services::DocumentKey& key, const screens::HistoryObject& target, const screens::HistoryObject& argument,
      const screens::HistoryObject& content)>;

  CallbackPageHistory(std::shared_ptr<screens::IHistoryStore> store, std::shared_ptr<framework::IApplicationHost> host,
                      EntryLoader loader);

  [[nodiscard]] const LoadedCallback& Loaded() const { return loaded_; }
  void SetLoaded(LoadedCallback loaded) { loaded_ = std::move(loaded); }

  // The base move; when it moved, the entry's design is loaded and handed to Loaded when set.
  screens::HistoryObject GoBack() override;
  screens::HistoryObject GoForward() override;

 private:
  void Deliver(const screens::HistoryObject& content);

  EntryLoader loader_;
  LoadedCallback loaded_;
};

}  // namespace ui::navigation
