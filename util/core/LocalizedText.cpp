// The texts of one key by integer language code.
#include "util/core/LocalizedText.h"

#include "services/guard/Exceptions.h"
#include "services/guard/SharedSlot.h"

namespace util {

namespace {

// Chooses one text among those stored for a key by walking a process-wide preference list, with
// Fallback ending a search that finds nothing. SetPreferences swaps in a new list, while Get keeps
// the one it loaded until its walk is over.
services::SharedSlot<const std::vector<int>>& PreferenceSlot() {
  static services::SharedSlot<const std::vector<int>> slot{std::make_shared<const std::vector<int>>(1, 0)};
  return slot;
}

}  // namespace

void LocalizedText::Add(int code, std::string text) { values_.Set(code, LocalizedTextValue{std::move(text), false, nullptr}); }

std::string LocalizedText::Get() const {
  const auto preferences = Preferences();
  for (int code : *preferences) {
    if (const auto* value = values_.Find(code)) return value->Text;
  }
  return Fallback();
}

std::string LocalizedText::GetFor(const LanguageChoice& choice) const {
  if (!choice.Code) return Get();
  // With texts under 0 and 5, a choice of 7 gives the text of 0, even when 5 leads the preference
  // list.
  if (const auto* value = values_.Find(*choice.Code)) return value->Text;
  return Fallback();
}

std::string LocalizedText::Fallback() const {
  if (const auto* neutral = values_.Find(0)) return neutral->Text;
  // Storage order decides here: texts added under 5 and then 3 give the text of 5.
  if (!values_.empty()) return values_.begin()->second.Text;
  return {};
}

std::string LocalizedText::GetText(const std::shared_ptr<const LocalizedText>& entry) {
  if (!entry) throw services::NullReferenceError("localized text: no entry");
  return entry->Get();
}

std::shared_ptr<const std::vector<int>> LocalizedText::Preferences() {
  return PreferenceSlot().Load();
}

void LocalizedText::SetPreferences(std::vector<int> codes) {
  PreferenceSlot().Store(std::make_shared<const std::vector<int>>(std::move(codes)));
}

}  // namespace util
