// Pen: the stroke style of every drawing operation (colour, width, dashes and rendering codes).
//
// A pen is a reference object: styles and themes hold it by std::shared_ptr and drawing
// operations take it as a nullable `const Pen*` (no pen means "collect the outline for a later
// stroke"). Equality and hashing look at stroke mode, dash style, colour and width only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/drawing/StyleItems.h"
#include "geometry/values/ColorRgba.h"

namespace geometry {

using DashArray = std::shared_ptr<std::vector<float>>;

class Pen {
 public:
  // Dash style code that draws dashes; any other code draws a solid line.
  static constexpr std::int32_t kDashed = 1;
  // Dash and gap length of a dashed pen without its own pattern.
  static constexpr float kDefaultDashLength = 20.0F;

  // Width 1, transparent black, the shared default style items, every code 0.
  Pen();
  // As the default pen, with the colour and width given.
  Pen(const ColorRgba& color, double width);

  // A new pen of the colour with width 1.
  [[nodiscard]] static std::shared_ptr<Pen> Create(const ColorRgba& color);
  [[nodiscard]] static std::shared_ptr<Pen> FromColor(const ColorRgba& color) { return Create(color); }
  // A new pen with colour, width, dash style, extra code and smoothing of `other`, an independent
  // copy of its dash array, the shared default style items and stroke mode 0.
  [[nodiscard]] static std::shared_ptr<Pen> CopyFrom(const Pen& other);

  [[nodiscard]] std::shared_ptr<Pen> WithWidth(double width) const;
  [[nodiscard]] std::shared_ptr<Pen> WithColor(const ColorRgba& color) const;
  [[nodiscard]] std::shared_ptr<Pen> WithStyleReference(StyleItemList items) const;
  // A new pen that keeps only the colour and the width times factor.
  [[nodiscard]] std::shared_ptr<Pen> Scaled(double factor) const;
  // Width times factor (the factor in single precision); a width that falls below the
  // single-precision 0.3 is raised to it and the alpha scaled by how much thinner the pen should
  // have been, so thin strokes fade instead of vanishing.
  void Thin(double factor);
  // A new pen that keeps only the width, its colour blended toward `color` by t.
  [[nodiscard]] std::shared_ptr<Pen> BlendColor(const ColorRgba& color, double t) const;
  // Colour and width interpolated at t; dashes, smoothing and extra code stepped (a below 0.5,
  // b from 0.5 on; the dash array is shared, not copied).
  [[nodiscard]] static std::shared_ptr<Pen> Lerp(const Pen& a, const Pen& b, double t);

  [[nodiscard]] const DashArray& DashPattern() const { return dashPattern_; }
  void SetDashPattern(DashArray pattern) { dashPattern_ = std::move(pattern); }
  [[nodiscard]] const StyleItemList& ExtraAttributes() const { return extraAttributes_; }
  void SetExtraAttributes(StyleItemList items) { extraAttributes_ = std::move(items); }
  [[nodiscard]] std::int32_t StrokeMode() const { return strokeMode_; }
  void SetStrokeMode(std::int32_t mode) { strokeMode_ = mode; }
  [[nodiscard]] const ColorRgba& Color() const { return color_; }
  void SetColor(const ColorRgba& color) { color_ = color; }
  [[nodiscard]] double Width() const { return width_; }
  void SetWidth(double width) { width_ = width; }
  [[nodiscard]] std::int32_t DashStyle() const { return dashStyle_; }
  void SetDashStyle(std::int32_t style) { dashStyle_ = style; }
  [[nodiscard]] std::int32_t Extra() const { return extra_; }
  void SetExtra(std::int32_t extra) { extra_ = extra; }
  // 0 anti-aliased edges, 1 crisp edges, any other value leaves the target's setting.
  [[nodiscard]] std::int32_t Smoothing() const { return smoothing_; }
  void SetSmoothing(std::int32_t smoothing) { smoothing_ = smoothing; }

  // By stroke mode, dash style, colour and width.
  friend bool operator==(const Pen& a, const Pen& b);
  [[nodiscard]] std::int32_t GetHashCode() const;

 private:
  DashArray dashPattern_;
  StyleItemList extraAttributes_;
  std::int32_t strokeMode_ = 0;
  ColorRgba color_;
  double width_ = 1.0;
  std::int32_t dashStyle_ = 0;
  std::int32_t extra_ = 0;
  std::int32_t smoothing_ = 0;
};

}  // namespace geometry
