// ChoiceControl: a labelled control that shows the text of its selected value and, once tapped,
// lets the user pick another value in the platform's choice dialog.
//
// The dialog is the host's ShowChoices, which deals in titles and answers a position; the control
// keeps the values and maps the position back, so the host needs no knowledge of T.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/framework/controls/LabeledControl.h"
#include "ui/framework/elements/IPlatformHost.h"

namespace ui::framework {

template <class T>
struct ChoiceEntry {
  T Value;
  // What the dialog shows for the choice.
  std::string Title;
  // The caption while the choice's value is selected.
  std::string Text;
  // Offered in the dialog only when set.
  bool IsSelectable = true;
};

template <class T>
class ChoiceControl : public LabeledControl {
 public:
  using Entry = ChoiceEntry<T>;
  using SelectionCallback = std::function<void(const T&)>;

  ChoiceControl() = default;

  // --- Plain properties (the setters neither refresh nor change the caption) ---

  [[nodiscard]] const std::vector<Entry>& Items() const { return items_; }
  void SetItems(std::vector<Entry> items) { items_ = std::move(items); }
  // Told the value after a pick, once the caption shows it.
  [[nodiscard]] const SelectionCallback& SelectionChanged() const { return selectionChanged_; }
  void SetSelectionChanged(SelectionCallback callback) { selectionChanged_ = std::move(callback); }
  // Need not be the value of an entry.
  [[nodiscard]] const T& SelectedValue() const { return selectedValue_; }
  [[nodiscard]] bool UserFlag() const { return userFlag_; }
  void SetUserFlag(bool value) { userFlag_ = value; }
  // When set, EnableTap installs nothing; it does not remove an installed tap action.
  [[nodiscard]] bool IsReadOnly() const { return isReadOnly_; }
  void SetReadOnly(bool value) { isReadOnly_ = value; }

  // Stores the value and captions it with the text of the first entry that holds it (selectable
  // or not), else with the placeholder text; refreshes.
  void SetSelectedValue(const T& value) {
    selectedValue_ = value;
    for (const auto& entry : items_) {
      if (entry.Value == value) {
        SetText(entry.Text);
        return;
      }
    }
    SetText(kPlaceholderText);
  }

  // Shows the shared default text and ends the press look without the release delay;
  // SelectedValue stays.
  void ResetCaption() {
    SetDelayRelease(false);
    SetText(kSharedDefaultText);
  }

  // Unless read-only: a tap shows the choices.
  void EnableTap() {
    if (isReadOnly_) return;
    SetTapAction([](Element& element) { static_cast<ChoiceControl&>(element).ShowChoices(); });
  }
  void DisableTap() { SetTapAction(nullptr); }

  // Offers the selectable entries' titles, in order, with a cancel action, anchored to the
  // control's peer. A pick reaches OnChoiceMade; a dismissal changes nothing.
  // services::NullReferenceError without a platform host.
  void ShowChoices() {
    std::vector<std::string> titles;
    std::vector<T> values;
    for (const auto& entry : items_) {
      if (!entry.IsSelectable) continue;
      titles.push_back(entry.Title);
      values.push_back(entry.Value);
    }
    const std::weak_ptr<Element> weak = weak_from_this();
    DispatcherAccess::Required()->ShowChoices(
        std::nullopt, std::nullopt, titles, ChoiceCancel::Offer, Peer(),
        [weak, values = std::move(values)](std::size_t index) {
          const auto self = std::static_pointer_cast<ChoiceControl>(weak.lock());
          if (self && index < values.size()) self->OnChoiceMade(values[index]);
        });
  }

  // The value becomes the selection (caption first), the control refreshes, then
  // SelectionChanged hears of it.
  void OnChoiceMade(const T& value) {
    SetSelectedValue(value);
    Refresh();
    if (selectionChanged_) selectionChanged_(value);
  }

 private:
  std::vector<Entry> items_;
  SelectionCallback selectionChanged_;
  T selectedValue_{};
  bool userFlag_ = false;
  bool isReadOnly_ = false;
};

}  // namespace ui::framework
