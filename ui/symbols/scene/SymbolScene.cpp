// SymbolScene: construction, geometry queries, item order and the touch regions.
#include "ui/symbols/scene/SymbolScene.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "services/guard/Exceptions.h"
#include "ui/framework/theme/LayoutMetrics.h"
#include "ui/symbols/scene/DrawingLayer.h"
#include "ui/symbols/scene/IInputValue.h"
#include "ui/symbols/scene/SceneElement.h"
#include "ui/symbols/scene/SceneHandle.h"
#include "ui/symbols/scene/SceneParts.h"
#include "ui/symbols/scene/SymbolView.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::symbols {

using numeric::DoubleVector;

// Built in two steps: the default element takes a shared pointer to the scene, which does not
// exist until make_shared has returned. A scene made without this function would lack its default
// item.
std::shared_ptr<SymbolScene> SymbolScene::Create() {
  auto scene = std::make_shared<SymbolScene>(Passkey{});
  scene->defaultItem_ = SceneElement::CreateDefault(scene);
  return scene;
}

// The bounds and both member ends start at zero, so the member has no drawn length until
// PlaceMember has run. The symbol size is read through the current theme.
SymbolScene::SymbolScene(Passkey)
    : startScale_(*this, false),
      endScale_(*this, true),
      bounds_(DoubleVector::Zero2(), DoubleVector::Zero2()),
      memberStart_(DoubleVector::Zero2()),
      memberEnd_(DoubleVector::Zero2()),
      symbolSize_(DefaultSymbolSize()) {}

SymbolScene::~SymbolScene() = default;

void SymbolScene::SetLabelLanes(LabelLanes upper, LabelLanes lower) {
  upperLabels_ = std::move(upper);
  lowerLabels_ = std::move(lower);
}

// Does nothing while there are no primary handles, so the option has to be applied again once they
// exist.
void SymbolScene::ApplyHandleOption() {
  if (primaryHandles_) primaryHandles_->Configure(showPrimaryHandles_);
}

// --- Geometry ---

double SymbolScene::DefaultSymbolSize() {
  (void)AppTheme::Current();  // the size is the theme's, so a scene needs one
  return framework::Theme::RowHeight;
}

double SymbolScene::TallRowHeight() { return framework::LayoutMetrics::Snap(AppTheme::TallRowHeight()); }

DoubleVector SymbolScene::BoundsSize() const {
  return DoubleVector::Create2(bounds_.End().X() - bounds_.Start().X(), bounds_.End().Y() - bounds_.Start().Y());
}

// The member is a thin rectangle, with its start at the top left corner and its end at the bottom
// right, so its axis is the mean of the two.
double SymbolScene::MemberCentreY() const { return (memberStart_.Y() + memberEnd_.Y()) * 0.5; }

double SymbolScene::BoundsCentreY() const { return (bounds_.Start().Y() + bounds_.End().Y()) / 2.0; }

// For callers that cannot work without a length. LengthOrZero is the variant for a scene whose
// length may not be set yet.
double SymbolScene::LengthValue() const {
  if (!length_) throw std::logic_error("the scene's member has no length");
  return length_->BaseValue();
}

double SymbolScene::LengthOrZero() const { return length_ ? length_->BaseValue() : 0.0; }

double SymbolScene::RotationAngle() const { return angle_ ? angle_->BaseValue() : 0.0; }

geometry::Box2D SymbolScene::ContentBounds() const { return useContentMargins_ ? MarginBox(bounds_) : bounds_; }

double SymbolScene::ContentWidth() const { return ContentBounds().Width(); }

// A member of length 6 drawn 300 wide gives 0.02 per point. It needs a length and a placed member.
double SymbolScene::UnitsPerPoint() const { return LengthValue() / ContentWidth(); }

std::pair<double, double> SymbolScene::MemberSpan() const {
  return {memberEnd_.X() - memberStart_.X(), memberStart_.X()};
}

// With a length of 6 and content 300 wide from x = 20, position 1.5 is drawn at 20 + 0.25 * 300 =
// 95.
double SymbolScene::ToDrawingX(double position) const {
  return ContentBounds().Start().X() + position / LengthValue() * ContentWidth();
}

double SymbolScene::ToRelative(double position) const { return position / LengthValue(); }

// The inverse of ToDrawingX: 95 gives 6 / 300 * (95 - 20) = 1.5. The two agree because PlaceMember
// puts the member's start at the content's left edge; if the content bounds change, the member has
// to be placed again.
double SymbolScene::ToPosition(double x) const { return LengthValue() / ContentWidth() * (x - memberStart_.X()); }

