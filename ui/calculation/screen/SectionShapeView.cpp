/*
 * Shows a parametric cross-section with tappable dimension labels and a button that turns it by 90
 * degrees. Refresh reads shape and turn from the page and rebuilds the outline, the descriptors
 * and one item per descriptor; these two lists share their indexes, and drawing relies on that to
 * match labels to items. A tap selects an item and opens the keypad, and an accepted value comes
 * back through CommitDimension, which pushes a changed copy to the page before adopting it. A turn
 * is stored and pushed at once, while the animation changes just the displayed angle through steps
 * posted to the main loop. Callbacks hold the view weakly, so it must be owned by a shared_ptr
 * before it is attached or refreshed with a shape.
 */
#include "ui/calculation/screen/SectionShapeView.h"

#include <algorithm>
#include <string>

#include "engine/codes/sections/DimensionTables.h"
#include "engine/codes/sections/ParametricShape.h"
#include "engine/codes/sections/ShapeGeometry.h"
#include "engine/codes/sections/ShapeOutlines.h"
#include "engine/records/MemberModel.h"
#include "geometry/drawing/GraphicsPlatform.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "geometry/figures/SectionFigure.h"
#include "geometry/figures/ThemePalette.h"
#include "numeric/Rotation.h"
#include "platform/runtime/MainLoop.h"
#include "platform/runtime/Runtime.h"
#include "services/core/ErrorSink.h"
#include "services/core/FrameTicker.h"
#include "services/core/SafeInvoke.h"
#include "services/core/TimedAnimation.h"
#include "services/guard/Exceptions.h"
#include "ui/calculation/screen/DimensionItem.h"
#include "ui/calculation/screen/ShapePage.h"
#include "ui/framework/controls/LabeledControl.h"
#include "ui/framework/elements/INativeView.h"
#include "ui/framework/elements/PointerInput.h"
#include "ui/framework/theme/Theme.h"
#include "ui/navigation/binding/FieldBinder.h"
#include "ui/screens/routing/KeypadPresenter.h"
#include "ui/symbols/scene/DrawingStyleSet.h"
#include "ui/symbols/theme/AppTheme.h"
#include "ui/symbols/theme/CurrentThemeFigureColors.h"
#include "util/core/FrameworkOptions.h"

