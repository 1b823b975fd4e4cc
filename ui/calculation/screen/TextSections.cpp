/*
 * Draws, styles and lays out the text pieces of a calculation screen. Both text sections follow
 * the same path: the build creates the text view, a tree change gives it colours, and layout
 * places it within paddings derived from the row height. The editable section also passes data
 * both ways: while attached, an edit goes to the controller's values, and a refresh brings the
 * stored text back. Its controller must therefore be set before it is built or refreshed.
 */
#include "ui/calculation/screen/TextSections.h"

#include <utility>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/SolidBrush.h"
#include "services/guard/Exceptions.h"
#include "ui/calculation/screen/ScreenTexts.h"
#include "ui/framework/theme/LayoutMetrics.h"
#include "ui/framework/theme/Theme.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/navigation/binding/ValueBinder.h"
#include "ui/screens/services/DesignSource.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::calculation {

namespace {

std::shared_ptr<framework::Theme> RequiredTextTheme() {
  // Throwing here lets the callers use the result without a null test of their own.
  auto theme = framework::Theme::Current();
  if (!theme) throw services::NullReferenceError("the text sections need a current theme");
  return theme;
}

// Halves the alpha the colour already has, so a translucent colour gets fainter still instead of
// taking a fixed alpha.
geometry::ColorRgba WithHalfAlpha(const geometry::ColorRgba& color) { return color.WithAlpha(color.A / 2); }

}  // namespace

double TextSectionPadding() { return framework::LayoutMetrics::Snap(framework::Theme::RowHeight / 3.0); }
// Taken from the snapped padding, not from the raw third of a row: 15 gives 7.5, which snaps to 8.
// Two halves are thus 16, one more than the full padding.
double TextSectionHalfPadding() { return framework::LayoutMetrics::Snap(TextSectionPadding() * 0.5); }

// ---- SubtitledLabel

void SubtitledLabel::DrawContent(geometry::IDrawingTarget& target) {
  DrawCaption(target);
  const geometry::Box2D bounds = Bounds();
  const double cx = bounds.Width() * 0.5;
  const double cy = bounds.Height() * 0.5;
  const util::VisualStyle style = GetEffectiveStyle();
  const geometry::FontSpec subtitleFont = RequiredTextTheme()->Font12();
  // Without a font the caption counts as zero high and the subtitle starts at the box's middle.
  // Example: in a box 100 by 40 with a caption 16 high and a subtitle 30 by 12, the subtitle goes
  // to x = 50 - 15 = 35 and y = 20 + 8 + 12 = 40.
  const double captionHeight = style.Font ? target.MeasureText(Caption(), *style.Font).Y() : 0.0;
  const numeric::DoubleVector subtitleSize = target.MeasureText(subtitle_, subtitleFont);
  if (!style.TextColor) return;
  const geometry::SolidBrush brush(*style.TextColor);
  // The text convention puts y on the line's bottom: one subtitle height below the caption's
  // lower edge.
  target.DrawText(subtitle_, subtitleFont, &brush, cx - subtitleSize.X() * 0.5,
                  cy + captionHeight * 0.5 + subtitleSize.Y());
}

// ---- InfoTextSection

framework::ControlStyle InfoTextSection::Style() { return RequiredTextTheme()->DefaultStyle(); }

void InfoTextSection::BuildContent() {
  textView_ = std::make_shared<framework::PeerControlF>();
  textView_->ForwardObjectB(RequiredTextTheme()->Font12());
  textView_->ForwardInt(false);
  textView_->ForwardObject(ScreenText(InfoTextId::Info));
  AddChildrenInOrder({textView_});
}

void InfoTextSection::OnTreeChanged() {
  ScreenSection::OnTreeChanged();
  screens::LayoutDefaults::ApplyPadding(*this);
  // The tree can change before the view exists; the insets below are set either way, because
  // MeasureHeight needs them without a view.
  if (textView_) textView_->ForwardPair(Style().TextSecondary.Main);
  const double p = TextSectionPadding();
  const double half = TextSectionHalfPadding();
  textInsets_.Top = half;
  textInsets_.Bottom = half;
  textInsets_.Left = p;
  textInsets_.Right = p;
}

void InfoTextSection::LayoutChildren() {
  if (!textView_) return;
  const geometry::Box2D bounds = Bounds();
  textView_->SetFrame(geometry::Box2D::Init(textInsets_.Left, textInsets_.Top,
                                            bounds.Width() - textInsets_.Left - textInsets_.Right,
                                            bounds.Height() - textInsets_.Top - textInsets_.Bottom));
}

