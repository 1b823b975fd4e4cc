/*
 * Collects the actions of a bottom sheet and turns them into dialog rows. AddAction stores them in
 * the order added and signals the change, ListedActions moves the cancel actions to the end, and
 * Groups gives those a group of their own below the rest.
 */
#include "platform/controllers/ChoiceSheet.h"

#include <stdexcept>

#include "platform/runtime/MainThread.h"

namespace platform {

SheetAction::SheetAction(std::string title, SheetActionStyle style, Handler handler)
    : title_(std::move(title)), style_(style), handler_(std::move(handler)) {}

void SheetAction::Run() {
  if (handler_) handler_(*this);
}

ChoiceSheet::ChoiceSheet(std::optional<std::string> title, std::optional<std::string> message, ChoiceSheetStyle style)
    : DialogController(DialogPlacement::Bottom, "ChoiceSheet"), message_(std::move(message)), style_(style) {
  // A missing title becomes an empty one, for which Groups makes no row.
  ViewController::SetTitle(title.value_or(""));
}

ChoiceSheet::~ChoiceSheet() = default;

void ChoiceSheet::AddAction(const std::shared_ptr<SheetAction>& action) {
  PLATFORM_ASSERT_MAIN("ChoiceSheet::AddAction");
  // Null is refused here because ListedActions dereferences every stored action unchecked.
  if (!action) throw std::invalid_argument("ChoiceSheet::AddAction: the action is null");
  actions_.push_back(action);
  ContentChanged();
}

// Two passes keep the order of adding within each part: Cancel, A, B is listed as A, B, Cancel.
// Several cancel actions are all kept.
std::vector<std::shared_ptr<SheetAction>> ChoiceSheet::ListedActions() const {
  std::vector<std::shared_ptr<SheetAction>> listed;
  for (const auto& a : actions_)
    if (a->Style() != SheetActionStyle::Cancel) listed.push_back(a);
  for (const auto& a : actions_)
    if (a->Style() == SheetActionStyle::Cancel) listed.push_back(a);
  return listed;
}

std::vector<DialogGroup> ChoiceSheet::Groups() const {
  DialogGroup choices;
  if (!Title().empty()) choices.rows.push_back({DialogRowKind::Title, Title(), nullptr});
  if (message_ && !message_->empty()) choices.rows.push_back({DialogRowKind::Message, *message_, nullptr});
  DialogGroup cancel;
  for (const auto& a : ListedActions()) {
    if (a->Style() == SheetActionStyle::Cancel)
      cancel.rows.push_back({DialogRowKind::Cancel, a->Title(), nullptr});
    else
      choices.rows.push_back({DialogRowKind::Button, a->Title(), nullptr});
  }
  std::vector<DialogGroup> groups;
  // Empty groups are left out, so a sheet with no title, message or actions yields no groups.
  if (!choices.rows.empty()) groups.push_back(std::move(choices));
  if (!cancel.rows.empty()) groups.push_back(std::move(cancel));
  return groups;
}

}  // namespace platform
