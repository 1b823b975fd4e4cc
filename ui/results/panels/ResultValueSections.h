// The four result value sections of the main calculation screen: each shows one member check of
// the latest calculation as labelled values, its governing demand above its available strength
// (two strengths for tension). ResultValueSectionA shows compression, B flexure, C shear and D
// tension; they are twins of ResultValueSection and differ only in what they read and how they
// label it.
//
// Apply(entry) overwrites every value text and every hidden state the section owns, so a section
// always shows the last entry given; absent data never fails: a missing value shows the result
// formatter's fixed text, and the hide rules decide what shows:
//   - A and C: the section is hidden without check results, without the check's outcome, or when
//     the outcome has no limit-state result; B: without a flexure demand or its capacity; D:
//     without check results, a tension outcome, or both tension strengths;
//   - D's yielding and rupture rows are hidden when their strength is absent;
//   - every demand row is hidden when its demand is zero (within its error bound), shown when it
//     is not, and left alone when the entry carries no such demand.
//
// The strength symbol follows the design code: under the allowable-stress code the number is the
// allowable strength R/Ω, under the strength-design and partial-factor codes the design strength
// φR. The page's controller does not know its code, so the creator says which (AllowableStress).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geometry/drawing/LabelLayout.h"
#include "numeric/BoundedDouble.h"
#include "ui/results/entry/ResultEntry.h"
#include "ui/screens/base/ScreenSection.h"
#include "ui/screens/rows/TallRows.h"

namespace ui::navigation {
class PageController;
}

namespace ui::results {

// A row of a result value section: the symbol figure right-aligned in the leading column, the
// caption over the value text.
class ResultValueRow : public screens::TallLabeledControl {
 public:
  ResultValueRow();

  [[nodiscard]] const std::shared_ptr<geometry::ILabelContent>& Figure() const { return figure_; }
  void SetFigure(std::shared_ptr<geometry::ILabelContent> figure) { figure_ = std::move(figure); }
  // The value shown under the caption.
  [[nodiscard]] const std::optional<std::string>& ValueText() const { return Subtitle(); }
  void SetValueText(std::optional<std::string> text) { SetSubtitle(std::move(text)); }
  [[nodiscard]] double RowHeight() const { return rowHeight_; }
  void SetRowHeight(double height) { rowHeight_ = height; }

  // No width of its own, RowHeight high.
  [[nodiscard]] numeric::DoubleVector Measure() const override;
  void DrawContent(geometry::IDrawingTarget& target) override;

 private:
  std::shared_ptr<geometry::ILabelContent> figure_;
  double rowHeight_;
};

class ResultValueSection : public screens::ScreenSection {
 public:
  // The texts of the figures, shared by the four sections.
  static constexpr const char* kAxialSymbol = "P";
  static constexpr const char* kMomentSymbol = "M";
  static constexpr const char* kShearSymbol = "V";
  static constexpr const char* kStrengthMark = "n";
  static constexpr const char* kDemandMark = "r";
  static constexpr const char* kResistanceFactor = "\u03c6";
  static constexpr const char* kSafetyFactor = "\u03a9";

  // The page's controller (units and number format); the section does not own it. Without one the
  // values show the formatter's fixed text.
  [[nodiscard]] navigation::PageController* Controller() const { return controller_; }
  void SetController(navigation::PageController* controller) { controller_ = controller; }
  // Set by the creator from the page's design code before the section is built: R/Ω when set,
  // φR otherwise.
  [[nodiscard]] bool AllowableStress() const { return allowableStress_; }
  void SetAllowableStress(bool value) { allowableStress_ = value; }

  // Shows the entry (see the file's comment); keeps nothing of it.
  virtual void Apply(const ResultEntry& entry) = 0;

