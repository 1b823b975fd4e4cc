// SectionRow: one row of the section list. It shows the section's outline in its catalogue's
// colour, its designation in the user's unit system with its other designations and catalogues
// below, the value of the chosen property at the right, the owner and catalogue tags, and at its
// left edge the utilisation strip.
//
// Every member runs on the main thread. The row's bind token changes on every fill and clear, so
// that a utilisation computed for an earlier binding can be told from one for the current one;
// the token is the one part of the row that other threads may read (BindTokenCell).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/drawing/Box2D.h"
#include "geometry/values/ColorRgba.h"
#include "numeric/UnitPreferences.h"
#include "services/core/TextRecord.h"
#include "ui/framework/controls/PeerControls.h"
#include "ui/framework/theme/ControlStyle.h"
#include "ui/screens/catalogue/SectionBrowserSettings.h"
#include "ui/screens/catalogue/SectionQueries.h"

namespace ui::screens {

class SectionFigureElement;

// Where the parts of a row go (row coordinates, points).
struct SectionRowLayout {
  geometry::Box2D Figure;
  geometry::Box2D Title;
  geometry::Box2D Subtitle;
  geometry::Box2D Value;
  double TagRight = 0.0;
  double TagTop = 0.0;
};

class SectionRow : public framework::PeerControlA {
 public:
  using BindToken = std::uint64_t;

  // The parts of a 44-point row unit: u = 15, the half unit 8; the title line takes 24.2 points
  // and the subtitle 15.4 (0.55 and 0.35 of the row).
  static constexpr double kUnit = 15.0;
  static constexpr double kHalfUnit = 8.0;
  static constexpr double kTitleHeight = 24.2;
  static constexpr double kSubtitleHeight = 15.4;
  // Around a tag's text, and its corners.
  static constexpr double kTagPaddingX = 4.0;
  static constexpr double kTagPaddingY = 1.0;
  static constexpr double kTagCornerRadius = 5.0;
  // Between two tags and after the last one.
  static constexpr double kTagGap = 2.0;
  // The leading (alpha) value of the odd rows' background with and without the platform style.
  static constexpr std::int32_t kZebraAlphaPlatform = 22;
  static constexpr std::int32_t kZebraAlphaPlain = 12;
  // Between the parts of the subtitle and of the entries tag.
  static constexpr const char* kSeparator = " \xC2\xB7 ";
  // The outline's points per quarter circle.
  static constexpr int kOutlineResolution = 16;

  // The row's labels and figure, made here and added as children when the row is built.
  SectionRow();
  ~SectionRow() override;

  // The layout of a row of the width and height. The value column never gets a negative width:
  // on a row too narrow for it, it is empty (width 0) at the right edge.
  [[nodiscard]] static SectionRowLayout LayoutOf(double width, double height);

  // Shows the section: designations in the user's unit system (metric: code 3 and its
  // alternative first, else code 6 and its alternative first), the chosen property's value in
  // the user's unit, the tags, the background by the row's parity. A new bind token.
  void Fill(const SectionItem& section, std::int32_t index, PropertyKey chosenProperty,
            const numeric::UnitPreferences& units, const services::TextRecord& numberFormat);
  // Stores the utilisation and draws the section's outline (built here, after the utilisation has
  // arrived) in the owner's colour.
  void SetUtilisation(const SectionItem& section, const SectionUtilisation& utilisation);
  // Back to an empty row (reuse): no section, figure, texts, tags or utilisation. A new bind
  // token.
  void Clear();

  // Background by state (pressed, else selected, else the zebra colour) and the text colour to
  // the labels.
  void ApplyColours();

  // The token of the current binding, and the cell that holds it for readers on other threads.
  [[nodiscard]] BindToken CurrentBindToken() const { return token_->load(std::memory_order_acquire); }
  [[nodiscard]] std::shared_ptr<const std::atomic<BindToken>> BindTokenCell() const { return token_; }

  [[nodiscard]] const SectionItem& Section() const { return section_; }
  [[nodiscard]] const std::string& TitleText() const { return titleText_; }
  [[nodiscard]] const std::string& SubtitleText() const { return subtitleText_; }
  [[nodiscard]] const std::string& ValueText() const { return valueText_; }
  [[nodiscard]] const std::string& OwnerTag() const { return ownerTag_; }
  [[nodiscard]] const std::string& EntriesTag() const { return entriesTag_; }
  [[nodiscard]] const geometry::ColorRgba& ZebraBackground() const { return zebraBackground_; }
  [[nodiscard]] const std::optional<geometry::ColorRgba>& OwnerColour() const { return ownerColour_; }
  [[nodiscard]] const SectionUtilisation& Utilisation() const { return utilisation_; }
  [[nodiscard]] const std::shared_ptr<SectionFigureElement>& Figure() const { return figure_; }
  [[nodiscard]] const std::shared_ptr<framework::PeerControlC>& TitleLabel() const { return titleLabel_; }
  [[nodiscard]] const std::shared_ptr<framework::PeerControlC>& SubtitleLabel() const { return subtitleLabel_; }
  [[nodiscard]] const std::shared_ptr<framework::PeerControlC>& ValueLabel() const { return valueLabel_; }
  // The background ApplyColours last chose.
  [[nodiscard]] const geometry::ColorRgba& AppliedBackground() const { return appliedBackground_; }
  [[nodiscard]] bool IsSelected() const { return selected_; }
  [[nodiscard]] bool IsPressed() const { return pressed_; }

  // The non-empty parts joined with the separator.
  [[nodiscard]] static std::string Joined(const std::vector<std::string>& parts, std::string_view separator);
  // The owner's display text; the owner's own name when the texts have none for it.
  [[nodiscard]] static std::string OwnerText(const std::string& owner);

  [[nodiscard]] static framework::ControlStyle DefaultStyle();
  [[nodiscard]] static geometry::FontSpec TitleFont();
  [[nodiscard]] static geometry::FontSpec DetailFont();

  // One tag drawn right-aligned at `right`: the text on a rounded box of the colour; returns the
  // box's left edge less the gap, where the next tag ends.
  static double DrawTag(geometry::IDrawingTarget& target, const std::string& text, double right, double top,
                        const geometry::ColorRgba& colour);

  // --- PeerControlA / Element ---
  void ResetForBinding() override;
  void SetSelected(bool selected) override;
  void OnPressChanged(bool pressed) override;
  // The tree's look changed (a switch to or from the dark style): the colours again.
  void OnTreeChanged() override;
  void BuildContent() override;
  void LayoutChildren() override;
  void DrawContent(geometry::IDrawingTarget& target) override;

 private:
  void NewBindToken();
  void ShowTexts();
  void Redraw();
  void Restyle();

  std::shared_ptr<SectionFigureElement> figure_;
  std::shared_ptr<framework::PeerControlC> titleLabel_;
  std::shared_ptr<framework::PeerControlC> subtitleLabel_;
  std::shared_ptr<framework::PeerControlC> valueLabel_;
  SectionItem section_;
  std::string titleText_;
  std::string subtitleText_;
  std::string valueText_;
  std::string ownerTag_;
  std::string entriesTag_;
  geometry::ColorRgba zebraBackground_;
  std::optional<geometry::ColorRgba> ownerColour_;
  double tagRight_ = 0.0;
  double tagTop_ = 0.0;
  double subtitleRight_ = 0.0;
  SectionUtilisation utilisation_;
  geometry::ColorRgba appliedBackground_;
  bool selected_ = false;
  bool pressed_ = false;
  std::shared_ptr<std::atomic<BindToken>> token_ = std::make_shared<std::atomic<BindToken>>(0);
};

}  // namespace ui::screens
