// The small text pieces of the main calculation screen:
//   - SubtitledLabel: a labelled control that draws a second, smaller line centred under its
//     caption;
//   - InfoTextSection: one fixed localized text in a read-only text view;
//   - PageTextSection: the page's own notes (the design's third free text), shown and edited in a
//     text view, each user edit written through the page controller's value binding.
//
// The page text and the model never chase each other: a refresh that would write the text the
// view already shows writes nothing, and the text view reports only the user's own changes, not a
// text the program sets. So one keystroke writes the model once and the caret stays where it was.
//
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "numeric/DoubleVector.h"
#include "ui/framework/controls/LabeledControl.h"
#include "ui/framework/controls/PeerControls.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/theme/ControlStyle.h"
#include "ui/screens/base/ScreenSection.h"

namespace ui::navigation {
class PageController;
}

namespace ui::calculation {

class SubtitledLabel : public framework::LabeledControl {
 public:
  SubtitledLabel() = default;

  [[nodiscard]] const std::string& Subtitle() const { return subtitle_; }
  void SetSubtitle(std::string text) { subtitle_ = std::move(text); }

  // The caption centred in the box, then the subtitle in the theme's 12-point font and the
  // effective style's text colour, centred directly below it. services::NullReferenceError
  // without a current theme.
  void DrawContent(geometry::IDrawingTarget& target) override;

 private:
  std::string subtitle_ = std::string(framework::kSharedDefaultText);
};

// The metric P of the text sections (a third of a row, snapped: 15) and its snapped half (8).
[[nodiscard]] double TextSectionPadding();
[[nodiscard]] double TextSectionHalfPadding();

class InfoTextSection : public screens::ScreenSection {
 public:
  // The text's heights up to the theme's regular width (400, included) and above it.
  static constexpr double kNarrowTextHeight = 264.0;
  static constexpr double kWideTextHeight = 176.0;

  InfoTextSection() = default;

  // Null before the section is built.
  [[nodiscard]] const std::shared_ptr<framework::PeerControlF>& TextView() const { return textView_; }
  void SetTextView(std::shared_ptr<framework::PeerControlF> view) { textView_ = std::move(view); }
  // The space between the section's box and its text: P/2 above and below, P at the sides once
  // styled.
  [[nodiscard]] const framework::Margins& TextInsets() const { return textInsets_; }

  // The current theme's default control style. services::NullReferenceError without a theme.
  [[nodiscard]] static framework::ControlStyle Style();

  // The text's height for the width, plus the vertical insets counted twice (the text view keeps
  // the same space again inside its own frame). services::NullReferenceError without a theme.
  [[nodiscard]] double MeasureHeight(double width) const override;

 protected:
  // The read-only text view with the info text in the 12-point font.
  void BuildContent() override;
  // The standard padding, the style's secondary text colour and the insets.
  void OnTreeChanged() override;
  // The text view over the box less the insets.
  void LayoutChildren() override;

 private:
  std::shared_ptr<framework::PeerControlF> textView_;
  framework::Margins textInsets_;
};

class PageTextSection : public framework::TypedElement<framework::IPlainViewPeer> {
 public:
  // The text view's fixed height.
  static constexpr double kTextHeight = 220.0;

  PageTextSection() = default;

  // The page's controller; the section does not own it. It must be set before the section is
  // built: the build reads its style variant.
  [[nodiscard]] navigation::PageController* Controller() const { return controller_; }
  void SetController(navigation::PageController* controller) { controller_ = controller; }
  // Null before the section is built.
  [[nodiscard]] const std::shared_ptr<framework::PeerControlF>& TextView() const { return textView_; }
  void SetTextView(std::shared_ptr<framework::PeerControlF> view) { textView_ = std::move(view); }

  // The current theme's default control style. services::NullReferenceError without a theme.
  [[nodiscard]] static framework::ControlStyle Style();
  [[nodiscard]] static double TextHeight() { return kTextHeight; }
  [[nodiscard]] static double HalfPadding() { return TextSectionHalfPadding(); }

  // A user's edit: the page's notes take the text (none when empty) through the page's value
  // binding, under the page's lock. Nothing while the page has no bound design.
  // services::NullReferenceError without a controller.
  void OnTextChanged(const std::string& text);
  // Closes what the platform presents over the page.
  static void CloseContent();

  // (0, 2 × P/2 + 220).
  [[nodiscard]] numeric::DoubleVector Measure() const override;
  // Redraws, then shows the page's notes (the empty text when it has none) unless the view shows
  // them already. services::NullReferenceError without a controller.
  void Refresh() override;

 protected:
  // The text view in the 14-point font with its placeholder, editable in the standard style
  // variant only. services::NullReferenceError without a controller.
  void BuildContent() override;
  // Text and placeholder colours; the faint overlay behind the text in the standard variant.
  void OnTreeChanged() override;
  // The change handler bound to OnTextChanged.
  void OnAttached() override;
  // The change handler removed.
  void OnDetached() override;
  // The text view at the box less P across and P/2 down, 220 high.
  void LayoutChildren() override;

 private:
  [[nodiscard]] navigation::PageController& RequiredController() const;
  [[nodiscard]] bool IsStandardVariant() const;

  navigation::PageController* controller_ = nullptr;
  std::shared_ptr<framework::PeerControlF> textView_;
};

}  // namespace ui::calculation
