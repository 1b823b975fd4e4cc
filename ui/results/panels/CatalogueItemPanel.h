// CatalogueItemPanel: the base of the input panels whose header names a chosen catalogue item
// (the material panel and the shape panel): a header control with the item's texts and colour,
// a 44 x 44 header button on its top-right corner that runs Chosen (the screen's picker), and
// below them two columns of rows (InputPanel's header-and-two-columns layout).
//
// What a derived panel does:
//   - BuildContent: BuildHeader() first, then its rows; it adds the children itself, in its
//     display order, the header button where its own order puts it.
//   - Columns(): its three layout groups (header group, first and second column) and the first
//     column's drop; the base lays them out and measures them.
//   - RefreshFrom(source): its rows, then SetHeaderTexts with the item's texts.
//
// Every refresh reads one design source, the controller's: the creator and the binders may pass
// another subject (a calculation page passes what it presents), but the rows of one panel never
// mix two designs. Without a controller the source given is read.
//
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "geometry/values/ColorRgba.h"
#include "ui/framework/controls/LabeledControl.h"
#include "ui/results/panels/InputPanel.h"
#include "ui/screens/rows/TallRows.h"

namespace geometry {
class LabelLayout;
}

namespace ui::results {

// The header control: a tall value row fitted to 44 points, its main text the item's name, its
// second line the item's caption and its badge the item's short detail text in the item's colour.
class ItemHeaderControl : public screens::TallValueControl {
 public:
  static constexpr double kFitHeight = 44.0;
  // The widest the badge's column may grow.
  static constexpr double kMaximumBadgeWidth = 66.0;

  ItemHeaderControl();

  [[nodiscard]] numeric::DoubleVector Measure() const override;
};

class CatalogueItemPanel : public InputPanel {
 public:
  // The button's caption.
  static constexpr const char* kHeaderButtonCaption = "\u2026";

  // The elements, null before BuildContent.
  [[nodiscard]] const std::shared_ptr<ItemHeaderControl>& Header() const { return header_; }
  [[nodiscard]] const std::shared_ptr<framework::LabeledControl>& HeaderButton() const { return headerButton_; }

  // Reads the controller's design source whatever source is given (the given one without a
  // controller); nothing for no source at all.
  void Refresh(const std::shared_ptr<screens::DesignSource>& source) override;
  using InputPanel::Refresh;

  [[nodiscard]] double MeasureHeight(double width) const override;
  void LayoutChildren() override;

 protected:
  CatalogueItemPanel() = default;

  // Creates the header control and the header button.
  void BuildHeader();
  // The header's texts: the name (main line), the caption (second line, may be none), the detail
  // text (badge, may be none) and the badge colour.
  void SetHeaderTexts(std::optional<std::string> name, std::optional<std::string> caption,
                      std::optional<std::string> detail, const geometry::ColorRgba& accent);
  // The value shown in the page's unit for the tag (the stored unit without a controller): a
  // stored value keeps the unit it was entered or catalogued in, the rows follow the user's.
  [[nodiscard]] Value InPageUnit(const Value& value, std::string_view tag) const;
  // A row's symbol: the main text with the subscript (none: no subscript).
  [[nodiscard]] static std::shared_ptr<geometry::LabelLayout> SymbolLabel(const char* text, const char* subscript);
  // The three layout groups of the panel, with the first column's drop.
  [[nodiscard]] virtual HeaderColumns Columns() const = 0;

  // Connects / disconnects the header button (the rows are the derived panel's).
  void OnAttached() override;
  void OnDetached() override;
  // The padding, then the header button's styles; a derived panel styles its rows after this.
  void OnTreeChanged() override;

 private:
  std::shared_ptr<ItemHeaderControl> header_;
  std::shared_ptr<framework::LabeledControl> headerButton_;
};

}  // namespace ui::results
