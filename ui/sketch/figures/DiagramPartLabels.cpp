/*
 * Builds the value labels of a placed part, keeps them from crowding each other and draws them.
 * BuildLabels fills one context, uses it first for the group labels, which compete for room in the
 * shared recent boxes, and then for the point labels, which do not. It draws the surviving group
 * labels at once and returns the point labels, which the caller later passes to DrawLabelCallouts,
 * so that lines and callouts lie over what was drawn in between. The set of drawn texts is shared
 * by both drawing steps and keeps a position text from appearing twice.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "geometry/drawing/DiagramHelpers.h"
#include "geometry/drawing/DrawingPath.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "numeric/BaseUnitTable.h"
#include "numeric/Quantity.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitTables.h"
#include "services/core/NumberText.h"
#include "ui/results/curves/DiagramCurve.h"
#include "ui/sketch/figures/DiagramPart.h"
#include "ui/symbols/scene/RecentBoxes.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::sketch {

using geometry::Box2D;
using geometry::DiagramHelpers;
using geometry::IDrawingTarget;
using numeric::BoundedDouble;
using numeric::BoundedVector;
using numeric::DoubleVector;
using results::ResultStyle;

namespace {

// How far a callout's box stands off its anchor and how far its pointer reaches; half the
// pointer's width.
constexpr double kCalloutReach = 12.0;
constexpr double kPointerHalfWidth = 7.0;
// Long drop lines end this far below the box.
constexpr double kDropBelowBox = 44.0;
// Half the length of a label's tick, and its pen's width.
constexpr double kTickHalf = 1.5;
constexpr double kTickWidth = 1.5;

// The text of a value: the quantity in the value unit, written in the user's unit for the kind
// tag with the number format, a space and the unit.
std::string ValueText(const DiagramLabelContext& c, BoundedDouble value) {
  return services::NumberText::FormatQuantity(numeric::Quantity::FromBounded(c.ValueUnit, value), c.KindTag, &c.Units,
                                              c.NumberFormat, /*separator=*/true, /*twoDigits=*/false,
                                              /*showUnit=*/true, /*useOwnDisplayUnit=*/false,
                                              /*raisedExponent=*/false);
}

// The text of a position: the length in the user's length unit with two significant digits and the
// unit written close.
std::string PositionText(const DiagramLabelContext& c, BoundedDouble position) {
  return services::NumberText::FormatQuantity(numeric::Quantity::FromBounded(c.LengthUnit, position), std::nullopt,
                                              &c.Units, services::TextRecord(), /*separator=*/false,
                                              /*twoDigits=*/true, /*showUnit=*/true, /*useOwnDisplayUnit=*/false,
                                              /*raisedExponent=*/false);
}

// The ordering key of a labelled point: its magnitude (zero within its bound taken as 0), then its
// plain magnitude; a value that is not a number orders below every number.
std::pair<double, double> MagnitudeOrder(const BoundedVector& point) {
  const auto key = DiagramHelpers::MagnitudeKey(point);
  // Comparisons with NaN are false both ways, which would break the strict ordering
  // std::stable_sort requires. Magnitudes are never negative, so -1 puts such points last.
  if (std::isnan(key.first) || std::isnan(key.second)) return {-1.0, -1.0};
  return key;
}

DoubleVector BoxSizeOf(const Box2D& box) { return DoubleVector::CreateXY(box.Width(), box.Height()); }

}  // namespace

// --- Building ---

