// ScreenSection: the base of the sections that the calculation, result and input screens stack,
// with the standard row height and the thin separator along its top; LayoutDefaults, the standard
// padding; and CaptionButton, a labelled control with a fixed caption.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "ui/framework/controls/LabeledControl.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/elements/Element.h"

namespace geometry {
class IDrawingTarget;
}

namespace ui::screens {

class ScreenSection : public framework::TypedElement<framework::IDrawnViewPeer> {
 public:
  // The row height and separator flag of a new section. services::NullReferenceError without a
  // current theme.
  ScreenSection();

  // What the section shows; a section of several parts holds them in one plain container.
  [[nodiscard]] const std::shared_ptr<framework::Element>& Content() const { return content_; }
  void SetContent(std::shared_ptr<framework::Element> content) { content_ = std::move(content); }
  // The element whose children are stacked to measure the section; the section itself when unset.
  [[nodiscard]] const std::shared_ptr<framework::Element>& Layout() const { return layout_; }
  void SetLayout(std::shared_ptr<framework::Element> layout) { layout_ = std::move(layout); }
  // 44 from construction.
  [[nodiscard]] double RowHeight() const { return rowHeight_; }
  // False at first: the separator is inset by 15 on both sides.
  [[nodiscard]] bool FullWidthSeparator() const { return fullWidthSeparator_; }
  void SetFullWidthSeparator(bool value) { fullWidthSeparator_ = value; }
  // True at first.
  [[nodiscard]] bool DrawsSeparator() const { return drawsSeparator_; }
  void SetDrawsSeparator(bool value) { drawsSeparator_ = value; }

  // The stacked height of the layout's children at the width (spacing 0), plus the top and bottom
  // padding.
  [[nodiscard]] double MeasureHeight(double width) const override;
  // The separator, when the section draws one.
  void DrawContent(geometry::IDrawingTarget& target) override;

  // One line of the theme's separator pen across a box of the given box's size, from x = 15 to
  // width - 15 (from 0 to the width when fullWidth), at `linePosition`, or half the pen's width
  // down so that the stroke lies inside. services::NullReferenceError without a current
  // application theme.
  static void DrawSeparator(geometry::IDrawingTarget& target, const geometry::Box2D& box,
                            std::optional<double> linePosition, bool fullWidth);
  // Closes what the platform host presents over the page; nothing without a host.
  static void ClosePresented();

 private:
  std::shared_ptr<framework::Element> content_;
  std::shared_ptr<framework::Element> layout_;
  double rowHeight_;
  bool fullWidthSeparator_ = false;
  bool drawsSeparator_ = true;
};

struct LayoutDefaults {
  // Padding and separator inset: 44 / 3 taken to the nearest whole point, 15.
  [[nodiscard]] static double Padding();
  // Sets all four padding values of the element to 15. services::NullReferenceError without a
  // current theme.
  static void ApplyPadding(framework::Element& element);
};

// A labelled control with a fixed caption in the theme's default control style.
class CaptionButton : public framework::LabeledControl {
 public:
  static constexpr std::string_view kCaption = "Done";

  CaptionButton() = default;

  // The fixed caption, shrunk to fit.
  void Setup();
  // The theme's default control style as normal and alternate style. services::NullReferenceError
  // without a current theme.
  void ApplyStyle();
};

}  // namespace ui::screens
