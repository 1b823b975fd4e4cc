// The styles and frames a figure sets up before it draws: label-style overrides, the view frame
// of three axes and an origin, the pens and axis vectors of a figure style and its options.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include "geometry/drawing/FontSpec.h"
#include "geometry/values/ColorRgba.h"
#include "numeric/DoubleVector.h"
#include "numeric/TransformMatrix.h"

namespace geometry {
class Pen;
struct TextLabelStyle;
}  // namespace geometry

namespace engine::project {

// The parts of a label style to replace; an unset part leaves the style's own. The inset pair is
// the style's two-part value and the corner radius its 64-bit value.
struct LabelStyleOverrides {
  std::optional<geometry::ColorRgba> Background;
  std::optional<std::pair<double, double>> Insets;
  std::optional<geometry::FontSpec> Font;
  std::shared_ptr<geometry::Pen> Border;
  std::optional<double> CornerRadius;
};

class LabelStyle {
 public:
  // Each set part replaces the style's own (a colour as a new solid brush); returns a copy of the
  // updated style.
  static geometry::TextLabelStyle ApplyOverrides(geometry::TextLabelStyle& style, const LabelStyleOverrides& overrides);
};

// The two theme colours the figure pens take; the application theme installs its own.
class IFigureThemeColors {
 public:
  virtual ~IFigureThemeColors() = default;
  // The accent colour tinted 75 % toward its base colour.
  [[nodiscard]] virtual geometry::ColorRgba AccentTint75() const = 0;
  [[nodiscard]] virtual geometry::ColorRgba Foreground() const = 0;
};

class FigureThemeColors {
 public:
  static void Install(std::shared_ptr<const IFigureThemeColors> colors);
  // services::InvalidOperationError when no theme colours are installed.
  [[nodiscard]] static std::shared_ptr<const IFigureThemeColors> Current();
};

struct ViewFrame {
  numeric::DoubleVector SecondAxis;
  numeric::DoubleVector FirstAxis;
  numeric::DoubleVector ThirdAxis;
  numeric::DoubleVector Origin;
  numeric::TransformMatrix Transform;
};

struct FigureOptions {
  double Scale = 0.0;
  bool FirstFlag = false;
  bool SecondFlag = false;
  bool ThirdFlag = false;
  double Number = 0.0;

  [[nodiscard]] bool GetSecondFlag() const { return SecondFlag; }
  FigureOptions& SetSecondFlag(bool value) {
    SecondFlag = value;
    return *this;
  }
  [[nodiscard]] bool GetThirdFlag() const { return ThirdFlag; }
  FigureOptions& SetThirdFlag(bool value) {
    ThirdFlag = value;
    return *this;
  }
  [[nodiscard]] double GetNumber() const { return Number; }
  FigureOptions& SetNumber(double value) {
    Number = value;
    return *this;
  }
};

struct FigureStyle {
  std::shared_ptr<geometry::Pen> MainPen;
  std::shared_ptr<geometry::Pen> SecondPen;
  std::shared_ptr<geometry::Pen> ThinPen;
  std::shared_ptr<void> Reference;
  std::shared_ptr<geometry::Pen> EmphasisPenValue;
  numeric::DoubleVector ViewDirection;
  numeric::DoubleVector DepthDirection;
  numeric::DoubleVector FirstAxis;
  numeric::DoubleVector SecondAxis;
  numeric::DoubleVector ThirdAxis;
  std::optional<geometry::ColorRgba> FillColor;

  [[nodiscard]] const std::shared_ptr<void>& GetReference() const { return Reference; }
  void SetReference(std::shared_ptr<void> value) { Reference = std::move(value); }
  [[nodiscard]] const numeric::DoubleVector& GetSecondAxis() const { return SecondAxis; }
  void SetSecondAxis(numeric::DoubleVector value) { SecondAxis = std::move(value); }
  [[nodiscard]] const numeric::DoubleVector& GetThirdAxis() const { return ThirdAxis; }
  void SetThirdAxis(numeric::DoubleVector value) { ThirdAxis = std::move(value); }

  // Stores the axes and a zero origin in the frame, and a 4x4 transform whose rows are the three
  // axes and the origin (row-vector convention) with 1 in its last corner; returns the transform.
  static numeric::TransformMatrix InitVectors(ViewFrame& frame, const numeric::DoubleVector& first,
                                              const numeric::DoubleVector& second, const numeric::DoubleVector& third);
  // The unit axes; returns the third.
  static numeric::DoubleVector CreateAxes(FigureStyle& style);
  // (1, -1, 0) normalised, (0, 1, 0) and (-1, 0, 0); returns the third.
  static numeric::DoubleVector CreateObliqueAxes(FigureStyle& style);
  // View direction (0, 1, 0), depth direction (0, 0, -1); returns the depth direction.
  static numeric::DoubleVector CreateDirections(FigureStyle& style);
  // The fill colour and the four pens; the second and thin pens take the theme's accent tint.
  static FigureStyle& CreatePaints(FigureStyle& style);
  // Every present pen 0.5 wide.
  static FigureStyle& ThinLines(FigureStyle& style);
  // A copy of the second pen in the theme's foreground colour, dash style 1, three times as wide.
  [[nodiscard]] static std::shared_ptr<geometry::Pen> EmphasisPen(const FigureStyle& style);
  // A copy of the thin pen in the theme's foreground colour.
  [[nodiscard]] static std::shared_ptr<geometry::Pen> SecondaryPen(const FigureStyle& style);
  // Scale 1 and the first two flags set; the third flag and the number stay.
  static FigureOptions& ResetOptions(FigureOptions& options);
};

}  // namespace engine::project
