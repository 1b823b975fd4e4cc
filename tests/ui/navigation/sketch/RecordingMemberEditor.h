// A member editor that records what reaches it, for the tests that isolate the touch router from
// the symbol scene: whether a touch lands on its scene, whether it is busy or has a selection, and
// what it answers to a command are the test's to set.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/navigation/sketch/SymbolPageEditor.h"

namespace ui::navigation::sketchtest {

// Stands in for a member editor by splitting its calls three ways: touches, commands, cancels and
// highlights append a line to a log; several setters only keep their latest argument in a public
// field; the rest do nothing. The log is shared with whoever created it, so editors given the same
// one interleave their lines in call order, told apart by name. Answers come from public flags
// that no method changes except through its own setter, so a touch or a cancel leaves busy and
// hasSelection as they were.
class RecordingMemberEditor final : public IMemberEditor {
 public:
  // The log must not be null, since the first noted call dereferences it.
  explicit RecordingMemberEditor(std::shared_ptr<std::vector<std::string>> log, std::string name)
      : log_(std::move(log)), name_(std::move(name)) {}

  [[nodiscard]] const std::string& Name() const { return name_; }
  // Renaming affects later entries only; lines already in the log keep the old prefix.
  void SetName(std::string name) { name_ = std::move(name); }

  std::shared_ptr<framework::FrameworkObject> HostContent() override { return nullptr; }
  // Kept in a public field so that a test can raise the event itself; nothing here calls it.
  void SetGestureEnded(Event handler) override { gestureEnded = std::move(handler); }
  void SetEdited(Event) override {}
  void SetChanged(Event) override {}
  void SetValueFilter(Event handler) override { valueFilter = std::move(handler); }
  void SetFirstViewChanged(Event handler) override { firstViewChanged = std::move(handler); }
  void SetSecondViewChanged(Event) override {}
  void SetInteraction(Event) override {}
  void SetValueSource(ValueSource source) override { valueSource = std::move(source); }
  void SetStyleVariant(std::uint8_t variant) override { styleVariant = variant; }
  void SetStyleSet(const symbols::DrawingStyleSet&) override {}
  void SetSceneUnits(const numeric::UnitPreferences&, const std::optional<std::string>&, std::int32_t) override {}
  void ApplyPresentation(const EditorPresentation&) override {}
  [[nodiscard]] std::optional<numeric::Quantity> LowerLimit() const override { return std::nullopt; }
  // Leaves no log line. Each call overwrites all three values, so an absent direction or context
  // clears the one from the call before.
  void ApplyQuantities(const std::shared_ptr<screens::DesignSource>&, const numeric::Quantity& length,
                       const std::optional<numeric::Quantity>& direction,
                       const std::optional<std::vector<double>>& context) override {
    lastLength = length;
    lastDirection = direction;
    lastContext = context;
  }
  void ResetForDesign(const std::shared_ptr<screens::DesignSource>&, const std::optional<numeric::Quantity>&,
                      const std::optional<numeric::Quantity>&) override {}
  void RebuildScene() override {}
  void SelectMatching(const std::shared_ptr<const void>&, bool) override {}
  [[nodiscard]] std::optional<EditorElement> SelectedElementKind() const override { return ValidSelectedElement(); }
  // With hasSelection set, the answer is a default-constructed element, so it shows that a
  // selection exists but not a particular one.
  [[nodiscard]] std::optional<EditorElement> ValidSelectedElement() const override {
    return hasSelection ? std::optional<EditorElement>(EditorElement{}) : std::nullopt;
  }
  // The key is not recorded: every command logs the same word, whatever the answer.
  bool HandleCommand(std::optional<framework::KeyKind>) override {
    Note("command");
    return commandAnswer;
  }
  bool CancelInteraction() override {
    Note("cancel-interaction");
    return true;
  }
  // Two different words let the log show the value as well as the order of the calls.
  void SetHighlight(bool highlight) override { Note(highlight ? "highlight" : "unhighlight"); }
  void SetEnabled(bool value) override { enabled = value; }
  void Refresh() override {}

  // Ignores the position and logs nothing, so asking does not disturb an expected log.
  [[nodiscard]] bool HitsScene(const framework::PointerInput&) const override { return hits; }
  [[nodiscard]] bool Busy() const override { return busy; }
  void TouchesBegan(const framework::PointerInput&) override { Note("began"); }
  void TouchesMoved(const framework::PointerInput&) override { Note("moved"); }
  void TouchesEnded(const framework::PointerInput&) override { Note("ended"); }
  void TouchesCancelled() override { Note("cancelled"); }
  void SetReadOnly(bool value) override { readOnly = value; }
  void SetValueEntry(ValueEntry entry) override { valueEntry = std::move(entry); }
  [[nodiscard]] std::shared_ptr<symbols::SymbolScene> Scene() const override { return nullptr; }

  bool hits = false;
  bool busy = false;
  bool hasSelection = false;
  bool commandAnswer = true;
  bool enabled = false;
  bool readOnly = false;
  std::uint8_t styleVariant = 0;
  std::optional<numeric::Quantity> lastLength;
  std::optional<numeric::Quantity> lastDirection;
  std::optional<std::vector<double>> lastContext;
  Event gestureEnded;
  Event valueFilter;
  Event firstViewChanged;
  ValueSource valueSource;
  ValueEntry valueEntry;

 private:
  // An editor named "left" that gets a touch start adds "left began".
  void Note(const std::string& what) { log_->push_back(name_ + " " + what); }

  std::shared_ptr<std::vector<std::string>> log_;
  std::string name_;
};

}  // namespace ui::navigation::sketchtest