double SymbolScene::ToPositionOf(const DoubleVector& point) const { return ToPosition(point.X()); }

std::pair<double, double> SymbolScene::ExtendedEnds(double a, double b) { return {a - EndExtension, b + EndExtension}; }

DoubleVector SymbolScene::ExtendedStart() const {
  return DoubleVector::Create2(ExtendedEnds(memberStart_.X(), memberEnd_.X()).first, MemberCentreY());
}

DoubleVector SymbolScene::ExtendedEnd() const {
  return DoubleVector::Create2(ExtendedEnds(memberStart_.X(), memberEnd_.X()).second, MemberCentreY());
}

DoubleVector SymbolScene::AxisStart() const { return DoubleVector::Create2(memberStart_.X(), MemberCentreY()); }

DoubleVector SymbolScene::AxisEnd() const { return DoubleVector::Create2(memberEnd_.X(), MemberCentreY()); }

double SymbolScene::Margin(const geometry::Box2D& box) const {
  // An override is taken as it is, without the extra inset added below for a phone held sideways.
  if (marginOverride_) return *marginOverride_;
  const double margin = AppTheme::HeightForWidth(true, box.Width());
  // The phone held sideways leaves less room above and below, so the ends stand further in.
  return AppTheme::Current()->IsPhoneLandscape() ? margin + framework::Theme::RowThird() : margin;
}

geometry::Box2D SymbolScene::MarginBox(const geometry::Box2D& box) const {
  const double margin = Margin(box);
  return box.DeflateByMargins(0.0, 0.0, margin, margin);
}

double SymbolScene::SpanDimensionY() const {
  return BoundsCentreY() + (labelsBelowMember_ ? SpanDimensionLowOffset : SpanDimensionHighOffset);
}

std::pair<double, double> SymbolScene::EndLineSpan() const {
  return {memberStart_.Y() - EndLineReach, memberEnd_.Y() + EndLineReach};
}

// Interpolates linearly between the two curve points around x. The curve's positions are fractions
// of the member's length in ascending order, so x is first turned into such a fraction.
double SymbolScene::CurveValueAt(double x) const {
  if (!curve_) return 0.0;
  const DoubleVector& positions = curve_->Positions;
  const DoubleVector& values = curve_->Values;
  const std::int32_t n = values.Count();
  if (positions.Count() != n) throw std::invalid_argument("the curve's positions and values differ in number");
  // Every symbol view asks this while it is laid out, also before the member has a drawn length
  // or a curve has values: there is no value to read then, and the views draw at the axis.
  if (n == 0) return 0.0;
  const double t = (x - memberStart_.X()) / (memberEnd_.X() - memberStart_.X());
  // Catches the division by a zero drawn length. It has to come before the index is computed,
  // since converting a NaN to an integer is undefined.
  if (!std::isfinite(t)) return 0.0;
  // First guess as if the points were evenly spaced, which the two loops then correct. With
  // positions 0, 0.1, 0.2, 0.5, 1 and t = 0.6 the guess is floor(2.4) = 2; the second loop moves
  // to 3, as 0.5 < 0.6, and the value is read between 0.5 and 1.
  std::int32_t i = static_cast<std::int32_t>(std::clamp(std::floor(t * (n - 1)), 0.0, static_cast<double>(n - 1)));
  while (i >= 1 && positions[i] > t) --i;
  while (i + 1 < n - 1 && positions[i + 1] < t) ++i;
  const std::int32_t j = std::min(i + 1, n - 1);
  const double p0 = positions[i];
  const double p1 = positions[j];
  const double y0 = values[i];
  const double y1 = values[j];
  // Reached when both indices are the last point, as at the member's end or on a curve of one
  // point, and when two points share a position. The slope would divide by zero there.
  if (p1 - p0 == 0.0) return y0;
  return y0 + (t - p0) * ((y1 - y0) / (p1 - p0));
}

// --- Items ---

std::shared_ptr<SceneElement> SymbolScene::SelectedElement() const {
  // The selection may outlast its element's place in the list. It then counts as no selection, but
  // the stored pointer is not cleared.
  if (!selected_) return nullptr;
  return std::find(elements_.begin(), elements_.end(), selected_) != elements_.end() ? selected_ : nullptr;
}

// With nothing selected this is true for any item, since an item's address is not null.
bool SymbolScene::IsNotSelected(const SceneElement& item) const { return &item != SelectedElement().get(); }

