// KindRowsPanel: the compression factors of the design parameters: the factor row pair of
// compression and the effective-length factors K about x, y and for torsion (each above 0 up to
// 2.5). While the last result checked compression the pair's row of the code and the Kx and Ky
// rows show, Kx and Ky side by side below the pair; the Kz row is built, bound and refreshed but
// never shown, as there is no place for it on the screen. An unset K shows the factor the check
// used: 1.0 for a single member, the frame's factor for a member of a frame.
//
// Layout: the title, the pair and the length-factor heading in one centred column that keeps 132
// points of the width free (twice the small spacing with a full-width separator); below it the
// two length-factor columns share that width with the small spacing between them.
#pragma once

#include <memory>

#include "ui/results/panels/FactorPanel.h"

namespace ui::results {

class KindRowsPanel : public FactorPanel {
 public:
  KindRowsPanel() = default;

  static constexpr const char* kCompressionSubscript = "c";
  static constexpr const char* kLengthFactorSymbol = "K";
  static constexpr double kReserve = 132.0;

  [[nodiscard]] const FactorRowPair& Factors() const { return factors_; }
  [[nodiscard]] const std::shared_ptr<framework::PeerControlC>& LengthHeading() const { return lengthHeading_; }
  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& LengthFactorRowA() const { return lengthRowA_; }
  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& LengthFactorRowB() const { return lengthRowB_; }
  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& LengthFactorRowC() const { return lengthRowC_; }
  // The groups: [title, pair, length heading], [Kx, Kz] and [Ky].
  [[nodiscard]] const std::shared_ptr<PanelColumn>& MainGroup() const { return mainGroup_; }
  [[nodiscard]] const std::shared_ptr<PanelColumn>& LeftGroup() const { return leftGroup_; }
  [[nodiscard]] const std::shared_ptr<PanelColumn>& RightGroup() const { return rightGroup_; }

  [[nodiscard]] double MeasureHeight(double width) const override;
  void LayoutChildren() override;

 protected:
  void BuildContent() override;
  void OnAttached() override;
  void OnDetached() override;
  void OnTreeChanged() override;
  void RefreshFrom(screens::DesignSource& source) override;

 private:
  FactorRowPair factors_;
  std::shared_ptr<framework::PeerControlC> lengthHeading_;
  std::shared_ptr<sketch::ResultRow> lengthRowA_;
  std::shared_ptr<sketch::ResultRow> lengthRowB_;
  std::shared_ptr<sketch::ResultRow> lengthRowC_;
  std::shared_ptr<PanelColumn> mainGroup_;
  std::shared_ptr<PanelColumn> leftGroup_;
  std::shared_ptr<PanelColumn> rightGroup_;
};

}  // namespace ui::results
