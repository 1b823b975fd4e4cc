// The shape family picker: tiles, their list and the picker screen.
#include "ui/screens/sections/ShapeFamilyPicker.h"

#include <algorithm>
#include <vector>

#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "geometry/figures/SectionFigure.h"
#include "geometry/figures/SectionFigureData.h"
#include "geometry/figures/FigureView.h"
#include "geometry/drawing/GraphicsPlatform.h"
#include "numeric/UnitPreferences.h"
#include "services/core/TextRecord.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/theme/Theme.h"
#include "ui/ios/host/NativeIosListView.h"
#include "ui/screens/catalogue/ShapeFamilyCatalog.h"
#include "ui/screens/sections/FamilyFigure.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::screens {
// Offers the catalogue's shape families as a list of tiles, each drawing its family's outline, and
// reports a pick through one header action. ShowAll turns the catalogue into rows, the list's
// callbacks create tiles and bind a family to them, and a tile draws its figure from the family
// name when painted. A tap stores the family in the list and then raises the same action as the
// header's left button, so the holder has one place to handle closing.
ShapeFamilyTile::ShapeFamilyTile() : style_(CurrentDefaultStyle("ShapeFamilyTile")) {}

// A tile can be bound again to another family, so each call asks for a refresh.
void ShapeFamilyTile::SetFamily(std::string family) {
  family_ = std::move(family);
  Refresh();
}

std::shared_ptr<const geometry::figures::SectionFigureData> ShapeFamilyTile::FamilyFigure() const {
  // An unbound tile has no figure; DrawContent then stops after the separator and the highlight.
  if (family_.empty()) return nullptr;
  const geometry::ColorRgba foreground = style_.Text.Main;
  auto pen = std::make_shared<geometry::Pen>(foreground.MultiplyAlpha(kPenAlpha), kPenWidth);
  pen->SetDashStyle(geometry::Pen::kDashed);
  pen->SetDashPattern(std::make_shared<std::vector<float>>(kDash.begin(), kDash.end()));
  return FamilyOutlineFigure(family_, pen, foreground.MultiplyAlpha(kFillAlpha));
}

void ShapeFamilyTile::SetSelected(bool selected) {
  PeerControlA::SetSelected(selected);
  // Kept here as well as in the base class because DrawContent chooses the highlight from this
  // field.
  selected_ = selected;
  Refresh();
}

void ShapeFamilyTile::OnPressChanged(bool pressed) {
  PeerControlA::OnPressChanged(pressed);
  pressed_ = pressed;
  Refresh();
}

// The painting order counts: the highlight is laid over the separator, and the figure comes last
// so that the highlight does not cover it.
void ShapeFamilyTile::DrawContent(geometry::IDrawingTarget& target) {
  const geometry::Box2D box = Bounds();
  if (const auto app = symbols::AppTheme::Current()) {
    const auto separator = app->CreateGroupFill();
    // Half the line's width above the bottom edge, so the whole stroke falls inside the tile: with
    // a height of 100 and a width of 1 the line runs at 99.5.
    const double y = box.Height() - separator->Width() / 2.0;
    target.DrawLine(separator.get(), 0.0, y, box.Width(), y);
  }
  if (selected_ || pressed_) {
    // The argument of value_or is evaluated even when the style has its own second colour, so a
    // current theme must exist whenever a tile is highlighted.
    const auto colour = style_.Selected.Second.value_or(framework::Theme::Current()->AccentTint75());
    const auto fill = geometry::SolidBrush::Create(colour);
    target.FillRectangle(fill.get(), 0.0, 0.0, box.Width(), box.Height());
  }
  const auto figure = FamilyFigure();
  if (!figure) return;
  geometry::figures::FigureView view;
  view.Scale = 1.0;
  view.ShowAxisNames = false;
  view.ScaleAlpha = true;
  // Shrunk by the length of the first dash, which keeps the outline off the tile's edges.
  view.TargetBox = geometry::Box2D::Init(0.0, 0.0, box.Width(), box.Height()).Deflate(ShapeFamilyTile::kDash[0]);
  const auto& renderer = geometry::figures::SectionFigure::Instance();
  // The transform is computed from the same figure and view that are drawn with it; a change to
  // the view has to come before this line.
  const auto transform = renderer.ViewTransform(*figure, view);
  (void)renderer.Draw(*geometry::GraphicsPlatform::RequireCurrent(), target, *figure, view, transform,
                      services::TextRecord(), numeric::UnitPreferences::Create());
}

void ShapeFamilyListView::AttachCallbacks() {
  SetCreateCellElement([](ListElement&, const std::string&) -> std::shared_ptr<framework::PeerControlA> {
    return std::make_shared<ShapeFamilyTile>();
  });
  // Capturing this directly is enough here, as the list itself holds the callback and detaching
  // removes it.
  SetBindCell([this](const std::shared_ptr<framework::PeerControlA>& cell, const std::string& family, std::int32_t) {
    return BindTile(cell, family);
  });
}

