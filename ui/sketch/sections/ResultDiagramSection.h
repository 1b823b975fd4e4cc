// ResultDiagramSection: one result diagram of the main calculation screen. It builds the diagram
// content with its touch controller and marker drag source, lays the content out over its own
// box, draws it (on a filled background while emphasised, with the content's utilisation bar at
// its left edge), shows each new result (or only a new selection) and offers a details button at
// its right edge.
//
// Every section of a page reads the page's one position through the page it is given, so that
// dragging the marker or typing a distance on one section moves the marker of all of them. The
// section keeps a drag source only while it is attached: detaching releases it, attaching again
// makes a new one bound to the same position.
//
// Main thread only.
#pragma once

#include <memory>
#include <optional>

#include "numeric/DoubleVector.h"
#include "numeric/Quantity.h"
#include "ui/calculation/base/DiagramSectionBase.h"
#include "ui/results/entry/ResultEntry.h"

namespace ui::framework {
class BoxLabeledControl;
}

namespace ui::results {
class SectionContent;
}

namespace ui::calculation {
class MarkerDragSource;
}

namespace ui::sketch {

class IDiagramPage;

class ResultDiagramSection : public calculation::DiagramSectionBase {
 public:
  // The details button: a standard row square, 5 in from the right edge, centred down the
  // section.
  static constexpr double kButtonSize = 44.0;
  static constexpr double kButtonMargin = 5.0;
  // The button's corner as a share of its side: a round button.
  static constexpr double kButtonCornerFactor = 0.5;
  // The emphasised background's corner.
  static constexpr double kEmphasisCorner = 5.0;

  ResultDiagramSection() = default;

  // The result item provider: builds the figure from each result, holds the section style and
  // the utilisation. Set by the screen before the section is shown.
  [[nodiscard]] const std::shared_ptr<results::SectionContent>& Content() const { return content_; }
  void SetContent(std::shared_ptr<results::SectionContent> content) { content_ = std::move(content); }
  // The page as its diagrams read it: the shared position, the keypad presenter, the details
  // request, the number format and the style variant. Set by the screen before the section is
  // built.
  [[nodiscard]] const std::shared_ptr<IDiagramPage>& DiagramPage() const { return diagramPage_; }
  void SetDiagramPage(std::shared_ptr<IDiagramPage> page) { diagramPage_ = std::move(page); }
  // Null until built.
  [[nodiscard]] const std::shared_ptr<framework::BoxLabeledControl>& DetailsButton() const { return detailsButton_; }
  // When set, the button shows as disabled and a tap on it only closes what the page shows over
  // its content.
  [[nodiscard]] bool ButtonDisabled() const { return buttonDisabled_; }
  void SetButtonDisabled(bool value) { buttonDisabled_ = value; }
  // When set, the section's background is filled.
  [[nodiscard]] bool Emphasised() const { return emphasised_; }
  void SetEmphasised(bool value) { emphasised_ = value; }
  // The drag source the touch controller drives while the section is attached; null otherwise.
  [[nodiscard]] const std::shared_ptr<calculation::MarkerDragSource>& DragSource() const { return dragSource_; }

  // Stores the flag and refreshes only when it changed.
  void SetEmphasis(bool value);
  // A new result: the member length from the entry (origin 0), the marker bound to the page's
  // position, the content's figure rebuilt, the chart rows replaced, then one redraw request.
  // services::NullReferenceError before the section is built or without a content or page.
  void ShowResult(const results::ResultEntry& entry);
  // Only the selection changed: the content's marker, the chart rows and one redraw request; the
  // member range and the position stay.
  void ShowPackedResult(const std::optional<results::DiagramSelection>& selection);
  // The value the page's keypad shows now, or none.
  [[nodiscard]] std::optional<numeric::Quantity> CurrentKeypadValue() const;
  // The details button's tap: closes what the page shows over its content; then, unless the
  // button is disabled, the page's details request with the content's detail key.
  void OpenDetails();

  // (0, ExtraHeight + the tall row) at every width.
  [[nodiscard]] numeric::DoubleVector Measure() const override;

 protected:
  // The touch controller over a new content (marker strip hidden), the drag source, the details
  // button as the only child.
  void BuildContent() override;
  // The content's drawing style, the content's result style and the button's control style.
  void OnTreeChanged() override;
  // The base's handlers, a drag source when the section has none, and the button's tap.
  void OnAttached() override;
  // The base's do-nothing handlers; the drag source released; the button's tap cleared.
  void OnDetached() override;
  // The content over the box, then the button at the right edge.
  void LayoutChildren() override;
  // The emphasis fill, the content and separator, then the utilisation bar.
  void DrawContent(geometry::IDrawingTarget& target) override;

 private:
  void MakeDragSource();
  [[nodiscard]] results::SectionContent& RequiredContent() const;
  [[nodiscard]] IDiagramPage& RequiredDiagramPage() const;
  void ReplaceTracks();

  std::shared_ptr<results::SectionContent> content_;
  std::shared_ptr<IDiagramPage> diagramPage_;
  std::shared_ptr<framework::BoxLabeledControl> detailsButton_;
  std::shared_ptr<calculation::MarkerDragSource> dragSource_;
  bool buttonDisabled_ = false;
  bool emphasised_ = false;
};

}  // namespace ui::sketch
