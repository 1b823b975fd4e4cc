// TitledScreen: building, styling, wiring and laying out the header row.
#include "ui/screens/base/TitledScreen.h"

#include "geometry/drawing/Box2D.h"
#include "geometry/values/ColorRgba.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/pages/ApplicationHost.h"
#include "ui/framework/theme/Theme.h"

namespace ui::screens {

using framework::Theme;

namespace {

// The record the header's buttons are styled over: all four channels 0.
constexpr geometry::ColorRgba kZeroColor{0, 0, 0, 0};

bool IsEmptyText(const std::optional<std::string>& text) { return !text || text->empty(); }

}  // namespace

TitledScreen::TitledScreen() : style_(Theme::Current()->DefaultStyle()) {}

void TitledScreen::SetTitle(std::optional<std::string> title) {
  title_ = std::move(title);
  // Before BuildHeader the title is only stored; BuildHeader then forwards it to the new view.
  if (!titleView_) return;
  titleView_->ForwardObject(title_.value_or(std::string()));
  titleView_->SetHidden(IsEmptyText(title_));
  InvalidateLayout();
}

void TitledScreen::BuildHeader() {
  const auto theme = Theme::Current();
  leftButton_ = std::make_shared<framework::ToolButton>();
  // The caption is read only here, so a later SetLeftCaption does not reach a button that is
  // already built.
  leftButton_->SetText(leftCaption_ ? std::string_view(*leftCaption_) : kDefaultLeftCaption);
  leftButton_->Refresh();

  titleView_ = std::make_shared<framework::PeerControlC>();
  titleView_->ForwardObject(title_.value_or(std::string()));
  titleView_->ForwardPair(style_.Normal.Main);
  titleView_->ForwardInt(1);
  titleView_->ForwardObjectB(theme->Font16());
  titleView_->ForwardFlag(true);

  rightButton_ = framework::LabeledControl::Create(kRightCaption, style_, kZeroColor);

  AddChildren({leftButton_, rightButton_, titleView_});
}

void TitledScreen::RequireHeader() const {
  // BuildHeader makes all three views, so the left button alone serves as the test for the whole
  // header.
  if (!leftButton_) throw services::NullReferenceError("the titled screen's header is not built");
}

void TitledScreen::ApplyStyle() {
  RequireHeader();
  if (!styleGiven_) style_ = Theme::Current()->DefaultStyle();
  leftButton_->ApplyThemeStyles(style_, kZeroColor);
  // A restyle under a shown header (the interface style changed) must reach the drawn button.
  leftButton_->RefreshIfStyleChanged();
  titleView_->ForwardPair(style_.Normal.Main);
}

void TitledScreen::StyleHistoryPair(framework::StyledControl& back, framework::StyledControl& forward, bool canGoBack,
                                    bool canGoForward) const {
  framework::ThemeStyleOptions backOptions;
  backOptions.Disabled = !canGoBack;
  back.ApplyTheme(style_, backOptions);
  framework::ThemeStyleOptions forwardOptions;
  forwardOptions.Disabled = !canGoForward;
  forward.ApplyTheme(style_, forwardOptions);
}

void TitledScreen::AttachHandler() {
  RequireHeader();
  // The screen holds the button and the button holds this action, so a shared pointer here would
  // form a cycle that keeps both alive. The screen must already be owned by a shared pointer when
  // this runs; otherwise the weak pointer is empty and taps do nothing. Locking it also keeps the
  // screen alive until the tap has been handled, even if the action drops the last other
  // reference.
  const std::weak_ptr<Element> weak = weak_from_this();
  leftButton_->SetTapAction([weak](framework::Element&) {
    if (const auto self = std::static_pointer_cast<TitledScreen>(weak.lock())) self->OnLeftTapped();
  });
}

void TitledScreen::DetachHandler() {
  RequireHeader();
  leftButton_->SetTapAction({});
}

void TitledScreen::OnLeftTapped() {
  if (leftAction_) leftAction_();
}

// With height 96 and inset 20, 32 are left over beside the row, so the top is 20 + 16 = 36. When
// the height is less than the inset plus 44 the leftover is negative and the row starts above the
// inset: height 44 and inset 20 give 10.
double TitledScreen::RowTop(double height, double topInset) { return topInset + (height - topInset - kRowHeight) * 0.5; }

double TitledScreen::TopInset() { return HostInsets().Top; }

framework::SafeInsets TitledScreen::HostInsets() {
  const auto host = std::dynamic_pointer_cast<framework::IApplicationHost>(framework::DispatcherAccess::Current());
  return host ? host->SafeAreaInsets() : framework::SafeInsets{};
}

numeric::DoubleVector TitledScreen::ContentTop() { return numeric::DoubleVector::CreateXY(0.0, TopInset() + kContentOffset); }

void TitledScreen::LayoutHeader() {
  RequireHeader();
  const geometry::Box2D bounds = Bounds();
  const double width = bounds.Width();
  const double y = RowTop(bounds.Height(), TopInset());

  leftButton_->SetFrame(geometry::Box2D::Init(kMargin, y, kRowHeight, kRowHeight));
  leftButton_->SetHidden(!showLeftButton_);
  leftButton_->SetNumber(kLeftButtonNumber);

  // At width 320 the title starts at 49 and is 320 - 98 = 222 wide, ending at 271 where the right
  // button begins; the inset cuts its height from 44 to 30.8.
  titleView_->SetFrame(geometry::Box2D::Init(kStep, y, width - 2.0 * kStep, kRowHeight).Deflate(0.0, kTitleInset));
  // The test reads the text from the view and not from title_, so the view is shown or hidden by
  // what it actually holds.
  titleView_->SetHidden(IsEmptyText(titleView_->GetPeerValue()));

  // Starting 49 short of the right edge leaves the same margin of 5 as on the left: at width 320
  // the button spans 271 to 315.
  rightButton_->SetFrame(geometry::Box2D::Init(width - kStep, y, kRowHeight, kRowHeight));
  rightButton_->SetHidden(!showRightButton_);
}

void TitledScreen::LayoutChildren() {
  // A layout pass may come before BuildHeader; LayoutHeader would throw then, so the pass is
  // skipped.
  if (leftButton_) LayoutHeader();
}

}  // namespace ui::screens