  // The value in the page's units for the kind, or the formatter's fixed text without a value or
  // a controller.
  [[nodiscard]] std::string FormatValue(const std::optional<numeric::BoundedDouble>& value,
                                        numeric::QuantityKind kind) const;
  // The figure of a strength row: φ_sub R_n, or R_n / Ω_sub under the allowable-stress code.
  [[nodiscard]] std::shared_ptr<geometry::ILabelContent> StrengthFigure(const char* action, const char* subscript) const;
  // The figure of a demand row: R_r.
  [[nodiscard]] static std::shared_ptr<geometry::ILabelContent> DemandFigure(const char* action);

  void LayoutChildren() override;
  // The rows take the current theme's colours again, so a switch between the light and the dark
  // style reaches them.
  void OnTreeChanged() override;

 protected:
  ResultValueSection() = default;

  // A new row with the figure and the caption, RowHeight high.
  [[nodiscard]] std::shared_ptr<ResultValueRow> MakeRow(std::shared_ptr<geometry::ILabelContent> figure,
                                                        const std::string& caption) const;
  // The demand row's hidden state: hidden when zero within its bound, shown otherwise, unset
  // without a demand.
  static void ApplyDemandHidden(ResultValueRow& row, const std::optional<numeric::BoundedDouble>& demand);

 private:
  navigation::PageController* controller_ = nullptr;
  bool allowableStress_ = false;
};

// The sections with one strength row and one demand row (compression, flexure, shear).
class TwoRowSection : public ResultValueSection {
 public:
  [[nodiscard]] const std::shared_ptr<ResultValueRow>& StrengthRow() const { return strengthRow_; }
  [[nodiscard]] const std::shared_ptr<ResultValueRow>& DemandRow() const { return demandRow_; }

 protected:
  // What a twin shows: its action symbol, its check subscript and the two captions.
  struct RowLabels {
    const char* Action;
    const char* Subscript;
    std::string StrengthCaption;
    std::string DemandCaption;
  };

  TwoRowSection() = default;
  [[nodiscard]] virtual RowLabels Labels() const = 0;
  // The demand row above the strength row.
  void BuildContent() override;
  // Both texts in the kind, the section's and the demand row's hidden states, a new layout.
  void Show(const std::optional<numeric::BoundedDouble>& strength, const std::optional<numeric::BoundedDouble>& demand,
            numeric::QuantityKind kind, bool hidden);

 private:
  std::shared_ptr<ResultValueRow> strengthRow_;
  std::shared_ptr<ResultValueRow> demandRow_;
};

// Compression: the available strength of the compression check and the governing compression.
class ResultValueSectionA : public TwoRowSection {
 public:
  ResultValueSectionA() = default;
  void Apply(const ResultEntry& entry) override;

 protected:
  [[nodiscard]] RowLabels Labels() const override;
};

// Flexure: the capacity and the demand of the governing flexure entry.
class ResultValueSectionB : public TwoRowSection {
 public:
  ResultValueSectionB() = default;
  void Apply(const ResultEntry& entry) override;

 protected:
  [[nodiscard]] RowLabels Labels() const override;
};

// Shear: the available strength of the shear check and the governing shear.
class ResultValueSectionC : public TwoRowSection {
 public:
  ResultValueSectionC() = default;
  void Apply(const ResultEntry& entry) override;

 protected:
  [[nodiscard]] RowLabels Labels() const override;
};

// Tension: the yielding and the rupture strength and the governing tension.
class ResultValueSectionD : public ResultValueSection {
 public:
  ResultValueSectionD() = default;
  void Apply(const ResultEntry& entry) override;
  [[nodiscard]] const std::shared_ptr<ResultValueRow>& YieldingRow() const { return yieldingRow_; }
  [[nodiscard]] const std::shared_ptr<ResultValueRow>& RuptureRow() const { return ruptureRow_; }
  [[nodiscard]] const std::shared_ptr<ResultValueRow>& DemandRow() const { return demandRow_; }

 protected:
  void BuildContent() override;

 private:
  std::shared_ptr<ResultValueRow> yieldingRow_;
  std::shared_ptr<ResultValueRow> ruptureRow_;
  std::shared_ptr<ResultValueRow> demandRow_;
};

}  // namespace ui::results
