// ShapePanel: the member's cross-section. The header names the catalogue section the member
// summary refers to, with its other name and its regions (or says that the values are the
// user's own), and its button runs Chosen, where the screen offers the section choice. Below it
// two editable rows, the second moment I about the bending axis and the area A (both required;
// the area is muted while the member's own weight is off, as only the weight reads it there),
// and two columns of four display rows with the section properties of the last calculation, one
// column per axis:
//   AxisRowA1 / B1: the second moments Ix, Iy (SectionProperties::InertiaX / InertiaY);
//   AxisRowA2 / B2: the elastic section moduli Sx, Sy (SectionModulusX / SectionModulusY);
//   AxisRowA3 / B3: the plastic section moduli Zx, Zy (PlasticModulusX / PlasticModulusY);
//   AxisRowA4 / B4: the radii of gyration rx, ry (RadiusOfGyrationX / Y); for angle sections the
//     principal radii rz and rw (PrincipalRadiusZ / PrincipalRadiusW) with their own subscripts.
// The display rows show the values in the user's units for their kinds and are hidden while the
// summary names no section, and always in read-only presentation; ShowSectionProperties fills
// them, a refresh leaves them as they are.
//
// Display order: header, I, A, Ix, Sx, Zx, rx, Iy, Sy, Zy, ry; children: that order, then the
// header button.
#pragma once

#include <memory>
#include <optional>

#include "ui/results/panels/CatalogueItemPanel.h"

namespace engine::records {
struct SectionProperties;
}

namespace ui::results {

class ShapePanel : public CatalogueItemPanel {
 public:
  ShapePanel() = default;

  // The rows' symbols and the axes' subscripts.
  static constexpr const char* kSecondMomentSymbol = "I";
  static constexpr const char* kElasticModulusSymbol = "S";
  static constexpr const char* kPlasticModulusSymbol = "Z";
  static constexpr const char* kRadiusSymbol = "r";
  static constexpr const char* kFirstAxis = "x";
  static constexpr const char* kSecondAxis = "y";
  static constexpr const char* kFirstPrincipalAxis = "z";
  static constexpr const char* kSecondPrincipalAxis = "w";

  // The editable rows' commits: the present value to the page's section binder, which refuses a
  // value that is not positive or not finite, stores the rest in the member summary and
  // refreshes the panel.
  void CommitSecondMoment(const Value& value);
  void CommitArea(const Value& value);

  // Fills the eight display rows from the properties (in SI units), each in the page's unit for
  // its kind; none clears them.
  void ShowSectionProperties(const std::optional<engine::records::SectionProperties>& properties);

  // Set by the last refresh: the design does not apply the member's own weight.
  [[nodiscard]] bool SelfWeightMuted() const { return selfWeightMuted_; }

  // The elements, null before BuildContent.
  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& SecondMomentRow() const { return secondMomentRow_; }
  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& AreaRow() const { return areaRow_; }
  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& AxisRowA1() const { return axisA1_; }
  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& AxisRowA2() const { return axisA2_; }
  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& AxisRowA3() const { return axisA3_; }
  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& AxisRowA4() const { return axisA4_; }
  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& AxisRowB1() const { return axisB1_; }
  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& AxisRowB2() const { return axisB2_; }
  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& AxisRowB3() const { return axisB3_; }
  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& AxisRowB4() const { return axisB4_; }
  // The layout groups: the header with the two editable rows, and the two axis columns.
  [[nodiscard]] const std::shared_ptr<PanelColumn>& HeaderGroup() const { return headerGroup_; }
  [[nodiscard]] const std::shared_ptr<PanelColumn>& FirstAxisRows() const { return firstAxisRows_; }
  [[nodiscard]] const std::shared_ptr<PanelColumn>& SecondAxisRows() const { return secondAxisRows_; }

 protected:
  void BuildContent() override;
  void OnAttached() override;
  void OnDetached() override;
  void OnTreeChanged() override;
  void RefreshFrom(screens::DesignSource& source) override;
  [[nodiscard]] HeaderColumns Columns() const override;

 private:
  void StyleRows();

  std::shared_ptr<sketch::ResultRow> secondMomentRow_;
  std::shared_ptr<sketch::ResultRow> areaRow_;
  std::shared_ptr<sketch::ResultRow> axisA1_;
  std::shared_ptr<sketch::ResultRow> axisB1_;
  std::shared_ptr<sketch::ResultRow> axisA4_;
  std::shared_ptr<sketch::ResultRow> axisB4_;
  std::shared_ptr<sketch::ResultRow> axisA3_;
  std::shared_ptr<sketch::ResultRow> axisB3_;
  std::shared_ptr<sketch::ResultRow> axisA2_;
  std::shared_ptr<sketch::ResultRow> axisB2_;
  std::shared_ptr<PanelColumn> headerGroup_;
  std::shared_ptr<PanelColumn> firstAxisRows_;
  std::shared_ptr<PanelColumn> secondAxisRows_;
  bool selfWeightMuted_ = false;
};

}  // namespace ui::results
