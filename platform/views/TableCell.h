// The table cell of the platform stand-in: a row view with a title label, a detail label (below
// the title in the subtitle style), a selected-background view shown while the row is selected,
// and separator insets.
//
// A cell's reuse identifier is fixed when it is made; the table view keeps cells that scrolled
// out of sight in a queue per identifier and hands them out again through
// TableView::DequeueReusableCell. The labels join the cell's subviews when the cell first enters a
// window or is laid out (a view has no shared pointer of its own while it is being made).
//
// Every member runs on the main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/kit/Rect.h"
#include "platform/views/View.h"

namespace platform {

class LabelView;

enum class CellStyle : int { Default = 0, Value1 = 1, Value2 = 2, Subtitle = 3 };

class TableCell : public View {
 public:
  // The inset of the labels from the cell's left and right edges, in points.
  static constexpr double kMargin = 16;

  TableCell(CellStyle style, std::string reuseIdentifier);
  ~TableCell() override;

  [[nodiscard]] CellStyle Style() const { return style_; }
  [[nodiscard]] const std::string& ReuseIdentifier() const { return reuseIdentifier_; }

  [[nodiscard]] const std::shared_ptr<LabelView>& TitleLabel() const { return title_; }
  // Hidden in the default style.
  [[nodiscard]] const std::shared_ptr<LabelView>& DetailLabel() const { return detail_; }

  // Shown behind the labels while the cell is selected; none shows no highlight. A new cell has a
  // light grey one.
  [[nodiscard]] const std::shared_ptr<View>& SelectedBackgroundView() const { return selectedBackground_; }
  void SetSelectedBackgroundView(std::shared_ptr<View> view);
  [[nodiscard]] bool IsSelected() const { return selected_; }
  void SetSelected(bool selected);

  // Absent: the table view's separator insets.
  [[nodiscard]] std::optional<Insets> SeparatorInset() const { return separatorInset_; }
  void SetSeparatorInset(std::optional<Insets> inset);

  // Called before the table view queues the cell for reuse: the base clears the selection.
  virtual void PrepareForReuse();

  void LayoutSubviews() override;

 protected:
  void DidMoveToWindow() override;
  // Called by LayoutSubviews with the detail label's frame before it is set: a subclass that
  // wants the line elsewhere changes it here (setting it afterwards would resize it twice per pass
  // and lay the cell out again without end).
  virtual void AdjustDetailFrame(Rect& frame) const;

 private:
  void JoinParts();

  CellStyle style_;
  std::string reuseIdentifier_;
  std::shared_ptr<LabelView> title_;
  std::shared_ptr<LabelView> detail_;
  std::shared_ptr<View> selectedBackground_;
  bool selected_ = false;
  std::optional<Insets> separatorInset_;
};

}  // namespace platform
