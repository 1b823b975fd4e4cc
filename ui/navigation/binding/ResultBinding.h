// ResultBinding: copies a freshly computed section presentation into everything a page shows: the
// controller's result state, its position range, its symbol editor, its channels and its result
// callbacks, in a fixed order. RecordSection does the same for a section chosen on the page.
//
// The result state is written part by part inside the controller's gate; every callback and every
// channel post is made after the gate is released, so a handler may schedule an update or store
// the design again.
#pragma once

#include <memory>
#include <optional>

#include "numeric/Quantity.h"
#include "ui/navigation/binding/SectionPresentation.h"
#include "ui/results/entry/ResultEntry.h"

namespace ui::navigation {

class PageController;

// What NotifyB carries: the result whose check parts the check sections read (null for none).
struct CheckRecord {
  std::shared_ptr<const PresentationResult> Result;
};

// What NotifyL carries: the chosen section's detail (null for none), its companion quantity and the
// result whose checks the section lists (null for none).
struct SectionRecord {
  std::shared_ptr<const void> Detail;
  std::optional<numeric::Quantity> Quantity;
  std::shared_ptr<const PresentationResult> Result;
};

// What NotifyE carries: the page's result entry with the section chosen on the page.
struct EntrySelection {
  results::ResultEntry Entry;
  std::optional<SectionSelection> Selection;
};

class ResultBinding {
 public:
  // The owner outlives the binding (the controller owns it).
  explicit ResultBinding(PageController& owner) : owner_(&owner) {}

  // Takes the presentation as the page's and tells every part of the page, in this order: the
  // result state, the range, the editor (with a member part), NotifyM, the editor's redraw,
  // NotifyA, CallbackA, NotifyB, NotifyL, the range label, NotifyC and NotifyE (with a member
  // part), CallbackB, CallbackD, NotifyK, NotifyJ, NotifyN.
  void Apply(const std::shared_ptr<const void>& argument, const SectionPresentation& presentation);
  // The section chosen on the page (none to clear it) and its companion quantity: the section's
  // geometry becomes the state's, then NotifyL, NotifyF and NotifyD.
  void RecordSection(const std::optional<SectionSelection>& section, const std::optional<numeric::Quantity>& quantity);

 private:
  PageController* owner_;
};

}  // namespace ui::navigation