namespace ui::calculation {

namespace {

// The rows of a standard row height the figure keeps free around itself.
constexpr double kRowHeight = 44.0;
constexpr double kRowFactor = 1.1;
// The figure's own pens: the axes and dimension lines, and the thin dashed extension lines.
constexpr double kLineWidth = 1.0;
constexpr double kExtensionWidth = 0.5;
// The label box: padding across and down, and the corner.
constexpr double kLabelInsetX = 8.0;
constexpr double kLabelInsetY = 1.0;
constexpr double kLabelCorner = 5.0;
// Where the axis names stand in from the box ends.
constexpr double kAxisNameGap = 22.0;

// Returns a shared_ptr so the theme stays alive while the caller uses it. Some callers drop the
// result and want just the exception when no theme is set.
std::shared_ptr<framework::Theme> RequiredTheme() {
  auto theme = framework::Theme::Current();
  if (!theme) throw services::NullReferenceError("the section shape view needs a current theme");
  return theme;
}

// The dimensions' label style of the standard (or, read-only, the alternate) style set: its item
// box's fill, text colour and border, the theme's 12-point font, centred, padded 8 by 1, corner 5.
geometry::TextLabelStyle ShapeLabelStyle(bool readOnly) {
  const auto theme = symbols::AppTheme::Current();
  const symbols::DrawingStyleSet styles =
      readOnly ? symbols::DrawingStyleSet::CreateAlternate() : symbols::DrawingStyleSet::CreateStandard();
  const util::VisualStyle& part = styles.ItemStyle;
  geometry::TextLabelStyle style;
  // Without a fill in the style set the label keeps its default background; a missing text colour,
  // in contrast, falls back to the theme's.
  if (part.FillColor) style.Background = geometry::SolidBrush::Create(*part.FillColor);
  style.TextColor = part.TextColor.value_or(theme->TextColor());
  style.Font = theme->Font12();
  style.HorizontalAlign = 1;
  style.VerticalAlign = 1;
  style.Border = part.Pen;
  style.InsetX = kLabelInsetX;
  style.InsetY = kLabelInsetY;
  style.CornerRadius = kLabelCorner;
  return style;
}

// The selected label: the theme's surface colour behind the text colour, no visible border.
void MarkSelected(geometry::TextLabelStyle& style) {
  // Replaces background, text colour and border; font, padding and corner stay as ShapeLabelStyle
  // set them, so a label keeps its size when selected.
  const auto theme = symbols::AppTheme::Current();
  style.Background = geometry::SolidBrush::Create(theme->SurfaceColor());
  style.TextColor = theme->TextColor();
  style.Border = geometry::Pen::Create(geometry::ColorRgba::Transparent);
}

// The figure's pens and options over the palette of the member's material.
engine::project::FigureStyle ShapeFigureStyle(const std::optional<std::string>& paletteName,
                                              const geometry::figures::FigureTheme& figureTheme) {
  const auto theme = symbols::AppTheme::Current();
  engine::project::FigureStyle style =
      geometry::figures::ThemePalette::BuildStyle(geometry::figures::ThemePalette::ForName(paletteName), figureTheme);
  style.ShowDimensions = true;
  style.DimensionMargin = 0.0;
  style.FigureMargin = SectionShapeView::ScaledRowHeight();
  style.AxisPen = std::make_shared<geometry::Pen>(theme->LineColor(), kLineWidth);
  style.DimensionPen = std::make_shared<geometry::Pen>(theme->LineColor(), kLineWidth);
  // The extension lines: the control style's text colour at half its alpha, dashed.
  geometry::ColorRgba faint = SectionShapeView::ControlStyle().Text.Main;
  // The cast drops the fraction: an alpha of 255 becomes 127.5 and is stored as 127.
  faint.A = static_cast<std::int32_t>(faint.A * 0.5);
  auto extension = std::make_shared<geometry::Pen>(faint, kExtensionWidth);
  extension->SetDashStyle(geometry::Pen::kDashed);
  const auto dash = framework::Theme::HalfRowInset();
  extension->SetDashPattern(std::make_shared<std::vector<float>>(dash.begin(), dash.end()));
  style.ExtensionPen = std::move(extension);
  return style;
}

}  // namespace

double SectionShapeView::ScaledRowHeight() {
  // Called for its exception alone; the height itself comes from the two constants and does not
  // depend on the theme.
  RequiredTheme();
  return kRowHeight * kRowFactor;
}

framework::ControlStyle SectionShapeView::ControlStyle() { return RequiredTheme()->DefaultStyle(); }

engine::codes::MeasureKey SectionShapeView::DimensionKey(const engine::codes::DimensionDescriptor& descriptor) {
  return descriptor.MeasureKey();
}

SectionShapeView::SectionShapeView() = default;

SectionShapeView::~SectionShapeView() {
  // A running turn must not reach a view that is gone; its frames hold the view weakly.
  if (animation_) animation_->Finish();
}

IShapePage& SectionShapeView::RequiredPage() const {
  if (!page_) throw services::NullReferenceError("the section shape view has no page");
  return *page_;
}

void SectionShapeView::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  // This may run before the button or the page is set. BuildContent then hides the button for a
  // read-only view, and the next Refresh settles its state from the page.
  if (rotateButton_ && page_) UpdateRotateButton();
}

// Returns a copy of the list, but the items in it are shared with the view. Before the first
// refresh items_ is unset and the result is empty.
SectionShapeView::ItemList SectionShapeView::DimensionItems() const { return items_.value_or(ItemList{}); }

// --- Lifecycle ---

