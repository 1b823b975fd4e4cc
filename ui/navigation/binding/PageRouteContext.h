// PageRouteContext: the route context of a page controller. The route's document is the design
// the page has bound: it is what a save or share writes, its name is the offered file name, and a
// copy of it is the state compared with the saved one (records compare by value, so an edit makes
// it differ). A completed save tells the page through the controller's CallbackE.
#pragma once

#include "ui/screens/routing/RouteContext.h"

namespace ui::navigation {

class PageController;

class PageRouteContext : public screens::RouteContext {
 public:
  // The owner outlives the context (the controller owns it).
  explicit PageRouteContext(PageController& owner) : owner_(&owner) {}

  [[nodiscard]] PageController& Owner() const { return *owner_; }

 protected:
  platform::AsyncTask<void> AfterSaveAsync() override;
  // The bound design; empty when the page has none (or a design of another kind).
  [[nodiscard]] screens::RouteDocument SaveValue() const override;
  // The bound design's name; none when it has none or it is empty.
  [[nodiscard]] std::optional<std::string> SaveName() const override;
  [[nodiscard]] screens::RouteDocument Snapshot() const override;

 private:
  PageController* owner_;
};

}  // namespace ui::navigation
