// DesignCodeSection: the section of the main calculation screen that names the design code the
// calculation follows: one tall value row with the code's short title, its localized name and a
// badge, centred across the section at a bounded width.
//
// The codes are told apart by their keys alone, compared exactly (letter case counts). A key
// that is none of the three, or no key, empties the three texts; the badge colour is set and the
// row redrawn whatever the key, so the section never keeps a stale badge.
//
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "ui/screens/base/ScreenSection.h"
#include "ui/screens/rows/TallRows.h"

namespace ui::navigation {
class PageController;
}

namespace ui::calculation {

class DesignCodeSection : public screens::ScreenSection {
 public:
  // Each half of the row is at most six rows wide.
  static constexpr double kMaximumHalf = 264.0;
  // The badge's widest column.
  static constexpr double kBadgeWidth = 44.0;
  // The palette whose base colour fills the badge.
  static constexpr std::string_view kBadgePalette = "Slate";

  DesignCodeSection() = default;

  [[nodiscard]] navigation::PageController* Controller() const { return controller_; }
  void SetController(navigation::PageController* controller) { controller_ = controller; }
  // Null before the section is built.
  [[nodiscard]] const std::shared_ptr<screens::TallValueControl>& Control() const { return control_; }

  // The row's left edge and width in a section W wide: with s the snapped third of a row (15),
  // half = ((W - s) - (left + right padding)) / 2, at most 264 (a NaN half stays NaN), h = half
  // snapped; the row is 2h + s wide and centred, its x snapped.
  struct RowFrame {
    double X = 0.0;
    double Width = 0.0;
  };
  [[nodiscard]] static RowFrame RowFrameFor(double width, const framework::Margins& padding);

  // Fills the row for the key (see the file's comment) and redraws it. services::NullReferenceError
  // before the section is built.
  void ShowDesignCode(const std::optional<std::string_view>& key);

 protected:
  // The row: bold caption, a badge column of up to 44 points; the section's only child.
  void BuildContent() override;
  // The standard padding of the screen's sections (15 on each side).
  void OnTreeChanged() override;
  // The row centred at its bounded width, below the top padding; its badge measured again.
  void LayoutChildren() override;

 private:
  [[nodiscard]] screens::TallValueControl& RequiredControl() const;

  navigation::PageController* controller_ = nullptr;
  std::shared_ptr<screens::TallValueControl> control_;
};

}  // namespace ui::calculation