void SectionShapeView::BuildContent() {
  rotateButton_ = std::make_shared<framework::LabeledControl>();
  rotateButton_->SetText(kRotateCaption);
  AddChildrenInOrder({rotateButton_});
  ApplyStyle();
  if (readOnly_) rotateButton_->SetHidden(true);
}

// Needs the rotate button, so BuildContent creates it first. The padding set here is what Measure
// adds to the drawing height.
void SectionShapeView::ApplyStyle() {
  rotateButton_->ApplyThemeStyles(ControlStyle(), std::nullopt);
  rotateButton_->Refresh();
  SetPadding(framework::Margins(framework::Theme::RowThird()));
}

// The tap action is set here and not in the constructor because shared_from_this needs an owning
// shared_ptr. It captures the view weakly: the view owns the button, so a strong capture would
// form a cycle and keep both alive.
void SectionShapeView::OnAttached() {
  framework::Element::OnAttached();
  if (!rotateButton_) return;
  const std::weak_ptr<SectionShapeView> weak = std::static_pointer_cast<SectionShapeView>(shared_from_this());
  rotateButton_->SetTapAction([weak](framework::Element&) {
    if (const auto self = weak.lock()) self->RotateQuarterTurn();
  });
}

void SectionShapeView::OnDetached() {
  if (rotateButton_) rotateButton_->SetTapAction(nullptr);
  framework::Element::OnDetached();
}

// An explicit height is taken as it is, without padding. Otherwise padding is added: with 10 above
// and 10 below, the height is 264 + 20 = 284. The width is reported as 0 in both cases.
numeric::DoubleVector SectionShapeView::Measure() const {
  RequiredTheme();
  const numeric::DoubleVector& explicitSize = RequestedSize();
  // An explicit size with fewer than two components is std::out_of_range.
  if (!explicitSize.IsAbsent()) return numeric::DoubleVector::CreateXY(0.0, explicitSize.Y());
  return numeric::DoubleVector::CreateXY(0.0, kDrawingHeight + Padding().Top + Padding().Bottom);
}

void SectionShapeView::LayoutChildren() {
  RequiredTheme();
  if (!rotateButton_) return;
  const geometry::Box2D box = Bounds();
  // The centre is taken in single precision, as the platform's frames are.
  const double x = static_cast<float>((box.Left() + box.Right()) / 2.0);
  const double y = static_cast<float>((box.Top() + box.Bottom()) / 2.0);
  // Half the side is taken off the centre to get the top left corner: in a box from (0, 0) to
  // (320, 284) the centre is (160, 142) and the 44 by 44 button starts at (138, 120).
  const double half = kButtonSide / 2.0;
  rotateButton_->SetFrame(geometry::Box2D::Init(x - half, y - half, kButtonSide, kButtonSide));
}

// --- Refresh ---

void SectionShapeView::Refresh(const std::shared_ptr<const void>& origin) {
  // The origin is compared by address with OriginKey, the view's Element base pointer.
  // CommitDimension sends the same pointer; another base of this object could have a different
  // address and would not match. A null origin does not match and refreshes.
  if (origin.get() == OriginKey()) return;
  const std::optional<ShapeReading> reading = RequiredPage().ReadShape();
  // A page without a reading leaves no shape and a turn of 0; the steps below then clear the
  // outline and build empty lists.
  shape_ = reading ? reading->Shape : nullptr;
  rotation_ = reading ? reading->RotationDegrees : 0;
  RecomputeOutline();
  // Posts one more redraw besides the one at the end of this method. The posted call is the
  // overload without arguments, so it does not come back here and post again. It holds the view
  // weakly and does nothing once the view is gone.
  if (platform::Runtime::HasMain()) {
    const std::weak_ptr<framework::Element> weak = weak_from_this();
    platform::Runtime::Main()->Post([weak] {
      services::SafeInvoke::TryRun(
          services::ErrorSink::Default(),
          [&weak] {
            if (const auto self = weak.lock()) self->Refresh();
          },
          "section shape view", "deferred update");
    });
  }
  descriptors_.clear();
  if (shape_) {
    for (auto& descriptor : engine::codes::ShapeDescriptors::BuildSmallTable(shape_->KindName())->Descriptors()) {
      // Hidden rows repeat a shown one (the second flange of a symmetric shape).
      if (!descriptor->Hidden()) descriptors_.push_back(std::move(descriptor));
    }
  }
  ItemList items;
  items.reserve(descriptors_.size());
  // Item i must belong to descriptor i: FigureModel uses the shared index to find the highlighted
  // dimension, and DrawContent uses it to find the item for a label. Filter or reorder the
  // descriptors before this loop, not after it.
  for (const auto& descriptor : descriptors_) items.push_back(CreateDimensionItem(descriptor));
  items_ = std::move(items);
  // The selected item belonged to the old shape.
  selected_.reset();
  if (rotateButton_) UpdateRotateButton();
  Redraw();
}

