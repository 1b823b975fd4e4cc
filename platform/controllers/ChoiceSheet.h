// The list of choices the platform shows as an action sheet: a title, a message and one action
// per choice, the cancel action listed last and apart; on the pad, in a popover next to the
// control it was asked from.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/controllers/DialogController.h"

namespace platform {

enum class SheetActionStyle : int { Default = 0, Cancel = 1 };
enum class ChoiceSheetStyle : int { ActionSheet = 0 };

// One action of a sheet. Actions are told apart by object, not by title.
class SheetAction {
 public:
  using Handler = std::function<void(SheetAction& action)>;

  SheetAction(std::string title, SheetActionStyle style, Handler handler);
  SheetAction(const SheetAction&) = delete;
  SheetAction& operator=(const SheetAction&) = delete;

  [[nodiscard]] const std::string& Title() const { return title_; }
  [[nodiscard]] SheetActionStyle Style() const { return style_; }
  // Runs the handler (an action without one does nothing).
  void Run();

 private:
  std::string title_;
  SheetActionStyle style_;
  Handler handler_;
};

class ChoiceSheet : public DialogController {
 public:
  // No title or message (or an empty one) shows no such row.
  ChoiceSheet(std::optional<std::string> title, std::optional<std::string> message,
              ChoiceSheetStyle style = ChoiceSheetStyle::ActionSheet);
  ~ChoiceSheet() override;

  [[nodiscard]] const std::optional<std::string>& Message() const { return message_; }
  [[nodiscard]] ChoiceSheetStyle Style() const { return style_; }

  void AddAction(const std::shared_ptr<SheetAction>& action);
  // In the order they were added.
  [[nodiscard]] const std::vector<std::shared_ptr<SheetAction>>& Actions() const { return actions_; }
  // In the order the sheet lists them, top to bottom: the others as added, then the cancel ones.
  [[nodiscard]] std::vector<std::shared_ptr<SheetAction>> ListedActions() const;

  [[nodiscard]] bool PresentsInPopoverOnPad() const override { return true; }

 protected:
  [[nodiscard]] std::vector<DialogGroup> Groups() const override;

 private:
  std::optional<std::string> message_;
  ChoiceSheetStyle style_;
  std::vector<std::shared_ptr<SheetAction>> actions_;
};

}  // namespace platform
