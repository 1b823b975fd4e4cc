// The compositor: renders a view tree as the screen would show it, into an image at a scale or
// into an SVG file.
//
// For each visible view: move to its frame (less its bounds' origin for its subviews), clip when
// the layer masks to bounds (with its corner radius), fill the layer's background, draw the
// layer's contents (stretched for ContentMode::ScaleToFill, at their own size from the top left
// otherwise), paint the registered look of the view's look name, then the subviews in order,
// then the border. A view with alpha below 1 is drawn as a group with that alpha.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class Bitmap;
class GraphicsContext;
class View;

class Compositor {
 public:
  // Paints the built-in look of a stand-in control class into a context over the view's bounds
  // (points, y downwards). Controls register theirs by the look name they set (View::LookName).
  using LookPainter = std::function<void(const View& view, GraphicsContext& context)>;
  static void RegisterLook(const std::string& className, LookPainter painter);
  static void UnregisterLook(const std::string& className);

  // The view and its subtree over its own bounds' size, at `scale` pixels per point.
  [[nodiscard]] static std::shared_ptr<const Bitmap> Render(const View& view, double scale);
  static void WritePng(const View& view, double scale, const std::filesystem::path& path);
  // Sizes in points. Drawn contents and looks are embedded as images at the scale they were
  // recorded at, images set as contents at their own scale, and a translucent subtree as one
  // image at the screen's scale with its alpha applied.
  static void WriteSvg(const View& view, const std::filesystem::path& path);
  // The same document as a text, for a caller that writes it itself.
  [[nodiscard]] static std::string SvgText(const View& view);
};

}  // namespace platform