void SectionShapeView::CancelSelection(const std::shared_ptr<const void>& origin) {
  // With nothing selected the call ends here, which saves a redraw.
  if (origin.get() == OriginKey() || !selected_) return;
  selected_.reset();
  Redraw();
}

void SectionShapeView::RecomputeOutline() {
  if (!shape_) {
    outline_.reset();
    return;
  }
  // While a turn is animated the displayed angle wins; otherwise the outline stands at the stored
  // turn.
  const std::int32_t angle = displayedAngle_.value_or(rotation_);
  std::optional<int> cuts;
  // Cut marks need the page's design context; without it the count stays unset. The count is taken
  // from the unturned outline, so it stays the same while the shape turns.
  if (const auto model = page_ ? page_->DesignContext() : nullptr) {
    const geometry::SectionOutline plain = engine::codes::ShapeOutlines::FromShape(*shape_, kOutlineResolution);
    cuts = navigation::StepCount::FromExtent(&plain, *model);
  }
  outline_ = engine::codes::ShapeOutlines::CreateRotatedMarked(*shape_, angle, cuts, kOutlineResolution);
  // Measured on the turned outline, so the centroid moves with the shape and the axes' centre in
  // FigureModel follows it.
  centroid_ = geometry::SectionOutline::CombineMeasures(
                  geometry::SectionOutline::Measure(geometry::SectionOutline::ToPolygons(outline_->Outline)))
                  .Centroid;
}

void SectionShapeView::Redraw() { framework::Element::Refresh(); }

// --- Turning ---

void SectionShapeView::RotateQuarterTurn() {
  // Starts from what is on screen. If a second tap comes when a turn from 0 to 90 has reached 40,
  // the stored turn becomes 180 and the new animation runs from 40 to 180.
  const double from = displayedAngle_.value_or(rotation_);
  // Wraps at a full turn: 270 + 90 is stored as 0. The page gets this final value before the
  // animation starts, so it does not see the angles in between.
  rotation_ = numeric::Rotation::NormalizeDegrees(rotation_ + 90);
  RequiredPage().PushRotation(rotation_);
  UpdateRotateButton();
  AnimateRotation(from, rotation_);
  RequiredPage().ClosePresentedContent();
  RequestFocus();
}

