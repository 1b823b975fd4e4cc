/*
 * Shows the allowed document types as a centred dialog and passes a pick or a cancellation on to
 * the registered handlers; raising either event does not dismiss the picker, which is left to the
 * caller.
 */
#include "platform/controllers/DocumentPicker.h"

#include <algorithm>

#include "platform/runtime/MainThread.h"

namespace platform {

DocumentPicker::DocumentPicker(std::vector<std::optional<std::string>> allowedTypes, DocumentPickerMode mode)
    : DialogController(DialogPlacement::Centre, "DocumentPicker"), types_(std::move(allowedTypes)), mode_(mode) {
  // Groups() shows this title as the first row.
  ViewController::SetTitle("Open a document");
}

DocumentPicker::~DocumentPicker() = default;

void DocumentPicker::RaiseCancelled() {
  PLATFORM_ASSERT_MAIN("DocumentPicker::RaiseCancelled");
  cancelled_.ForEach([&](const CancelledHandler& handler) { handler(*this); });
}

void DocumentPicker::RaisePicked(const std::vector<Url>& urls) {
  PLATFORM_ASSERT_MAIN("DocumentPicker::RaisePicked");
  picked_.ForEach([&](const PickedHandler& handler) { handler(*this, urls); });
}

// Replaces the base's fixed box width: 375 points give 335, and from 580 up it stays at 540.
double DocumentPicker::PanelWidth(double available) const { return std::min(available - 40, 540.0); }

std::vector<DialogGroup> DocumentPicker::Groups() const {
  DialogGroup list;
  list.rows.push_back({DialogRowKind::Title, Title(), nullptr});
  list.rows.push_back({DialogRowKind::Heading, "Allowed types", nullptr});
  // An entry without an identifier still gets its row, so the list has one item per allowed type.
  for (const auto& type : types_) list.rows.push_back({DialogRowKind::Item, type.value_or("(no type)"), nullptr});
  // A group of its own, yet in a box the groups share one panel, so Cancel becomes the last row
  // there with a rule above it.
  DialogGroup cancel;
  cancel.rows.push_back({DialogRowKind::Cancel, "Cancel", nullptr});
  return {std::move(list), std::move(cancel)};
}

}  // namespace platform
