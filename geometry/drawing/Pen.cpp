// Pen: the stroke style of every drawing operation.
#include "geometry/drawing/Pen.h"

#include "geometry/drawing/detail/HashMix.h"
#include "numeric/Interpolation.h"

namespace geometry {

// One list, made on the first call and then handed out by reference, so default pens and brushes
// share the same object.
const StyleItemList& DefaultStyleItems() {
  static const StyleItemList kEmpty = std::make_shared<const std::vector<std::string>>();
  return kEmpty;
}

Pen::Pen() : extraAttributes_(DefaultStyleItems()) {}

Pen::Pen(const ColorRgba& color, double width) : Pen() {
  color_ = color;
  width_ = width;
}

std::shared_ptr<Pen> Pen::Create(const ColorRgba& color) { return std::make_shared<Pen>(color, 1.0); }

std::shared_ptr<Pen> Pen::CopyFrom(const Pen& other) {
  // The constructor leaves the default style items and stroke mode 0 in place, so the With...
  // methods built on this copy start from those too, not from the source pen's.
  auto pen = std::make_shared<Pen>(other.color_, other.width_);
  pen->dashStyle_ = other.dashStyle_;
  pen->extra_ = other.extra_;
  pen->smoothing_ = other.smoothing_;
  // The array can be changed through its pointer, so it is duplicated; sharing it would let a
  // change to one pen's dashes show in the other.
  if (other.dashPattern_) pen->dashPattern_ = std::make_shared<std::vector<float>>(*other.dashPattern_);
  return pen;
}

std::shared_ptr<Pen> Pen::WithWidth(double width) const {
  auto pen = CopyFrom(*this);
  pen->width_ = width;
  return pen;
}

std::shared_ptr<Pen> Pen::WithColor(const ColorRgba& color) const {
  auto pen = CopyFrom(*this);
  pen->color_ = color;
  return pen;
}

std::shared_ptr<Pen> Pen::WithStyleReference(StyleItemList items) const {
  auto pen = CopyFrom(*this);
  pen->extraAttributes_ = std::move(items);
  return pen;
}

std::shared_ptr<Pen> Pen::Scaled(double factor) const { return std::make_shared<Pen>(color_, width_ * factor); }

void Pen::Thin(double factor) {
  // The floor is 0.3F widened to double, slightly above 0.3. A pen of width 1 thinned by 0.1 gets
  // the floor as width and about a third of its alpha.
  constexpr double kThinnest = static_cast<double>(0.3F);
  const double width = width_ * static_cast<double>(static_cast<float>(factor));
  if (width < kThinnest) {
    width_ = kThinnest;
    // The ratio needs the unraised local width, because width_ already holds the floor here.
    color_ = color_.MultiplyAlpha(width / 0.3);
  } else {
    width_ = width;
  }
}

std::shared_ptr<Pen> Pen::BlendColor(const ColorRgba& color, double t) const {
  return std::make_shared<Pen>(color_.Blend(color, t), width_);
}

std::shared_ptr<Pen> Pen::Lerp(const Pen& a, const Pen& b, double t) {
  const ColorRgba color = a.color_.Blend(b.color_, t);
  const double width = numeric::Interpolation::LerpScalar(a.width_, b.width_, t);
  auto pen = std::make_shared<Pen>(color, width);
  const Pen& stepped = t < 0.5 ? a : b;
  pen->dashStyle_ = stepped.dashStyle_;
  pen->dashPattern_ = stepped.dashPattern_;
  pen->smoothing_ = stepped.smoothing_;
  pen->extra_ = stepped.extra_;
  return pen;
}

bool operator==(const Pen& a, const Pen& b) {
  return a.strokeMode_ == b.strokeMode_ && a.dashStyle_ == b.dashStyle_ && a.color_ == b.color_ &&
         a.width_ == b.width_;
}

// Mixes the four fields that operator== compares and no others, otherwise equal pens could hash
// differently. Change both together.
std::int32_t Pen::GetHashCode() const {
  std::uint32_t h = detail::kHashSeed;
  h = detail::HashMix(h, static_cast<std::uint32_t>(strokeMode_));
  h = detail::HashMix(h, static_cast<std::uint32_t>(dashStyle_));
  h = detail::HashMix(h, static_cast<std::uint32_t>(color_.GetHashCode()));
  h = detail::HashMix(h, detail::HashOfDouble(width_));
  return static_cast<std::int32_t>(h);
}

}  // namespace geometry