void SectionShapeView::AnimateRotation(double from, double to) {
  // Keeps the turn running forward: from 270 to 0 becomes 270 to 360, not 270 degrees backwards.
  // Equal ends are left alone.
  if (to < from) to += 360.0;
  if (animation_) animation_->Finish();
  animation_.reset();
  // Steps of the earlier animation may still wait in the main loop, and the new number makes them
  // drop out. Without it, a late AnimationDone from the old turn would clear the displayed angle
  // and release the new animation.
  const std::uint64_t generation = ++animationGeneration_;
  animationFrom_ = from;
  animationTo_ = to;

  const auto ticker = services::FrameTicker::Shared();
  if (!ticker || !platform::Runtime::HasMain()) {
    // Without a ticker or a main loop both steps run directly, so the outline is at the stored
    // turn when this method returns.
    AnimationStep(1.0);
    AnimationDone();
    return;
  }
  const auto options = util::FrameworkOptions::Current();
  // Without current options the duration comes from a default-constructed set.
  const double duration = options ? options->BaseDelayMs : util::FrameworkOptions().BaseDelayMs;
  const std::weak_ptr<SectionShapeView> weak = std::static_pointer_cast<SectionShapeView>(shared_from_this());
  // Frames come on the ticker's thread; the view is the main thread's.
  const auto onMain = [weak, generation](std::function<void(SectionShapeView&)> step) {
    platform::Runtime::Main()->Post([weak, generation, step = std::move(step)] {
      services::SafeInvoke::TryRun(
          services::ErrorSink::Default(),
          [&] {
            // The weak pointer is locked inside the posted step, on the main loop, so the view is
            // not touched on the ticker's thread. The generation is compared there too, since a
            // newer turn may have begun after the step was posted.
            const auto self = weak.lock();
            if (self && self->animationGeneration_ == generation) step(*self);
          },
          "section shape view", "turn animation");
    });
  };
  animation_ = std::make_shared<services::TimedAnimation>();
  animation_->SetTicker(ticker);
  // The completion goes through the same queue as the frames. AnimationDone, which releases the
  // animation, therefore runs from the main loop and not inside the animation's own callback.
  animation_->SetCompletion([onMain] { onMain([](SectionShapeView& view) { view.AnimationDone(); }); });
  animation_->Begin(
      nullptr,
      [onMain](services::TimedAnimation& animation) {
        // The progress is read during the frame and passed on as a plain number, so the posted
        // step does not refer to the animation object, which may be gone by then.
        const double t = animation.Progress();
        onMain([t](SectionShapeView& view) { view.AnimationStep(t); });
      },
      duration);
}

void SectionShapeView::AnimationStep(double t) {
  // Linear between the two ends: from 270 to 360, t = 0.5 gives 315. From 0 to 90, t = 0.25 gives
  // 22.5, which is shown as 22.
  const double angle = animationFrom_ + t * (animationTo_ - animationFrom_);
  displayedAngle_ = numeric::Rotation::NearestWholeDegree(angle);
  RecomputeOutline();
  Redraw();
}

void SectionShapeView::AnimationDone() {
  // Must be cleared before RecomputeOutline, which then falls back to the stored turn: a turn that
  // ended at a displayed 360 is rebuilt at 0.
  displayedAngle_.reset();
  animation_.reset();
  RecomputeOutline();
  Redraw();
}

void SectionShapeView::UpdateRotateButton() {
  if (!rotateButton_) return;
  // Read-only is tested first, so a read-only view does not need a page here.
  rotateButton_->SetHidden(readOnly_ || !RequiredPage().TurningAllowed());
}

void SectionShapeView::RequestFocus() {
  if (const std::shared_ptr<framework::INativeView> peer = NativePeer()) peer->SetFirstResponder(true);
}

// --- Taps and edits ---

void SectionShapeView::OnPointerReleasedCore(framework::PointerInput& input) {
  framework::Element::OnPointerReleasedCore(input);
  Tap(input.Position);
}

void SectionShapeView::Tap(const numeric::DoubleVector& point) {
  if (readOnly_) return;
  std::vector<std::shared_ptr<symbols::DrawingLayer>> layers;
  for (const auto& item : DimensionItems()) layers.push_back(item);
  // The hit test works on layers, so the items are passed as such and the result is cast back. A
  // point that meets no label gives null, which also clears the selection in the next step.
  const auto hit = std::dynamic_pointer_cast<DimensionItem>(symbols::DrawingLayer::HitTest(layers, point));
  selected_ = hit;
  if (!hit) {
    RequiredPage().ClosePresentedContent();
    Redraw();
    return;
  }
  // A label without visible bounds falls back to an empty box at the origin before the growth is
  // added.
  const geometry::Box2D anchor =
      hit->Label().VisibleBounds().value_or(geometry::Box2D::Init(0.0, 0.0, 0.0, 0.0)).Inflate(kAnchorGrowth,
                                                                                             kAnchorGrowth);
  RequestFocus();
  const std::weak_ptr<SectionShapeView> weak = std::static_pointer_cast<SectionShapeView>(shared_from_this());
  const std::weak_ptr<DimensionItem> weakItem = hit;
  // The close callback holds the view and the item weakly, since a refresh may replace the items
  // while the keypad is open. If either is gone when the keypad closes, the callback does nothing.
  RequiredPage().Keypad().Show(this, anchor, hit, std::any(), [weak, weakItem] {
    const auto self = weak.lock();
    const auto item = weakItem.lock();
    if (self && item) self->EndEdit(item);
  });
  Redraw();
}

