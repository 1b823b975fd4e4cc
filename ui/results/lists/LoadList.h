// The load list: one LoadPanel per point load, point moment and distributed load of the page's
// scene, ordered by position (a stable sort, so point loads come before distributed loads that
// start at the same position). A panel's value strip holds the position and the value of a point
// load (and the angle of a force), or the start and end positions and values of a distributed load
// and its angle; each is edited on the keypad and committed into an edited copy of the load that
// replaces it in the scene (ItemPanel::EditElement).
//
// Limits: positions lie between 0 and the member's length; a distributed load's end position not
// below its start position (the end row's lower limit is the start); angles within one turn.
//
// A load's category is chosen with the category control in the header band (shown while the page
// has a subject), from the no-category choice and the catalogue of load categories; the header's
// label is the chosen category's caption (the shared empty text without a category).
//
// Main thread only.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/framework/controls/ChoiceControl.h"
#include "ui/results/lists/ItemListView.h"

namespace ui::screens {
struct PageSubject;
}

namespace ui::sketch {
class ResultRow;
}

namespace ui::results {

// One choice of a load's category: the category code (none: no category), the caption shown while
// it is chosen, the text the choice dialog offers, and whether it can be chosen for the page's
// subject.
struct LoadCategoryChoice {
  std::optional<int> Value;
  std::string Text;
  std::string SecondText;
  bool IsEnabled = true;
  friend bool operator==(const LoadCategoryChoice&, const LoadCategoryChoice&) = default;
};

// The categories a user gives a load, in the order offered: the codes 1 to 21 of the combination
// rules (0, the member's own weight, is never chosen). Each takes its two texts from the text
// registry and answers whether it can be chosen for a subject; the combination rules treat every
// category alike for beams, columns and beam-columns, so each applies to all of them.
struct LoadCategoryEntry {
  int Code = 0;
  std::function<bool(const screens::PageSubject&)> AppliesTo;
};

struct LoadCategoryCatalog {
  [[nodiscard]] static const std::vector<LoadCategoryEntry>& Entries();
};

class LoadPanel : public ItemPanel {
 public:
  // The column weights of position, end position, value, end value and angle.
  static constexpr std::array<double, 5> kWeights = {1.0, 1.0, 1.25, 1.25, 1.0};

  LoadPanel() = default;

  void SetSource(const ItemEntry& entry) override;
  // True while any of the five rows has the keypad open (the angle row too, so the keypad follows
  // the panel while an angle is typed).
  [[nodiscard]] bool IsEditing() const override;

  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& PositionRow() const { return position_; }
  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& EndPositionRow() const { return endPosition_; }
  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& AngleRow() const { return angle_; }
  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& ValueRow() const { return value_; }
  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& EndValueRow() const { return endValue_; }
  using CategoryControl = framework::ChoiceControl<std::optional<int>>;
  [[nodiscard]] const std::shared_ptr<CategoryControl>& CategoryChoice() const { return category_; }

  // The no-category choice (the shared empty text, always enabled), then one choice per catalogue
  // entry, enabled when there is no subject or the entry applies to it.
  [[nodiscard]] static std::vector<LoadCategoryChoice> CategoryChoices(
      const screens::PageSubject* subject,
      const std::vector<LoadCategoryEntry>& catalogue = LoadCategoryCatalog::Entries());
  // The code of a record's category text; none without one or for a text that is no number.
  [[nodiscard]] static std::optional<int> CategoryValue(const std::optional<std::string>& category);

 protected:
  void BuildContent() override;
  void OnAttached() override;
  void OnDetached() override;
  void OnTreeChanged() override;
  void LayoutChildren() override;
  void DrawContent(geometry::IDrawingTarget& target) override;

 private:
  [[nodiscard]] std::vector<std::shared_ptr<sketch::ResultRow>> Rows() const;
  // Stores the chosen category in an edited copy of the load.
  void CommitCategory(const std::optional<int>& value);

  std::shared_ptr<sketch::ResultRow> position_;
  std::shared_ptr<sketch::ResultRow> endPosition_;
  std::shared_ptr<sketch::ResultRow> angle_;
  std::shared_ptr<sketch::ResultRow> value_;
  std::shared_ptr<sketch::ResultRow> endValue_;
  std::shared_ptr<CategoryControl> category_;
  // The page's subject at the last SetSource; none hides the category control.
  std::shared_ptr<const screens::PageSubject> subject_;
};

class LoadListView : public ItemListView {
 public:
  LoadListView() = default;

  [[nodiscard]] std::string Title() const override;
  [[nodiscard]] std::shared_ptr<ItemPanel> CreatePanel() const override;
  // The point loads and moments, then the distributed loads (the member's own weight is not
  // listed), ordered by position.
  [[nodiscard]] std::vector<ItemEntry> Items() const override;
};

}  // namespace ui::results