double InfoTextSection::MeasureHeight(double width) const {
  // Width 400 gives 264 + 2 × (8 + 8) = 296; width 401 gives 176 + 32 = 208. These totals hold
  // once OnTreeChanged has set the insets.
  const double text = width <= RequiredTextTheme()->RegularWidth() ? kNarrowTextHeight : kWideTextHeight;
  return text + 2.0 * (textInsets_.Top + textInsets_.Bottom);
}

// ---- PageTextSection

framework::ControlStyle PageTextSection::Style() { return RequiredTextTheme()->DefaultStyle(); }

navigation::PageController& PageTextSection::RequiredController() const {
  if (controller_ == nullptr) throw services::NullReferenceError("the page text section has no page controller");
  return *controller_;
}

bool PageTextSection::IsStandardVariant() const { return RequiredController().StyleVariant() == 0; }

void PageTextSection::BuildContent() {
  textView_ = std::make_shared<framework::PeerControlF>();
  textView_->ForwardObjectB(RequiredTextTheme()->Font14());
  textView_->ForwardObjectC(ScreenText(PageTextId::Placeholder));
  textView_->ForwardInt(IsStandardVariant());
  AddChildrenInOrder({textView_});
}

void PageTextSection::OnTreeChanged() {
  Element::OnTreeChanged();
  if (!textView_) return;
  const framework::ControlStyle style = Style();
  const bool standard = IsStandardVariant();
  textView_->ForwardPair(standard ? style.Accent.Main : style.Text.Main);
  textView_->ForwardPairB(WithHalfAlpha(style.TextSecondary.Main));
  if (standard) {
    // A missing app theme only leaves the overlay out, whereas a missing framework theme has
    // already thrown in Style().
    if (const auto theme = symbols::AppTheme::Current()) textView_->SetBackgroundColor(theme->FaintOverlay());
  }
}

// The handler lives from attach to detach, so a detached section receives no edits. The section
// must be owned by a shared_ptr, or shared_from_this fails.
void PageTextSection::OnAttached() {
  Element::OnAttached();
  if (!textView_) return;
  // Held weakly: a closure the view keeps must not keep the section.
  std::weak_ptr<PageTextSection> weak = std::static_pointer_cast<PageTextSection>(shared_from_this());
  textView_->SetTextChanged([weak](const std::string& text) {
    if (const auto section = weak.lock()) section->OnTextChanged(text);
  });
}

void PageTextSection::OnDetached() {
  if (textView_) textView_->SetTextChanged({});
  Element::OnDetached();
}

void PageTextSection::OnTextChanged(const std::string& text) {
  navigation::PageController& controller = RequiredController();
  if (!controller.Presenter().Source()) return;
  // Empty text is stored as no text, and Refresh turns no text back into the empty string, so the
  // two compare equal after a round trip.
  controller.Values().SetText3(text.empty() ? std::nullopt : std::optional<std::string>(text));
}

void PageTextSection::CloseContent() { screens::ScreenSection::ClosePresented(); }

void PageTextSection::LayoutChildren() {
  if (!textView_) return;
  const geometry::Box2D bounds = Bounds();
  const double p = TextSectionPadding();
  const double half = HalfPadding();
  // A box 320 wide gives a view at (15, 8), 290 wide. The height stays fixed whatever the box's
  // height.
  textView_->SetFrame(geometry::Box2D::Init(p, half, bounds.Width() - 2.0 * p, TextHeight()));
}

numeric::DoubleVector PageTextSection::Measure() const {
  // Must agree with LayoutChildren: 8 + 220 + 8 = 236.
  return numeric::DoubleVector::CreateXY(0.0, 2.0 * HalfPadding() + TextHeight());
}

void PageTextSection::Refresh() {
  Element::Refresh();
  // Fetched before the view is tested, so a missing controller throws even on a section not yet
  // built.
  navigation::PageController& controller = RequiredController();
  if (!textView_) return;
  const auto& source = controller.Presenter().Source();
  const std::string text = source ? source->GetText3().value_or(std::string()) : std::string();
  // Writing the text the view shows would move the caret and, on a peer that reported it, write
  // the model again.
  if (textView_->GetPeerValue() == text) return;
  textView_->ForwardObject(text);
}

}  // namespace ui::calculation