void SectionShapeView::EndEdit(const std::shared_ptr<DimensionItem>& item) {
  item->CommitEntry();
  // Another label may have been tapped before this edit ended; its selection must survive, so just
  // this item's own selection is cleared.
  if (selected_ == item) selected_.reset();
  Redraw();
}

// --- Items ---

std::shared_ptr<DimensionItem> SectionShapeView::CreateDimensionItem(
    std::shared_ptr<const engine::codes::DimensionDescriptor> descriptor) {
  // The view owns its items, so the callbacks given to them hold the view weakly to avoid a cycle.
  // The weak descriptor has to be taken before the descriptor is moved into the item.
  const std::weak_ptr<SectionShapeView> weak = std::static_pointer_cast<SectionShapeView>(shared_from_this());
  const std::weak_ptr<const engine::codes::DimensionDescriptor> weakDescriptor = descriptor;
  return std::make_shared<DimensionItem>(
      shape_, std::move(descriptor),
      [weak, weakDescriptor](const numeric::Quantity& value) {
        const auto self = weak.lock();
        const auto descriptor = weakDescriptor.lock();
        if (self && descriptor) self->CommitDimension(*descriptor, value);
      },
      [weak] {
        const auto self = weak.lock();
        // This callback has to return a shape and a turn, so it throws when the view is gone,
        // while the commit and redraw callbacks simply do nothing.
        if (!self) throw services::NullReferenceError("a dimension item outlived its section shape view");
        return self->ShapeAndRotation();
      },
      [weak] {
        if (const auto self = weak.lock()) self->Redraw();
      },
      page_);
}

std::pair<std::unique_ptr<engine::codes::ParametricShape>, std::int32_t> SectionShapeView::ShapeAndRotation() const {
  // The caller owns the clone and may change it without touching the shape that the view, its
  // items and the page share.
  return {shape_ ? shape_->Clone() : nullptr, rotation_};
}

void SectionShapeView::CommitDimension(const engine::codes::DimensionDescriptor& descriptor,
                                       const numeric::Quantity& value) {
  if (!shape_) return;
  // The model's shape may be shared with the page's records or a calculation under way: the new
  // value goes onto a copy, and the copy becomes the model's and the view's.
  std::unique_ptr<engine::codes::ParametricShape> copy = shape_->Clone();
  // The value is set on the copy before anything is published: if SetValue throws, the page and
  // the view keep the old shape.
  descriptor.SetValue(*copy, value);
  std::shared_ptr<const engine::codes::ParametricShape> committed = std::move(copy);
  // The origin is an aliasing shared_ptr: it shares ownership of the view but points to OriginKey,
  // the address Refresh and CancelSelection compare with. The view adopts the shape after the
  // push, so a push that throws leaves it unchanged.
  RequiredPage().PushShape(std::shared_ptr<const void>(shared_from_this(), OriginKey()), committed, rotation_);
  shape_ = committed;
  // The items are kept and given the new shape, unlike in Refresh, which rebuilds them. The
  // selected item therefore stays valid through a commit.
  for (const auto& item : DimensionItems()) item->SetShape(committed);
  RecomputeOutline();
  Redraw();
}

// --- Drawing ---

