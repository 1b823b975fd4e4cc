// BindingSlot: keeps a page's stored design in step with its edits. RunUnderLock stores the bound
// design inside the controller's gate, takes what the store hands back, and then, with the gate
// released, tells the page: a handler may schedule a run-now update or store again without
// waiting on the gate it would otherwise still hold.
#pragma once

#include <functional>
#include <memory>

#include "services/store/DocumentKey.h"
#include "ui/screens/services/PageSubject.h"

namespace ui::screens {
class DesignSource;
}

namespace ui::navigation {

class PageController;

// What storing a design gave back; either part may be null (nothing new to take).
struct SavedDesign {
  std::shared_ptr<screens::DesignSource> Source;
  std::shared_ptr<const void> Companion;
};

// Stores the page's design (its subject kind, the design, its companion shape) under the
// document key. May throw.
using DesignSaver = std::function<SavedDesign(const std::shared_ptr<const screens::PageSubject>& kind,
                                              const std::shared_ptr<screens::DesignSource>& source,
                                              const std::shared_ptr<const void>& companion,
                                              const services::DocumentKey& key)>;

class BindingSlot {
 public:
  // The owner outlives the slot (the controller owns it).
  BindingSlot(PageController& owner, DesignSaver save) : owner_(&owner), save_(std::move(save)) {}

  // Stores the bound design inside the gate; the stored design and companion replace the bound
  // ones where the store gave them. When it gave a design: CallbackG, CallbackJ (design,
  // companion) when set, then CallbackE, all after the gate is released. A failing store
  // (services::NullReferenceError without one) releases the gate, tells no one and reaches the
  // caller.
  void RunUnderLock();

 private:
  PageController* owner_;
  DesignSaver save_;
};

}  // namespace ui::navigation