PointLabels DiagramPart::BuildLabels(const PointLabelSource& points, const ResultStyle& style,
                                     const results::CurveOptions& options, const DiagramPartSource& source,
                                     IDrawingTarget& target, DrawnTexts& drawnTexts, const DoubleVector& boxPosition,
                                     const DoubleVector& boxSize, symbols::RecentBoxes& boxes) const {
  // A part that shows no values also claims no room, so the recent boxes stay untouched here,
  // unlike in the case without ShowMarks below.
  if (!HasBox || !HasSpan) return {};
  const numeric::BaseUnitTable& baseUnits = numeric::UnitTables::BaseUnits();
  DiagramLabelContext context;
  context.ValueFactor = options.OutlineScale;
  context.OriginX = source.OriginX;
  context.OriginY = source.OriginY;
  context.WidthScale = WidthScale;
  context.HeightScale = HeightScale;
  context.BoxPosition = boxPosition;
  context.BoxSize = boxSize;
  context.LabelZeroPositions = style.PartOption;
  context.LengthUnit = baseUnits.Get(numeric::QuantityKind::Length);
  // The same kind tag selects the unit the raw value is in and, through the context, the user's
  // unit it is written in, so the two cannot drift apart.
  context.ValueUnit = baseUnits.Get(numeric::QuantityKindTags::KindOf(source.KindTag));
  context.KindTag = source.KindTag;
  context.Units = options.Units;
  context.NumberFormat = services::TextRecord(options.FormatText, options.SignificantDigits);
  context.Negate = options.Inverted;
  context.Target = &target;
  context.LabelStyle = style.Label;
  context.Boxes = &boxes;
  // This has to run before the context is changed below, since it needs the style's own label
  // settings and the recent boxes.
  const std::vector<DiagramLabel> groupLabels = BuildGroupLabels(source.LabelPoints, context);

  context.LabelStyle = points.LabelStyle;
  // Point labels neither look for free room nor claim any. BuildPointLabels does not read this
  // member, so null is allowed there, whereas BuildGroupLabelsFor would dereference it.
  context.Boxes = nullptr;
  PointLabels pointLabels{BuildPointLabels(style, points.First, context),
                          BuildPointLabels(style, points.Second, context)};
  // The group labels keep their places in the recent boxes even when nothing is shown.
  if (!style.ShowMarks) return {};

  std::vector<DiagramLabel> shown;
  for (const DiagramLabel& label : groupLabels) {
    // A group label gives way to a point label of either sequence. It is left out only now, after
    // placement, so its box still keeps later labels away from that spot.
    if (DiagramHelpers::HasNoNeighbour(label, pointLabels.first) &&
        DiagramHelpers::HasNoNeighbour(label, pointLabels.second)) {
      shown.push_back(label);
    }
  }
  DrawValueLabels(style, target, shown, drawnTexts);
  return pointLabels;
}

std::vector<DiagramLabel> DiagramPart::BuildGroupLabels(std::span<const BoundedVector> points,
                                                        const DiagramLabelContext& context) {
  std::vector<BoundedVector> nonZero;
  std::vector<BoundedVector> zero;
  for (const BoundedVector& point : points) {
    (DiagramHelpers::ZeroRank(point) == 1 ? nonZero : zero).push_back(point);
  }
  // The extremes first, so that they win the free places; equal magnitudes keep their order.
  std::stable_sort(nonZero.begin(), nonZero.end(), [](const BoundedVector& a, const BoundedVector& b) {
    return MagnitudeOrder(a) > MagnitudeOrder(b);
  });
  // The two calls share the recent boxes through the context, so their order is a priority: values
  // take their places first, and positions get what is left.
  std::vector<DiagramLabel> labels = BuildGroupLabelsFor(nonZero, context);
  std::vector<DiagramLabel> positions = BuildGroupLabelsFor(zero, context);
  labels.insert(labels.end(), std::make_move_iterator(positions.begin()), std::make_move_iterator(positions.end()));
  return labels;
}

std::vector<DiagramLabel> DiagramPart::BuildGroupLabelsFor(std::span<const BoundedVector> points,
                                                           const DiagramLabelContext& context) {
  const double lo = context.BoxPosition.X();
  const double hi = lo + context.BoxSize.X();
  std::vector<DiagramLabel> labels;
  for (const BoundedVector& point : points) {
    const BoundedDouble position = point.X();
    const BoundedDouble value = point.Y();
    double py = value.Value();
    // The value's own sign is dropped and the factor's sign decides the side: a value of -5 with a
    // factor of 2 gives 10, with a factor of -2 it gives -10.
    if (context.ValueFactor) py = std::fabs(py) * *context.ValueFactor;
    GroupLabelItem item;
    item.Anchor = context.AnchorOf(position.Value(), py);
    const bool isValue = !value.IsZero();
    if (isValue) {
      // Only the text is negated here; the anchor above was computed from the value without regard
      // to Negate. BuildPointLabels does the reverse.
      item.Text = ValueText(context, context.Negate ? -value : value);
    } else if (context.LabelZeroPositions) {
      item.Text = PositionText(context, position);
    } else {
      // A zero value gets no label at all unless the style asks for positions, and it claims no
      // room either.
      continue;
    }
    // Only accepted labels are compared, so a text dropped for lack of room gets another chance at
    // a later point. Testing before the placement keeps a repeated text from claiming a box.
    if (std::any_of(labels.begin(), labels.end(), [&](const DiagramLabel& label) { return item.Matches(label); })) {
      continue;
    }
    item.Size = MeasureLabel(*context.Target, item.Text, context.LabelStyle);
    item.X = item.Anchor.X() - item.Size.X() / 2.0;
    // The label may slide sideways off its anchor to stay within the box; the anchor itself is
    // kept, and the tick is drawn there.
    ClampSpan(item.X, item.Size.X(), lo, hi);

    Box2D box;
    if (isValue) {
      const bool above = py > 0;
      box = item.BoxAt(item.Top(above));
      // The other side is taken without a further test; the shrunk box decides below.
      if (context.Boxes->Overlaps(box)) box = item.BoxAt(item.Top(!above));
    } else {
      // A position label has no second side to try: it sits across its anchor's height or is
      // dropped.
      box = item.BoxAt(item.Anchor.Y() - item.Size.Y() / 2.0);
    }
    // Testing and storing the shrunk box lets the edges of neighbouring labels overlap a little.
    // The label itself keeps the full box, which is the one its text is drawn in.
    const Box2D kept = box.Deflate(2.0, 2.0);
    if (context.Boxes->Overlaps(kept)) continue;
    context.Boxes->Add(kept);
    // The text is moved out here, so nothing after this line may read item.Text. DrawValueLabels
    // does not use the last flag, the side, hence the fixed false.
    labels.push_back(DiagramLabel{std::move(item.Text), box, item.Anchor, context.LabelStyle, !isValue, false});
  }
  return labels;
}

