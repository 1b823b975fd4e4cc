// The section properties screen: building, style, presenting a section, the figure area that
// follows the list's scrolling, and the orientation turns of the property rows.
#include "ui/screens/sections/SectionPropertiesScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/codes/catalogue/PropertySet.h"
#include "engine/codes/sections/ParametricShape.h"
#include "engine/codes/sections/ShapeFactory.h"
#include "numeric/Rotation.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/pages/ApplicationHost.h"
#include "ui/framework/theme/Theme.h"
#include "ui/screens/sections/FamilyFigure.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/styles/VisualStyle.h"

namespace ui::screens {
namespace {

// Puts a section's figure and its property list on one page and keeps the two in step. SetSubject
// only stores the section; Present then binds the figure first and the list second, because the
// list is bound at the figure's angle. Taps on a row go through OnPropertySelected, which may turn
// the figure and then marks the row for the resulting angle, while scrolling goes through
// LayoutFigure, which derives the figure's height from the list's offset. BuildContent has to run
// before the rest has any effect, and the children's handlers are set between attaching and
// detaching.
std::shared_ptr<const engine::codes::ParametricShape> ShapeOf(const engine::codes::PropertySet& subject) {
  try {
    return engine::codes::ShapeFactory::Create(subject);
  } catch (const std::exception&) {
    // A row the shape factory cannot read still lists its properties; the figure stays empty.
    return nullptr;
  }
}

}  // namespace

// Also used for the shape editor's footer. The radius is round(52.8) * 0.5 = 26.5, half of the 53
// both footers are high, so the ends are full half circles; a different kFooterHeight needs a
// different radius here.
void ApplyFooterStyle(framework::PaddedStyledControl& footer, const framework::ControlStyle& entry) {
  const double radius = std::round(52.8) * 0.5;
  util::VisualStyle normal = util::VisualStyle::FromColor(entry.Text, std::nullopt);
  normal.Font = entry.Base.Font;
  normal.CornerRadius = radius;
  util::VisualStyle pressed = util::VisualStyle::FromColor(entry.Accent, std::nullopt);
  pressed.Font = entry.Base.Font;
  pressed.CornerRadius = radius;
  footer.SetNormalStyle(std::move(normal));
  footer.SetAlternateStyle(std::move(pressed));
  footer.RefreshIfStyleChanged();
}

// Nothing on screen changes until Present is called.
void SectionPropertiesScreen::SetSubject(const SectionItem& subject) {
  if (subject) subject_ = subject;
}

// Looked up in the order own style, application theme, default style, and resolved anew on each
// call, so a changed theme is picked up by the next ApplyStyle.
framework::ControlStyle SectionPropertiesScreen::EntryStyle() const {
  if (entryStyle_) return *entryStyle_;
  const auto theme = symbols::AppTheme::Current();
  return theme ? theme->CreateEntryStyle() : CurrentDefaultStyle("SectionPropertiesScreen");
}

void SectionPropertiesScreen::BuildContent() {
  header_ = std::make_shared<TitledScreen>();
  header_->BuildHeader();
  header_->SetTitle(std::string(kTitle));
  list_ = std::make_shared<PropertyListPanel>();
  // The bottom inset flag and the options reach the list only here, so both have to be set before
  // the content is built; their setters merely store the value.
  list_->SetIncludeBottomInset(includeBottomInset_);
  list_->SetOptions(options_);
  figure_ = std::make_shared<SectionFigureControl>();
  footer_ = std::make_shared<framework::PaddedStyledControl>();
  footer_->SetCaption(std::string(kFooterText));
  footer_->SetInset(0.0);
  footer_->SetCenterCaption(true);
  AddChildrenInOrder({header_, list_, figure_, footer_});
}

void SectionPropertiesScreen::OnAttached() {
  Element::OnAttached();
  // Without a header the content was never built, and there are no children to connect or style.
  if (!header_) return;
  AttachHandlers();
  ApplyStyle();
}

void SectionPropertiesScreen::OnDetached() {
  if (header_) DetachHandlers();
  Element::OnDetached();
}

void SectionPropertiesScreen::OnTreeChanged() {
  Element::OnTreeChanged();
  if (header_) ApplyStyle();
}

void SectionPropertiesScreen::ApplyStyle() {
  header_->ApplyStyle();
  if (const auto theme = symbols::AppTheme::Current()) {
    const geometry::ColorRgba background = theme->SecondaryBackground();
    figure_->ContentView()->SetBackgroundColor(background);
    // The labels get the same colour as the view behind them, so their boxes do not stand out
    // against it.
    figure_->SetLabelBackground(background);
  }
  figure_->SetStyle(CurrentDefaultStyle("SectionPropertiesScreen"));
  figure_->RecomputeOutline();
  ApplyFooterStyle(*footer_, EntryStyle());
  list_->ApplyRowStyles();
}

void SectionPropertiesScreen::AttachHandlers() {
  header_->AttachHandler();
  // The children keep these callbacks and the screen owns the children, so capturing a strong
  // pointer would form a cycle that is never freed. A callback that comes after the screen is gone
  // does nothing.
  const std::weak_ptr<Element> weak = weak_from_this();
  const auto self = [weak] { return std::static_pointer_cast<SectionPropertiesScreen>(weak.lock()); };
  list_->SetScrollHandler([self](framework::Element&) {
    if (const auto screen = self()) screen->OnListScrolled();
  });
  figure_->SetEvent([self] {
    if (const auto screen = self()) screen->OnFigureEvent();
  });
  list_->SetSelection([self](std::optional<std::int32_t> code) {
    if (const auto screen = self()) screen->OnPropertySelected(code);
  });
}

void SectionPropertiesScreen::DetachHandlers() {
  header_->DetachHandler();
  list_->SetScrollHandler(nullptr);
  figure_->SetEvent(nullptr);
  list_->SetSelection(nullptr);
}

void SectionPropertiesScreen::Present(const std::optional<UnitContext>& units, bool resetAngle) {
  units_ = units;
  // Units given before the content exists are stored, but nothing is bound; Present must be called
  // again after building.
  if (!figure_ || !list_) return;
  // An empty subject leaves the figure with its earlier binding, while the list below is still
  // bound to it. An unreadable shape is different: the figure is then bound to null.
  if (!PropertyListPanel::IsEmpty(subject_)) {
    figure_->Bind(ShapeOf(*subject_), resetAngle ? std::optional<std::int32_t>(0) : std::nullopt,
                  subject_->GetMaterialCategory(), units.value_or(UnitContext{}));
    if (resetAngle) figure_->ApplyPropertyCode(std::nullopt);
  }
  list_->Bind(subject_, figure_->CurrentAngle(), units);
}

// Both comparisons are strict: 800 by 400 is compact, 800 by 440 is not, and neither is a square.
bool SectionPropertiesScreen::IsCompactLandscape(const framework::Element& element) {
  const geometry::Box2D box = element.Bounds();
  return box.Width() > box.Height() && box.Height() < kCompactHeight;
}

// Also true before the list is built, so callers need no check of their own.
bool SectionPropertiesScreen::HasSingleOrientation() const { return !list_ || !list_->SecondOrientationRow(); }

void SectionPropertiesScreen::OnPropertySelected(std::optional<std::int32_t> code) {
  const std::int32_t angle = figure_->CurrentAngle();
  // Code 41 turns a figure that lies at 90 or 270, code 47 one at any other angle. At 90, for
  // example, a tap on 41 turns it and a tap on 47 only highlights.
  const bool across = angle == 90 || angle == 270;
  const bool turns = PropertyListPanel::kOrientationChanges && code &&
                     ((*code == 41 && across) || (*code == 47 && !across));
  if (turns && !HasSingleOrientation()) figure_->Rotate90();
  // The angle is read again because Rotate90 may have changed it since the start of the method.
  list_->SetCheckedByAngle(figure_->CurrentAngle());
  figure_->ApplyPropertyCode(code);
}

void SectionPropertiesScreen::OnListScrolled() {
  const double before = figure_->Extent().Shown;
  LayoutFigure();
  // Any change of the shown height is laid out, so a fast scroll past the 60 % mark does not
  // leave the figure at the height of the scroll before.
  if (figure_->Extent().Shown != before) figure_->LayoutChildren();
}

void SectionPropertiesScreen::OnFigureEvent() {
  if (IsCompactLandscape(*this)) return;
  // Back at offset 0, LayoutFigure gives the figure its full height again.
  list_->ScrollToTop(true);
}

void SectionPropertiesScreen::Refresh() {
  Element::Refresh();
  if (!list_) return;
  list_->Rebuild();
  // Marked after the rebuild, so that the check is on the new rows.
  list_->SetCheckedByAngle(figure_->CurrentAngle());
  figure_->ContentView()->RequestRedraw();
}

// Reads the figure's frame, which must therefore be set first. For a frame of 390 by 700 the full
// height is min(367, 350, 374) = 350 and the floor 0.6 * 350 = 210: offset 100 shows 250 and
// returns true, offset 200 would leave 150, so 210 is shown and the result is false.
bool SectionPropertiesScreen::LayoutFigure() {
  const geometry::Box2D box = figure_->Frame();
  if (IsCompactLandscape(*this)) {
    figure_->SetExtent(FigureExtent::Whole(geometry::Box2D::Init(0.0, 0.0, box.Width(), box.Height())));
    list_->SetListTop(0.0);
    return false;
  }
  const double x = std::min({kMaxFigure, box.Height() / 2.0, box.Width() - 2.0 * kFigureSideMargin});
  const double y = list_->ScrollOffset();
  const double shown = std::max(x - y, kMinShown * x);
  figure_->SetExtent(FigureExtent::Of(geometry::Box2D::Init(0.0, 0.0, box.Width(), box.Height()), x, shown));
  // This runs on every scroll event; the check keeps the list from being laid out again while its
  // top stays the same.
  if (list_->ListTop() != x) {
    list_->SetListTop(x);
    list_->InvalidateLayout();
  }
  return x - y >= kMinShown * x;
}

// The order matters: LayoutFigure needs the figure's new frame, and the figure's own layout needs
// the extent LayoutFigure sets. List and figure share one frame, the list's rows starting below
// the figure through its list top.
void SectionPropertiesScreen::LayoutChildren() {
  if (!header_) return;
  const geometry::Box2D bounds = Bounds();
  const double d = TitledScreen::TopInset() + TitledScreen::kContentOffset;
  header_->SetFrame(geometry::Box2D::Init(0.0, 0.0, bounds.Width(), d));
  const geometry::Box2D content = geometry::Box2D::Init(0.0, d, bounds.Width(), std::max(0.0, bounds.Height() - d));
  list_->SetFrame(content);
  figure_->SetFrame(content);
  figure_->SetHidden(IsCompactLandscape(*this));
  LayoutFigure();
  figure_->LayoutChildren();
  double inset = 0.0;
  if (includeBottomInset_) {
    const auto host = std::dynamic_pointer_cast<framework::IApplicationHost>(framework::DispatcherAccess::Current());
    // With no application host the inset stays 0 and the footer keeps only its margin.
    if (host) inset = host->SafeAreaInsets().Bottom;
  }
  const double v = content.Bottom();
  // With a content bottom of 800 and an inset of 34 the top is 800 - 53 - (34 + 15) = 698, which
  // leaves 49 free below the button.
  footer_->SetFrame(geometry::Box2D::Init(kFooterMargin, v - kFooterHeight - (inset + kFooterMargin),
                                          std::max(0.0, bounds.Width() - 2.0 * kFooterMargin), kFooterHeight));
}

}  // namespace ui::screens
