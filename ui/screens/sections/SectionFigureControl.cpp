// The section figure control: the figure made for the shape and angle, its layout in the shown
// extent, the animated quarter turns and the highlighted property.
#include "ui/screens/sections/SectionFigureControl.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/codes/sections/DimensionDescriptor.h"
#include "engine/codes/sections/DimensionTables.h"
#include "engine/codes/sections/ParametricShape.h"
#include "engine/codes/sections/ShapeGeometry.h"
#include "engine/codes/sections/ShapeOutlines.h"
#include "engine/project/catalogue/FigureStyles.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "geometry/figures/SectionDimension.h"
#include "geometry/figures/ThemePalette.h"
#include "geometry/outlines/SectionOutline.h"
#include "numeric/Rotation.h"
#include "platform/runtime/Runtime.h"
#include "services/core/Animator.h"
#include "services/core/AnimationSettings.h"
#include "services/core/ErrorSink.h"
#include "services/core/SafeInvoke.h"
#include "services/core/TimedAnimation.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/theme/Theme.h"
#include "ui/screens/sections/FamilyFigure.h"
#include "ui/symbols/theme/CurrentThemeFigureColors.h"
#include "util/core/FrameworkOptions.h"

namespace ui::screens {
namespace {

// A colour with its alpha scaled, truncated as the channels are.
geometry::ColorRgba ScaledAlpha(const geometry::ColorRgba& colour, double factor) {
  // The factor must lie between 0 and 1 so that the product fits the 8-bit channel; alpha 255 at
  // 0.25 gives 63.75, stored as 63.
  return colour.WithAlpha(static_cast<std::uint8_t>(static_cast<double>(colour.A) * factor));
}

// Frames and the end of a turn come from the animation registry's ticker; the figure is touched
// on the main loop only.
void OnFigureThread(std::function<void()> action) {
  auto guarded = [action = std::move(action)] {
    services::SafeInvoke::TryRun(services::ErrorSink::Default(), action, "section figure turn");
  };
  // On the main thread the action is done before the call returns; from elsewhere it is queued and
  // may run after the control has moved on, so the actions passed in check the turn number first.
  if (platform::Runtime::IsMainThread()) {
    guarded();
    return;
  }
  framework::DispatcherAccess::Required()->RunOnMainThread(std::move(guarded));
}

std::int32_t TurnLengthMs() {
  // With no current options the length comes from a default-constructed set, so a turn has a
  // duration either way.
  const auto options = util::FrameworkOptions::Current();
  return options ? options->BaseDelayMs : util::FrameworkOptions().BaseDelayMs;
}

}  // namespace

FigureExtent FigureExtent::Whole(const geometry::Box2D& box) { return Of(box, box.Height(), box.Height()); }

FigureExtent FigureExtent::Of(const geometry::Box2D& box, double full, double shown) {
  return FigureExtent{box, full, shown};
}

// A full height of zero or less counts as fully shown, which avoids the division; 50 shown of 200
// gives 0.25.
double FigureExtent::Fraction() const { return Full > 0.0 ? Shown / Full : 1.0; }

// The box is in the control's own coordinates: Box's position is dropped, its width kept, and a
// negative shown height becomes 0.
geometry::Box2D FigureExtent::ContentBox() const {
  return geometry::Box2D::Init(0.0, 0.0, Box.Width(), std::max(0.0, Shown));
}

SectionFigureControl::SectionFigureControl() : style_(CurrentDefaultStyle("SectionFigureControl")) {}

// angle_ is where the figure comes to rest, figureAngle_ the angle drawn. During a turn the frames
// own figureAngle_, so only angle_ changes here. Nothing is redrawn; the caller has to recompute
// the outline.
void SectionFigureControl::SetAngle(std::int32_t angle) {
  angle_ = numeric::Rotation::NormalizeDegrees(angle);
  if (!turning_) figureAngle_ = angle_;
}

std::int32_t SectionFigureControl::CurrentAngle() const { return numeric::Rotation::NormalizeDegrees(angle_); }

std::shared_ptr<const geometry::figures::SectionFigureData> SectionFigureControl::Figure() const {
  return content_ ? content_->Figure() : nullptr;
}

void SectionFigureControl::BuildContent() {
  // Touches go to the figure only where it is drawn: the list below takes the rest.
  SetHitChildrenOnly(true);
  content_ = std::make_shared<SectionFigureElement>();
  // The options are a copy: changes count only once handed back by SetViewOptions, and
  // LayoutChildren later starts from the values set here.
  auto view = content_->ViewOptions();
  view.ShowAxisNames = true;
  view.ScaleAlpha = false;
  content_->SetViewOptions(view);
  AddChildren({content_});
}

void SectionFigureControl::OnAttached() {
  Element::OnAttached();
  if (content_) AttachHandlers();
}

void SectionFigureControl::OnDetached() {
  // The reverse of attaching: the tap action goes before the base class detaches.
  if (content_) DetachHandlers();
  Element::OnDetached();
}

void SectionFigureControl::AttachHandlers() {
  // The control owns content_, which holds this action, so a strong pointer here would form a
  // cycle and keep both alive. event_ is looked up at the tap, so a callback set after attaching
  // still works.
  const std::weak_ptr<Element> weak = weak_from_this();
  content_->SetTapAction([weak](framework::Element&) {
    const auto self = std::static_pointer_cast<SectionFigureControl>(weak.lock());
    if (self && self->event_) self->event_();
  });
}

void SectionFigureControl::DetachHandlers() { content_->SetTapAction(nullptr); }

// Stores everything the figure depends on and rebuilds it once at the end. Without an angle the
// present one stays, and a running turn carries on with the new shape.
void SectionFigureControl::Bind(std::shared_ptr<const engine::codes::ParametricShape> shape,
                                std::optional<std::int32_t> angle, const std::optional<std::string>& paletteName,
                                const UnitContext& units) {
  shape_ = std::move(shape);
  if (angle) {
    // A new section starts from where it is asked to; an unfinished turn of the last one ends.
    ++turn_;
    // Must be cleared before SetAngle, which would otherwise leave the drawn angle where the
    // abandoned turn had it. The raised turn number makes frames still queued drop out.
    turning_ = false;
    SetAngle(*angle);
  }
  fillColor_ = geometry::figures::ThemePalette::ForName(paletteName ? std::optional<std::string_view>(*paletteName)
                                                                    : std::nullopt)
                   .Base;
  units_ = units;
  if (content_) {
    content_->SetUnitValue(units.Preferences);
    content_->SetNumberFormat(services::TextRecord(units.Text.value_or(std::string()), units.Code));
  }
  descriptors_.clear();
  if (shape_) {
    for (const auto& descriptor :
         engine::codes::ShapeDescriptors::BuildSmallTable(shape_->KindName())->Descriptors()) {
      // Hidden descriptors are left out here, so the indices in RecomputeOutline count visible
      // ones only: with the second of three hidden, the others get 0 and 1.
      if (!descriptor->Hidden()) descriptors_.push_back(descriptor);
    }
  }
  RecomputeOutline();
}

// Collects the styling that does not depend on the outline; RecomputeOutline adds the outline,
// centre, parameters and dimensions.
geometry::figures::SectionFigureData SectionFigureControl::BaseFigure() const {
  geometry::figures::SectionFigureData data;
  data.Theme = symbols::CurrentFigureTheme();
  engine::project::FigureStyle::CreateAxes(data.Scheme);
  engine::project::FigureStyle::CreatePaints(data.Scheme);
  const bool area = propertyCode_ == kAreaCode;
  const auto theme = framework::Theme::Current();
  // The area property takes the theme's surface colour if there is a theme. Otherwise the bound
  // palette colour is used, and failing that the text colour at alpha 48 of 255.
  const geometry::ColorRgba fill =
      area && theme ? theme->SurfaceColor() : fillColor_.value_or(style_.Text.Main.WithAlpha(48));
  data.Scheme.CapColor = fill;
  data.Scheme.ColorA = fill;
  data.Scheme.ColorB = fill;
  const auto outline = std::make_shared<geometry::Pen>(ScaledAlpha(style_.TextSecondary.Main, 0.25), 1.0);
  data.Scheme.MainPen = outline;
  data.Scheme.CapOutlinePen = outline;
  data.Scheme.FacePen = std::make_shared<geometry::Pen>(ScaledAlpha(style_.TextSecondary.Main, 0.25), 1.0);
  auto axis = std::make_shared<geometry::Pen>(ScaledAlpha(style_.Text.Main, 0.5), 0.5);
  axis->SetDashStyle(geometry::Pen::kDashed);
  axis->SetDashPattern(std::make_shared<std::vector<float>>(std::vector<float>{8.0F, 8.0F}));
  data.Scheme.AxisPen = axis;
  data.Scheme.DimensionMargin = 22.0;
  data.Scheme.FigureMargin = 66.0;
  data.Scheme.ShowDimensions = true;
  // The dimension labels: the theme's small font, padded and rounded, over the label background.
  geometry::TextLabelStyle label;
  if (theme) label.Font = theme->Font12();
  label.InsetX = 8.0;
  label.InsetY = 1.0;
  label.CornerRadius = 5.0;
  label.HorizontalAlign = 1;
  label.VerticalAlign = 1;
  label.TextColor = style_.Text.Main;
  label.Background = geometry::SolidBrush::Create(labelBackground_.value_or(style_.Background));
  data.DimensionLabelStyle = std::move(label);
  data.ShowAxes = true;
  // The drawn angle, not the resting one, so that the axes data agrees with the outline in the
  // middle of a turn.
  data.AngleDegrees = figureAngle_;
  return data;
}

// Builds a complete new figure and swaps it in; the one already handed over is const and is not
// edited. Without a shape the figure is cleared. Each turn frame comes through here, so the work
// is repeated for every step.
void SectionFigureControl::RecomputeOutline() {
  if (!content_) return;
  if (!shape_) {
    content_->SetFigure(nullptr);
    Redraw();
    return;
  }
  auto data = BaseFigure();
  data.Outline = engine::codes::ShapeOutlines::CreateRotatedMarked(*shape_, figureAngle_, std::nullopt, kResolution);
  // Measured on the outline already rotated, so the centre belongs to the drawn angle and has to
  // be found again whenever that changes.
  const auto measure = geometry::SectionOutline::CombineMeasures(
      geometry::SectionOutline::Measure(geometry::SectionOutline::ToPolygons(data.Outline->Outline)));
  data.Centre = numeric::DoubleVector::CreateXYZ(measure.Centroid[0], measure.Centroid[1], 0.0);
  data.Parameters = shape_;
  for (std::size_t i = 0; i < descriptors_.size(); ++i) {
    const auto& descriptor = descriptors_[i];
    auto dimension = geometry::figures::SectionDimension::FromDescriptor(*descriptor, data.Outline->Outline.Parts);
    const auto index = static_cast<std::int32_t>(i);
    // Captured by value: the function keeps its own copy of the pointer, not a reference into
    // descriptors_, which the next Bind clears. The value is read from the shape passed in at the
    // call.
    dimension.Value = [descriptor, index](const engine::codes::ParametricShape& shape) {
      return geometry::figures::DimensionValue{descriptor->GetValue(shape), index};
    };
    const auto& codes = descriptor->PropertyCodes();
    // A property can mark several dimensions, one for each descriptor that lists its code; with no
    // code set none is marked.
    if (propertyCode_ && std::find(codes.begin(), codes.end(), *propertyCode_) != codes.end()) {
      dimension.HighlightIndices = {index};
    }
    data.Dimensions.push_back(std::make_shared<const geometry::figures::SectionDimension>(std::move(dimension)));
  }
  content_->SetFigure(std::make_shared<const geometry::figures::SectionFigureData>(std::move(data)));
  Redraw();
}

void SectionFigureControl::Redraw() {
  if (content_) content_->RequestRedraw();
}

void SectionFigureControl::LayoutChildren() {
  if (!content_) return;
  const geometry::Box2D box = extent_.ContentBox();
  content_->SetFrame(box);
  auto view = content_->ViewOptions();
  // The renderer stands the dimension lines at the drawing box's sides: on a wide screen the box
  // keeps to a little more than its height, centred, so that they stay by the section.
  const double height = std::max(0.0, box.Height() - kMargin);
  // Both sides are held at 0 or more, so a list scrolled far over the figure cannot give a
  // negative size.
  const double width = std::min(std::max(0.0, box.Width() - 2.0 * kMargin), height + kWideAllowance);
  // Centred across, but flush with the top, so the height margin falls at the bottom; a width of
  // 400 in a box of 1000 starts at 300.
  view.TargetBox = geometry::Box2D::Init((box.Width() - width) / 2.0, 0.0, width, height);
  content_->SetViewOptions(view);
  Redraw();
}

// The resting angle moves at once, ahead of the drawing. A second call while the first turn from 0
// is at 40 therefore aims at 180, and the figure runs on from 40.
void SectionFigureControl::Rotate90() {
  const std::int32_t from = CurrentAngle();
  angle_ = numeric::Rotation::NormalizeDegrees(from + 90);
  // The animation runs on past 360 so that 270 turns on to 360 (drawn as 0), not back to 0.
  RotateTo(from + 90);
}

void SectionFigureControl::RotateTo(std::int32_t target) {
  const std::int32_t start = figureAngle_;
  // Taking a new number retires the frames and the end step of any earlier turn, since each
  // compares its own number before touching the figure.
  const std::uint64_t turn = ++turn_;
  const std::weak_ptr<Element> weak = weak_from_this();
  // Also the whole of the turn when nothing is animated. The target is normalised here, so a turn
  // that ran to 360 rests at 0.
  const auto finish = [weak, turn, target] {
    OnFigureThread([weak, turn, target] {
      const auto self = std::static_pointer_cast<SectionFigureControl>(weak.lock());
      if (!self || self->turn_ != turn) return;
      self->turning_ = false;
      self->figureAngle_ = numeric::Rotation::NormalizeDegrees(target);
      self->RecomputeOutline();
    });
  };
  const auto registry = services::LockedMap::Shared();
  const auto settings = services::AnimationSettings::Current();
  // Missing settings count as animations enabled; only a missing registry or an explicit off jumps
  // straight to the end.
  if (!registry || (settings && !settings->AnimationsEnabled)) {
    finish();
    return;
  }
  turning_ = true;
  auto frame = [weak, turn, start, target](services::TimedAnimation& animation) {
    // Progress is read now and passed by value, so the queued action holds no reference to the
    // animation.
    const double t = animation.Progress();
    OnFigureThread([weak, turn, start, target, t] {
      const auto self = std::static_pointer_cast<SectionFigureControl>(weak.lock());
      if (self && self->turn_ == turn) self->ApplyTurnFrame(start, target, t);
    });
  };
  registry->Animate(content_.get(), nullptr, std::move(frame), finish, TurnLengthMs());
}

void SectionFigureControl::ApplyTurnFrame(std::int32_t start, std::int32_t target, double t) {
  // Interpolates in whole degrees: from 270 to 360 at 0.5 gives 315. With the default rounding
  // mode halves go to the even number, so 22.5 becomes 22.
  figureAngle_ = static_cast<std::int32_t>(std::rint(start + t * (target - start)));
  RecomputeOutline();
  // Called after the figure is rebuilt, with the angle as interpolated, which can be 360 at the
  // end of a turn from 270.
  if (frameShown_) frameShown_(figureAngle_);
}

void SectionFigureControl::ApplyPropertyCode(std::optional<std::int32_t> code) {
  // Besides the marked dimensions the code decides the fill, so the whole figure is rebuilt; an
  // empty code removes the marking.
  propertyCode_ = code;
  RecomputeOutline();
}

}  // namespace ui::screens
