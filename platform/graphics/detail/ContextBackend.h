// What a graphics context holds behind its public face: the pixel buffer, the backend's surface
// and drawing state, and the platform-only state with its saved copies. Only the graphics
// library's sources include this.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/ColorSpace.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/detail/Cairo.h"

namespace platform::detail {

// A rectangle the clip was narrowed to, with the CTM of that time.
struct ClipStep {
  AffineTransform ctm;
  Rect rect;
};

// The drawing state (everything but the path). The backend's own save and restore are not used:
// the shadow group is the backend's only saved state, so it can end at any time.
struct PlatformState {
  AffineTransform ctm;
  std::vector<ClipStep> clips;
  Color fill{0, 0, 0, 1};
  Color stroke{0, 0, 0, 1};
  double lineWidth = 1;
  LineCap cap = LineCap::Butt;
  LineJoin join = LineJoin::Miter;
  double dashPhase = 0;
  std::vector<double> dashes;
  std::optional<Shadow> shadow;
  TextDrawingMode textMode = TextDrawingMode::Fill;
  AffineTransform textMatrix;
  bool antialias = true;
};

struct ContextBackend {
  std::string name;
  int width = 0;
  int height = 0;
  int bytesPerRow = 0;
  AlphaArrangement alpha = AlphaArrangement::PremultipliedLast;
  ColorSpace colorSpace = ColorSpace::DeviceRgb();
  double baseScale = 1;
  // Drawing is recorded as commands (a picture) rather than into `pixels`, which stay empty.
  bool recording = false;
  std::vector<std::uint8_t> pixels;
  CairoHandle<cairo_surface_t> surface;
  CairoHandle<cairo_t> cr;

  PlatformState state;
  std::vector<PlatformState> saved;
  // The drawing since a shadow was set, collected apart until the restore that ends it; `depth`
  // is the number of saved states when it began.
  struct ShadowGroup {
    std::size_t depth = 0;
    Shadow shadow;
  };
  std::optional<ShadowGroup> group;

  // Makes the surface and drawing state over `pixels` (already sized), or a recording surface of
  // width × height pixels.
  void Open();
  // Hands the backend flip × transform; false (and nothing handed) when the transform is
  // singular, so that nothing is drawn in a collapsed space.
  bool UseTransform(const AffineTransform& userToBase);
  bool UseCtm() { return UseTransform(state.ctm); }
  // Starts the shadow group when a shadow is set and none is open; call before every drawing.
  void BeginDrawing();
  // Draws the open shadow group's shadow and then the group itself.
  void EndShadowGroup();
  // Hands the backend the clip and CTM of the state (after a restore or a group's end).
  void UseClipAndCtm();
  // Sets the backend's source to the colour and its anti-aliasing from the state.
  void UseColor(const Color& color);
  void UseStrokeSettings();
  // std::runtime_error naming the context when the backend has failed.
  void CheckStatus(const char* operation) const;
  // Ends any open group and flushes, so the pixels hold every drawing so far.
  void Flush();
};

struct ContextAccess {
  static ContextBackend& Of(GraphicsContext& context) { return *context.backend_; }
  static const ContextBackend& Of(const GraphicsContext& context) { return *context.backend_; }
};

// Keeps the current path across an operation that builds a path of its own. The path is kept
// in device space, so the operation may change the backend's matrix.
class KeepPath {
 public:
  explicit KeepPath(cairo_t* cr) : cr_(cr) {
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    cairo_identity_matrix(cr);
    path_.reset(cairo_copy_path(cr));
    cairo_new_path(cr);
    cairo_set_matrix(cr, &matrix);
  }
  ~KeepPath() {
    cairo_matrix_t matrix;
    cairo_get_matrix(cr_, &matrix);
    cairo_identity_matrix(cr_);
    cairo_new_path(cr_);
    if (path_->status == CAIRO_STATUS_SUCCESS) cairo_append_path(cr_, path_.get());
    cairo_set_matrix(cr_, &matrix);
  }
  KeepPath(const KeepPath&) = delete;
  KeepPath& operator=(const KeepPath&) = delete;

 private:
  cairo_t* cr_;
  CairoHandle<cairo_path_t> path_;
};

}  // namespace platform::detail