geometry::figures::SectionFigureData SectionShapeView::FigureModel() const {
  geometry::figures::SectionFigureData data;
  data.Outline = outline_;
  data.Theme = symbols::CurrentFigureTheme();
  // A missing page is accepted here: the material kind is then unset and passed on as such to the
  // palette lookup.
  const auto model = page_ ? page_->DesignContext() : nullptr;
  data.Scheme = ShapeFigureStyle(model ? model->MaterialKind : std::nullopt, data.Theme);
  data.DimensionLabelStyle = ShapeLabelStyle(readOnly_);
  data.Parameters = shape_;
  data.Centre = numeric::DoubleVector::CreateXYZ(centroid_.X(), centroid_.Y(), 0.0);
  data.ShowAxes = true;
  data.AngleDegrees = rotation_;
  if (outline_) {
    const ItemList items = DimensionItems();
    for (std::size_t i = 0; i < descriptors_.size(); ++i) {
      auto dimension = geometry::figures::SectionDimension::FromDescriptor(*descriptors_[i], outline_->Outline.Parts);
      const auto index = static_cast<std::int32_t>(i);
      // The closure shares ownership of the descriptor, so it can still read values after a
      // refresh has replaced the view's descriptor list.
      dimension.Value = [descriptor = descriptors_[i], index](const engine::codes::ParametricShape& shape) {
        return geometry::figures::DimensionValue{descriptor->GetValue(shape), index};
      };
      // Items are compared by identity, and the size check guards the shared index. The
      // highlighted index is the same number that the value function returns with its value.
      if (selected_ && i < items.size() && items[i] == selected_) dimension.HighlightIndices = {index};
      data.Dimensions.push_back(std::make_shared<const geometry::figures::SectionDimension>(std::move(dimension)));
    }
  }
  return data;
}

geometry::figures::FigureView SectionShapeView::FigureFrame(const geometry::Box2D& box) {
  geometry::figures::FigureView view = geometry::figures::FigureView::ForBox(box);
  view.Scale = 1.0;
  view.ShowAxisNames = true;
  view.AxisNameGap = kAxisNameGap;
  return view;
}

void SectionShapeView::DrawContent(geometry::IDrawingTarget& target) {
  const geometry::Box2D box = DrawingBox();
  const geometry::figures::SectionFigureData data = FigureModel();
  // Leaves before the page is required, so a view with neither shape nor page draws nothing
  // instead of throwing.
  if (!data.Outline) return;
  const geometry::figures::FigureView view = FigureFrame(box);
  const auto& renderer = geometry::figures::SectionFigure::Instance();
  // The transform is computed with this copy of the view, and the same pair goes to Draw so that
  // both describe one placement.
  geometry::figures::FigureView fitted = view;
  const numeric::TransformMatrix transform = renderer.ViewTransform(data, fitted);
  IShapePage& page = RequiredPage();
  const auto graphics = geometry::GraphicsPlatform::RequireCurrent();
  const auto labels = renderer.Draw(*graphics, target, data, fitted, transform, page.NumberFormat(), page.Units());
  const ItemList items = DimensionItems();
  for (const auto& label : labels) {
    // A label names its dimension by pointer, and the position of that pointer in data.Dimensions
    // is the item's index: a label for the third dimension goes to items[2].
    const auto found = std::find(data.Dimensions.begin(), data.Dimensions.end(), label.Definition);
    const auto index = static_cast<std::size_t>(found - data.Dimensions.begin());
    // A label the figure drew for no item of this view is drawn by no one rather than failing
    // the whole drawing.
    if (found == data.Dimensions.end() || index >= items.size()) continue;
    DimensionItem& item = *items[index];
    symbols::ValueLabel& valueLabel = item.Label();
    // The placement is overwritten on each draw, so the selected look added below does not stay on
    // a label once its selection ends. Tap reads its keypad anchor from this same label.
    valueLabel.Geometry().Placement() = label.Label;
    if (items[index] == selected_) MarkSelected(valueLabel.Geometry().Placement().Style);
    valueLabel.Update(target);
    valueLabel.Draw(target);
  }
}

}  // namespace ui::calculation
