// The product link bar: two product marks with a separator between them.
#include "ui/screens/base/ProductLinkBar.h"

#include <array>
#include <map>
#include <mutex>
#include <string>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/DrawingTargetExtensions.h"
#include "geometry/drawing/GraphicsPlatform.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/NativeImage.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "geometry/values/Vector2D.h"
#include "numeric/DoubleVector.h"
#include "ui/framework/theme/Theme.h"
#include "ui/screens/base/ProductLinks.h"

namespace ui::screens {
namespace {

// The marks are drawn once at this pixel size and fitted into the bar's squares.
constexpr std::int32_t kMarkPixels = 88;
// The marks' own colours: the products' colours, the same in light and dark style.
const geometry::ColorRgba kSectionsColour{255, 52, 120, 186};
const geometry::ColorRgba kFramesColour{255, 214, 110, 40};

// A rounded tile in the product's colour with a white drawing: an I-section for the section
// product, a portal frame for the frame product.
void DrawMark(geometry::IDrawingTarget& target, std::string_view key, double side) {
  // Any key other than the first one gets the portal frame, so LinkImage rejects unknown keys
  // before it draws.
  const bool sections = key == ProductLinkBar::kFirstImageKey;
  const auto tile = geometry::SolidBrush::Create(sections ? kSectionsColour : kFramesColour);
  target.FillRoundedRectangle(tile.get(), 0, 0, side, side, side * 0.22);
  const auto white = geometry::SolidBrush::Create(geometry::ColorRgba::White);
  // The drawing sits on a grid of eight units per side. With a side of 80, u is 10: the flanges
  // span x 20 to 60 at y 20 to 30 and 50 to 60, and the web fills x 35 to 45 between them.
  const double u = side / 8.0;
  if (sections) {
    target.FillRectangle(white.get(), 2 * u, 2 * u, 4 * u, u);
    target.FillRectangle(white.get(), 3.5 * u, 3 * u, u, 2 * u);
    target.FillRectangle(white.get(), 2 * u, 5 * u, 4 * u, u);
    return;
  }
  geometry::Pen pen(geometry::ColorRgba::White, u * 0.8);
  // One polyline, so that the frame's corners join cleanly.
  const std::array<geometry::Vector2D, 5> frame{geometry::Vector2D{2 * u, 6.5 * u}, geometry::Vector2D{2 * u, 3 * u},
                                                geometry::Vector2D{4 * u, 1.8 * u}, geometry::Vector2D{6 * u, 3 * u},
                                                geometry::Vector2D{6 * u, 6.5 * u}};
  target.DrawFigure(&pen, frame);
}

void OpenFirst(framework::Element& /*image*/) {
  ProductLinks::Shared().OpenProduct(ProductLinks::kFirstProduct, std::string(ProductLinks::kBarSource),
                                     std::string(ProductLinks::kBarDetail));
}
void OpenSecond(framework::Element& /*image*/) {
  ProductLinks::Shared().OpenProduct(ProductLinks::kSecondProduct, std::string(ProductLinks::kBarSource),
                                     std::string(ProductLinks::kBarDetail));
}

}  // namespace

// Checks the key and the graphics service before touching the cache, so neither an unknown key nor
// a missing service leaves an entry behind.
std::shared_ptr<geometry::NativeImage> ProductLinkBar::LinkImage(std::string_view key) {
  if (key != kFirstImageKey && key != kSecondImageKey) return nullptr;
  const auto graphics = geometry::GraphicsPlatform::Current();
  if (!graphics) return nullptr;
  static std::mutex mutex;
  static std::map<std::pair<const geometry::GraphicsPlatform*, std::string>, std::shared_ptr<geometry::NativeImage>>
      cache;
  // The lock is held through the drawing, so two callers asking for the same mark cannot both draw
  // it.
  std::lock_guard hold(mutex);
  // The entry is created as null on first use and filled through the reference. The graphics
  // service is part of the key, so a mark drawn by one service is not handed out under another.
  auto& image = cache[{graphics.get(), std::string(key)}];
  if (!image) {
    image = graphics->CreateImage(kMarkPixels, kMarkPixels);
    const auto canvas = graphics->CreateCanvas(*image);
    // The side is the image's width in points, not kMarkPixels, so the drawing is laid out in the
    // image's own units.
    DrawMark(*canvas, key, image->PointWidth());
  }
  return image;
}

void ProductLinkBar::BuildContent() {
  SetRequestedSize(numeric::DoubleVector::CreateXY(0.0, kHeight));
  first_ = std::make_shared<framework::ImageElement>();
  // LinkImage may give null when there is no graphics service; the element is still created, so
  // layout and taps work on it as usual.
  first_->SetImage(LinkImage(kFirstImageKey));
  second_ = std::make_shared<framework::ImageElement>();
  second_->SetImage(LinkImage(kSecondImageKey));
  AddChildren({first_, second_});
}

// Sets the tap actions on attach, and OnDetached clears them, so the images react to taps only
// while the bar is attached.
void ProductLinkBar::OnAttached() {
  Element::OnAttached();
  // One shared handler per product: the bar carries no state the taps need.
  static const framework::Element::TapCallback first = OpenFirst;
  static const framework::Element::TapCallback second = OpenSecond;
  if (first_) first_->SetTapAction(first);
  if (second_) second_->SetTapAction(second);
}

void ProductLinkBar::OnDetached() {
  if (first_) first_->SetTapAction(nullptr);
  if (second_) second_->SetTapAction(nullptr);
  Element::OnDetached();
}

void ProductLinkBar::LayoutChildren() {
  // Both images are needed, as layout can be asked for before BuildContent has made them.
  if (!first_ || !second_) return;
  const geometry::Box2D box = Bounds();
  const double h = box.Height();
  const double centre = box.X() + box.Width() / 2.0;
  // Both images start as squares as high as the bar. In a bar 320 wide and 44 high at x 0, the
  // centre is 160, so this square starts at 160 - 22 - 44 - 3 = 91 before it is deflated by 3.
  first_->SetFrame(geometry::Box2D::Init(centre - kHalfGap - h - kFirstInset, box.Y(), h, h).Deflate(kFirstInset));
  // In the same bar this square starts at 160 + 22 - 6 = 176 and keeps its full height of 44.
  second_->SetFrame(geometry::Box2D::Init(centre + kHalfGap - 2 * kFirstInset, box.Y(), h, h));
}

// Reads the frames that LayoutChildren set, so the separator is placed correctly only after a
// layout.
void ProductLinkBar::DrawContent(geometry::IDrawingTarget& target) {
  if (!first_ || !second_) return;
  const auto theme = framework::Theme::Current();
  if (!theme) return;
  const geometry::Box2D a = first_->Frame();
  const geometry::Box2D b = second_->Frame();
  const auto brush = geometry::SolidBrush::Create(theme->DefaultStyle().Normal.Main);
  // The separator is centred between the first image's right edge and the second's left edge, not
  // on the bar's centre, so it follows the images if their insets change.
  geometry::DrawingTargetExtensions::DrawTextCentered(target, kSeparator,
                                                      theme->FontFromChoice(framework::Theme::FontChoiceA(), 16.0),
                                                      brush.get(), (a.Right() + b.X()) / 2.0,
                                                      a.Y() + a.Height() / 2.0);
}

void ProductLinkBar::OnPointerPressedCore(framework::PointerInput& input) {
  Element::OnPointerPressedCore(input);
  // The opacity is set on the bar itself, so both images and the separator fade together.
  SetAlpha(kPressedOpacity);
}

void ProductLinkBar::OnPointerReleasedCore(framework::PointerInput& input) {
  Element::OnPointerReleasedCore(input);
  SetAlpha(1.0);
}

// A cancelled press brings no release, so the opacity has to be restored here as well or the bar
// would stay dimmed.
void ProductLinkBar::OnPointerCancelledCore(framework::PointerInput& input) {
  Element::OnPointerCancelledCore(input);
  SetAlpha(1.0);
}

}  // namespace ui::screens
