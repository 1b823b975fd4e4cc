// AnglePanel: the member's length, its inclination and its own weight. Two input rows (the length,
// required; the angle, optional and limited to -90..+90 degrees in the entered unit), a toggle
// that switches the member's own weight on and off, and two display rows with the weight per
// length and the total weight of the last calculation.
//
// The input rows show what the design holds (so a refused value shows the stored one again at
// once); the two display rows show the inputs of the last calculation: the weight per length and
// the member length that calculation used, so the total never mixes an edited length with the
// weight of an older result. The creator hands those inputs over with every result
// (SetCalculatedInputs); without them the display rows are empty.
//
// Layout: one column up to the theme's first width breakpoint (300 points); above it the length
// and angle rows on the left and the self-weight group on the right, columns of at most 264
// points, centred.
#pragma once

#include <memory>
#include <optional>

#include "engine/records/CalculationRequest.h"
#include "ui/framework/controls/PaddedStyledControl.h"
#include "ui/results/panels/InputPanel.h"

namespace ui::results {

class AnglePanel : public InputPanel {
 public:
  AnglePanel() = default;

  // A second lock set by the creator: the input rows ignore taps but keep their look.
  [[nodiscard]] bool IsLocked() const { return isLocked_; }
  void SetLocked(bool value) { isLocked_ = value; }
  // Set by the creator: hides the headings, the input rows and the display rows.
  [[nodiscard]] bool IsCollapsed() const { return isCollapsed_; }
  void SetCollapsed(bool value) { isCollapsed_ = value; }

  // The inputs the last calculation was made from; null before the first result.
  [[nodiscard]] const std::shared_ptr<const engine::records::CalculationInputBlock>& CalculatedInputs() const {
    return calculatedInputs_;
  }
  void SetCalculatedInputs(std::shared_ptr<const engine::records::CalculationInputBlock> inputs) {
    calculatedInputs_ = std::move(inputs);
  }

  // The controller's design applies the member's own weight; false without a bound design.
  [[nodiscard]] bool SelfWeightIncluded() const;

  // The commit handlers: the length (a required value), the angle (none clears it) and the toggle.
  void CommitLength(const Value& value);
  void CommitAngle(const Value& value);
  void ToggleSelfWeight();

  // The elements, null before BuildContent.
  [[nodiscard]] const std::shared_ptr<framework::PeerControlC>& LengthHeading() const { return lengthHeading_; }
  [[nodiscard]] const std::shared_ptr<framework::PeerControlC>& AngleHeading() const { return angleHeading_; }
  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& LengthRow() const { return lengthRow_; }
  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& AngleRow() const { return angleRow_; }
  [[nodiscard]] const std::shared_ptr<framework::PaddedStyledControl>& SelfWeightToggle() const { return toggle_; }
  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& WeightPerLengthRow() const { return weightPerLengthRow_; }
  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& TotalWeightRow() const { return totalWeightRow_; }
  // The two groups: [length heading, length row, angle heading, angle row] and [toggle, weight
  // per length, total weight].
  [[nodiscard]] const std::shared_ptr<PanelColumn>& InputGroup() const { return inputGroup_; }
  [[nodiscard]] const std::shared_ptr<PanelColumn>& WeightGroup() const { return weightGroup_; }

  // The symbol of the two display rows, and the total's mark.
  static constexpr const char* kWeightSymbol = "w";
  static constexpr const char* kTotalMark = "tot";
  // The angle limits in radians.
  static constexpr double kAngleLimit = 1.5707963267948966;

  [[nodiscard]] double MeasureHeight(double width) const override;
  void LayoutChildren() override;

 protected:
  void BuildContent() override;
  void OnAttached() override;
  void OnDetached() override;
  void OnTreeChanged() override;
  void RefreshFrom(screens::DesignSource& source) override;

 private:
  // The rows take a tap only when neither read-only nor locked.
  [[nodiscard]] bool InputsDisabled() const { return IsReadOnly() || isLocked_; }
  void UpdateToggleMark(bool included);

  std::shared_ptr<framework::PeerControlC> lengthHeading_;
  std::shared_ptr<framework::PeerControlC> angleHeading_;
  std::shared_ptr<sketch::ResultRow> lengthRow_;
  std::shared_ptr<sketch::ResultRow> angleRow_;
  std::shared_ptr<framework::PaddedStyledControl> toggle_;
  std::shared_ptr<sketch::ResultRow> weightPerLengthRow_;
  std::shared_ptr<sketch::ResultRow> totalWeightRow_;
  std::shared_ptr<PanelColumn> inputGroup_;
  std::shared_ptr<PanelColumn> weightGroup_;
  std::shared_ptr<const engine::records::CalculationInputBlock> calculatedInputs_;
  bool isLocked_ = false;
  bool isCollapsed_ = false;
};

}  // namespace ui::results
