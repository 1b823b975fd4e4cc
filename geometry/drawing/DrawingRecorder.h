// DrawingRecorder: the drawing target that writes an SVG 1.1 document of everything drawn on it.
//
// Nothing is shown: each call becomes one element text (shapes as path data, texts as text
// elements) and CreateRoot returns the document: the root element with the pixel size, one style
// block with every distinct style once, then the elements in drawing order. The recorder keeps the
// current transform and applies it to shape coordinates; texts carry it as an attribute. Numbers
// are rounded with ties to even: coordinates, lengths and font sizes to 1 decimal, the transform
// entries of texts, colour alphas and ellipse radii to 2. Text is measured with the process-wide
// character-width tables. A shape or text with a number that is not finite (a coordinate, a
// length, a pen width, a font size, a transform entry, or one that overflows once transformed) is
// left out of the document: path data and attributes never hold NaN or infinity. A recorder takes
// no locks and is used by one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/StyleItems.h"

namespace geometry {

class SolidBrush;

enum class DocumentProlog { Write, Omit };
enum class DocumentExtra { Without, With };

class DrawingRecorder : public IDrawingTarget {
 public:
  // The pixel size, each truncated toward zero (NaN gives 0, values beyond int32 saturate).
  DrawingRecorder(double width, double height);

  // The whole document. The prolog is the XML declaration; the extra text declares the xlink
  // namespace on the root. Pending outlines are not written.
  [[nodiscard]] std::string CreateRoot(DocumentProlog prolog = DocumentProlog::Write,
                                       DocumentExtra extra = DocumentExtra::Without);

