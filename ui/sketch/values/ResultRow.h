// ResultRow: the element of the input panels and lists that shows one quantity as a centred label
// (an optional caption, a separator and the value text, with an optional sign icon) and opens the
// value-entry keypad when tapped; and ResultRowLayer, the drawing layer through which the keypad
// edits the row's value.
//
// Editing: each key hands the typed value to the row at once (Value follows the keypad, and the
// keypad shows the typed text in the row's label), but nothing reaches the owner while the user
// types. When the edit ends (the presenter closes the keypad, or takes it over for another value)
// the row decides once: a value within the edit state's limits is committed (ValueCommitted runs
// once and the row's edit state takes the value); an emptied entry clears the value on an
// optional row and changes nothing on any other; a value outside the limits is dropped and the
// value from before the edit restored. Each ended edit sends one usage report.
//
// Screens configure a row through its fields; no setter redraws the row. Main thread only.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "geometry/drawing/LabelLayout.h"
#include "geometry/drawing/TextLabel.h"
#include "numeric/Quantity.h"
#include "services/usage/UsageTracker.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/symbols/scene/DrawingLayer.h"
#include "util/styles/VisualStyle.h"

namespace ui::sketch {

class IKeypadPresenter;
class ResultRow;
class ValueEditState;

// Draws the sign icon of a row's value into a square at the label's end.
class ISignIconSource {
 public:
  virtual ~ISignIconSource() = default;
  virtual void DrawSignIcon(geometry::IDrawingTarget& target, const geometry::TextLabelStyle& style,
                            const numeric::DoubleVector& origin, const numeric::DoubleVector& size,
                            bool positive) const = 0;
};

class ResultRowLayer : public symbols::DrawingLayer {
 public:
  explicit ResultRowLayer(ResultRow* owner) : owner_(owner) {}

  // The row that owns the layer; null once the row is gone (the keypad may still hold the layer
  // as its target until it is detached), and the layer then answers as an empty value.
  [[nodiscard]] ResultRow* Owner() const { return owner_; }
  void ForgetOwner() { owner_ = nullptr; }

  // A copy of the owner's edit state.
  [[nodiscard]] std::shared_ptr<ValueEditState> EditState() override;
  // Hands the typed value to the owner (see ResultRow::TakeEntry); true when it lies within the
  // limits.
  bool ApplyEnteredValue(std::optional<double> entered, double number, const numeric::UnitKey& unit) override;
  // Shown with its sign unless the row shows magnitudes (it has an icon source).
  [[nodiscard]] bool EntryShowsSign() const override { return FlagB(); }
  // The limits of the edit state decide; the keypad lets the sign be typed.
  [[nodiscard]] bool AllowsNegativeEntry() const override { return true; }
  // Redraws the owner.
  void Invalidate() override;

 private:
  ResultRow* owner_;
};

class ResultRow : public framework::TypedElement<framework::IPlainViewPeer> {
 public:
  using TextFilterCallback = std::function<std::optional<std::string>(const std::string& text, bool entered)>;
  using CommitCallback = std::function<bool(const std::optional<numeric::Quantity>&)>;
  using EditStateCallback = std::function<std::shared_ptr<ValueEditState>()>;

  // Between the caption and the value.
  static constexpr std::string_view kSeparator = "=";
  // Shown when there is neither a value nor an icon source, unless a screen sets its own.
  static constexpr std::string_view kDefaultEmptyText = "\u2014";
  // The label's lift above the row's centre.
  static constexpr double kLabelLift = 4.4;
  // Digits of the entry text when FixedDigits is set.
  static constexpr int kFixedDigitCount = 12;

  // The standard style set's first-state style for editing, fixed digits, the default empty text
  // and a new layer owned by the row; needs a current application theme.
  ResultRow();
  ~ResultRow() override;

  // --- Fields ---

