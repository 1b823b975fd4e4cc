// Text measured by fixed metrics, for tests that state their sizes by hand: a text of n code
// points in a font of size s is 0.5 n s wide and 1.2 s high. The measurer alone, and a document
// recorder that measures so (drawings that measure through their target).
#pragma once

#include <string_view>

#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/drawing/FontSpec.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "numeric/DoubleVector.h"
#include "util/base/Utf8.h"

namespace testsupport {

inline numeric::DoubleVector FixedMetricSize(std::string_view text, const geometry::FontSpec& font) {
  const auto count = static_cast<double>(util::Utf8::ToCodePoints(text).size());
  return numeric::DoubleVector::CreateXY(0.5 * font.Size() * count, 1.2 * font.Size());
}

class FixedMetricMeasurer : public geometry::ITextMeasurer {
 public:
  numeric::DoubleVector MeasureText(std::string_view text, const geometry::FontSpec& font) override {
    return FixedMetricSize(text, font);
  }
};

class FixedMetricRecorder : public geometry::DrawingRecorder {
 public:
  FixedMetricRecorder(double width, double height) : DrawingRecorder(width, height) {}
  numeric::DoubleVector MeasureText(std::string_view text, const geometry::FontSpec& font) override {
    return FixedMetricSize(text, font);
  }
};

}  // namespace testsupport
