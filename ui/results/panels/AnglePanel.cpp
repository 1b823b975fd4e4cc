/*
 * Builds the panel's headings, rows and toggle, passes their edits to the page and fills them
 * again from the design. A committed value goes from the bound row through a commit handler to
 * ValueBinder; the panel stores no input itself, and RefreshFrom gives the rows new edit states
 * from the design. The display rows draw on calculatedInputs_ instead, which has to be set before
 * the refresh that should show it. BuildContent creates all the elements together, so later
 * methods test one of them and then use the others. The handlers capture this and are bound in
 * OnAttached and released in OnDetached.
 */
#include "ui/results/panels/AnglePanel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/LabelLayout.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "ui/framework/elements/StackLayout.h"
#include "ui/framework/theme/LayoutMetrics.h"
#include "ui/framework/theme/Theme.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/navigation/binding/ValueBinder.h"
#include "ui/results/entry/TextKeys.h"
#include "ui/screens/services/DesignSource.h"
#include "ui/sketch/entry/ValueEditState.h"

namespace ui::results {

namespace {

using framework::LayoutMetrics;
using numeric::Quantity;
using numeric::QuantityKind;
using numeric::QuantityKindTags;

// A third of 44, about 14.67 before snapping; it sets the size of the toggle's mark.
double SmallSpacing() { return LayoutMetrics::Snap(44.0 / 3.0); }

// The decorators of the two input rows, made once for the class.
struct AngleDecorators {
  InputPanel::TextFilter Length;
  InputPanel::TextFilter Angle;
};

// Built on the first call and shared by all panels, which works because the filters capture
// nothing. The label text is looked up each time a filter runs, while the headings take theirs
// once in BuildContent.
const AngleDecorators& Decorators() {
  static const AngleDecorators kDecorators{
      [](const std::string& text, bool) -> std::optional<std::string> {
        return InputPanel::Decorate(PanelText(LabelText::MemberLength), text);
      },
      [](const std::string& text, bool) -> std::optional<std::string> {
        return InputPanel::Decorate(PanelText(LabelText::Inclination), text);
      }};
  return kDecorators;
}

// The toggle's two marks: a filled disc with a tick while the own weight is applied, an empty ring
// otherwise, in the control's text colour.
void DrawIncludedMark(const framework::PaddedStyledControl& toggle, geometry::IDrawingTarget& target,
                      const geometry::Box2D& slot, bool included) {
  // A style without a text colour of its own falls back to the theme's main text colour.
  const auto color = toggle.GetEffectiveStyle().TextColor.value_or(framework::Theme::Current()->DefaultStyle().Text.Main);
  // The mark takes the largest square that fits and centres it: a 20 x 14 slot gives size 14 with
  // 3 left free on either side.
  const double size = std::min(slot.Width(), slot.Height());
  const double x = slot.X() + (slot.Width() - size) / 2.0;
  const double y = slot.Y() + (slot.Height() - size) / 2.0;
  const geometry::Pen pen(color, 1.5);
  if (!included) {
    // The inset of 0.75 is half the pen width, so the stroke's outer edge stays inside the square.
    // A radius of half the side turns the rectangle into a circle: size 14 gives side 12.5 and
    // radius 6.25.
    target.DrawRoundedRectangle(&pen, x + 0.75, y + 0.75, size - 1.5, size - 1.5, (size - 1.5) / 2.0);
    return;
  }
  const geometry::SolidBrush brush(color);
  target.FillEllipse(&brush, x, y, size, size);
  // The tick is drawn over the disc in the theme's background colour, so it looks cut out. Its
  // points are fractions of the size and scale with the mark.
  const geometry::Pen tick(framework::Theme::Current()->DefaultStyle().Background, 2.0);
  target.DrawLine(&tick, x + size * 0.27, y + size * 0.52, x + size * 0.44, y + size * 0.7);
  target.DrawLine(&tick, x + size * 0.44, y + size * 0.7, x + size * 0.75, y + size * 0.32);
}

// A display row's value: the SI value in the page's unit for the kind's tag.
std::optional<Quantity> Shown(std::optional<double> value, QuantityKind kind, const numeric::UnitPreferences& units) {
  // No value stays no value, so the row is empty and does not show a zero. If the page has no unit
  // for the kind, the quantity keeps the display it was created with.
  if (!value) return std::nullopt;
  const Quantity quantity = Quantity::FromBaseValue(kind, *value);
  const auto unit = units.TryGetUnit(QuantityKindTags::TagOf(kind));
  return unit ? quantity.WithDisplayUnit(*unit) : quantity;
}

}  // namespace

bool AnglePanel::SelfWeightIncluded() const {
  if (!Controller()) return false;
  const auto& source = Controller()->Presenter().Source();
  return source && source->GetOption();
}

void AnglePanel::CommitLength(const Value& value) {
  // The row never commits an empty length; a required value without a number changes nothing.
  if (!value || !Controller()) return;
  navigation::ValueBinder::PushQuantity(*value, *Controller(), this);
}

void AnglePanel::CommitAngle(const Value& value) {
  if (!Controller()) return;
  navigation::ValueBinder::PushAngle(value, *Controller(), this);
}

// Checks read-only but not the lock, which concerns the input rows. The mark is not changed here;
// RefreshFrom redraws it from the design's option.
void AnglePanel::ToggleSelfWeight() {
  if (!Controller() || IsReadOnly()) return;
  navigation::ValueBinder::ToggleOption(*Controller(), this);
}

void AnglePanel::BuildContent() {
  ScreenSection::BuildContent();
  lengthHeading_ = MakeHeading(PanelText(LimitRatioText::LengthHeading));

  lengthRow_ = MakeRow();
  lengthRow_->SetUnitKind(std::string(QuantityKindTags::Length));
  lengthRow_->SetTextFilter(Decorators().Length);
  lengthRow_->SetOptionalEntry(false);
  // The lock is read while the rows are built. SetLocked only stores its flag, so it has to be
  // called before this point to reach the rows through this panel.
  lengthRow_->SetDisabled(InputsDisabled());

  angleHeading_ = MakeHeading(PanelText(LimitRatioText::AngleHeading));

  angleRow_ = MakeRow();
  angleRow_->SetUnitKind(std::string(QuantityKindTags::Angle));
  angleRow_->SetTextFilter(Decorators().Angle);
  angleRow_->SetOptionalEntry(true);
  angleRow_->SetLayerFlag(true);
  angleRow_->SetDisabled(InputsDisabled());

  toggle_ = std::make_shared<framework::PaddedStyledControl>();
  toggle_->SetCaption(PanelText(SelfWeightText::Toggle));
  toggle_->SetMarkSize(SmallSpacing());
  toggle_->SetFixedMarkSize(true);
  toggle_->SetCaptionInset(0.0);
  // The toggle starts with the empty ring until RefreshFrom supplies the design's option.
  UpdateToggleMark(false);

  weightPerLengthRow_ = MakeRow();
  weightPerLengthRow_->SetCaption(geometry::LabelLayout::InitWithContent(kWeightSymbol));
  weightPerLengthRow_->SetFixedDigits(false);
  weightPerLengthRow_->SetDisabled(true);

  totalWeightRow_ = MakeRow();
  auto totalCaption = geometry::LabelLayout::InitWithContent(kWeightSymbol);
  totalCaption->SetSubscript(kTotalMark);
  totalWeightRow_->SetCaption(std::move(totalCaption));
  totalWeightRow_->SetFixedDigits(false);
  totalWeightRow_->SetDisabled(true);

  // Two groups let LayoutChildren place inputs and weights side by side or stack them. When
  // stacked, the order in which the groups are added puts the inputs first.
  inputGroup_ = std::make_shared<PanelColumn>();
  inputGroup_->AddChildrenInOrder({lengthHeading_, lengthRow_, angleHeading_, angleRow_});
  weightGroup_ = std::make_shared<PanelColumn>();
  weightGroup_->AddChildrenInOrder({toggle_, weightPerLengthRow_, totalWeightRow_});
  AddChildrenInOrder({inputGroup_, weightGroup_});
}

void AnglePanel::OnAttached() {
  ScreenSection::OnAttached();
  BindRow(lengthRow_.get(), [this](const Value& value) { CommitLength(value); });
  BindRow(angleRow_.get(), [this](const Value& value) { CommitAngle(value); });
  if (toggle_) toggle_->SetTapAction([this](framework::Element&) { ToggleSelfWeight(); });
}

void AnglePanel::OnDetached() {
  UnbindRow(lengthRow_.get());
  UnbindRow(angleRow_.get());
  if (toggle_) toggle_->SetTapAction(nullptr);
  ScreenSection::OnDetached();
}

// Replaces the whole drawing function because the state is captured by value. The colours are read
// when the mark is drawn, so they follow a theme change without a new mark.
void AnglePanel::UpdateToggleMark(bool included) {
  if (!toggle_) return;
  // A bare pointer is enough, since the toggle itself holds the function. A shared pointer
  // captured there would make the toggle own itself and never be released.
  framework::PaddedStyledControl* toggle = toggle_.get();
  toggle_->SetMark([toggle, included](geometry::IDrawingTarget& target, const geometry::Box2D& slot) {
    DrawIncludedMark(*toggle, target, slot, included);
  });
}

void AnglePanel::RefreshFrom(screens::DesignSource& source) {
  if (!lengthRow_) return;
  // Without a controller the display rows use default unit preferences.
  const numeric::UnitPreferences units = Controller() ? Controller()->PageUnits() : numeric::UnitPreferences::Create();

  // The input rows: what the design holds.
  auto lengthState = NewEditState(*lengthRow_, source.GetMemberLength(), QuantityKind::Length);
  // The length's lower limit comes from the page's editor, and if that gives none, no limit is set
  // here.
  if (Controller()) {
    if (const auto floor = Controller()->Editor().LowerLimit()) lengthState->SetLowerLimit(*floor);
  }
  lengthRow_->SetEditState(std::move(lengthState));

  const Value angle = source.GetAngleInput();
  auto angleState = NewEditState(*angleRow_, angle, QuantityKind::Angle);
  // The limits are shown in the entered value's unit: +-90 when the angle is in degrees.
  const numeric::UnitKey limitUnit =
      angle ? angle->EffectiveDisplayUnit() : numeric::UnitDefinitions::Radian().Key;
  // The limits are given as base values in radians and only shown in limitUnit. With no angle
  // entered they read about -1.571 and 1.571 radians.
  angleState->SetLowerLimit(Quantity::FromBaseValueShownIn(limitUnit, -kAngleLimit));
  angleState->SetUpperLimit(Quantity::FromBaseValueShownIn(limitUnit, kAngleLimit));
  angleRow_->SetEditState(std::move(angleState));

  const bool included = source.GetOption();
  UpdateToggleMark(included);
  if (toggle_) toggle_->Refresh();

  // The display rows: the weight and the length of the inputs the last result was made from.
  const auto& inputs = calculatedInputs_;
  // Empty both before the first result and when the calculation carried no own weight.
  const std::optional<double> weight = inputs ? inputs->SelfWeight : std::nullopt;
  std::optional<double> total;
  // Both factors are in base units: 600 N/m on a 5 m member gives 3000 N. Without a weight the
  // total stays empty too.
  if (weight && inputs) total = *weight * inputs->MemberLength.BaseValue();
  auto perLengthState = std::make_shared<sketch::ValueEditState>();
  perLengthState->SetQuantity(Shown(weight, QuantityKind::ForcePerLength, units));
  weightPerLengthRow_->SetEditState(std::move(perLengthState));
  auto totalState = std::make_shared<sketch::ValueEditState>();
  totalState->SetQuantity(Shown(total, QuantityKind::Force, units));
  totalWeightRow_->SetEditState(std::move(totalState));

  lengthHeading_->SetHiddenOverride(isCollapsed_);
  lengthRow_->SetHiddenOverride(isCollapsed_);
  angleHeading_->SetHiddenOverride(isCollapsed_);
  angleRow_->SetHiddenOverride(isCollapsed_);
  // The display rows need the option on and the panel expanded; the toggle stays visible in both
  // cases. The option is the design's current one, while the values are from the last calculation,
  // so rows just switched on can be empty until new inputs are set.
  const bool displayHidden = included ? isCollapsed_ : true;
  weightPerLengthRow_->SetHiddenOverride(displayHidden);
  totalWeightRow_->SetHiddenOverride(displayHidden);

  // Refreshed last, once the states and the visibility are in place. Hidden rows change the
  // panel's height, so a new layout is requested afterwards.
  for (const auto& row : {lengthRow_, angleRow_, weightPerLengthRow_, totalWeightRow_}) row->Refresh();
  InvalidateLayout();
}

double AnglePanel::MeasureHeight(double width) const {
  const double vertical = Padding().Top + Padding().Bottom;
  if (!inputGroup_) return vertical;
  // A NaN width counts as wide.
  if (!(width <= framework::Theme::Current()->CompactWidth())) {
    // Side by side, the taller group decides: heights of 120 and 90 give 120 plus the vertical
    // padding.
    return vertical + OrderedMax(inputGroup_->MeasureHeight(width), weightGroup_->MeasureHeight(width));
  }
  return vertical + framework::StackLayout::Measure(*this, width, 0.0);
}

void AnglePanel::LayoutChildren() {
  if (!inputGroup_) return;
  const double width = Bounds().Width();
  const ColumnGeometry columns = ColumnsOf(width, Padding().Left + Padding().Right);
  const double pad = columns.Pad;
  const double column = columns.ColumnWidth;
  const double left = columns.Left;
  const double top = Padding().Top;
  // The toggle's size and margins are set before the groups are measured below, because its height
  // counts towards the weight group.
  toggle_->SetRequestedSize(numeric::DoubleVector::CreateXY(0.0, 22.0));
  toggle_->SetMargins(framework::Margins(LayoutMetrics::Snap(pad * 0.5), 0.0, 0.0, 0.0));
  // A width exactly at the breakpoint is stacked, as in MeasureHeight. The two tests have to
  // change together, or the measured height belongs to the other arrangement.
  if (width > framework::Theme::Current()->CompactWidth()) {
    inputGroup_->SetFrame(geometry::Box2D::Init(left, top, column, inputGroup_->MeasureHeight(column)));
    // The second column starts one column and one gap further right: left 10, column 264 and pad
    // 15 put it at 289.
    weightGroup_->SetFrame(geometry::Box2D::Init(left + column + pad, top, column, weightGroup_->MeasureHeight(column)));
  } else {
    framework::StackLayout::Arrange(*this, numeric::DoubleVector::CreateXY(left, top), columns.Span, 0.0);
  }
  // The groups lay out their rows again even if their frames stayed the same, since rows may have
  // been shown or hidden.
  inputGroup_->InvalidateLayout();
  weightGroup_->InvalidateLayout();
}

void AnglePanel::OnTreeChanged() {
  ScreenSection::OnTreeChanged();
  ApplyTheme();
  if (!lengthRow_) return;
  // The look follows read-only alone and not InputsDisabled, so a locked panel keeps its normal
  // appearance.
  StyleRow(*lengthRow_, IsReadOnly(), std::nullopt);
  StyleRow(*angleRow_, IsReadOnly(), std::nullopt);
  const framework::ControlStyle style = GetDefaultStyle();
  framework::ThemeStyleOptions options;
  // A copy of the title style, so the smaller font applies to the toggle's caption and leaves the
  // panel's style unchanged.
  util::VisualStyle text = style.Title;
  text.Font = framework::Theme::Current()->Font12();
  options.Override = text;
  options.Disabled = IsReadOnly();
  options.NormalOverride = HeadingColors(style);
  toggle_->ApplyTheme(style, options);
  StyleRow(*weightPerLengthRow_, IsReadOnly(), RoundedRowStyle());
  StyleRow(*totalWeightRow_, IsReadOnly(), RoundedRowStyle());
  PostHeadingStyles({lengthHeading_, angleHeading_});
}

}  // namespace ui::results