  [[nodiscard]] const std::deque<std::string>& Elements() const { return elements_; }
  // Identifier and style text of every distinct style, in the order of first use.
  [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& Styles() const { return styles_; }
  // Path data of outlines drawn with no pen, waiting for StrokePending.
  [[nodiscard]] const std::vector<std::string>& Pending() const { return pending_; }
  [[nodiscard]] bool IsEmpty() const { return elements_.empty(); }

  void SetPixelWidth(std::optional<std::int32_t> width) { pixelWidth_ = width; }
  void SetPixelHeight(std::optional<std::int32_t> height) { pixelHeight_ = height; }
  void SetPixelScale(std::optional<double> scale) { pixelScale_ = scale; }
  [[nodiscard]] std::int32_t DefaultSmoothing() const { return defaultSmoothing_; }
  void SetDefaultSmoothing(std::int32_t value) { defaultSmoothing_ = value; }
  [[nodiscard]] std::int32_t DefaultStrokeMode() const { return defaultStrokeMode_; }
  void SetDefaultStrokeMode(std::int32_t value) { defaultStrokeMode_ = value; }

  // The identifier of a style (its items joined by ';'), registering it on first use. Identifiers
  // are six characters from a 32-bit hash and start with a letter; a different style whose hash
  // gives a taken identifier gets a numbered one, so no two styles share an identifier.
  std::string RegisterStyle(const std::vector<std::string>& items);
  // The transform attribute of a text: empty under the identity. An entry that is not finite is
  // written as an internal mark that keeps the text out of the document.
  [[nodiscard]] std::string TransformText() const;

  // --- IDrawingTarget ---
  // Width = the sum of the characters' widths x font size; height = line height x font size.
  // std::logic_error when the needed width table is not installed.
  [[nodiscard]] numeric::DoubleVector MeasureText(std::string_view text, const FontSpec& font) override;
  void DrawText(std::string_view text, const FontSpec& font, const Brush* brush, double x, double y) override;
  void DrawTextInBox(std::string_view text, const FontSpec& font, const Brush* brush, double x, double y,
                     std::optional<double> width, std::optional<double> height) override;
  void DrawTextRun(std::string_view text, const FontSpec& font, const Brush* brush, double x, double y) override;
  void DrawLine(const Pen* pen, double x1, double y1, double x2, double y2) override;
  void FillRectangle(const Brush* brush, double x, double y, double width, double height) override;
  void DrawRectangle(const Pen* pen, double x, double y, double width, double height) override;
  // Not provided by the recorder: NotImplementedError.
  void FillRectangleSingle(const Brush* brush, float x, float y, float width, float height) override;
  // The radius is clamped to 0 .. half the shorter side, so the outline never crosses itself.
  void FillRoundedRectangle(const Brush* brush, double x, double y, double width, double height,
                            double radius) override;
  void DrawRoundedRectangle(const Pen* pen, double x, double y, double width, double height, double radius) override;
  void FillEllipse(const Brush* brush, double x, double y, double width, double height) override;
  void DrawEllipse(const Pen* pen, double x, double y, double width, double height) override;
  // A sweep of a full turn or more is written as two half arcs (a single arc whose ends meet draws
  // nothing); the large-arc flag follows the magnitude of the sweep and the direction flag its
  // sign, the reverse direction and a mirroring transform.
  void DrawArc(const Pen* pen, double centerX, double centerY, double radius, double startAngle, double sweepAngle,
               ArcDirection direction) override;
  void FillPath(const Brush* brush, const PathGeometry& path) override;
  void DrawPath(const Pen* pen, const PathGeometry& path) override;
  void FillAndDrawPath(const Brush* brush, const Pen* pen, const PathGeometry& path) override;
  void DrawFigure(const Pen* pen, std::span<const Vector2D> points) override;
  void StrokePending(const Pen* pen) override;
  // Images, shadows and clip regions leave no trace in the document (no-ops).
  void DrawImage(const NativeImage& image, const Box2D& box) override;
  void BeginShadow(const numeric::DoubleVector& offset, const ColorRgba& color, double blur) override;
  void EndShadow() override;
  void BeginRegion(const Box2D& box) override;
  void EndRegion() override;
  // Not provided by the recorder: NotImplementedError.
  void Shear(double kx, double ky) override;
  void DrawOutlinedText(std::string_view text, const FontSpec& font, const Brush* brush, const Pen* pen, double x,
                        double y) override;
  [[nodiscard]] std::shared_ptr<NativeImage> Snapshot() override;
  void ApplyBlur(std::optional<double> radius, std::optional<double> saturation) override;

  void Translate(double dx, double dy) override;
  void Rotate(double angle) override;
  void Scale(double sx, double sy) override;
  [[nodiscard]] numeric::TransformMatrix Transform() const override;
  void SaveState() override;
  void RestoreState() override;

  void SetSize(double width, double height, std::optional<double> scale) override;
  [[nodiscard]] std::optional<std::int32_t> PixelWidth() const override { return pixelWidth_; }
  [[nodiscard]] std::optional<std::int32_t> PixelHeight() const override { return pixelHeight_; }
  [[nodiscard]] std::optional<double> PixelScale() const override { return pixelScale_; }

 private:
  // The 2-D part of the 4 x 4 row-vector transform: x' = m41 + (x m11 + y m21), y' likewise.
  struct Affine {
    double m11 = 1, m12 = 0, m21 = 0, m22 = 1, m41 = 0, m42 = 0;
    friend bool operator==(const Affine&, const Affine&) = default;
  };

  [[nodiscard]] Vector2D Apply(double x, double y) const;
  [[nodiscard]] bool Mirrors() const { return transform_.m11 * transform_.m22 - transform_.m12 * transform_.m21 < 0; }
  void AppendPoint(std::string& out, double x, double y) const;
  [[nodiscard]] std::vector<std::string> StrokeItems(const Pen& pen) const;
  [[nodiscard]] static const SolidBrush& RequireSolid(const Brush* brush);
  [[nodiscard]] std::string StyleReference(const std::vector<const std::vector<std::string>*>& groups,
                                           const std::vector<const std::vector<std::string>*>& extras);
  [[nodiscard]] std::string PathData(const PathGeometry& path) const;
  [[nodiscard]] std::string RectangleData(double x, double y, double width, double height) const;
  [[nodiscard]] std::string RoundedRectangleData(double x, double y, double width, double height,
                                                 double radius) const;
  [[nodiscard]] std::string EllipseData(double x, double y, double width, double height) const;
  void Stroke(const Pen* pen, std::string data);
  void Fill(const Brush* brush, std::string data);
  void WriteText(std::string_view text, const FontSpec& font, const Brush* brush, double x, double y);

  // What a stroke's style reference depends on.
  struct StrokeKey {
    ColorRgba color;
    double width;
    std::int32_t strokeMode, smoothing, defaultStrokeMode, defaultSmoothing;
    StyleItemList extras;  // held, so the address cannot be reused by another list
    friend bool operator==(const StrokeKey&, const StrokeKey&) = default;
  };

  std::deque<std::string> elements_;
  std::vector<std::pair<std::string, std::string>> styles_;
  std::unordered_map<std::string, std::size_t> styleIndexById_;
  std::unordered_map<std::string, std::string> idByStyleText_;
  Affine transform_;
  std::vector<Affine> stateStack_;
  std::vector<std::string> pending_;
  std::optional<std::int32_t> pixelWidth_;
  std::optional<std::int32_t> pixelHeight_;
  std::optional<double> pixelScale_;
  std::int32_t defaultSmoothing_ = 0;
  std::int32_t defaultStrokeMode_ = 0;
  // The style references of the last few pens, replaced in turn.
  std::vector<std::pair<StrokeKey, std::string>> strokeReferences_;
  std::size_t nextStrokeSlot_ = 0;
};

}  // namespace geometry
