// The template strip's cards, their layout and taps, its row, and the remove question.
#include "ui/screens/documents/TemplateStrip.h"

#include <algorithm>
#include <utility>

#include "engine/project/documents/DesignTemplates.h"
#include "engine/project/documents/DocumentServices.h"
#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/DrawingTargetExtensions.h"
#include "geometry/drawing/SolidBrush.h"
#include "services/guard/Exceptions.h"
#include "ui/calculation/styles/ViewBounds.h"
#include "ui/ios/host/HostDialog.h"
#include "ui/ios/host/IosPlatform.h"
#include "ui/ios/host/IosPlatformHost.h"
#include "ui/results/entry/TextKeys.h"
#include "ui/screens/documents/DesignPreview.h"
#include "ui/sketch/frame/SketchLayout.h"
#include "ui/sketch/frame/SketchParts.h"
#include "ui/symbols/editor/SymbolEditing.h"
#include "ui/symbols/scene/DrawingStyleSet.h"
#include "ui/symbols/scene/SymbolScene.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/core/KeyedRegistry.h"
#include "util/core/TextRegistry.h"

namespace ui::screens {

namespace {

// Builds the cards a new document starts from and carries a tap on one to the owner. Each card
// keeps a factory and draws the result of one call to it; a tap calls the factory again and hands
// that result on. The callbacks travel from TemplateStripRow to its TemplateStrip, whose tap
// actions look them up when the tap comes. Tap actions and passed callbacks are cleared on detach
// and set again on attach, while the cards stay. DocumentPrompt stands apart: Prepare must run
// before its other calls.
const symbols::AppTheme& RequireStripTheme() {
  const auto theme = symbols::AppTheme::Current();
  if (!theme) throw services::NullReferenceError("the template strip needs the application's theme");
  return *theme;
}

// The card's rounded fill inside its margins: the pressed accent while pressed, else the theme's
// middle accent.
void FillTemplateCard(geometry::IDrawingTarget& target, const framework::StyledControl& tile) {
  const geometry::Box2D box = tile.Bounds().DeflateByMargins(tile.Margins().Top, tile.Margins().Bottom,
                                                              tile.Margins().Left, tile.Margins().Right);
  // A style without a second accent falls back to a fully transparent colour, so the card then
  // shows no fill while pressed.
  const geometry::ColorRgba color = tile.IsPressed()
                                        ? SymbolTile::Style().Accent.Second.value_or(geometry::ColorRgba(0, 0, 0, 0))
                                        : RequireStripTheme().AccentMid();
  const geometry::SolidBrush fill(color);
  geometry::DrawingTargetExtensions::DrawBox(target, &fill, box, SymbolTile::kCornerRadius);
}

}  // namespace

// --- SymbolTile ---

SymbolTile::SymbolTile() : editing_(preview::MakeDesignPreview(kSceneMetric)) { SetDelayRelease(true); }

// Defined here, where SymbolEditing is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete it.
SymbolTile::~SymbolTile() = default;

const std::shared_ptr<symbols::SymbolScene>& SymbolTile::Scene() const { return editing_->Scene(); }

// Built anew from the current theme on each call, so a pressed card takes its colour from the
// theme in force when it is drawn.
framework::ControlStyle SymbolTile::Style() { return RequireStripTheme().CreateEntryStyle(); }

// An empty factory and one that returns null end in the same exception. The factory is stored
// before it is called, so after a throw the tile already holds the new one while its scene was not
// given a new design.
void SymbolTile::Bind(DesignFactory factory) {
  itemSource_ = std::move(factory);
  const auto design = itemSource_ ? itemSource_() : nullptr;
  if (!design) throw services::NullReferenceError("a template made no design");
  preview::ShowDesign(*editing_, design);
}

// Draws nothing in place of the control's background; DrawContent fills the card itself, inside
// the margins.
void SymbolTile::DrawBackground(geometry::IDrawingTarget& /*target*/) {}

void SymbolTile::DrawContent(geometry::IDrawingTarget& target) {
  FillTemplateCard(target, *this);
  // Rendered after the fill, so the symbol lies on top of it. The scene gets the tile's whole size
  // from a zero origin, not the box less its margins that the fill uses.
  Scene()->Render(target, geometry::Box2D::Init(0.0, 0.0, Bounds().Width(), Bounds().Height()), std::nullopt,
                  std::nullopt, true);
}

// --- SketchTile ---

SketchTile::SketchTile() { SetDelayRelease(true); }

// The project made here serves the drawing only. When none is made, shown_ is left null before the
// throw, a state DrawContent accepts.
void SketchTile::Bind(ProjectFactory factory) {
  factory_ = std::move(factory);
  shown_ = factory_ ? factory_() : nullptr;
  if (!shown_) throw services::NullReferenceError("a project template made no project");
}

void SketchTile::DrawBackground(geometry::IDrawingTarget& /*target*/) {}

void SketchTile::DrawContent(geometry::IDrawingTarget& target) {
  FillTemplateCard(target, *this);
  // A project without nodes has no extent to fit, so only the card's fill is drawn.
  if (!shown_ || !shown_->Nodes || shown_->Nodes->empty()) return;
  engine::records::NavigationState view;
  view.Project = shown_;
  const numeric::TransformMatrix fit = sketch::SketchLayout::FitTransform(
      sketch::SketchLayout::Bounds(*shown_),
      geometry::Box2D::Init(0.0, 0.0, Bounds().Width(), Bounds().Height()).Deflate(kSketchInset));
  // Default selection and touch states: the card shows the project with nothing picked or touched.
  const engine::records::EditorSelection selection;
  const engine::records::EditorTouchState touch;
  // Member lines go first so that the node symbols, drawn in two passes, cover the line ends.
  sketch::SketchParts::DrawMemberLines(target, view, fit, &selection, std::nullopt);
  sketch::SketchParts::DrawNodeSymbols(target, view, fit, &selection, &touch, false, 1.0);
  sketch::SketchParts::DrawNodeSymbols(target, view, fit, &selection, &touch, true, 1.0);
}

// --- TemplateStrip ---

double TemplateStrip::SketchTileWidth(double width, double height) { return std::min(1.5 * height, 0.8 * width); }

// The height sets the width until 80% of the strip's width is less. In a strip 116 high, a width
// of 400 gives min(232, 320) = 232, while a width of 250 gives min(232, 200) = 200.
double TemplateStrip::SymbolTileWidth(double width, double height) { return std::min(2.0 * height, 0.8 * width); }

// The tiles must exist before AttachTaps, which walks tiles_.
void TemplateStrip::BuildContent() {
  PeerControlB::BuildContent();
  BuildTiles();
  AttachTaps();
}

// The order of tiles_ is the order in which the cards are added as children and laid out: design
// templates first, then the blank projects.
void TemplateStrip::BuildTiles() {
  tiles_.clear();
  for (auto& factory : engine::project::DesignTemplates::ListFactories(true)) {
    auto tile = std::make_shared<SymbolTile>();
    tile->SetRoute(route_);
    tile->SetMargins(framework::Margins(kTileMargin));
    tile->Scene()->SetSymbolSize(SymbolTile::kSymbolRowHeight);
    tile->Scene()->SetStyle(symbols::DrawingStyleSet::CreateCompact());
    tile->Bind(std::move(factory));
    tiles_.push_back(std::move(tile));
  }
  for (const auto& entry : engine::project::DocumentServices::CreateBlankTable()) {
    auto tile = std::make_shared<SketchTile>();
    tile->SetMargins(framework::Margins(kTileMargin));
    // Copied out of the table entry and captured by value, so the card's factory does not depend
    // on the table after the loop.
    const auto make = entry.Factory;
    tile->Bind([make] { return make(); });
    tiles_.push_back(std::move(tile));
  }
  AddChildrenInOrder(tiles_);
}

// Can be called repeatedly, as a tile's action is simply set again. The actions hold the strip and
// the tile weakly: a tile that owned an action owning the tile would never be freed.
void TemplateStrip::AttachTaps() {
  const std::weak_ptr<Element> weakStrip = weak_from_this();
  for (const auto& tile : tiles_) {
    const std::weak_ptr<Element> weakTile = tile;
    // The tile's type picks the callback, and this check is what the static cast inside the action
    // relies on.
    if (std::dynamic_pointer_cast<SymbolTile>(tile)) {
      tile->SetTapAction([weakStrip, weakTile](framework::Element&) {
        const auto strip = std::static_pointer_cast<TemplateStrip>(weakStrip.lock());
        const auto card = std::static_pointer_cast<SymbolTile>(weakTile.lock());
        // Checked at tap time, so a callback replaced or cleared later takes effect without
        // attaching the taps again.
        if (!strip || !card || !card->ItemSource() || !strip->templateChosen_) return;
        strip->templateChosen_(card->ItemSource()());
      });
    } else if (std::dynamic_pointer_cast<SketchTile>(tile)) {
      tile->SetTapAction([weakStrip, weakTile](framework::Element&) {
        const auto strip = std::static_pointer_cast<TemplateStrip>(weakStrip.lock());
        const auto card = std::static_pointer_cast<SketchTile>(weakTile.lock());
        if (!strip || !card || !card->Factory() || !strip->blankChosen_) return;
        strip->blankChosen_(card->Factory()());
      });
    }
  }
}

// Puts back the taps that OnDetached cleared; the tiles themselves are kept between the two.
void TemplateStrip::OnAttached() {
  PeerControlB::OnAttached();
  AttachTaps();
}

void TemplateStrip::OnDetached() {
  for (const auto& tile : tiles_) tile->SetTapAction(nullptr);
  PeerControlB::OnDetached();
}

// Gives each card its width by type and leaves the requested height at 0; the strip's height goes
// to Union instead.
void TemplateStrip::LayoutChildren() {
  const geometry::Box2D box = Bounds();
  const double sketchWidth = SketchTileWidth(box.Width(), box.Height());
  const double symbolWidth = SymbolTileWidth(box.Width(), box.Height());
  for (const auto& tile : tiles_) {
    const bool sketch = std::dynamic_pointer_cast<SketchTile>(tile) != nullptr;
    tile->SetRequestedSize(numeric::DoubleVector::CreateXY(sketch ? sketchWidth : symbolWidth, 0.0));
  }
  const numeric::DoubleVector extent =
      calculation::ViewBounds::Union(tiles_, numeric::DoubleVector::CreateXY(kSpacing, 0.0), box.Height());
  // Adds the spacing at both ends of the row: an extent of 700 by 116 is passed on as 704 by 116.
  ForwardObject(numeric::DoubleVector::CreateXY(kSpacing + extent.X() + kSpacing, extent.Y()));
}

// --- TemplateStripRow ---

numeric::DoubleVector TemplateStripRow::Measure() const { return numeric::DoubleVector::CreateXY(0.0, RowHeight); }

// Callbacks may be set on the row before the strip exists, so they are handed over as soon as it
// is made.
void TemplateStripRow::BuildContent() {
  Element::BuildContent();
  strip_ = std::make_shared<TemplateStrip>();
  strip_->SetRoute(route_);
  AddChildren({strip_});
  PassHandlers();
}

// The row's setters only store a callback; the strip gets its copy here, when the row builds its
// content or is attached.
void TemplateStripRow::PassHandlers() {
  if (!strip_) return;
  strip_->SetTemplateChosen(templateChosen_);
  strip_->SetBlankChosen(blankChosen_);
}

void TemplateStripRow::OnAttached() {
  Element::OnAttached();
  PassHandlers();
}

// Clears only the strip's copies. The row keeps its own, from which the next OnAttached restores
// them.
void TemplateStripRow::OnDetached() {
  if (strip_) {
    strip_->SetTemplateChosen(nullptr);
    strip_->SetBlankChosen(nullptr);
  }
  Element::OnDetached();
}

void TemplateStripRow::LayoutChildren() {
  if (!strip_) return;
  const geometry::Box2D box = Bounds();
  // A row of 132 leaves the strip 132 - 16 = 116; a row lower than 16 gives 0 instead of a
  // negative height.
  strip_->SetFrame(geometry::Box2D::Init(0.0, kVerticalMargin, box.Width(),
                                         std::max(0.0, box.Height() - 2.0 * kVerticalMargin)));
}

// --- DocumentPrompt ---

void DocumentPrompt::Prepare() {
  const auto platform = ios::IosPlatform::Current();
  const auto host = platform ? platform->Host() : nullptr;
  // Thrown before prompt_ is assigned, so a failed call leaves an earlier dialog in place.
  if (!host) throw services::NullReferenceError("the document prompt needs the platform's host");
  prompt_ = host->CreateDialog();
  const auto& registry = util::TextRegistry::Default();
  prompt_->ConfigureChoice(util::GetLocalizedText(registry, results::CommonText::Remove),
                           util::GetLocalizedText(registry, results::CommonText::RemoveQuestion), std::nullopt,
                           util::GetLocalizedText(registry, results::CommonText::Cancel));
}

// Attach, Detach and AskAsync all reach the dialog through here, so calling one of them before
// Prepare throws instead of following a null pointer.
ios::HostDialog& DocumentPrompt::Require() const {
  if (!prompt_) throw services::NullReferenceError("the document prompt was not prepared");
  return *prompt_;
}

void DocumentPrompt::Attach() { Require().Activate(); }

void DocumentPrompt::Detach() { Require().Release(); }

platform::AsyncTask<std::int32_t> DocumentPrompt::AskAsync() { return Require().ChooseAsync(); }

}  // namespace ui::screens
