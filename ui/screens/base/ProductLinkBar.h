// ProductLinkBar: a 44-point bar of two image buttons that lead to the maker's other products,
// with a separator text between them. A tap opens the product through ProductLinks; while the bar
// is pressed it shows at half opacity.
#pragma once

#include <memory>
#include <string_view>

#include "ui/framework/controls/ImageElement.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"

namespace geometry {
class NativeImage;
}

namespace ui::screens {

class ProductLinkBar : public framework::TypedElement<framework::IDrawnViewPeer> {
 public:
  static constexpr double kHeight = 44.0;
  // Around the first image; the images lie this far either side of the bar's centre.
  static constexpr double kFirstInset = 3.0;
  static constexpr double kHalfGap = 22.0;
  static constexpr std::string_view kSeparator = "|";
  static constexpr double kPressedOpacity = 0.5;
  // The image keys of the two products.
  static constexpr std::string_view kFirstImageKey = "product-sections";
  static constexpr std::string_view kSecondImageKey = "product-frames";

  ProductLinkBar() = default;

  [[nodiscard]] const std::shared_ptr<framework::ImageElement>& FirstLinkImage() const { return first_; }
  [[nodiscard]] const std::shared_ptr<framework::ImageElement>& SecondLinkImage() const { return second_; }

  // The product's mark for the image key, drawn by the graphics service (cached per key); null
  // without a graphics service or for an unknown key.
  [[nodiscard]] static std::shared_ptr<geometry::NativeImage> LinkImage(std::string_view key);

  void BuildContent() override;
  void OnAttached() override;
  void OnDetached() override;
  void LayoutChildren() override;
  void DrawContent(geometry::IDrawingTarget& target) override;
  // Half opacity while pressed, full when released or cancelled.
  void OnPointerPressedCore(framework::PointerInput& input) override;
  void OnPointerReleasedCore(framework::PointerInput& input) override;
  void OnPointerCancelledCore(framework::PointerInput& input) override;

 private:
  std::shared_ptr<framework::ImageElement> first_;
  std::shared_ptr<framework::ImageElement> second_;
};

}  // namespace ui::screens
