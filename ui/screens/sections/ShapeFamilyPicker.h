// The shape family picker: the families of the catalogue as large tiles, each drawing its family's
// outline with a dashed pen over a light fill, under a header whose left button hands the pick to
// the screen's owner.
//
// ShapeFamilyTile is one tile (a list cell), ShapeFamilyListView the list of tiles and
// ShapeFamilyPickerScreen the screen. Main thread only.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/framework/controls/ListElement.h"
#include "ui/framework/controls/PeerControls.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/theme/ControlStyle.h"
#include "ui/screens/base/TitledScreen.h"

namespace geometry::figures {
struct SectionFigureData;
}

namespace ui::screens {

class ShapeFamilyTile : public framework::PeerControlA {
 public:
  // The tile's side: two rows.
  static constexpr double kSize = 88.0;
  // The outline's dashed pen: width 2, dashes and gaps of half a third of a row (8), at 0.3 of
  // the style's foreground alpha; the fill at 0.1.
  static constexpr double kPenWidth = 2.0;
  static constexpr std::array<float, 2> kDash{8.0F, 8.0F};
  static constexpr double kPenAlpha = 0.3;
  static constexpr double kFillAlpha = 0.1;

  // The theme's default control style. services::NullReferenceError without a current theme.
  ShapeFamilyTile();

  [[nodiscard]] const std::string& Family() const { return family_; }
  void SetFamily(std::string family);
  [[nodiscard]] const framework::ControlStyle& Style() const { return style_; }
  void SetStyle(framework::ControlStyle style) { style_ = std::move(style); }
  [[nodiscard]] bool IsSelected() const { return selected_; }

  // The figure the tile draws for its family and style (null without a family).
  [[nodiscard]] std::shared_ptr<const geometry::figures::SectionFigureData> FamilyFigure() const;

  void SetSelected(bool selected) override;
  void OnPressChanged(bool pressed) override;
  // The separator along the bottom, the selection fill, then the outline fitted into the tile.
  void DrawContent(geometry::IDrawingTarget& target) override;

 private:
  std::string family_;
  framework::ControlStyle style_;
  bool selected_ = false;
  bool pressed_ = false;
};

class ShapeFamilyListView : public framework::ListElement<std::string, std::string> {
 public:
  ShapeFamilyListView() = default;

  [[nodiscard]] const std::optional<std::string>& SelectedFamily() const { return selectedFamily_; }
  void SetSelectedFamily(std::optional<std::string> family) { selectedFamily_ = std::move(family); }
  void ClearSelectedFamily() { selectedFamily_.reset(); }

  // The tile factory and the binding; DetachCallbacks clears both.
  void AttachCallbacks();
  void DetachCallbacks();
  // Gives a tile its family; true when that is the selected family.
  bool BindTile(const std::shared_ptr<framework::PeerControlA>& cell, const std::string& family);
  // One row per family of the published family catalogue, in its order; no scrolling.
  void ShowAll();
  // Rows 88 high with no section header or footer space, on the native list.
  void ApplyMetrics();

  void OnAttached() override;
  void OnDetached() override;

 private:
  std::optional<std::string> selectedFamily_;
};

class ShapeFamilyPickerScreen : public framework::TypedElement<framework::IPlainViewPeer> {
 public:
  using HeaderCallback = std::function<void(ShapeFamilyPickerScreen& screen)>;

  static constexpr std::string_view kLeftCaption = "Done";
  static constexpr std::string_view kTitle = "Shape family";

  ShapeFamilyPickerScreen() = default;

  [[nodiscard]] const std::shared_ptr<ShapeFamilyListView>& List() const { return list_; }
  [[nodiscard]] const std::shared_ptr<TitledScreen>& Header() const { return header_; }
  // Raised by the header's left button; the pick is the list's selected family.
  [[nodiscard]] const HeaderCallback& HeaderAction() const { return headerAction_; }
  void SetHeaderAction(HeaderCallback action) { headerAction_ = std::move(action); }
  void RaiseHeaderAction();

  // The header's measured height: the top inset and the header row with its margin.
  [[nodiscard]] static double HeaderHeight();

  void BuildContent() override;
  void OnAttached() override;
  void OnDetached() override;
  // Header across the top; the list below it, as wide as the screen.
  void LayoutChildren() override;

 private:
  std::shared_ptr<ShapeFamilyListView> list_;
  std::shared_ptr<TitledScreen> header_;
  HeaderCallback headerAction_;
};

}  // namespace ui::screens