std::vector<DiagramLabel> DiagramPart::BuildPointLabels(const ResultStyle& style, std::span<const BoundedVector> points,
                                                        const DiagramLabelContext& context) {
  const double lo = context.BoxPosition.X();
  const double hi = lo + context.BoxSize.X();
  const double sign = context.Negate ? -1.0 : 1.0;
  std::vector<DiagramLabel> labels;
  for (const BoundedVector& point : points) {
    const BoundedDouble value = point.Y();
    // The anchor and the side follow the value as drawn; the text keeps the value's own sign.
    BoundedDouble drawn = value;
    if (context.ValueFactor) {
      const double factor = *context.ValueFactor;
      // The error is scaled by the factor's magnitude, so it never turns negative and the zero
      // test on the scaled value still makes sense. A value of -4 with an error of 0.5 and a
      // factor of -2 becomes -8 with an error of 1.
      drawn = BoundedDouble(std::fabs(value.Value()) * factor, value.Error() * std::fabs(factor));
    }
    PointLabelItem item;
    // A value of -4 with a factor of 2 is drawn at 8, or at -8 with Negate, while its text is made
    // from -4 in both cases.
    item.Anchor = context.AnchorOf(point.X().Value(), sign * drawn.Value());
    item.Text = ValueText(context, value);
    // The suffixes are added before the measuring and the duplicate test, so the box has room for
    // them and they count as part of the text. A value that is zero within its error gets neither.
    if (style.PositiveSuffix && value.IsNonZero() && value.Value() > 0) item.Text += *style.PositiveSuffix;
    if (style.NegativeSuffix && value.IsNonZero() && value.Value() < 0) item.Text += *style.NegativeSuffix;
    item.Size = MeasureLabel(*context.Target, item.Text, context.LabelStyle);
    item.X = item.Anchor.X() - item.Size.X() / 2.0;
    ClampSpan(item.X, item.Size.X(), lo, hi);
    // Negate swaps the sides: positive values go below, and all others, zero included, go above.
    // Without it a zero goes below.
    const bool above = (drawn.IsNonZero() && drawn.Value() > 0) != context.Negate;
    const Box2D box = item.BoxAt(item.Top(above));
    // The earlier label wins, so the order of the points matters. This must stay ahead of the
    // push, which moves the text away.
    if (std::any_of(labels.begin(), labels.end(), [&](const DiagramLabel& label) { return item.Matches(label); })) {
      continue;
    }
    labels.push_back(DiagramLabel{std::move(item.Text), box, item.Anchor, context.LabelStyle, false, above});
  }
  return labels;
}

DoubleVector DiagramPart::MeasureLabel(IDrawingTarget& target, std::string_view text,
                                       const geometry::TextLabelStyle& style) {
  return geometry::TextLabelStyle::MeasurePadded(target, text, style);
}

void DiagramPart::ClampSpan(double& x, double width, double lo, double hi) {
  // With lo = 50 and hi = 250, a label 30 wide starting at 225 would end at 255 and is moved to
  // 220. The right limit is applied last and therefore wins: a label 260 wide starts at -10, left
  // of lo.
  x = std::max(x, lo);
  if (x + width > hi) x = hi - width;
}

double DiagramPart::ClampX(const Box2D& box, double x) { return std::min(std::max(x, box.Left()), box.Right()); }

// --- Drawing ---

void DiagramPart::DrawValueLabels(const ResultStyle& style, IDrawingTarget& target,
                                  std::span<const DiagramLabel> labels, DrawnTexts& drawnTexts) {
  for (const DiagramLabel& label : labels) {
    // The insertion is test and record in one: it fails when the text is already in the set, and
    // the label then loses its tick too. Value labels skip the set entirely, so equal values in
    // different parts are all drawn.
    if (label.ByPosition && !drawnTexts.insert(label.Text).second) continue;
    const double ax = label.Anchor.X();
    const double ay = label.Anchor.Y();
    if (label.ByPosition) {
      // A series without a stroke marks its positions in its text colour.
      const geometry::Pen tick(style.Stroke ? style.Stroke->Color() : style.ValueTextColor, kTickWidth);
      target.DrawLine(&tick, ax, ay - kTickHalf, ax, ay + kTickHalf);
    } else {
      const geometry::Pen tick(style.ValueTextColor, kTickWidth);
      target.DrawLine(&tick, ax - kTickHalf, ay, ax + kTickHalf, ay);
    }
    geometry::TextLabel::Draw(target, label.Text, label.Box.Start(), label.Style, BoxSizeOf(label.Box));
  }
}

