// MaterialPropertyPanel: the scrolling body of the material detail: a name row with the material's
// standard in a badge coloured by its source kind, then nine labelled values as the last
// calculation saw them, each in the user's unit:
//   E, G and the unit weight (the model's first three inputs), Fy and Fu (its yield and tensile
//   strengths), the allowable shear stress (its third member strength), and the three bending
//   stresses of the resolved strengths' stress group.
// A value that is absent collapses its row, so no made-up value is shown. The ten rows are made
// once; each ShowMaterial rewrites their texts and lays the panel out once. Main thread only.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ui/framework/controls/ScrollControls.h"
#include "ui/screens/rows/TallRows.h"

namespace engine::codes {
struct MaterialRecord;
}
namespace engine::records {
struct MemberModel;
struct MemberStrengths;
}  // namespace engine::records
namespace numeric {
class Quantity;
}

namespace ui::screens {

struct UnitContext;

class MaterialPropertyPanel : public framework::PeerControlG {
 public:
  static constexpr std::size_t kValueRows = 9;

  // The rows' symbols.
  static constexpr std::string_view kModulusSymbol = "E";
  static constexpr std::string_view kShearModulusSymbol = "G";
  static constexpr std::string_view kStrengthSymbol = "F";
  static constexpr std::string_view kYieldMark = "y";
  static constexpr std::string_view kTensileMark = "u";
  static constexpr std::string_view kShearStressSymbol = "\u03c4";
  static constexpr std::string_view kShearStressMark = "all";
  static constexpr std::string_view kBendingMark = "b";
  static constexpr std::array<std::string_view, 3> kBendingAxes{"x", "y", "f"};
  // Around the axis named after a bending row's subtitle.
  static constexpr std::string_view kAxisOpen = " (";
  static constexpr std::string_view kAxisClose = ")";

  MaterialPropertyPanel() = default;

  [[nodiscard]] const std::shared_ptr<TallValueControl>& NameRow() const { return nameRow_; }
  // Row 1 to 9 at 0 to 8; null before BuildContent.
  [[nodiscard]] const std::shared_ptr<TallLabeledControl>& ValueRow(std::size_t index) const {
    return valueRows_.at(index);
  }

  // The material's texts and badge, and the values of the model and of the resolved strengths in
  // the units. Nothing before BuildContent.
  void ShowMaterial(const engine::codes::MaterialRecord& material, const engine::records::MemberStrengths& values,
                    const engine::records::MemberModel& model, const UnitContext& units);

  // The property and symbol texts of the rows, by member of their key sets.
  [[nodiscard]] static std::string PropertyText(int member);
  [[nodiscard]] static std::string SymbolText(int member);

  // The rows, then each made a child in the order name row, row 1 ... row 9.
  void BuildContent() override;
  // The rows stacked over the full width inside the padding; the content size follows them.
  void LayoutChildren() override;
  void OnLayout() override { LayoutChildren(); }
  // The rows' colours from the theme of the moment, redrawn.
  void ApplyStyle();
  void OnTreeChanged() override;

 private:
  static void SetRowValue(TallLabeledControl& row, const std::optional<numeric::Quantity>& value, std::string_view tag,
                          const UnitContext& units);

  std::shared_ptr<TallValueControl> nameRow_;
  std::array<std::shared_ptr<TallLabeledControl>, kValueRows> valueRows_{};
};

}  // namespace ui::screens
