// The shape panel: the tiles of the shape kinds, the pick, and the panel's header.
#include "ui/screens/sections/ShapeEditorPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/codes/sections/ParametricShape.h"
#include "engine/codes/sections/ShapeKinds.h"
#include "geometry/drawing/Pen.h"
#include "ui/framework/theme/Theme.h"
#include "ui/screens/sections/FamilyFigure.h"
#include "ui/screens/sections/SectionPropertiesScreen.h"
#include "ui/screens/services/DesignServices.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::screens {

// Lets the user pick a shape kind from a grid of tiles and hands a shape of that kind to a
// callback. Tiles are tied to kinds by index alone: tile i stands for Kinds()[i] in building,
// tapping and drawing, so the order must stay the same throughout. A tap goes through SelectKind,
// which records the pick and restyles the tiles, and the footer goes through Choose, which fetches
// the shape. The panel around the editor supplies the header and close action, and passes theme
// changes on.
std::vector<std::string> ParametricShapeEditor::Kinds() {
  return {engine::codes::ShapeKinds::kAll.begin(), engine::codes::ShapeKinds::kAll.end()};
}

// Appends to tiles_ without clearing it, so it must run only once; a second run would leave more
// tiles than kinds, and the loops index the kinds by tile.
void ParametricShapeEditor::BuildContent() {
  for (const auto& kind : Kinds()) {
    auto tile = std::make_shared<TaggedSectionFigureView>();
    tile->SetTag(kind);
    tile->SetPadding(framework::Margins(kGap));
    auto view = tile->ViewOptions();
    view.ShowAxisNames = false;
    tile->SetViewOptions(view);
    tiles_.push_back(std::move(tile));
  }
  footer_ = std::make_shared<framework::PaddedStyledControl>();
  footer_->SetCaption(std::string(kFooterText));
  footer_->SetInset(0.0);
  footer_->SetCenterCaption(true);
  AddChildrenFrom(tiles_);
  AddChildren({footer_});
}

void ParametricShapeEditor::OnAttached() {
  Element::OnAttached();
  if (!footer_) return;
  const std::weak_ptr<Element> weak = weak_from_this();
  const auto kinds = Kinds();
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    // The kind is copied into the callback because the local list ends with this method; the weak
    // pointer avoids a cycle through the tiles the editor owns.
    tiles_[i]->SetTapAction([weak, kind = kinds[i]](framework::Element&) {
      if (const auto self = std::static_pointer_cast<ParametricShapeEditor>(weak.lock())) self->SelectKind(kind);
    });
  }
  footer_->SetTapAction([weak](framework::Element&) {
    if (const auto self = std::static_pointer_cast<ParametricShapeEditor>(weak.lock())) self->Choose();
  });
  // The tiles have no figures until this first refresh, which also makes the initial pick.
  Refresh();
}

void ParametricShapeEditor::OnDetached() {
  for (const auto& tile : tiles_) tile->SetTapAction(nullptr);
  if (footer_) footer_->SetTapAction(nullptr);
  Element::OnDetached();
}

// Clearing the pick lasts only until the next Refresh, which picks the section key's kind again if
// there is one.
void ParametricShapeEditor::SelectKind(const std::optional<std::string>& kind) {
  const auto kinds = Kinds();
  selectedKind_ = kind && std::find(kinds.begin(), kinds.end(), *kind) != kinds.end() ? kind : std::nullopt;
  ApplyTileLooks();
}

void ParametricShapeEditor::Refresh() {
  Element::Refresh();
  if (!footer_) return;
  const framework::ControlStyle style = CurrentDefaultStyle("ParametricShapeEditor");
  const auto kinds = Kinds();
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    const auto pen = std::make_shared<geometry::Pen>(style.Text.Main, 1.0);
    tiles_[i]->SetFigure(FamilyOutlineFigure(kinds[i], pen, style.Text.Main.WithAlpha(48)));
  }
  // Only an absent pick is filled in, so the user's choice survives a theme change. For the same
  // reason a new section key does not replace a kind already picked.
  if (!selectedKind_) SelectKind(sectionKey_);
  ApplyTileLooks();
  const auto theme = symbols::AppTheme::Current();
  if (theme) {
    ApplyFooterStyle(*footer_, theme->CreateEntryStyle());
  }
}

