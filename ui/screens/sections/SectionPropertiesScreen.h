// SectionPropertiesScreen: the properties of one catalogue section: a title header, the section's
// dimensioned figure (turned between its two orientations), the scrolling list of its properties
// below the figure area and a rounded footer button with which the user takes the section in the
// orientation shown. Tapping a property highlights it in the figure; the two orientation rows turn
// the figure. The holding screen handles the footer and the header's back action.
//
// The figure area is min(367, H / 2, W - 16) high and shrinks to 60 % of that as the list scrolls
// up; a screen wider than high and less than 440 high hides the figure and starts the list at the
// top. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "services/store/DocumentKey.h"
#include "ui/framework/controls/PaddedStyledControl.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/theme/ControlStyle.h"
#include "ui/screens/base/TitledScreen.h"
#include "ui/screens/catalogue/SectionQueries.h"
#include "ui/screens/sections/PropertyListPanel.h"
#include "ui/screens/sections/SectionFigureControl.h"
#include "ui/screens/services/UnitContext.h"

namespace ui::screens {

// A rounded footer button in the entry style: the style's accent fill under its text colour, the
// pressed look from its accent part, and a pill as high as the 53-point button.
void ApplyFooterStyle(framework::PaddedStyledControl& footer, const framework::ControlStyle& entry);

class SectionPropertiesScreen : public framework::TypedElement<framework::IPlainViewPeer> {
 public:
  // The largest figure area: a third of a row and eight rows.
  static constexpr double kMaxFigure = 15.0 + 352.0;
  static constexpr double kFigureSideMargin = 8.0;
  // The smallest share of the figure area left while the list scrolls.
  static constexpr double kMinShown = 0.6;
  // Below this height a landscape screen hides the figure.
  static constexpr double kCompactHeight = 440.0;
  static constexpr double kFooterHeight = 53.0;
  static constexpr double kFooterMargin = 15.0;
  static constexpr std::string_view kTitle = "Section properties";
  static constexpr std::string_view kFooterText = "Choose";

  SectionPropertiesScreen() = default;

  // --- Set by the holder ---
  [[nodiscard]] const std::optional<services::DocumentKey>& Options() const { return options_; }
  void SetOptions(std::optional<services::DocumentKey> options) { options_ = std::move(options); }
  [[nodiscard]] const SectionItem& Subject() const { return subject_; }
  // A null subject keeps the current one.
  void SetSubject(const SectionItem& subject);
  // The footer's style; the application theme's entry style until one is set.
  [[nodiscard]] framework::ControlStyle EntryStyle() const;
  void SetEntryStyle(std::optional<framework::ControlStyle> style) { entryStyle_ = std::move(style); }
  [[nodiscard]] bool IncludeBottomInset() const { return includeBottomInset_; }
  void SetIncludeBottomInset(bool include) { includeBottomInset_ = include; }

  // --- Read ---
  [[nodiscard]] const std::shared_ptr<TitledScreen>& Header() const { return header_; }
  [[nodiscard]] const std::shared_ptr<PropertyListPanel>& List() const { return list_; }
  [[nodiscard]] const std::shared_ptr<SectionFigureControl>& FigureControl() const { return figure_; }
  [[nodiscard]] const std::shared_ptr<framework::PaddedStyledControl>& Footer() const { return footer_; }

  // The figure bound to the subject's shape (at angle 0 when resetAngle is set, else at its
  // angle), then the list bound to the subject at the figure's angle.
  void Present(const std::optional<UnitContext>& units, bool resetAngle);
  [[nodiscard]] static bool IsCompactLandscape(const framework::Element& element);
  [[nodiscard]] virtual bool HasSingleOrientation() const;
  // Turns the figure when an orientation row asks for the other orientation, marks the orientation
  // rows for the figure's angle and highlights the property.
  void OnPropertySelected(std::optional<std::int32_t> code);
  void OnListScrolled();
  void OnFigureEvent();
  // The list's rows again and the figure redrawn.
  void Refresh() override;
  // Places the figure for the list's scroll offset; true while the figure area still shrinks.
  bool LayoutFigure();

  void BuildContent() override;
  void OnAttached() override;
  void OnDetached() override;
  void ApplyStyle();
  void AttachHandlers();
  void DetachHandlers();
  void OnTreeChanged() override;
  void LayoutChildren() override;

 private:
  std::optional<services::DocumentKey> options_;
  SectionItem subject_;
  std::optional<UnitContext> units_;
  std::shared_ptr<TitledScreen> header_;
  std::shared_ptr<PropertyListPanel> list_;
  std::shared_ptr<SectionFigureControl> figure_;
  std::shared_ptr<framework::PaddedStyledControl> footer_;
  std::optional<framework::ControlStyle> entryStyle_;
  bool includeBottomInset_ = false;
};

}  // namespace ui::screens
