// SectionContent: the content behind a result diagram section. It owns the section's style,
// rebuilds the figure from every new result entry, keeps the utilisation of the last entry,
// styles the main line and its marker, and draws the utilisation bar beside the section's row.
// Each concrete content (a result-item provider) says which series of the result it shows
// (GetFigureData), where its marker goes (SelectedPoint, SelectedItems) and how its main line is
// labelled (the three text parts).
//
// The section holds the content through IResultContent, so it does not depend on this library.
// Every call reads the current application theme and fails through the strict guard without one.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "numeric/BoundedDouble.h"
#include "ui/calculation/styles/SectionSubStyle.h"
#include "ui/results/curves/ResultFigureData.h"
#include "ui/results/curves/ResultStyle.h"
#include "ui/results/entry/IResultContent.h"
#include "ui/results/figures/SectionStyle.h"

namespace geometry {
class LabelLayout;
}

namespace ui::results {

class ResultBlock;

class SectionContent : public IResultContent {
 public:
  // The utilisation bar: 8 wide (half the small spacing, each rounded half to even), 66 high,
  // corner radius 5.
  static constexpr double kBarWidth = 8.0;
  static constexpr double kBarHeight = 66.0;
  static constexpr double kBarRadius = 5.0;

  ~SectionContent() override = default;
  SectionContent(const SectionContent&) = delete;
  SectionContent& operator=(const SectionContent&) = delete;

  // What a creator attached to the content; nothing here writes it.
  [[nodiscard]] const std::shared_ptr<const void>& Reference() const { return reference_; }
  [[nodiscard]] SectionStyle& Style() { return style_; }
  [[nodiscard]] const SectionStyle& Style() const { return style_; }
  // The ratio of larger magnitude of the last entry's two utilisations, with its sign; none before
  // the first entry and when the entry had neither.
  [[nodiscard]] const std::optional<double>& Utilization() const { return utilization_; }

  // The series styles from the current colours, then the main line's style: a new style of the
  // section with the provider's three texts and the default style's heading colour for the label
  // and the note. A provider's override runs this first.
  void ApplyResultStyle() override;
  // The figure of the entry's result, the utilisation of its ratios, and the marker of its
  // selection.
  void RebuildFromEntry(const ResultEntry& entry) override;
  // The main line's marker: at the selected items when there are any, else at the selected point
  // when there is one, else none.
  void ApplyEntryValue(const std::optional<DiagramSelection>& selection) override;
  // Nothing without a utilisation; else a bar at the left edge of the drawing area (x 0), centred
  // on the row's height, in the utilisation colour of its magnitude.
  void DrawUtilizationMarker(geometry::IDrawingTarget& target, const geometry::Box2D& rowBox) override;
  // The key the page's details request opens this content's details with; empty unless a
  // provider names one.
  [[nodiscard]] virtual std::string DetailKey() const { return {}; }

  // The utilisation an entry's ratios give (see Utilization).
  [[nodiscard]] static std::optional<double> LargestRatio(const std::optional<double>& first,
                                                          const std::optional<double>& second);

 protected:
  // A new style (SectionStyle()).
  SectionContent();

  void SetReference(std::shared_ptr<const void> reference) { reference_ = std::move(reference); }

  // The selected (position, value) of the selection, if the content marks one.
  [[nodiscard]] virtual std::optional<std::pair<numeric::BoundedDouble, numeric::BoundedDouble>> SelectedPoint(
      const std::optional<DiagramSelection>& selection) const = 0;
  // The marked points of the selected items, or none.
  [[nodiscard]] virtual calculation::TextSegments SelectedItems(
      const std::optional<DiagramSelection>& selection) const = 0;
  // The figure data of the content's series in the block.
  [[nodiscard]] virtual ResultFigureData GetFigureData(const ResultBlock& block, bool invert) const = 0;
  // The main line's note, second label and label (called in the order label, second, note).
  [[nodiscard]] virtual ResultStyle::MarkerText NoteTextPart() const = 0;
  [[nodiscard]] virtual ResultStyle::MarkerText SecondLabelPart() const = 0;
  [[nodiscard]] virtual ResultStyle::MarkerText LabelTextPart() const = 0;

 private:
  std::shared_ptr<const void> reference_;
  SectionStyle style_;
  std::optional<double> utilization_;
};

// The fixed symbol texts of the result labels.
struct ResultSymbols {
  static constexpr const char* kAxial = "P";
  static constexpr const char* kShear = "V";
  static constexpr const char* kLength = "Δ";
  // The subscripts: mark a of the axial labels, mark b of the shear and limited-length labels.
  static constexpr const char* kMarkA = "r";
  static constexpr const char* kMarkB = "max";
  // The subscript of a demand: the same in every result value section and check view.
  static constexpr const char* kDemandMark = "r";
};

// The label factories of the providers and the page sections: each a new layout.
class ResultLabels {
 public:
  // The limited-length caption (LabelText::LimitedLength) with mark b.
  [[nodiscard]] static std::shared_ptr<geometry::LabelLayout> CreateTitled();
  // The axial symbol with mark a.
  [[nodiscard]] static std::shared_ptr<geometry::LabelLayout> CreateDefault();
  // The shear symbol with mark b.
  [[nodiscard]] static std::shared_ptr<geometry::LabelLayout> CreateShear();
  // The length symbol with mark a.
  [[nodiscard]] static std::shared_ptr<geometry::LabelLayout> CreateLength();
};

}  // namespace ui::results
