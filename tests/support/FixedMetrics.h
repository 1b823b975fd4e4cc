// Text measured by fixed metrics, for tests that state their sizes by hand: a text of n code
// points in a font of size s is 0.5 n s wide and 1.2 s high. The measurer alone, a document
// recorder that measures so (drawings that measure through their target), and one that also logs
// the texts drawn on it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/drawing/FontSpec.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/values/NumberRounding.h"
#include "numeric/DoubleVector.h"
#include "services/guard/DoubleText.h"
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

// Logs every text drawn, with its anchor rounded to 3 decimals: "text (x, y)", and a text drawn
// into a box as "[text] (x, y)" (the box's bottom-left corner).
class FixedMetricTextLog : public FixedMetricRecorder {
 public:
  FixedMetricTextLog() : FixedMetricRecorder(400, 400) {}
  std::vector<std::string> calls;

  void DrawText(std::string_view text, const geometry::FontSpec&, const geometry::Brush*, double x,
                double y) override {
    calls.push_back(std::string(text) + " " + Point(x, y));
  }
  void DrawTextInBox(std::string_view text, const geometry::FontSpec&, const geometry::Brush*, double x, double y,
                     std::optional<double>, std::optional<double>) override {
    calls.push_back("[" + std::string(text) + "] " + Point(x, y));
  }

 private:
  static std::string Point(double x, double y) {
    return "(" + services::DoubleText(geometry::RoundToDecimals(x, 3) + 0.0) + ", " +
           services::DoubleText(geometry::RoundToDecimals(y, 3) + 0.0) + ")";
  }
};

}  // namespace testsupport
