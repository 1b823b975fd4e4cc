// PlatformFonts: the platform's graphics service: the family names of its text font and of that
// font's bold face, the colour space the system's colours are made in, text measuring and the
// canvases and images the drawing code asks for.
//
// One instance lives for the whole run: the platform bootstrap makes it, installs it with
// geometry::GraphicsPlatform::SetCurrent and calls Initialize. Reads take no lock; the setters
// belong to start-up.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "geometry/drawing/GraphicsPlatform.h"
#include "platform/graphics/ColorSpace.h"

namespace ui::ios {

class NativeCanvas;

class PlatformFonts : public geometry::GraphicsPlatform {
 public:
  PlatformFonts() = default;

  // The installed graphics service when it is a PlatformFonts, else none.
  [[nodiscard]] static std::shared_ptr<PlatformFonts> Current();
  // As Current; services::NullReferenceError when there is none.
  [[nodiscard]] static std::shared_ptr<PlatformFonts> RequireCurrent();

  // Start-up: the colour space (a failure is reported through the default error sink and leaves
  // it unset), then the body font's family and its bold face's family.
  void Initialize();
  // ColorSpace = the standard RGB space.
  void InitColorSpace();

  [[nodiscard]] const std::string& SystemFamily() const override { return systemFamily_; }
  void SetSystemFamily(std::string family) { systemFamily_ = std::move(family); }
  [[nodiscard]] const std::string& BoldFamily() const override { return boldFamily_; }
  void SetBoldFamily(std::string family) { boldFamily_ = std::move(family); }
  // None when its creation failed or before start-up.
  [[nodiscard]] const std::optional<platform::ColorSpace>& ColorSpace() const { return colorSpace_; }
  void SetColorSpace(std::optional<platform::ColorSpace> space) { colorSpace_ = space; }

  // A canvas without a context: it only measures text.
  [[nodiscard]] static std::shared_ptr<NativeCanvas> CreateMeasuringCanvas();

  // --- geometry::GraphicsPlatform ---
  [[nodiscard]] std::shared_ptr<geometry::IDrawingTarget> MeasuringTarget() override;
  // An image over a new bitmap canvas of the size in points at the display scale (the context,
  // not a snapshot: drawing into CreateCanvas's canvas shows in it).
  [[nodiscard]] std::shared_ptr<geometry::NativeImage> CreateImage(std::int32_t width, std::int32_t height) override;
  // A canvas over the context of an image made by CreateImage; services::NullReferenceError for
  // any other image.
  [[nodiscard]] std::shared_ptr<geometry::IDrawingTarget> CreateCanvas(const geometry::NativeImage& image) override;
  [[nodiscard]] std::shared_ptr<geometry::NativeImage> LoadImage(std::string_view path) override;

 private:
  std::string systemFamily_;
  std::string boldFamily_;
  std::optional<platform::ColorSpace> colorSpace_;
};

}  // namespace ui::ios
