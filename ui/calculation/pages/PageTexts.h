// The key sets of the calculation pages' texts: each member stands for one entry of the
// application's text registry. The common texts are the registry's shared entries, keyed by the
// member's name ("Ok", "Cancel"); the pages' own are keyed "<set>.<member>". A key without an
// entry reads as the registry's empty text.
#pragma once

#include <cstdint>
#include <string>

namespace ui::calculation {

// Texts every dialog shares.
enum class CommonTextId : std::int32_t {
  // The confirmation button of a notice.
  Ok = 0,
  // The cancel button of a question, the one the platform's choice dialogs show.
  Cancel = 3,
};

// The title and confirm button of the question asked before the design is rebuilt.
enum class ConfirmTextId : std::int32_t { Rebuild = 0 };
// Its message.
enum class ConfirmMessageTextId : std::int32_t { Rebuild = 0 };
// The title of a page's notices and the text each report goes with.
enum class NoticeTextId : std::int32_t { Notice = 0 };
// The calculation header's more-menu choices, in the order the menu lists them.
enum class HeaderChoiceText : std::int32_t { ExtraAction = 0, DeferredRun = 1, ActionB = 2, ActionA = 3 };
// The title of the design code choice.
enum class ChoicePanelTextId : std::int32_t { Title = 0 };
// The controller page's header captions: the stand-alone page's and the one the page shows as
// the first of several.
enum class ControllerCaptionId : std::int32_t { Default = 0, Alternate = 1 };

[[nodiscard]] std::string ToString(CommonTextId key);
[[nodiscard]] std::string ToString(ConfirmTextId key);
[[nodiscard]] std::string ToString(ConfirmMessageTextId key);
[[nodiscard]] std::string ToString(NoticeTextId key);
[[nodiscard]] std::string ToString(HeaderChoiceText key);
[[nodiscard]] std::string ToString(ChoicePanelTextId key);
[[nodiscard]] std::string ToString(ControllerCaptionId key);

// The key's text in the current language, from the application's text registry.
[[nodiscard]] std::string PageText(CommonTextId key);
[[nodiscard]] std::string PageText(ConfirmTextId key);
[[nodiscard]] std::string PageText(ConfirmMessageTextId key);
[[nodiscard]] std::string PageText(NoticeTextId key);
[[nodiscard]] std::string PageText(HeaderChoiceText key);
[[nodiscard]] std::string PageText(ChoicePanelTextId key);
[[nodiscard]] std::string PageText(ControllerCaptionId key);

}  // namespace ui::calculation
