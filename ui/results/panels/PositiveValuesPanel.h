// PositiveValuesPanel: the shear factors of the design parameters: the factor row pair of web
// shear and the clear spacing of transverse stiffeners. The pair shows while the last result
// checked shear; the spacing row only where the last check found that stiffeners can raise the
// web's strength (a/h <= 3), even when the user has entered a spacing. Its commits go to the
// field binder's shear handlers, which refresh the panel at once.
#pragma once

#include <memory>

#include "ui/results/panels/FactorPanel.h"

namespace ui::results {

class PositiveValuesPanel : public FactorPanel {
 public:
  PositiveValuesPanel() = default;

  static constexpr const char* kShearSubscript = "v";
  // The spacing row's decorator literal.
  static constexpr const char* kSpacingLabel = "a";

  [[nodiscard]] const FactorRowPair& Factors() const { return factors_; }
  [[nodiscard]] const std::shared_ptr<framework::PeerControlC>& SpacingHeading() const { return spacingHeading_; }
  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& SpacingRow() const { return spacingRow_; }

  void LayoutChildren() override;

 protected:
  void BuildContent() override;
  void OnAttached() override;
  void OnDetached() override;
  void OnTreeChanged() override;
  void RefreshFrom(screens::DesignSource& source) override;

 private:
  FactorRowPair factors_;
  std::shared_ptr<framework::PeerControlC> spacingHeading_;
  std::shared_ptr<sketch::ResultRow> spacingRow_;
};

}  // namespace ui::results
