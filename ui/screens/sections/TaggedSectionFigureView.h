// TaggedSectionFigureView: a section figure drawn in the theme's divider colour with, when it
// carries a tag, a small rounded name tag in its lower right corner. A shape picker makes one per
// shape item, gives it the item's unturned outline and its own control style, and tags the item.
//
// A tag equal to kUntagged marks an item that is not offered: its figure is drawn at half alpha
// and no tag is shown. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "geometry/drawing/Box2D.h"
#include "ui/framework/theme/ControlStyle.h"
#include "ui/screens/catalogue/SectionFigureElement.h"

namespace ui::screens {

class TaggedSectionFigureView : public SectionFigureElement {
 public:
  // The tag of an item that is not offered.
  static constexpr std::string_view kUntagged = "-";
  static constexpr double kTagFontSize = 12.0;

  // No tag; the figure follows the view's bounds at every draw.
  TaggedSectionFigureView();

  [[nodiscard]] const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  [[nodiscard]] const framework::ControlStyle& Style() const { return style_; }
  void SetStyle(framework::ControlStyle style) { style_ = std::move(style); }

  // Whether the tag marks an offered item (it differs from kUntagged).
  [[nodiscard]] bool Shown() const { return tag_ != kUntagged; }
  // The tag's pill for a text of size (m, h) in a view of size (width, height): the text box
  // grown by 4 across and 2 up and down.
  [[nodiscard]] static geometry::Box2D TextBox(double width, double height, double m, double h);
  [[nodiscard]] static geometry::Box2D TagBox(double width, double height, double m, double h);
  // Half the smaller side of the tag box (a pill; a NaN side gives the other).
  [[nodiscard]] static double TagRadius(const geometry::Box2D& tagBox);

  // The figure in the divider colour (half alpha when not shown), then the tag.
  void DrawContent(geometry::IDrawingTarget& target) override;
  void DrawTag(geometry::IDrawingTarget& target, bool shown);

 private:
  std::string tag_;
  framework::ControlStyle style_;
};

}  // namespace ui::screens
