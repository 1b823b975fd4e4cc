// Brush and SolidBrush: the fill styles of drawing operations.
//
// Drawing targets see a Brush: its extra style items and its colour as an untyped value.
// SolidBrush, a single colour, is the kind the application makes and the only kind the vector
// document recorder accepts. Brushes are reference objects held by std::shared_ptr and passed
// to drawing operations as `const Brush*`.
#pragma once

#include <any>
#include <cstdint>
#include <memory>

#include "geometry/drawing/StyleItems.h"
#include "geometry/values/ColorRgba.h"

namespace geometry {

class Brush {
 public:
  virtual ~Brush() = default;
  [[nodiscard]] virtual StyleItemList ExtraAttributes() const = 0;
  [[nodiscard]] virtual std::any ColorValue() const = 0;

 protected:
  Brush() = default;
  Brush(const Brush&) = default;
  Brush& operator=(const Brush&) = default;
};

class SolidBrush : public Brush {
 public:
  explicit SolidBrush(const ColorRgba& color) : extraAttributes_(DefaultStyleItems()), color_(color) {}

  [[nodiscard]] static std::shared_ptr<SolidBrush> Create(const ColorRgba& color) {
    return std::make_shared<SolidBrush>(color);
  }

  [[nodiscard]] StyleItemList ExtraAttributes() const override { return extraAttributes_; }
  void SetExtraAttributes(StyleItemList items) { extraAttributes_ = std::move(items); }
  // The colour as a std::any holding a ColorRgba.
  [[nodiscard]] std::any ColorValue() const override { return color_; }

  [[nodiscard]] const ColorRgba& Color() const { return color_; }
  void SetColor(const ColorRgba& color) { color_ = color; }

  // Brushes with equal colours are equal.
  friend bool operator==(const SolidBrush& a, const SolidBrush& b) { return a.color_ == b.color_; }
  [[nodiscard]] std::int32_t GetHashCode() const { return color_.GetHashCode(); }

 private:
  StyleItemList extraAttributes_;
  ColorRgba color_;
};

}  // namespace geometry