// Without a pick the comparison fails for every tile, so all get the quiet tag and a clear
// background. Both looks are written each time, which removes the highlight from the tile picked
// before.
void ParametricShapeEditor::ApplyTileLooks() {
  const framework::ControlStyle style = CurrentDefaultStyle("ParametricShapeEditor");
  const auto kinds = Kinds();
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    framework::ControlStyle tileStyle = style;
    // The picked kind's tag in the accent colours, the others' in the quiet ones.
    if (selectedKind_ != kinds[i]) tileStyle.Selected = framework::StylePart{style.TextSecondary.Main, style.Background};
    tiles_[i]->SetStyle(std::move(tileStyle));
    tiles_[i]->SetBackgroundColor(selectedKind_ == kinds[i] ? style.Text.Main.WithAlpha(24)
                                                            : framework::Theme::Transparent());
    tiles_[i]->RequestRedraw();
  }
}

// Nothing is fetched unless there is both a pick and a receiver, and a null shape is not passed
// on, so the callback can rely on getting a shape.
void ParametricShapeEditor::Choose() {
  if (!selectedKind_ || !shapeChosen_) return;
  std::shared_ptr<const engine::codes::ParametricShape> shape = DesignServices::GetParametricShapes(*selectedKind_);
  if (shape) shapeChosen_(std::move(shape));
}

void ParametricShapeEditor::LayoutChildren() {
  if (!footer_) return;
  const geometry::Box2D bounds = Bounds();
  // Three columns have four gaps: a width of 380 gives (380 - 20) / 3 = 120. Tile 4 is then in
  // column 1, row 1, at 5 + 125 = 130 both ways. The clamp keeps a very narrow panel from getting
  // negative sizes.
  const double side = std::max(0.0, (bounds.Width() - kGap * (kColumns + 1)) / kColumns);
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    const auto column = static_cast<double>(i % kColumns);
    const auto row = static_cast<double>(i / kColumns);
    tiles_[i]->SetFrame(geometry::Box2D::Init(kGap + column * (side + kGap), kGap + row * (side + kGap), side, side));
  }
  // Placed from the bottom edge, independently of how far down the rows of tiles reach.
  footer_->SetFrame(geometry::Box2D::Init(kFooterMargin, bounds.Height() - kFooterHeight - kFooterMargin,
                                          std::max(0.0, bounds.Width() - 2.0 * kFooterMargin), kFooterHeight));
}

// May be called before or after building: the action is kept, and OnAttached gives it to the
// header if none existed yet.
void ShapeEditorPanel::SetCloseAction(Action action) {
  closeAction_ = std::move(action);
  if (header_) header_->SetLeftAction(closeAction_);
}

void ShapeEditorPanel::BuildContent() {
  header_ = std::make_shared<TitledScreen>();
  header_->SetLeftCaption(std::string(kCloseCaption));
  header_->BuildHeader();
  header_->SetTitle(std::string(kTitle));
  editor_ = std::make_shared<ParametricShapeEditor>();
  AddChildrenInOrder({header_, editor_});
}

void ShapeEditorPanel::OnAttached() {
  Element::OnAttached();
  if (!header_) return;
  header_->AttachHandler();
  header_->SetLeftAction(closeAction_);
  header_->ApplyStyle();
}

void ShapeEditorPanel::OnDetached() {
  if (header_) header_->DetachHandler();
  Element::OnDetached();
}

void ShapeEditorPanel::OnTreeChanged() {
  Element::OnTreeChanged();
  if (!header_) return;
  header_->ApplyStyle();
  // The editor has no tree-change handling of its own, so its figures and colours are renewed from
  // here.
  editor_->Refresh();
}

void ShapeEditorPanel::LayoutChildren() {
  if (!header_) return;
  const geometry::Box2D bounds = Bounds();
  // The header takes the top inset plus its content offset; the editor gets what remains, or zero
  // height if nothing does.
  const double h = TitledScreen::TopInset() + TitledScreen::kContentOffset;
  header_->SetFrame(geometry::Box2D::Init(0.0, 0.0, bounds.Width(), h));
  editor_->SetFrame(geometry::Box2D::Init(0.0, h, bounds.Width(), std::max(0.0, bounds.Height() - h)));
}

}  // namespace ui::screens