void ShapeFamilyListView::DetachCallbacks() {
  SetBindCell(nullptr);
  SetCreateCellElement(nullptr);
}

// The result tells whether this row's family is the selected one. It does not depend on the cell's
// type; a cell that is no ShapeFamilyTile merely gets no family.
bool ShapeFamilyListView::BindTile(const std::shared_ptr<framework::PeerControlA>& cell, const std::string& family) {
  if (const auto tile = std::dynamic_pointer_cast<ShapeFamilyTile>(cell)) tile->SetFamily(family);
  return selectedFamily_ && *selectedFamily_ == family;
}

// All families go into a single section with an empty name, each serving as both values of its
// row. Without a current catalogue that section has no rows, which empties the list.
void ShapeFamilyListView::ShowAll() {
  std::vector<framework::SectionedRow<std::string, std::string>> rows;
  if (const auto catalog = ShapeFamilyCatalog::Current()) {
    for (const auto& family : catalog->Families) rows.push_back({family, family});
  }
  SetItems(Sections<std::string>{{std::string(), rows}}, false);
}

void ShapeFamilyListView::ApplyMetrics() {
  RunOnPeer([this] {
    // The metrics apply to the iOS list only; with any other peer, or none, the cast gives null
    // and nothing is set.
    const auto list = std::dynamic_pointer_cast<ui::ios::NativeIosListView>(NativePeer());
    if (!list) return;
    list->SetRowHeight(ShapeFamilyTile::kSize);
    // The only section is unnamed, so its header and footer take no space.
    list->SetSectionHeaderHeights(0.0);
    list->SetSectionFooterHeights(0.0);
  });
}

// Attaching connects the callbacks and sets the heights but does not fill the list itself; the
// rows come from ShowAll.
void ShapeFamilyListView::OnAttached() {
  ListElement::OnAttached();
  AttachCallbacks();
  ApplyMetrics();
}

void ShapeFamilyListView::OnDetached() {
  DetachCallbacks();
  ListElement::OnDetached();
}

// The callback receives the screen itself, through which the holder can get at its state. Without
// a callback both the button and a tile tap end here.
void ShapeFamilyPickerScreen::RaiseHeaderAction() {
  if (headerAction_) headerAction_(*this);
}

double ShapeFamilyPickerScreen::HeaderHeight() { return TitledScreen::TopInset() + TitledScreen::kContentOffset; }

void ShapeFamilyPickerScreen::BuildContent() {
  header_ = std::make_shared<TitledScreen>();
  header_->SetLeftCaption(std::string(kLeftCaption));
  header_->SetTitle(std::string(kTitle));
  header_->BuildHeader();
  header_->ApplyStyle();
  list_ = std::make_shared<ShapeFamilyListView>();
  AddChildren({header_, list_});
}

void ShapeFamilyPickerScreen::OnAttached() {
  Element::OnAttached();
  if (!header_) return;
  // The header and the list belong to this screen, so their callbacks hold it weakly to avoid a
  // cycle.
  const std::weak_ptr<Element> weak = weak_from_this();
  header_->AttachHandler();
  header_->SetLeftAction([weak] {
    if (const auto self = std::static_pointer_cast<ShapeFamilyPickerScreen>(weak.lock())) self->RaiseHeaderAction();
  });
  // A tap on a tile picks its family and closes the picker, as the header's button does.
  list_->SetItemSelected([weak](const std::shared_ptr<framework::PeerControlA>&, const std::string& family) {
    // Besides checking that the screen still exists, this strong pointer keeps it alive until the
    // callback ends, even if the header action releases the picker.
    const auto self = std::static_pointer_cast<ShapeFamilyPickerScreen>(weak.lock());
    if (!self) return;
    // Stored before the action is raised, so that the holder already finds the new family when it
    // is called.
    self->list_->SetSelectedFamily(family);
    self->RaiseHeaderAction();
  });
}

// Undoes what OnAttached connected, before the base class detaches; a later attach sets the
// callbacks again.
void ShapeFamilyPickerScreen::OnDetached() {
  if (header_) {
    header_->SetLeftAction(nullptr);
    header_->DetachHandler();
    list_->SetItemSelected(nullptr);
  }
  Element::OnDetached();
}

void ShapeFamilyPickerScreen::LayoutChildren() {
  if (!header_) return;
  const geometry::Box2D bounds = Bounds();
  // The list starts where the header ends, and on a screen lower than the header its height is
  // held at zero.
  const double h = HeaderHeight();
  header_->SetFrame(geometry::Box2D::Init(0.0, 0.0, bounds.Width(), h));
  // As wide as the screen: nothing overhangs its right edge.
  list_->SetFrame(geometry::Box2D::Init(bounds.X(), h, bounds.Width(), std::max(0.0, bounds.Height() - h)));
}

}  // namespace ui::screens
