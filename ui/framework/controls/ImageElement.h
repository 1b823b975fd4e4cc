// ImageElement: a self-drawn element that shows an image fitted into its drawing box.
#pragma once

#include <memory>
#include <utility>

#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"

namespace geometry {
class NativeImage;
}

namespace ui::framework {

class ImageElement : public TypedElement<IDrawnViewPeer> {
 public:
  ImageElement() = default;

  // May be null: nothing is drawn then.
  [[nodiscard]] const std::shared_ptr<geometry::NativeImage>& Image() const { return image_; }
  void SetImage(std::shared_ptr<geometry::NativeImage> image) { image_ = std::move(image); }

  // The image at its point size (pixels over scale, rounded down), scaled uniformly to fit the
  // drawing box's size and centred on the centre of the frame's own box.
  void DrawContent(geometry::IDrawingTarget& target) override;

 private:
  std::shared_ptr<geometry::NativeImage> image_;
};

}  // namespace ui::framework
