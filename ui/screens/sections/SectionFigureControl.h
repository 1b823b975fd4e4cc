// SectionFigureControl: the cross-section of the presented member as a filled, dimensioned
// outline in a figure view, turned by the section's angle. It turns the section by quarter turns
// with a short animation and highlights the property the screen passes on.
//
// The control keeps the section's angle reduced to [0, 360); only an animation's target may run
// past 360 (a turn from 270 animates 270..360 and stores 0). Frames arrive from the animation
// registry's ticker and are marshalled to the main loop, where every member runs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "geometry/drawing/Box2D.h"
#include "geometry/values/ColorRgba.h"
#include "geometry/figures/SectionFigureData.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/theme/ControlStyle.h"
#include "ui/screens/catalogue/SectionFigureElement.h"
#include "ui/screens/services/UnitContext.h"

namespace engine::codes {
class ParametricShape;
class DimensionDescriptor;
}  // namespace engine::codes

namespace ui::screens {

// How much of the figure area is shown: the full height the figure is laid out for and the
// height left of it while the list below scrolls up.
struct FigureExtent {
  geometry::Box2D Box;
  double Full = 0.0;
  double Shown = 0.0;

  // The whole box, shown in full.
  [[nodiscard]] static FigureExtent Whole(const geometry::Box2D& box);
  // The box's top `shown` points of a figure area `full` high.
  [[nodiscard]] static FigureExtent Of(const geometry::Box2D& box, double full, double shown);
  // Shown / full; 1 for an empty extent.
  [[nodiscard]] double Fraction() const;
  // The part of the box the figure is drawn in: its width, the shown height.
  [[nodiscard]] geometry::Box2D ContentBox() const;
};

class SectionFigureControl : public framework::TypedElement<framework::IPlainViewPeer> {
 public:
  using EventCallback = std::function<void()>;
  using FrameCallback = std::function<void(std::int32_t angle)>;

  // Margin left, right and below the drawn figure: half a row.
  static constexpr double kMargin = 22.0;
  // How much wider than high the drawing box may be: three rows.
  static constexpr double kWideAllowance = 132.0;
  // Outline resolution of the turned figure.
  static constexpr int kResolution = 32;
  // The property whose highlight fills the whole figure: the area.
  static constexpr std::int32_t kAreaCode = 14;

  // The current theme's default style. services::NullReferenceError without a current theme.
  SectionFigureControl();

  // --- Set by the screen ---
  [[nodiscard]] std::int32_t Angle() const { return angle_; }
  // Stored reduced to [0, 360); the figure follows at the next bind or turn.
  void SetAngle(std::int32_t angle);
  [[nodiscard]] const std::optional<geometry::ColorRgba>& LabelBackground() const { return labelBackground_; }
  void SetLabelBackground(std::optional<geometry::ColorRgba> color) { labelBackground_ = color; }
  [[nodiscard]] const EventCallback& Event() const { return event_; }
  void SetEvent(EventCallback callback) { event_ = std::move(callback); }
  [[nodiscard]] framework::ControlStyle Style() const { return style_; }
  void SetStyle(framework::ControlStyle style) { style_ = std::move(style); }
  // Run on the main loop after each frame of a turn is drawn, with the frame's angle.
  [[nodiscard]] const FrameCallback& FrameShown() const { return frameShown_; }
  void SetFrameShown(FrameCallback callback) { frameShown_ = std::move(callback); }
  [[nodiscard]] const FigureExtent& Extent() const { return extent_; }
  void SetExtent(const FigureExtent& extent) { extent_ = extent; }

  // --- Read ---
  [[nodiscard]] const std::shared_ptr<SectionFigureElement>& ContentView() const { return content_; }
  [[nodiscard]] const std::shared_ptr<const engine::codes::ParametricShape>& Shape() const { return shape_; }
  // The angle the figure is drawn at: Angle, or an animation frame's angle (up to its target).
  [[nodiscard]] std::int32_t FigureAngle() const { return figureAngle_; }
  [[nodiscard]] const std::optional<std::int32_t>& PropertyCode() const { return propertyCode_; }
  [[nodiscard]] const std::optional<geometry::ColorRgba>& FillColor() const { return fillColor_; }
  // What the content view draws; null before the first bind.
  [[nodiscard]] std::shared_ptr<const geometry::figures::SectionFigureData> Figure() const;
  // Whether a turn's animation is under way.
  [[nodiscard]] bool Turning() const { return turning_; }
  // Angle reduced to [0, 360).
  [[nodiscard]] std::int32_t CurrentAngle() const;

  // The shape (null draws nothing), the angle when given (else the current one stays), the fill
  // of the palette's name and the units of the figure's texts; then the outline again.
  void Bind(std::shared_ptr<const engine::codes::ParametricShape> shape, std::optional<std::int32_t> angle,
            const std::optional<std::string>& paletteName, const UnitContext& units);
  // The figure made again for the shape at the figure angle, with its dimensions.
  void RecomputeOutline();
  // Angle + 90 stored (reduced), the figure animated there.
  void Rotate90();
  // Animates the figure from its angle to the target over the framework's base time: every frame
  // sets rint(start + t (target - start)) and the last frame reaches the target exactly. With
  // animations off only the final angle is set.
  void RotateTo(std::int32_t target);
  // One frame of a turn at progress t (main thread).
  void ApplyTurnFrame(std::int32_t start, std::int32_t target, double t);
  // The property highlighted (its dimensions; the area fills the figure in the theme's surface
  // colour); none clears it.
  void ApplyPropertyCode(std::optional<std::int32_t> code);

  void BuildContent() override;
  void OnAttached() override;
  void OnDetached() override;
  void AttachHandlers();
  void DetachHandlers();
  void LayoutChildren() override;

 private:
  [[nodiscard]] geometry::figures::SectionFigureData BaseFigure() const;
  void Redraw();

  std::shared_ptr<SectionFigureElement> content_;
  FigureExtent extent_;
  EventCallback event_;
  FrameCallback frameShown_;
  std::shared_ptr<const engine::codes::ParametricShape> shape_;
  std::vector<std::shared_ptr<const engine::codes::DimensionDescriptor>> descriptors_;
  framework::ControlStyle style_;
  std::int32_t angle_ = 0;
  std::int32_t figureAngle_ = 0;
  std::optional<geometry::ColorRgba> fillColor_;
  std::optional<geometry::ColorRgba> labelBackground_;
  std::optional<std::int32_t> propertyCode_;
  UnitContext units_;
  std::uint64_t turn_ = 0;
  bool turning_ = false;
};

}  // namespace ui::screens