void DiagramPart::DrawLabelCallouts(const ResultStyle& style, IDrawingTarget& target, DrawnTexts& drawnTexts,
                                    const DoubleVector& boxPosition, const DoubleVector& boxSize,
                                    std::span<const DiagramLabel> first, std::span<const DiagramLabel> second,
                                    double y) const {
  if (!HasBox || !style.ShowMarks) return;
  // All lines come before all callouts, so no line crosses a label. The first sequence is drawn
  // last in both steps and lies on top where the two meet.
  DrawDropLines(target, second, false, boxPosition, boxSize, y);
  DrawDropLines(target, first, true, boxPosition, boxSize, y);
  DrawCallouts(target, second, drawnTexts);
  DrawCallouts(target, first, drawnTexts);
}

void DiagramPart::DrawDropLines(IDrawingTarget& target, std::span<const DiagramLabel> labels, bool longLines,
                                const DoubleVector& boxPosition, const DoubleVector& boxSize, double y) const {
  // Leaving early also means that the theme is not read when there is nothing to draw.
  if (labels.empty()) return;
  // Pens 1 wide with crisp edges: vertical lines that stay sharp.
  geometry::Pen white(geometry::ColorRgba::White, 1.0);
  white.SetSmoothing(1);
  const double baseline = AxisYs.First();
  if (longLines) {
    geometry::Pen group(symbols::AppTheme::Current()->CreateGroupFill()->Color(), 1.0);
    group.SetSmoothing(1);
    // For a box at y = 20 with a height of 100, the long lines end at 164.
    const double bottom = boxPosition.Y() + boxSize.Y() + kDropBelowBox;
    for (const DiagramLabel& label : labels) {
      target.DrawLine(&group, label.Anchor.X(), y, label.Anchor.X(), bottom);
      // Both lines share the same x, so the white one has to come second to cover the coloured one
      // between baseline and anchor.
      target.DrawLine(&white, label.Anchor.X(), baseline, label.Anchor.X(), label.Anchor.Y());
    }
    return;
  }
  for (const DiagramLabel& label : labels) {
    target.DrawLine(&white, label.Anchor.X(), baseline, label.Anchor.X(), label.Anchor.Y());
  }
}

void DiagramPart::DrawCallouts(IDrawingTarget& target, std::span<const DiagramLabel> labels, DrawnTexts& drawnTexts) {
  for (const DiagramLabel& label : labels) {
    if (label.ByPosition && !drawnTexts.insert(label.Text).second) continue;
    // Moving the box makes room for the pointer: a box above its anchor with its bottom at 60
    // moves to 48, and the pointer reaches back down to 60.
    const Box2D box = label.Box.Offset(DoubleVector::CreateXY(0.0, label.Above ? -kCalloutReach : kCalloutReach));
    const double ax = label.Anchor.X();
    const double overlap = label.Style.CornerRadius;
    // The pointer's base lies on the box edge facing the anchor and reaches back into the box by
    // the corner radius, so the rounded corners do not notch it.
    const double edge = label.Above ? box.Bottom() : box.Top();
    const double toward = label.Above ? 1.0 : -1.0;
    // The x values are limited to the box, so near an edge the pointer narrows instead of sticking
    // out. For a box from 220 to 250 and an anchor at 248, the base runs from 241 to 250 instead
    // of 255, with the tip at 248.
    const geometry::Vector2D pointer[] = {
        {ClampX(box, ax - kPointerHalfWidth), edge},
        {ClampX(box, ax), edge + toward * kCalloutReach},
        {ClampX(box, ax + kPointerHalfWidth), edge},
        {ClampX(box, ax + kPointerHalfWidth), edge - toward * overlap},
        {ClampX(box, ax - kPointerHalfWidth), edge - toward * overlap},
    };
    // A style without a background gets no pointer either, only the text in its moved box.
    if (label.Style.Background) {
      geometry::DrawingPath path;
      path.AddFigure(pointer, geometry::FigureEnd::Closed);
      target.FillPath(label.Style.Background.get(), path);
    }
    geometry::TextLabel::Draw(target, label.Text, box.Start(), label.Style, BoxSizeOf(box));
  }
}

}  // namespace ui::sketch
