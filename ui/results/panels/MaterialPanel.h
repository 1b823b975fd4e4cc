// MaterialPanel: the member's material. The header names the catalogue material the member model
// refers to (or says that the values are the user's own) and its button runs Chosen, where the
// screen offers the material choice. Below it the eight material values of the member model:
//   first column: the elastic modulus E (required), the shear modulus G (optional) and the unit
//   weight (required; entering it makes the member's own weight a load);
//   second column, under three headings: the yield and tensile strengths Fy and Fu, the allowable
//   normal stresses in tension and in compression (the compression row shows the tension value
//   while it has none of its own, muted), and the allowable shear stress.
// Every optional row can be cleared, which clears the stored input.
//
// The rows and the model's fields (StressInput1 to 5 are the rows' names in the screen's terms):
//   ModulusRow ElasticModulus, ShearModulusRow ShearModulus, UnitWeightRow UnitWeight,
//   StressRow1 MemberStrength1, StressRow2 MemberStrength2, StressRow3 MemberStrength3,
//   StressRow4 YieldStrength, StressRow5 TensileStrength.
// The moduli follow the user's unit for the secondary stress tag, the strengths the primary one.
//
// Read-only presentation: with a known catalogue material only the header shows; otherwise the
// values show, the unit weight only while the design includes the member's own weight.
//
// Display order: header, E, G, unit weight, heading C, Fy, Fu, heading A, stress 1, stress 2,
// heading B, stress 3; children: the three layout groups in that order, then the header button
// (on top, so that it takes its taps).
#pragma once

#include <memory>
#include <optional>

#include "ui/results/panels/CatalogueItemPanel.h"

namespace ui::results {

class MaterialPanel : public CatalogueItemPanel {
 public:
  MaterialPanel() = default;

  // The first column starts this much lower than the second, level with its first row under
  // the second column's heading.
  static constexpr double kFirstColumnDrop = 22.0;

  // The symbols of the rows that show one.
  static constexpr const char* kStrengthSymbol = "F";
  static constexpr const char* kYieldMark = "y";
  static constexpr const char* kTensileMark = "u";
  static constexpr const char* kShearStressSymbol = "\u03c4";
  static constexpr const char* kShearStressMark = "all";

  // The required rows' commits: the present value to the binder (an empty one changes nothing).
  void CommitModulus(const Value& value);
  void CommitUnitWeight(const Value& value);

  // Set by the last refresh.
  [[nodiscard]] bool SecondStressDefaulted() const { return secondStressDefaulted_; }
  [[nodiscard]] bool SelfWeightIncluded() const { return selfWeightIncluded_; }
  [[nodiscard]] bool MaterialFound() const { return materialFound_; }

  // The elements, null before BuildContent.
  [[nodiscard]] const std::shared_ptr<framework::PeerControlC>& HeadingA() const { return headingA_; }
  [[nodiscard]] const std::shared_ptr<framework::PeerControlC>& HeadingB() const { return headingB_; }
  [[nodiscard]] const std::shared_ptr<framework::PeerControlC>& HeadingC() const { return headingC_; }
  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& ModulusRow() const { return modulusRow_; }
  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& ShearModulusRow() const { return shearModulusRow_; }
  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& UnitWeightRow() const { return unitWeightRow_; }
  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& StressRow1() const { return stressRow1_; }
  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& StressRow2() const { return stressRow2_; }
  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& StressRow3() const { return stressRow3_; }
  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& StressRow4() const { return stressRow4_; }
  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& StressRow5() const { return stressRow5_; }
  // The layout groups: the header; E, G and the unit weight; the headings and stress rows.
  [[nodiscard]] const std::shared_ptr<PanelColumn>& HeaderGroup() const { return headerGroup_; }
  [[nodiscard]] const std::shared_ptr<PanelColumn>& MainRows() const { return mainRows_; }
  [[nodiscard]] const std::shared_ptr<PanelColumn>& DetailRows() const { return detailRows_; }

 protected:
  void BuildContent() override;
  void OnAttached() override;
  void OnDetached() override;
  void OnTreeChanged() override;
  void RefreshFrom(screens::DesignSource& source) override;
  [[nodiscard]] HeaderColumns Columns() const override;

  // Styles one row (InputPanel::StyleRow); the rows are styled in the order E, G, unit weight,
  // stress 4, 5, 3, 1, 2, the unit weight muted while the member's own weight is off and stress 2
  // while it shows stress 1.
  virtual void StyleMaterialRow(sketch::ResultRow& row, const std::optional<util::VisualStyle>& override);

 private:
  void StyleRows();

  std::shared_ptr<framework::PeerControlC> headingA_;
  std::shared_ptr<framework::PeerControlC> headingB_;
  std::shared_ptr<framework::PeerControlC> headingC_;
  std::shared_ptr<sketch::ResultRow> modulusRow_;
  std::shared_ptr<sketch::ResultRow> shearModulusRow_;
  std::shared_ptr<sketch::ResultRow> unitWeightRow_;
  std::shared_ptr<sketch::ResultRow> stressRow4_;
  std::shared_ptr<sketch::ResultRow> stressRow5_;
  std::shared_ptr<sketch::ResultRow> stressRow1_;
  std::shared_ptr<sketch::ResultRow> stressRow2_;
  std::shared_ptr<sketch::ResultRow> stressRow3_;
  std::shared_ptr<PanelColumn> headerGroup_;
  std::shared_ptr<PanelColumn> mainRows_;
  std::shared_ptr<PanelColumn> detailRows_;
  bool secondStressDefaulted_ = false;
  bool selfWeightIncluded_ = false;
  bool materialFound_ = false;
};

}  // namespace ui::results
