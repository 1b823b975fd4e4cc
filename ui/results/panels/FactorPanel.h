// FactorPanel: what the four design-factor panels share (compression, flexure, shear and tension):
// the page's design code and the last calculation result, both handed over by the creator, the
// factor lock, and FactorRowPair, the safety-factor row (Ω, 1 to 10) and the resistance-factor row
// (φ, above 0 up to 1) of one check.
//
// How a creator drives a factor panel, beside what InputPanel.h says:
//   panel->SetDesignCode(code);          // the page's design-code key; none is the allowable-stress code
//   panel->SetFactorsLocked(locked);     // the factor rows then open no keypad
//   ... attach ...
//   panel->SetLastResult(result);        // with every calculation result (null before the first)
//   panel->Refresh();
//
// The page's controller does not know the design code, so the creator says which (as for the
// result value sections). The code picks the row of each pair: the Ω row under the allowable-stress
// code (or no code), the φ row under the strength-design and the partial-factor codes, neither
// under a key the checks do not know.
//
// A factor row bound to an override shows, while none is entered, the factor the last check used,
// so the row always shows the factor in force. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "numeric/Decimal.h"
#include "ui/results/panels/InputPanel.h"

namespace engine::calculation {
struct CalculationResult;
}
namespace engine::checks {
struct DesignCheckSet;
struct CheckRunResults;
}  // namespace engine::checks

namespace ui::results {

// Which row of a factor pair the design code shows.
enum class FactorRowKind { Safety, Resistance, None };
[[nodiscard]] FactorRowKind FactorRowKindOf(const std::optional<std::string>& designCode);

// The safety-factor and the resistance-factor row of one check, each with its caption above it.
struct FactorRowPair {
  std::shared_ptr<framework::PeerControlC> SafetyCaption;
  std::shared_ptr<sketch::ResultRow> SafetyRow;
  std::shared_ptr<framework::PeerControlC> ResistanceCaption;
  std::shared_ptr<sketch::ResultRow> ResistanceRow;

  // The limits the keypad enforces: Ω from 1 to 10 (both inclusive), φ above 0 up to 1.
  static constexpr double kSafetyMinimum = 1.0;
  static constexpr double kSafetyMaximum = 10.0;
  static constexpr double kResistanceMaximum = 1.0;
};

class FactorPanel : public InputPanel {
 public:
  // The symbol texts the factor rows share with the result value sections.
  static constexpr const char* kSafetySymbol = "\u03a9";
  static constexpr const char* kResistanceSymbol = "\u03c6";

  // The page's design-code key; none is the allowable-stress code.
  [[nodiscard]] const std::optional<std::string>& DesignCode() const { return designCode_; }
  void SetDesignCode(std::optional<std::string> code) { designCode_ = std::move(code); }
  // The last calculation result; null before the first.
  [[nodiscard]] const std::shared_ptr<const engine::calculation::CalculationResult>& LastResult() const {
    return lastResult_;
  }
  void SetLastResult(std::shared_ptr<const engine::calculation::CalculationResult> result);
  // Set by the creator before the panel is built: the factor rows become read-only.
  [[nodiscard]] bool FactorsLocked() const { return factorsLocked_; }
  void SetFactorsLocked(bool value) { factorsLocked_ = value; }

  [[nodiscard]] const std::shared_ptr<framework::PeerControlC>& Title() const { return title_; }

  // "<label> = <text>": the form of the panels' row decorators.
  [[nodiscard]] static std::optional<std::string> Labelled(const char* label, const std::string& text);

 protected:
  FactorPanel() = default;

  // The factor sets the last result's checks used and the checks' outcomes; null when absent.
  [[nodiscard]] const engine::checks::DesignCheckSet* CheckSet() const;
  [[nodiscard]] const engine::checks::CheckRunResults* Outcomes() const;

  // The title heading (made once by the derived BuildContent).
  void MakeTitle(const std::string& text);
  // A pair whose rows carry the subscript; read-only while the panel is read-only or locked.
  [[nodiscard]] FactorRowPair MakePair(const char* subscript) const;
  // An optional input row of the kind's tag: read-only with the panel only.
  [[nodiscard]] std::shared_ptr<sketch::ResultRow> MakeInputRow(std::string_view tag) const;
  // A display-only row with the caption.
  [[nodiscard]] std::shared_ptr<sketch::ResultRow> MakeDisplayRow(std::shared_ptr<geometry::ILabelContent> caption) const;

  void BindPair(const FactorRowPair& pair, RowCommitClosure::HandlerSetter safety,
                RowCommitClosure::HandlerSetter resistance);
  static void UnbindPair(const FactorRowPair& pair);

  // New edit states for both rows from the overrides, their defaults the factors the check used
  // (none without a check), and the rows of the code shown while `show` holds.
  void RefreshPair(const FactorRowPair& pair, const std::optional<numeric::Decimal>& safety,
                   const std::optional<numeric::Decimal>& resistance, std::optional<double> usedSafety,
                   std::optional<double> usedResistance, bool show) const;

  // A new edit state: the value, the kind's tag, the lower limit (exclusive when asked) and the
  // upper limit when given.
  [[nodiscard]] static std::shared_ptr<sketch::ValueEditState> LimitedState(const sketch::ResultRow& row,
                                                                           const Value& value,
                                                                           numeric::QuantityKind kind, double lower,
                                                                           bool lowerExclusive,
                                                                           std::optional<double> upper);
  // A dimensionless quantity of a stored factor; none when unset.
  [[nodiscard]] static Value FactorValue(const std::optional<numeric::Decimal>& factor);
  [[nodiscard]] static Value FactorValue(const std::optional<double>& factor);
  // An SI value in the unit the page prefers for the kind; none when absent.
  [[nodiscard]] Value InPageUnit(std::optional<double> value, numeric::QuantityKind kind) const;

  // The title's style (bold 14, the title colour, 33 high) and the captions' (12, the heading
  // colours), one main-loop turn later as the headings' native labels exist by then; the rows'
  // styles at once. Runs ApplyTheme first.
  void StylePanel(std::vector<std::shared_ptr<framework::PeerControlC>> captions,
                  const std::vector<std::shared_ptr<sketch::ResultRow>>& rows,
                  const std::vector<std::shared_ptr<sketch::ResultRow>>& displayRows);
  // Posts the bold style of a heading, one main-loop turn later: the title's (bold 14, the title
  // colour) or a sub-heading's (bold 12, the heading colours).
  void PostBoldHeading(const std::shared_ptr<framework::PeerControlC>& heading, bool title);
  static void StylePairInto(const FactorRowPair& pair, std::vector<std::shared_ptr<framework::PeerControlC>>& captions,
                            std::vector<std::shared_ptr<sketch::ResultRow>>& rows);

  // Stacks the children at the panel's width less its padding.
  void StackChildren();

 private:
  std::shared_ptr<framework::PeerControlC> title_;
  std::optional<std::string> designCode_;
  std::shared_ptr<const engine::calculation::CalculationResult> lastResult_;
  bool factorsLocked_ = false;
};

}  // namespace ui::results
