/*
 * Connects a calculation page to its pickers and to its scrolling body. For a picker, control runs
 * from the controller's source to a stored design, from that design to a page argument, and from
 * the argument to page navigation, with a null or false result ending the chain quietly. For
 * scrolling, a factor becomes a wait in milliseconds, and the timer then posts the offset change
 * to the main thread. Nothing is kept between calls.
 */
#include "ui/calculation/pages/PageChoices.h"

#include <cstdint>
#include <string>

#include "engine/project/documents/DocumentAccess.h"
#include "engine/records/DesignInput.h"
#include "engine/records/MemberModel.h"
#include "engine/records/MemberSummary.h"
#include "services/core/Scheduler.h"
#include "ui/framework/elements/ControlPeers.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/pages/PageNavigation.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/screens/services/DesignSource.h"
#include "util/core/FrameworkOptions.h"

namespace ui::calculation {

namespace {

// Fills the fields both picker arguments have in common, so Argument needs members named Key,
// First and Second. The collection is copied into a string because the view may not outlive the
// call.
template <class Argument>
Argument StoredDesignArgument(const engine::records::DesignInput& design, const services::DocumentKey& key,
                              std::string_view collection) {
  Argument argument;
  argument.Key = key;
  argument.First = std::string(collection);
  argument.Second = design.Id;
  return argument;
}

}  // namespace

// The cast gives null both for a missing source and for a source of another class, so one test
// covers them along with an absent or empty name.
std::shared_ptr<const engine::records::DesignInput> StoredPickerDesign(const navigation::PageController& controller) {
  const auto design = std::dynamic_pointer_cast<const engine::records::DesignInput>(controller.Presenter().Source());
  if (!design || !design->Id || design->Id->empty()) return nullptr;
  return design;
}

screens::MaterialPageArgument MaterialPickerArgument(const engine::records::DesignInput& design,
                                                     const services::DocumentKey& key, std::string_view collection) {
  auto argument = StoredDesignArgument<screens::MaterialPageArgument>(design, key, collection);
  // Without a model or material the selected key keeps its default.
  if (design.Model && design.Model->Material) argument.SelectedKey = design.Model->Material->MaterialId;
  return argument;
}

screens::SectionPageArgument SectionPickerArgument(const engine::records::DesignInput& design,
                                                   const services::DocumentKey& key, std::string_view collection) {
  auto argument = StoredDesignArgument<screens::SectionPageArgument>(design, key, collection);
  if (design.Summary) argument.SelectedShapeKey = design.Summary->ShapeKind;
  return argument;
}

bool OpenIfRegistered(const std::any& argument) {
  // Asking first keeps an unregistered argument from reaching Open at all.
  if (!framework::PageNavigation::IsRegistered(argument)) return false;
  return framework::PageNavigation::Open(argument) != nullptr;
}

// The cast drops the fraction: a factor of 1.5 with a base of 25 gives 37.5, so 37. Without
// current options, the base comes from a default-constructed set.
int ScrollDelayMsFor(double factor) {
  const auto options = util::FrameworkOptions::Current();
  const std::int32_t base = options ? options->BaseDelayMs : util::FrameworkOptions{}.BaseDelayMs;
  return static_cast<int>(factor * static_cast<double>(base));
}

// The weak body and the offset are captured by value, since the caller's references may be gone
// when the timer fires.
void ScrollBodyLater(const std::weak_ptr<framework::Element>& body, const numeric::DoubleVector& offset, int delayMs) {
  // The timer fires off the main thread and only posts the step there.
  services::Scheduler::RunAfterDelay(delayMs, [body, offset] {
    const auto host = framework::DispatcherAccess::Current();
    if (!host) return;
    host->RunOnMainThread([body, offset] {
      // Locked only here, so the temporary strong reference is taken and dropped on the main
      // thread.
      const auto shown = body.lock();
      if (!shown) return;
      if (const auto peer = std::dynamic_pointer_cast<framework::IScrollPeer>(shown->NativePeer())) {
        peer->SetContentOffset(offset, true, false);
      }
    });
  });
}

}  // namespace ui::calculation
