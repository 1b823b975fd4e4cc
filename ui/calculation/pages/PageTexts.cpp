/*
 * Turns typed text keys into registry names and reads the localized text for them. Each enum has a
 * ToString overload that spells its key and a PageText overload that hands the key to the default
 * registry. The spelled names are lookup keys, not display text, so changing one detaches it from
 * its registry entry.
 */
#include "ui/calculation/pages/PageTexts.h"

#include <string_view>

#include "util/core/KeyedRegistry.h"
#include "util/core/TextRegistry.h"

namespace ui::calculation {

namespace {

// Joins set and member with a dot: "ConfirmTextId" and "Rebuild" give "ConfirmTextId.Rebuild".
std::string SetKey(std::string_view set, std::string_view member) {
  return std::string(set) + "." + std::string(member);
}

template <class Key>
std::string TextOfKey(Key key) {
  return util::GetLocalizedText(util::TextRegistry::Default(), key);
}

}  // namespace

// The named members return bare names because they address shared entries. Any other value gets
// the set prefix and its number, so 5 becomes "CommonTextId.5".
std::string ToString(CommonTextId key) {
  switch (key) {
    case CommonTextId::Ok:
      return "Ok";
    case CommonTextId::Cancel:
      return "Cancel";
  }
  return SetKey("CommonTextId", std::to_string(static_cast<std::int32_t>(key)));
}

std::string ToString(ConfirmTextId key) {
  if (key == ConfirmTextId::Rebuild) return SetKey("ConfirmTextId", "Rebuild");
  return SetKey("ConfirmTextId", std::to_string(static_cast<std::int32_t>(key)));
}

std::string ToString(ConfirmMessageTextId key) {
  if (key == ConfirmMessageTextId::Rebuild) return SetKey("ConfirmMessageTextId", "Rebuild");
  return SetKey("ConfirmMessageTextId", std::to_string(static_cast<std::int32_t>(key)));
}

std::string ToString(NoticeTextId key) {
  if (key == NoticeTextId::Notice) return SetKey("NoticeTextId", "Notice");
  return SetKey("NoticeTextId", std::to_string(static_cast<std::int32_t>(key)));
}

// The strings are written out by hand, so renaming or adding an enumerator needs a matching change
// here. An unlisted value such as 9 falls out of the switch and gives "HeaderChoiceText.9".
std::string ToString(HeaderChoiceText key) {
  constexpr std::string_view kSet = "HeaderChoiceText";
  switch (key) {
    case HeaderChoiceText::ExtraAction:
      return SetKey(kSet, "ExtraAction");
    case HeaderChoiceText::DeferredRun:
      return SetKey(kSet, "DeferredRun");
    case HeaderChoiceText::ActionB:
      return SetKey(kSet, "ActionB");
    case HeaderChoiceText::ActionA:
      return SetKey(kSet, "ActionA");
  }
  return SetKey(kSet, std::to_string(static_cast<std::int32_t>(key)));
}

std::string ToString(ChoicePanelTextId key) {
  if (key == ChoicePanelTextId::Title) return SetKey("ChoicePanelTextId", "Title");
  return SetKey("ChoicePanelTextId", std::to_string(static_cast<std::int32_t>(key)));
}

std::string ToString(ControllerCaptionId key) {
  constexpr std::string_view kSet = "ControllerCaptionId";
  switch (key) {
    case ControllerCaptionId::Default:
      return SetKey(kSet, "Default");
    case ControllerCaptionId::Alternate:
      return SetKey(kSet, "Alternate");
  }
  return SetKey(kSet, std::to_string(static_cast<std::int32_t>(key)));
}

// The lookup runs on each call and nothing is cached here, so a caller that keeps the string keeps
// the text of that moment.
std::string PageText(CommonTextId key) { return TextOfKey(key); }
std::string PageText(ConfirmTextId key) { return TextOfKey(key); }
std::string PageText(ConfirmMessageTextId key) { return TextOfKey(key); }
std::string PageText(NoticeTextId key) { return TextOfKey(key); }
std::string PageText(HeaderChoiceText key) { return TextOfKey(key); }
std::string PageText(ChoicePanelTextId key) { return TextOfKey(key); }
std::string PageText(ControllerCaptionId key) { return TextOfKey(key); }

}  // namespace ui::calculation
