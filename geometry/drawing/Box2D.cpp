// Box2D: an axis-aligned box given by its start and end corners.
#include "geometry/drawing/Box2D.h"

#include <array>
#include <cmath>
#include <limits>

#include "geometry/drawing/detail/HashMix.h"
#include "services/guard/DoubleText.h"

namespace geometry {

using numeric::DoubleVector;

namespace {

// Builds, measures, moves and combines boxes held as two corner vectors, start_ and end_. Width
// and height follow from the corners, so a setter that moves one edge and keeps the size must read
// the size before it writes a corner. Corners may be inverted: the empty bounds rely on that, and
// Normalize puts them in order. Equality and hashing both go through Record, which keeps them
// consistent about which numbers count.
constexpr double kMax = std::numeric_limits<double>::max();

// A size that is not greater than 0 becomes 0; NaN stays NaN.
double FloorSize(double size) { return size > 0.0 || std::isnan(size) ? size : 0.0; }

// The platform minimum and maximum of doubles: NaN when either is NaN.
double MinPropagating(double a, double b) { return std::isnan(a) || std::isnan(b) ? std::nan("") : (a < b ? a : b); }
double MaxPropagating(double a, double b) { return std::isnan(a) || std::isnan(b) ? std::nan("") : (a > b ? a : b); }

// Only X and Y of each corner are taken, so boxes that differ in Z alone compare equal. An absent
// corner reads as 0, 0 and therefore equals a corner stored at the origin.
std::array<double, 4> Record(const Box2D& box) {
  std::array<double, 4> record{0.0, 0.0, 0.0, 0.0};
  if (!box.Start().IsAbsent()) record[0] = box.Start().X(), record[1] = box.Start().Y();
  if (!box.End().IsAbsent()) record[2] = box.End().X(), record[3] = box.End().Y();
  return record;
}

// Component-wise f(a[i], b[i]) over a's components; components of a beyond b's are kept.
template <class F>
DoubleVector Componentwise(const DoubleVector& a, const DoubleVector& b, F f) {
  DoubleVector result = a.Clone();
  const int32_t n = a.Count() < b.Count() ? a.Count() : b.Count();
  for (int32_t i = 0; i < n; ++i) result.SetItem(i, f(a.Item(i), b.Item(i)));
  return result;
}

}  // namespace

Box2D Box2D::Init(double x, double y, double width, double height) {
  return Box2D(DoubleVector::CreateXY(x, y), DoubleVector::CreateXY(x + width, y + height));
}

Box2D Box2D::FromCorners(double x0, double y0, double x1, double y1) {
  return Box2D(DoubleVector::CreateXY(x0, y0), DoubleVector::CreateXY(x1, y1));
}

Box2D Box2D::FromPositionAndSize(const DoubleVector& position, const DoubleVector& size) {
  return Box2D(position.Clone(), position + size);
}

// Inverted on purpose: any finite point is below the start and above the end, so the first
// IncludePoint sets both corners to that point.
Box2D Box2D::EmptyBounds() { return Box2D(DoubleVector::CreateXY(kMax, kMax), DoubleVector::CreateXY(-kMax, -kMax)); }

Box2D Box2D::BoundsOf(std::span<const Vector2D> points) {
  // Starting from the inverted extremes means an empty span of points returns the same box as
  // EmptyBounds.
  double minX = kMax;
  double minY = kMax;
  double maxX = -kMax;
  double maxY = -kMax;
  for (const Vector2D& p : points) {
    maxX = maxX > p.X ? maxX : p.X;
    maxY = maxY > p.Y ? maxY : p.Y;
    minX = minX < p.X ? minX : p.X;
    minY = minY < p.Y ? minY : p.Y;
  }
  return Box2D(DoubleVector::CreateXY(minX, minY), DoubleVector::CreateXY(maxX, maxY));
}

Box2D Box2D::AroundPoint(const DoubleVector& point, double r) {
  return FromPositionAndSize(point - r, DoubleVector::CreateXY(2.0 * r, 2.0 * r));
}

Box2D Box2D::CenteredAt(const DoubleVector& center, const DoubleVector& size) {
  return FromPositionAndSize(center - size * 0.5, DoubleVector::CreateXY(size.X(), size.Y()));
}

// Each Z is narrowed to float before the subtraction, so 16777217 - 16777216 gives 0 here, not 1.
float Box2D::Depth() const { return static_cast<float>(end_.Z()) - static_cast<float>(start_.Z()); }

std::optional<DoubleVector> Box2D::Size() const {
  if (!IsValid()) return std::nullopt;
  return end_ - start_;
}

DoubleVector Box2D::Center() const { return (start_ + end_) / 2.0; }

bool Box2D::IsCollapsed() const { return DoubleVector::AllGreaterOrEqual(start_, end_); }

bool Box2D::Contains(const DoubleVector& point) const {
  return DoubleVector::AllGreaterOrEqual(point, start_) && DoubleVector::AllLessOrEqual(point, end_);
}

bool Box2D::Intersects(const Box2D& other) const {
  return IntervalsOverlap(X(), Right(), other.X(), other.Right()) &&
         IntervalsOverlap(Y(), Bottom(), other.Y(), other.Bottom());
}

// The largest uniform scale at which the other box still fits in this one. For 200 x 100 against
// 50 x 50 the ratios are 2 and 1, so height limits and the result is 100 / 50 = 2; the width would
// have allowed 4.
double Box2D::FitScale(const Box2D& other) const {
  const double ratioThis = Width() / Height();
  const double ratioOther = other.Width() / other.Height();
  if (ratioThis > ratioOther) return Height() / other.Height();
  return Width() / other.Width();
}

DoubleVector Box2D::ScaleTo(const Box2D& other) const {
  return DoubleVector::CreateXY(Width() / other.Width(), Height() / other.Height());
}

Box2D Box2D::Offset(const DoubleVector& v) const { return Box2D(start_ + v, end_ + v); }

// Negative amounts shrink the box without a floor: width 10 with dx = -6 becomes -2. Deflate is
// the variant that stops at zero.
Box2D Box2D::Inflate(double dx, double dy) const {
  return Init(X() - dx, Y() - dy, Width() + 2.0 * dx, Height() + 2.0 * dy);
}

// The margins run top, right, bottom, left, while DeflateByMargins takes top, bottom, left, right.
Box2D Box2D::InflateByMargins(double top, double right, double bottom, double left) const {
  return Init(X() - left, Y() - top, Width() + left + right, Height() + top + bottom);
}

Box2D Box2D::Deflate(double dx, double dy) const {
  const double width = Width();
  const double height = Height();
  // Capping the inset at half the size makes an oversized one collapse the box onto its centre:
  // width 10 with dx = 8 uses 5, leaving width 0 at X + 5.
  const double insetX = dx >= width / 2.0 ? width / 2.0 : dx;
  const double insetY = dy >= height / 2.0 ? height / 2.0 : dy;
  return Init(X() + insetX, Y() + insetY, FloorSize(width - 2.0 * insetX), FloorSize(height - 2.0 * insetY));
}

Box2D Box2D::DeflateByMargins(double top, double bottom, double left, double right) const {
  // The start moves by the full left and top margins, with no cap as in Deflate; only the size is
  // floored at 0.
  return Init(X() + left, Y() + top, FloorSize(Width() - (left + right)), FloorSize(Height() - (top + bottom)));
}

// The start corner stays put and a negative size becomes 0, whereas Normalized swaps the corners
// and keeps the extent.
Box2D Box2D::WithNonNegativeSize() const { return Init(X(), Y(), FloorSize(Width()), FloorSize(Height())); }

Box2D Box2D::CenteredWithMinimumSize(double minimumWidth, double minimumHeight) const {
  DoubleVector size = end_ - start_;
  // A NaN minimum is taken over as the size, so it spreads to the result instead of being ignored.
  if (std::isnan(minimumWidth) || size.X() < minimumWidth) size.SetX(minimumWidth);
  if (std::isnan(minimumHeight) || size.Y() < minimumHeight) size.SetY(minimumHeight);
  // Growth is split evenly about the old centre: 0 to 4 with a minimum of 10 becomes -3 to 7.
  const DoubleVector start = Center() - size / 2.0;
  return Box2D(start, start + size);
}

Box2D Box2D::Normalized() const {
  Box2D copy(start_.Clone(), end_.Clone());
  copy.Normalize();
  return copy;
}

// Rounds corners rather than position and size, so boxes that share an edge coordinate still share
// it afterwards, though a width may change.
Box2D Box2D::MapCorners() const { return Box2D(start_.Round(), end_.Round()); }

// Returns the new right edge, not the width: start 3 with width 4 gives 7.
double Box2D::SetWidth(double width) {
  const double right = start_.X() + width;
  end_.SetX(right);
  return right;
}

void Box2D::SetHeight(double height) { end_.SetY(start_.Y() + height); }

void Box2D::SetSize(const DoubleVector& size) { end_ = start_ + size; }

void Box2D::SetLeft(double v) {
  const double width = Width();
  start_.SetX(v);
  end_.SetX(v + width);
}

void Box2D::SetY(double v) {
  const double height = Height();
  start_.SetY(v);
  end_.SetY(v + height);
}

void Box2D::SetRight(double v) {
  const double width = Width();
  end_.SetX(v);
  start_.SetX(v - width);
}

void Box2D::SetBottom(double v) {
  const double height = Height();
  end_.SetY(v);
  start_.SetY(v - height);
}

void Box2D::MoveCenterTo(const DoubleVector& point) {
  // The shift is fixed before either corner changes, because Center depends on both.
  const DoubleVector shift = point - Center();
  start_ = start_ + shift;
  end_ = end_ + shift;
}

void Box2D::IncludePoint(const DoubleVector& point) {
  end_ = Componentwise(end_, point, MaxPropagating);
  start_ = Componentwise(start_, point, MinPropagating);
}

void Box2D::Normalize() {
  // Both results are computed before either is stored, since the second still needs the old
  // start_. Start (10, 0) and end (2, 5) become (2, 0) and (10, 5).
  const DoubleVector low = Componentwise(start_, end_, MinPropagating);
  const DoubleVector high = Componentwise(end_, start_, MaxPropagating);
  start_ = low;
  end_ = high;
}

// Like the three methods after it, this changes the box it is called on and then returns it by
// value.
Box2D Box2D::WithBottomEdge(double value) {
  end_.SetY(value);
  return *this;
}

Box2D Box2D::MovedToY(double v) {
  SetY(v);
  return *this;
}

Box2D Box2D::MovedToRight(double v) {
  SetRight(v);
  return *this;
}

Box2D Box2D::WithSizeOf(const Box2D& other) {
  SetSize(other.end_ - other.start_);
  return *this;
}

bool Box2D::IntervalsOverlap(double a0, double a1, double b0, double b1) {
  // Closed intervals, so touching counts: 0 to 10 overlaps 10 to 20 through b0 <= a1, but not 11
  // to 20.
  return (a0 >= b0 && a1 <= b1) || (b0 >= a0 && (b1 <= a1 || b0 <= a1)) || (b1 >= a0 && b1 <= a1);
}

bool operator==(const Box2D& a, const Box2D& b) {
  const auto ra = Record(a);
  const auto rb = Record(b);
  for (std::size_t i = 0; i < ra.size(); ++i) {
    // NaN matches NaN here, unlike plain ==, so a box with NaN coordinates still equals itself.
    const bool bothNaN = std::isnan(ra[i]) && std::isnan(rb[i]);
    if (!bothNaN && ra[i] != rb[i]) return false;
  }
  return true;
}

std::int32_t Box2D::GetHashCode() const {
  std::uint32_t h = detail::kHashSeed;
  for (const double value : Record(*this)) h = detail::HashMix(h, detail::HashOfDouble(value));
  return static_cast<std::int32_t>(h);
}

std::string Box2D::ToString() const {
  // An invalid box gets a fixed text before any coordinate is read; a valid one prints position
  // and size, not its two corners.
  if (!IsValid()) return "Box2D(invalid)";
  std::string text = "Box2D(";
  services::AppendDouble(text, X());
  text += ", ";
  services::AppendDouble(text, Y());
  text += ", ";
  services::AppendDouble(text, Width());
  text += ", ";
  services::AppendDouble(text, Height());
  text += ')';
  return text;
}

}  // namespace geometry
