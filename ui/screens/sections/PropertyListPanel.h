// PropertyListPanel: the scrolling list of one catalogue section's properties: a summary row with
// the section's names and a coloured badge, then one row per property in code order, the rows of
// three fixed groups marked by brackets with upright labels at the left edge. The rows of the
// properties the figure can highlight or that set the orientation are single-choice rows; the
// orientation row that matches the section's angle carries the check glyph.
//
// A property that does not resolve (no definition, no value) gets no row and is logged once per
// code; without a unit context the list is empty. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "services/store/DocumentKey.h"
#include "ui/framework/controls/ScrollControls.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/theme/ControlStyle.h"
#include "ui/screens/catalogue/SectionQueries.h"
#include "ui/screens/rows/TallRows.h"
#include "ui/screens/services/UnitContext.h"

namespace geometry {
class IDrawingTarget;
}

namespace ui::screens {

class PropertyListBackground;

class PropertyListPanel : public framework::PeerControlG {
 public:
  using SelectionCallback = std::function<void(std::optional<std::int32_t> code)>;
  using Row = std::shared_ptr<TallLabeledControl>;

  // The three groups the brackets mark: the plate dimensions, the strong axis, the weak axis.
  static constexpr std::array<std::int32_t, 6> kGroupA = {15, 18, 24, 26, 30, 32};
  static constexpr std::array<std::int32_t, 5> kGroupB = {41, 42, 43, 44, 45};
  static constexpr std::array<std::int32_t, 3> kGroupC = {47, 48, 49};
  static constexpr std::array<std::string_view, 3> kGroupLabels = {"Dimensions", "Axis x", "Axis y"};
  // The codes whose rows set the orientation: the second moments about the two axes.
  static constexpr std::array<std::int32_t, 2> kOrientationCodes = {41, 47};
  // Whether the orientation rows turn the section.
  static constexpr bool kOrientationChanges = true;
  // Between the parts of the summary badge.
  static constexpr std::string_view kBadgeSeparator = " \xC2\xB7 ";
  // Below the last row: a third of a row, then room for the footer button.
  static constexpr double kBottomGap = 15.0 + 66.0;
  static constexpr double kRowContentHeight = 44.0;
  static constexpr double kLeadingPadding = 15.0;

  PropertyListPanel();

  // --- Set by the screen ---
  [[nodiscard]] const std::optional<services::DocumentKey>& Options() const { return options_; }
  void SetOptions(std::optional<services::DocumentKey> options) { options_ = std::move(options); }
  [[nodiscard]] bool IncludeBottomInset() const { return includeBottomInset_; }
  void SetIncludeBottomInset(bool include) { includeBottomInset_ = include; }
  [[nodiscard]] double ListTop() const { return listTop_; }
  void SetListTop(double top) { listTop_ = top; }
  [[nodiscard]] const SelectionCallback& Selection() const { return selection_; }
  void SetSelection(SelectionCallback callback) { selection_ = std::move(callback); }

  // --- Read ---
  [[nodiscard]] const SectionItem& Subject() const { return subject_; }
  [[nodiscard]] const std::optional<UnitContext>& Units() const { return units_; }
  [[nodiscard]] const std::vector<Row>& Rows() const { return rows_; }
  [[nodiscard]] const Row& FirstOrientationRow() const { return firstOrientation_; }
  [[nodiscard]] const Row& SecondOrientationRow() const { return secondOrientation_; }
  [[nodiscard]] const Row& SelectedRow() const { return selected_; }
  // First and last row of group 0, 1 or 2; null when the group has no row.
  [[nodiscard]] std::pair<Row, Row> GroupBounds(std::size_t group) const;
  [[nodiscard]] const std::shared_ptr<PropertyListBackground>& Background() const { return background_; }
  // The codes logged as not resolving (each once).
  [[nodiscard]] const std::set<std::int32_t>& UnresolvedCodes() const { return unresolved_; }
  // The scrollable content height of the last layout pass.
  [[nodiscard]] double ContentHeight() const { return contentHeight_; }
  // The visible area's vertical scroll offset; 0 before the list is shown.
  [[nodiscard]] double ScrollOffset() const;
  void ScrollToTop(bool animated);

  // The theme's default style. services::NullReferenceError without a current theme.
  [[nodiscard]] static framework::ControlStyle DefaultStyle();
  // Whether the section has no row to show.
  [[nodiscard]] static bool IsEmpty(const SectionItem& subject);

  // Keeps a present, non-empty subject (else the last one), the unit context always; then, with a
  // subject, posts the rebuild and the check marks for the angle to the main loop.
  void Bind(const SectionItem& subject, std::int32_t angle, const std::optional<UnitContext>& units);
  // The rows made again for the subject; the selection is found again among them by its code.
  void Rebuild();
  // Both orientation rows: the first checked at 0 and 180 degrees, the second at 90 and 270;
  // only a first one: checked.
  void SetCheckedByAngle(std::int32_t angle);
  // The row becomes the selected one; a choice row reports its code, any other row nothing.
  bool OnRowTapped(const Row& row);
  void ApplyRowStyles();

  void BuildContent() override;
  void OnAttached() override;
  void OnDetached() override;
  // A switch of the light and dark style: the rows' looks and the backdrop again.
  void OnTreeChanged() override;
  void AttachHandlers();
  void DetachHandlers();
  void LayoutChildren() override;
  // The scroll view's layout pass places the rows.
  void OnLayout() override;
  // The secondary background below ListTop, the group pen along it and the three brackets.
  void DrawBackdrop(geometry::IDrawingTarget& target, double width, double height) const;

 private:
  [[nodiscard]] std::vector<Row> BuildRows();
  [[nodiscard]] Row BuildSummaryRow(const framework::ControlStyle& style) const;
  void DrawGroupBracket(geometry::IDrawingTarget& target, const TallLabeledControl& first,
                        const TallLabeledControl& last, std::string_view label) const;
  void ReportUnresolved(std::int32_t code, const std::string& key);

  std::shared_ptr<PropertyListBackground> background_;
  SectionItem subject_;
  std::optional<UnitContext> units_;
  std::vector<Row> rows_;
  Row firstOrientation_;
  Row secondOrientation_;
  std::array<Row, 6> groupBounds_;
  SelectionCallback selection_;
  std::optional<services::DocumentKey> options_;
  Row selected_;
  std::set<std::int32_t> unresolved_;
  double listTop_ = 0.0;
  double contentHeight_ = 0.0;
  bool includeBottomInset_ = false;
  bool layingOut_ = false;
};

// The panel's background: it covers the content, draws the panel's backdrop and takes the taps
// that hit no row.
class PropertyListBackground : public framework::TypedElement<framework::IDrawnViewPeer> {
 public:
  explicit PropertyListBackground(std::weak_ptr<const PropertyListPanel> panel) : panel_(std::move(panel)) {}
  void DrawContent(geometry::IDrawingTarget& target) override;

 private:
  std::weak_ptr<const PropertyListPanel> panel_;
};

}  // namespace ui::screens
