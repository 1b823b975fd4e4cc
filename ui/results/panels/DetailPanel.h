// DetailPanel: the flexure factors of the design parameters: the factor row pair of flexure and
// the unbraced length Lb of the compression flange, and, display-only, the lateral-torsional
// buckling limits of the last calculation: Lp with the design plastic moment beside it and Lr with
// the design moment at Lr beside it. The moments carry the code's symbols (Mp/Ω and 0.7FySx/Ω under
// the allowable-stress code, φMp and φ0.7FySx under the others), as the numbers are Mp and Mr
// already divided by Ω or times φ.
//
// Visibility: the pair shows while the last result has buckling limits or checked flexure; the
// limit rows while it has buckling limits; the unbraced length row while the section's flexure
// has a length effect as well. Lb is above 0 (0 is not entered here) and at most the longest
// check segment of the last result.
//
// Layout: one centred column that keeps 132 points of the width free (twice the small spacing with
// a full-width separator); each limit line holds its length row in the left half and its moment
// row in the right half, the small spacing between them.
#pragma once

#include <memory>

#include "ui/results/panels/FactorPanel.h"

namespace ui::results {

// Two elements side by side on one line: the first takes the left half of the line less half the
// gap, the second the right half; the line is as high as the first.
class PanelLine : public framework::PlainView {
 public:
  PanelLine(std::shared_ptr<framework::Element> first, std::shared_ptr<framework::Element> second);

  // The line's two halves for a line W wide with the gap: (left width, right start).
  struct Halves {
    double Width = 0.0;
    double SecondX = 0.0;
  };
  [[nodiscard]] static Halves HalvesOf(double width, double gap);

  [[nodiscard]] double MeasureHeight(double width) const override;
  void LayoutChildren() override;

 protected:
  void BuildContent() override;

 private:
  std::shared_ptr<framework::Element> first_;
  std::shared_ptr<framework::Element> second_;
};

class DetailPanel : public FactorPanel {
 public:
  DetailPanel() = default;

  static constexpr const char* kFlexureSubscript = "b";
  static constexpr const char* kLengthSymbol = "L";
  static constexpr const char* kMomentSymbol = "M";
  // The unbraced length row's decorator literals (an entered value, the value the check used)
  // and its text while neither is there (each segment is then checked with its own length).
  static constexpr const char* kEnteredLabel = "Lb = ";
  static constexpr const char* kUsedLabel = "Lb used = ";
  static constexpr const char* kEmptyText = "segment lengths";

  [[nodiscard]] const FactorRowPair& Factors() const { return factors_; }
  [[nodiscard]] const std::shared_ptr<framework::PeerControlC>& UnbracedHeading() const { return unbracedHeading_; }
  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& UnbracedRow() const { return unbracedRow_; }
  [[nodiscard]] const std::shared_ptr<framework::PeerControlC>& LpHeading() const { return lpHeading_; }
  [[nodiscard]] const std::shared_ptr<framework::PeerControlC>& LrHeading() const { return lrHeading_; }
  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& LpRow() const { return lpRow_; }
  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& PlasticMomentRow() const { return plasticRow_; }
  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& LrRow() const { return lrRow_; }
  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& LimitingMomentRow() const { return limitingRow_; }

  // Set by Refresh: the last result has buckling limits; and its flexure uses the unbraced length.
  [[nodiscard]] bool ShowsBucklingLimits() const { return showsBucklingLimits_; }
  [[nodiscard]] bool ShowsUnbracedLength() const { return showsUnbracedLength_; }

  void LayoutChildren() override;

 protected:
  void BuildContent() override;
  void OnAttached() override;
  void OnDetached() override;
  void OnTreeChanged() override;
  void RefreshFrom(screens::DesignSource& source) override;

 private:
  // The moment rows' symbols in the design code's form.
  void UpdateMomentSymbols();

  FactorRowPair factors_;
  std::shared_ptr<framework::PeerControlC> unbracedHeading_;
  std::shared_ptr<sketch::ResultRow> unbracedRow_;
  std::shared_ptr<framework::PeerControlC> lpHeading_;
  std::shared_ptr<sketch::ResultRow> lpRow_;
  std::shared_ptr<sketch::ResultRow> plasticRow_;
  std::shared_ptr<PanelLine> lpLine_;
  std::shared_ptr<framework::PeerControlC> lrHeading_;
  std::shared_ptr<sketch::ResultRow> lrRow_;
  std::shared_ptr<sketch::ResultRow> limitingRow_;
  std::shared_ptr<PanelLine> lrLine_;
  bool showsBucklingLimits_ = false;
  bool showsUnbracedLength_ = false;
};

}  // namespace ui::results
