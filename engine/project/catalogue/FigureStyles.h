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

// The pens, colours, lights and options a figure is drawn with; the section figure and the sketches
// share it. Some fields carry older names in other places: DimensionPen was the second pen,
// ExtensionPen the thin pen, LightA and LightB the view and depth directions, CapColor the fill colour.
struct FigureStyle {
  // The two lights point as CreateDirections sets them.
  FigureStyle();

  std::shared_ptr<geometry::Pen> MainPen;
  std::shared_ptr<geometry::Pen> DimensionPen;
  std::shared_ptr<geometry::Pen> ExtensionPen;
  std::shared_ptr<void> Reference;
  std::shared_ptr<geometry::Pen> EmphasisPenValue;
  // Unit vectors the faces are lit from.
  numeric::DoubleVector LightA;
  numeric::DoubleVector LightB;
  numeric::DoubleVector FirstAxis;
  numeric::DoubleVector SecondAxis;
  numeric::DoubleVector ThirdAxis;
  // The colour of the section's caps; without one the caps take the mean of ColorA and ColorB.
  std::optional<geometry::ColorRgba> CapColor;
  // The outline of the cap that faces the viewer, the two axes and the edges of the faces.
  std::shared_ptr<geometry::Pen> CapOutlinePen;
  std::shared_ptr<geometry::Pen> AxisPen;
  std::shared_ptr<geometry::Pen> FacePen;
  // The member's profile line: an optional under-stroke and the line itself.
  std::shared_ptr<geometry::Pen> ProfileFillPen;
  std::shared_ptr<geometry::Pen> ProfilePen;
  bool ShowDimensions = false;
  double DimensionMargin = 0.0;
  // Kept free around the figure inside its box, in target units before the view's scale.
  double FigureMargin = 0.0;
  // A face square to a light takes ColorA, a face edge-on to both lights ColorB.
  geometry::ColorRgba ColorA;
  geometry::ColorRgba ColorB;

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
  // LightA (0, 1, 0), LightB (0, 0, -1); returns LightB.
  static numeric::DoubleVector CreateDirections(FigureStyle& style);
  // The cap colour and the four pens; the dimension and extension pens take the theme's accent tint.
  static FigureStyle& CreatePaints(FigureStyle& style);
  // Every present one of the four pens 0.5 wide.
  static FigureStyle& ThinLines(FigureStyle& style);
  // A copy of the dimension pen in the theme's foreground colour, dash style 1, three times as wide.
  [[nodiscard]] static std::shared_ptr<geometry::Pen> EmphasisPen(const FigureStyle& style);
  // A copy of the extension pen in the theme's foreground colour.
  [[nodiscard]] static std::shared_ptr<geometry::Pen> SecondaryPen(const FigureStyle& style);
  // Scale 1 and the first two flags set; the third flag and the number stay.
  static FigureOptions& ResetOptions(FigureOptions& options);
};

}  // namespace engine::project