  [[nodiscard]] services::UsageTracker UsageTracking() const { return usageTracking_; }
  void SetUsageTracking(const services::UsageTracker& tracker) { usageTracking_ = tracker; }
  // The event name of the row's usage report (one of services::UsageTexts); none: no report.
  [[nodiscard]] const std::optional<std::string>& UsageEvent() const { return usageEvent_; }
  void SetUsageEvent(std::optional<std::string> name) { usageEvent_ = std::move(name); }
  [[nodiscard]] util::VisualStyle EnteredStyle() const { return enteredStyle_; }
  void SetEnteredStyle(const util::VisualStyle& style) { enteredStyle_ = style; }
  [[nodiscard]] util::VisualStyle EditingStyle() const { return editingStyle_; }
  void SetEditingStyle(const util::VisualStyle& style) { editingStyle_ = style; }
  [[nodiscard]] util::VisualStyle PlainStyle() const { return plainStyle_; }
  void SetPlainStyle(const util::VisualStyle& style) { plainStyle_ = style; }
  [[nodiscard]] const std::shared_ptr<ResultRowLayer>& Layer() const { return layer_; }
  void SetLayer(std::shared_ptr<ResultRowLayer> layer) { layer_ = std::move(layer); }
  [[nodiscard]] const std::shared_ptr<framework::Element>& KeypadOwner() const { return keypadOwner_; }
  void SetKeypadOwner(std::shared_ptr<framework::Element> owner) { keypadOwner_ = std::move(owner); }
  [[nodiscard]] const std::shared_ptr<IKeypadPresenter>& Presenter() const { return presenter_; }
  void SetPresenter(std::shared_ptr<IKeypadPresenter> presenter) { presenter_ = std::move(presenter); }
  // A quantity kind tag (numeric::QuantityKindTags).
  [[nodiscard]] const std::optional<std::string>& UnitKind() const { return unitKind_; }
  void SetUnitKind(std::optional<std::string> tag) { unitKind_ = std::move(tag); }
  [[nodiscard]] const TextFilterCallback& TextFilter() const { return textFilter_; }
  void SetTextFilter(TextFilterCallback filter) { textFilter_ = std::move(filter); }
  [[nodiscard]] const std::shared_ptr<geometry::ILabelContent>& Caption() const { return caption_; }
  void SetCaption(std::shared_ptr<geometry::ILabelContent> caption) { caption_ = std::move(caption); }
  // Written by the layer while the user types and when an edit ends; read by the row.
  [[nodiscard]] const std::optional<numeric::Quantity>& Value() const { return value_; }
  [[nodiscard]] const CommitCallback& ValueCommitted() const { return valueCommitted_; }
  void SetValueCommitted(CommitCallback callback) { valueCommitted_ = std::move(callback); }
  [[nodiscard]] const std::any& KeypadArgument() const { return keypadArgument_; }
  void SetKeypadArgument(std::any argument) { keypadArgument_ = std::move(argument); }
  [[nodiscard]] const std::shared_ptr<ValueEditState>& EditState() const { return editState_; }
  void SetEditState(std::shared_ptr<ValueEditState> state) { editState_ = std::move(state); }
  [[nodiscard]] const EditStateCallback& EditStateProvider() const { return editStateProvider_; }
  void SetEditStateProvider(EditStateCallback provider) { editStateProvider_ = std::move(provider); }
  [[nodiscard]] std::optional<numeric::Quantity> DefaultValue() const { return defaultValue_; }
  void SetDefaultValue(const std::optional<numeric::Quantity>& value) { defaultValue_ = value; }
  [[nodiscard]] const std::function<void()>& KeypadOpened() const { return keypadOpened_; }
  void SetKeypadOpened(std::function<void()> callback) { keypadOpened_ = std::move(callback); }
  [[nodiscard]] const std::shared_ptr<const ISignIconSource>& IconSource() const { return iconSource_; }
  void SetIconSource(std::shared_ptr<const ISignIconSource> source) { iconSource_ = std::move(source); }
  [[nodiscard]] const std::string& EmptyText() const { return emptyText_; }
  void SetEmptyText(std::string text) { emptyText_ = std::move(text); }
  // A disabled row opens no keypad: its taps are blocked as well.
  [[nodiscard]] bool Disabled() const { return disabled_; }
  void SetDisabled(bool value);
  [[nodiscard]] bool OptionalEntry() const { return optionalEntry_; }
  void SetOptionalEntry(bool value) { optionalEntry_ = value; }
  [[nodiscard]] bool FixedDigits() const { return fixedDigits_; }
  void SetFixedDigits(bool value) { fixedDigits_ = value; }

  // --- Operations ---

  // Sets the layer's Flag and redraws the row.
  void SetLayerFlag(bool value);
  // Binds the end of the layer's edits to the row / unbinds it.
  void Connect();
  void Disconnect();
  // The requested size when set, else (0, 44).
  [[nodiscard]] numeric::DoubleVector Measure() const override;
  // The row's tap: opens the keypad unless the row is disabled or already being edited.
  void OpenKeypad();
  // A copy of EditState when set, else the provider's state, else none.
  [[nodiscard]] std::shared_ptr<ValueEditState> CurrentEditState() const;
  // The quantity as typed text (12 digits with FixedDigits) and as shown in the user's unit.
  [[nodiscard]] std::string FormatEntry(const numeric::Quantity& quantity) const;
  [[nodiscard]] std::string FormatValue(const numeric::Quantity& quantity) const;
  // Reports Value under UsageEvent; nothing without an event name.
  void ReportUsage() const;

  // The layer's hand-over of a typed value (absent: the entry was emptied). Value follows it;
  // answers whether it may be committed.
  bool TakeEntry(std::optional<double> entered, double number, const numeric::UnitKey& unit);
  // The end of an edit: commit, clear or restore (see the file's comment), then the usage report.
  void EditEnded();

 protected:
  void DrawContent(geometry::IDrawingTarget& target) override;
  void OnAttached() override;
  void OnDetached() override;

 private:
  // EditState or the provider's state, not copied (the validator stays).
  [[nodiscard]] std::shared_ptr<ValueEditState> SourceState() const;
  [[nodiscard]] bool Acceptable(const std::optional<numeric::Quantity>& value) const;
  void DrawUnitHint(geometry::IDrawingTarget& target, const std::string& text, double x) const;

  services::UsageTracker usageTracking_;
  std::optional<std::string> usageEvent_;
  util::VisualStyle enteredStyle_;
  util::VisualStyle editingStyle_;
  util::VisualStyle plainStyle_;
  std::shared_ptr<ResultRowLayer> layer_;
  std::shared_ptr<framework::Element> keypadOwner_;
  std::shared_ptr<IKeypadPresenter> presenter_;
  std::optional<std::string> unitKind_;
  TextFilterCallback textFilter_;
  std::shared_ptr<geometry::ILabelContent> caption_;
  std::optional<numeric::Quantity> value_;
  CommitCallback valueCommitted_;
  std::any keypadArgument_;
  std::shared_ptr<ValueEditState> editState_;
  EditStateCallback editStateProvider_;
  std::optional<numeric::Quantity> defaultValue_;
  std::function<void()> keypadOpened_;
  std::shared_ptr<const ISignIconSource> iconSource_;
  std::string emptyText_;
  bool disabled_ = false;
  bool optionalEntry_ = false;
  bool fixedDigits_ = true;

  // The open edit: the value before it, whether a key handed over a value since it opened, and
  // whether that last entry emptied a required value.
  std::optional<numeric::Quantity> valueBeforeEdit_;
  bool entryTaken_ = false;
  bool entryEmptied_ = false;
};

}  // namespace ui::sketch
