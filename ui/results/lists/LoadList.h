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
// Main thread only.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/results/lists/ItemListView.h"

namespace ui::sketch {
class ResultRow;
}

namespace ui::results {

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

 protected:
  void BuildContent() override;
  void OnAttached() override;
  void OnDetached() override;
  void OnTreeChanged() override;
  void LayoutChildren() override;
  void DrawContent(geometry::IDrawingTarget& target) override;

 private:
  [[nodiscard]] std::vector<std::shared_ptr<sketch::ResultRow>> Rows() const;

  std::shared_ptr<sketch::ResultRow> position_;
  std::shared_ptr<sketch::ResultRow> endPosition_;
  std::shared_ptr<sketch::ResultRow> angle_;
  std::shared_ptr<sketch::ResultRow> value_;
  std::shared_ptr<sketch::ResultRow> endValue_;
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
