/*
 * Builds a share sheet from at most one link item and one browser activity, then presents it. The
 * item source answers the sheet's questions from values fixed when it was made. The activity works
 * in two steps: Prepare remembers a URL from the shared items and Perform opens it if its scheme
 * is accepted. Presentation is a step of its own that takes any controller and, where that
 * controller has a popover, first points it at the anchor.
 */
#include "ui/ios/periphery/ShareSheet.h"

#include <utility>
#include <variant>

#include "geometry/drawing/DrawingTargetExtensions.h"
#include "geometry/drawing/SolidBrush.h"
#include "geometry/values/ColorRgba.h"
#include "platform/controllers/Popover.h"
#include "platform/controllers/ViewController.h"
#include "platform/graphics/ViewImage.h"
#include "platform/kit/Application.h"
#include "platform/views/View.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/theme/Theme.h"
#include "ui/ios/canvas/NativeCanvas.h"
#include "ui/ios/canvas/NativeImages.h"

namespace ui::ios {

ShareActivityItemSource::ShareActivityItemSource(std::optional<platform::Url> item, std::string subject,
                                                 std::optional<std::string> attachmentPath)
    : item_(std::move(item)), subject_(std::move(subject)), attachmentPath_(std::move(attachmentPath)) {}

std::optional<platform::ActivityItem> ShareActivityItemSource::ItemFor(const std::string& /*activityType*/) {
  return PlaceholderItem();
}

// Also what ItemFor answers, so the placeholder and the shared item cannot differ. Without a URL
// both are none.
std::optional<platform::ActivityItem> ShareActivityItemSource::PlaceholderItem() {
  if (!item_) return std::nullopt;
  return platform::ActivityItem{*item_};
}

std::string ShareActivityItemSource::SubjectFor(const std::string& /*activityType*/) { return subject_; }

std::optional<platform::LinkMetadata> ShareActivityItemSource::GetLinkMetadata() {
  platform::LinkMetadata metadata;
  metadata.title = subject_;
  // The origin is the attachment's file and not the shared link; without an attachment it stays
  // unset.
  if (attachmentPath_) metadata.originUrl = platform::Url::FromFilePath(*attachmentPath_);
  return metadata;
}

CustomBrowserActivity::CustomBrowserActivity(ShareDisplay display) : display_(display) {}

std::shared_ptr<const platform::Bitmap> CustomBrowserActivity::Image() const { return DrawIcon(display_); }

// Accepts items without a URL as well; Perform then has nothing to open and returns.
bool CustomBrowserActivity::CanPerform(const std::vector<platform::ActivityItem>& /*items*/) const { return true; }

void CustomBrowserActivity::Prepare(const std::vector<platform::ActivityItem>& items) {
  for (const auto& item : items) {
    // Later URLs overwrite earlier ones, and items of other kinds are passed over. A list without
    // a URL leaves the one from an earlier call in place.
    if (const auto* url = std::get_if<platform::Url>(&item)) url_ = *url;
  }
}

void CustomBrowserActivity::Perform() {
  if (!url_) return;
  // Plain http is dropped silently too; only https and the application's scheme reach OpenUrl.
  if (url_->Scheme() != "https" && url_->Scheme() != kApplicationScheme) return;
  platform::Application::Shared().OpenUrl(*url_);
}

std::shared_ptr<const platform::Bitmap> CustomBrowserActivity::DrawIcon(ShareDisplay display) {
  const int side = display.phoneSized ? kPhoneIconSide : kPadIconSide;
  auto canvas = NativeCanvas::CreateBitmap(side, side, CanvasOpacity::Transparent, BitmapOptions::AtScale(display.scale));
  const auto theme = framework::Theme::Current();
  // On a phone the side is 60, so the font size is 48 and the centre (30, 30); on the pad 76 gives
  // 60.8 and (38, 38).
  const auto font = theme->FontFromChoice(framework::Theme::FontChoiceB(), side * 0.8);
  // Alpha comes first: 255 followed by three zeros is opaque black.
  const auto brush = geometry::SolidBrush::Create(geometry::ColorRgba(255, 0, 0, 0));
  geometry::DrawingTargetExtensions::DrawTextCentered(*canvas, kGlyph, font, brush.get(), side * 0.5, side * 0.5);
  return FromView(*canvas).BitmapOf();
}

void ShareSheet::Present(const std::shared_ptr<platform::ViewController>& presenting,
                         const std::shared_ptr<platform::View>& anchor, const std::string& subject,
                         const std::optional<std::string>& attachmentPath, const std::string& linkText,
                         ShareDisplay display, platform::ActivitySheet::CompletionHandler completion) {
  std::vector<platform::ActivitySheetItem> items;
  // An empty link leaves the sheet without items, but it is still shown with the browser activity.
  if (!linkText.empty()) {
    items.emplace_back(std::make_shared<ShareActivityItemSource>(platform::Url::Parse(linkText), subject, attachmentPath));
  }
  std::vector<std::shared_ptr<platform::Activity>> activities{std::make_shared<CustomBrowserActivity>(display)};
  auto sheet = std::make_shared<platform::ActivitySheet>(std::move(items), std::move(activities));
  sheet->SetCompletionHandler(std::move(completion));
  PresentController(presenting, anchor, sheet);
}

void ShareSheet::PresentController(const std::shared_ptr<platform::ViewController>& presenting,
                                   const std::shared_ptr<platform::View>& anchor,
                                   const std::shared_ptr<platform::ViewController>& controller) {
  if (!presenting) throw services::NullReferenceError("the share sheet needs a presenting controller");
  // Without a popover the anchor is not looked at and may be null.
  if (auto* popover = controller->GetPopover()) {
    if (!anchor) throw services::NullReferenceError("the share sheet's popover needs an anchor view");
    const auto superview = anchor->Superview();
    if (!superview) throw services::NullReferenceError("the share sheet's anchor view is in no view");
    const auto view = presenting->GetView();
    popover->SetSourceView(view);
    // The frame is relative to the anchor's superview, while the popover measures in the
    // presenting view. With the superview at (20, 100) in that view, an anchor at (10, 5) gives
    // (30, 105).
    popover->SetSourceRect(superview->ConvertRectTo(anchor->Frame(), view.get()));
  }
  // Comes after the popover is set up, because the platform needs its source when it presents.
  presenting->Present(controller, true);
}

}  // namespace ui::ios
