// DesignHeader: the block at the top of the main calculation screen that names the design being
// edited. From top to bottom: the route caption (only when the page's route has a text), the date
// and time of the design's last change, the design's name and its description. Name and
// description are text inputs whose edits go straight into the page's bound design; in the page's
// alternate style variant (a finished design shown read-only) the name is a plain label, the
// description cannot be edited, and an empty name or description takes no space.
//
// Editing: while the user edits the name or the description, every keystroke stores the text as
// typed (so "Beam 1" can be typed, space included); when the user ends editing the text is
// trimmed, an empty one stored as none, and stored once more. A refresh never rewrites the text of
// an input the user is editing. The design's change date is read as UTC milliseconds and shown in
// local time in one fixed form ("yyyy-MM-dd HH:mm"); a value outside the years 1970 to 9999 (a
// stored document may carry anything) shows an empty date.
//
// The page's source-changed callback is the controller's CallbackJ, which also runs after every
// store of the bound design; the header's own stores are told apart, and only a design that
// changed underneath the header closes what the platform presents (the keyboard of an edit for
// the old design, a popover).
//
// Life cycle: the screen makes the header, sets the controller (and the route text, which the
// page reads from its route: the route's argument is opaque here), then the element's build,
// theme, attach, layout and detach follow. The field types are fixed at build: a later change of
// the style variant does not turn the name label into a text box. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "numeric/DoubleVector.h"
#include "ui/framework/controls/PeerControls.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/results/entry/TextKeys.h"

namespace ui::navigation {
class PageController;
class ValueBinder;
}  // namespace ui::navigation

namespace ui::results {

class DesignHeader : public framework::TypedElement<framework::IPlainViewPeer> {
 public:
  // The theme's row metrics the header is laid out with.
  static constexpr double RowHeight = 22.0;
  static constexpr double NameHeight = 33.0;
  static constexpr double DescriptionHeight = 66.0;
  // The small spacing, 44/3 on the display's grid.
  [[nodiscard]] static double Spacing();

  DesignHeader() = default;

  [[nodiscard]] navigation::PageController* Controller() const { return controller_; }
  void SetController(navigation::PageController* controller) { controller_ = controller; }
  // The text of the page's route; none (or empty) hides the route caption.
  [[nodiscard]] const std::optional<std::string>& RouteText() const { return routeText_; }
  void SetRouteText(std::optional<std::string> text) { routeText_ = std::move(text); }

  // The fields; null before the build. The name field is a text box (NameBox) or, in the
  // alternate style variant, a label (NameLabel).
  [[nodiscard]] const std::shared_ptr<framework::PeerControlE>& NameBox() const { return nameBox_; }
  [[nodiscard]] const std::shared_ptr<framework::PeerControlC>& NameLabel() const { return nameLabel_; }
  [[nodiscard]] const std::shared_ptr<framework::PeerControlF>& DescriptionField() const { return description_; }
  [[nodiscard]] const std::shared_ptr<framework::PeerControlC>& RouteLabel() const { return routeLabel_; }
  [[nodiscard]] const std::shared_ptr<framework::PeerControlC>& DateLabel() const { return dateLabel_; }

  // --- What the header shows, read from the page's bound design.
  // The stored name and description; empty without a controller, a design or a text.
  [[nodiscard]] std::string NameText() const;
  [[nodiscard]] std::string DescriptionText() const;
  // The alternate style variant is on and the text is empty.
  [[nodiscard]] bool IsNameCollapsed() const;
  [[nodiscard]] bool IsDescriptionCollapsed() const;
  [[nodiscard]] bool HasNoRouteText() const { return !routeText_ || routeText_->empty(); }
  // The page's alternate style variant (false without a controller).
  [[nodiscard]] bool IsAlternateVariant() const;

  // The date label's text of a change time in UTC milliseconds: the local time
  // "yyyy-MM-dd HH:mm"; empty outside 1970-01-01 to the end of 9999.
  [[nodiscard]] static std::string DateText(std::int64_t unixMs);
  // The text as stored when editing ends: without leading and trailing white space, none when
  // nothing is left.
  [[nodiscard]] static std::optional<std::string> Trimmed(std::string_view text);

  // Reads the name, description, date and route from the page into the fields (an input being
  // edited keeps its text) and sets the collapsed states.
  void Refresh() override;
  // Writes the date and route labels.
  void UpdateDateAndRoute();

  // (0, s + r + 22 + s + n + d + s): r = 22 with a route text, n = s + 33 unless the name is
  // collapsed, d = 66 unless the description is collapsed.
  [[nodiscard]] numeric::DoubleVector Measure() const override;
  [[nodiscard]] double MeasureHeight(double width) const override;
  void LayoutChildren() override;

 protected:
  void BuildContent() override;
  void OnTreeChanged() override;
  void OnAttached() override;
  void OnDetached() override;

 private:
  // The edits of the two inputs: the raw text while typing, the trimmed text when editing ends.
  void StoreName(const std::optional<std::string>& text);
  void StoreDescription(const std::optional<std::string>& text);
  // Stores through the page's value binder, marked as the header's own store.
  void Store(void (navigation::ValueBinder::*setter)(const std::optional<std::string>&),
             const std::optional<std::string>& text);
  // The page's bound design changed: closes presented content unless the header stored it.
  void OnSourceChanged();
  [[nodiscard]] static std::string PanelTextOf(DesignHeaderText key);

  navigation::PageController* controller_ = nullptr;
  std::optional<std::string> routeText_;
  std::shared_ptr<framework::PeerControlE> nameBox_;
  std::shared_ptr<framework::PeerControlC> nameLabel_;
  std::shared_ptr<framework::PeerControlF> description_;
  std::shared_ptr<framework::PeerControlC> routeLabel_;
  std::shared_ptr<framework::PeerControlC> dateLabel_;
  // Set while the header's own store runs, whose source callback is not a change of design.
  bool storing_ = false;
};

}  // namespace ui::results
