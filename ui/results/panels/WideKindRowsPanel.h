// WideKindRowsPanel: the tension factors of the design parameters: the factor row pairs of
// tensile yielding and of tensile rupture, and the rupture's ratio of effective net to gross area
// (Ae/Ag, above 0 up to 1). The yielding pair shows while the last tension check has a yielding
// strength; the rupture heading, its pair and the area factor while it has a rupture strength.
// The factor lock locks the four factor rows, not the area factor.
#pragma once

#include <memory>

#include "ui/results/panels/FactorPanel.h"

namespace ui::results {

class WideKindRowsPanel : public FactorPanel {
 public:
  WideKindRowsPanel() = default;

  // The subscripts the tension result value section uses for its two strengths.
  static constexpr const char* kYieldingSubscript = "t,y";
  static constexpr const char* kRuptureSubscript = "t,r";
  // The area factor row's decorator literal.
  static constexpr const char* kAreaLabel = "Ae/Ag";
  static constexpr double kAreaFactorMaximum = 1.0;

  [[nodiscard]] const FactorRowPair& Yielding() const { return yielding_; }
  [[nodiscard]] const FactorRowPair& Rupture() const { return rupture_; }
  [[nodiscard]] const std::shared_ptr<framework::PeerControlC>& RuptureHeading() const { return ruptureHeading_; }
  [[nodiscard]] const std::shared_ptr<framework::PeerControlC>& AreaHeading() const { return areaHeading_; }
  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& AreaRow() const { return areaRow_; }

  void LayoutChildren() override;

 protected:
  void BuildContent() override;
  void OnAttached() override;
  void OnDetached() override;
  void OnTreeChanged() override;
  void RefreshFrom(screens::DesignSource& source) override;

 private:
  FactorRowPair yielding_;
  std::shared_ptr<framework::PeerControlC> ruptureHeading_;
  FactorRowPair rupture_;
  std::shared_ptr<framework::PeerControlC> areaHeading_;
  std::shared_ptr<sketch::ResultRow> areaRow_;
};

}  // namespace ui::results