bool SymbolScene::IsIncluded(const SceneElement& item) const {
  if (includeAllElements_ || item.Selectable()) return true;
  // The member's own weight is shown though the user cannot select it.
  const auto& element = item.Item();
  const auto* range = element ? element->AsRangeInputValue() : nullptr;
  return range != nullptr && range->IsSelfWeight;
}

// Three passes, each keeping the given order: items that are not points, selectable points, then
// the other points. For point A, load B, fixed point C and point D the result is B, A, D, C. An
// item without an input value counts as not a point, and the pointers must not be null.
SymbolScene::ItemList SymbolScene::OrderItems(std::span<const std::shared_ptr<SceneElement>> items) {
  const auto isPoint = [](const SceneElement& item) { return item.Item() && item.Item()->AsInputValue(); };
  ItemList ordered;
  ordered.reserve(items.size());
  for (const auto& item : items) {
    if (!isPoint(*item)) ordered.push_back(item);
  }
  for (const auto& item : items) {
    if (isPoint(*item) && item->Selectable()) ordered.push_back(item);
  }
  for (const auto& item : items) {
    if (isPoint(*item) && !item->Selectable()) ordered.push_back(item);
  }
  return ordered;
}

// --- Layout steps and touches ---

void SymbolScene::PlaceMember(const DoubleVector& start, const DoubleVector& end, std::optional<DoubleVector> centre) {
  // The bounds come first, since ContentBounds and BoundsCentreY below read them.
  bounds_ = geometry::Box2D(start, end);
  centre_ = std::move(centre);
  // The curve is taken over here, so a diagram changed later reaches CurveValueAt with the next
  // placement.
  curve_ = diagram_.PrimaryCurve;
  const geometry::Box2D content = ContentBounds();
  memberStart_ = DoubleVector::Create2(content.Start().X(), BoundsCentreY() - HalfMemberThickness);
  memberEnd_ = DoubleVector::Create2(memberStart_.X() + content.Width(), memberStart_.Y() + MemberThickness);
}

// Rebuilds the four region lists from scratch. They hold the boxes as they are now, so this has to
// run again after labels, items or handles have moved.
void SymbolScene::BuildRegions() {
  std::vector<std::shared_ptr<DrawingLayer>> layers;
  for (const auto& item : visibleItems_) {
    if (const auto& view = item->View()) {
      for (auto& layer : view->AllLayers()) layers.push_back(std::move(layer));
    }
  }
  if (spanDimension_) {
    for (auto& layer : spanDimension_->Layers()) layers.push_back(std::move(layer));
  }
  // Filtered before the two loops below, so neither list of boxes contains a layer that takes no
  // touch.
  std::erase_if(layers, [](const std::shared_ptr<DrawingLayer>& layer) { return !layer->AcceptsTouch(); });
  labelRegions_.clear();
  labelRegions_.reserve(2 * layers.size());
  // The hit boxes of all layers are listed before any touch boxes: for layers A and B the order is
  // A hit, B hit, A touch, B touch. A search from the front thus meets a label's hit box before a
  // neighbour's touch box.
  for (const auto& layer : layers) labelRegions_.push_back({layer, layer->Label().HitBoxes()});
  for (const auto& layer : layers) labelRegions_.push_back({layer, layer->Label().TouchBoxes()});

  selectionRegions_.clear();
  if (auto selected = SelectedElement()) {
    // Read in a statement of its own, because the next line moves the pointer away and it would be
    // null afterwards.
    auto regions = selected->HitRegions();
    selectionRegions_.push_back({std::move(selected), std::move(regions)});
  } else {
    // An empty entry stands for no selection, so the list has exactly one entry either way.
    selectionRegions_.push_back({nullptr, {}});
  }

  handleRegions_.clear();
  const auto editor = Editor();
  if (editor && !editor->OverlaySuppressed()) {
    // Highlighting wins over the secondary handles. If neither applies, or the chosen set does not
    // exist, the list stays empty.
    const auto& handles = editor->Highlight()            ? primaryHandles_
                          : editor->ShowsSecondaryHandles() ? secondaryHandles_
                                                            : nullptr;
    if (handles) {
      for (auto& handle : handles->Handles()) {
        auto regions = handle->Regions();
        handleRegions_.push_back({std::move(handle), std::move(regions)});
      }
    }
  }

  itemRegions_.clear();
  itemRegions_.reserve(items_.size());
  // Covers all of items_, whereas the label regions above come from the visible items.
  for (const auto& item : items_) itemRegions_.push_back({item, item->HitRegions()});
}

HitResult SymbolScene::HitTest(const DoubleVector& point) const { return SymbolSceneHitTest::Find(*this, point); }

}  // namespace ui::symbols
