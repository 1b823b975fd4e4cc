// Sharing a link: the platform's share sheet with one item that describes the link (its URL, a
// subject and link metadata) and an activity of the application's own that opens the link in the
// browser.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controllers/ActivitySheet.h"
#include "platform/kit/Url.h"

namespace platform {
class View;
class ViewController;
}  // namespace platform

namespace ui::ios {

// What the activity icon is drawn for.
struct ShareDisplay {
  bool phoneSized = true;
  double scale = 1;
};

// Answers the same link and subject for every activity; the link metadata's title is the
// subject, its origin the file URL of the attachment path when there is one.
class ShareActivityItemSource : public platform::ActivityItemSource {
 public:
  ShareActivityItemSource(std::optional<platform::Url> item, std::string subject,
                          std::optional<std::string> attachmentPath);
  [[nodiscard]] std::optional<platform::ActivityItem> ItemFor(const std::string& activityType) override;
  [[nodiscard]] std::optional<platform::ActivityItem> PlaceholderItem() override;
  [[nodiscard]] std::string SubjectFor(const std::string& activityType) override;
  [[nodiscard]] std::optional<platform::LinkMetadata> GetLinkMetadata() override;

 private:
  std::optional<platform::Url> item_;
  std::string subject_;
  std::optional<std::string> attachmentPath_;
};

// Opens the last URL it was prepared with, when it is an https link or one of the application's
// own scheme: a shared item of another scheme (a file, a script) is not the browser's business.
class CustomBrowserActivity : public platform::Activity {
 public:
  static constexpr std::string_view kTitle = "Open in Browser";
  static constexpr std::string_view kType = "com.tovmar.activity.open-in-browser";
  // North-east arrow.
  static constexpr std::string_view kGlyph = "\xE2\x86\x97";
  static constexpr std::string_view kApplicationScheme = "tovmar";
  // The icon's side in points.
  static constexpr int kPhoneIconSide = 60;
  static constexpr int kPadIconSide = 76;

  explicit CustomBrowserActivity(ShareDisplay display);

  [[nodiscard]] std::string Title() const override { return std::string(kTitle); }
  [[nodiscard]] std::string Type() const override { return std::string(kType); }
  [[nodiscard]] std::shared_ptr<const platform::Bitmap> Image() const override;
  [[nodiscard]] bool CanPerform(const std::vector<platform::ActivityItem>& items) const override;
  void Prepare(const std::vector<platform::ActivityItem>& items) override;
  void Perform() override;

  [[nodiscard]] const std::optional<platform::Url>& PreparedUrl() const { return url_; }
  // The glyph centred in black at 0.8 of the side on a transparent square of side points at the
  // scale.
  [[nodiscard]] static std::shared_ptr<const platform::Bitmap> DrawIcon(ShareDisplay display);

 private:
  ShareDisplay display_;
  std::optional<platform::Url> url_;
};

class ShareSheet {
 public:
  // Shows the share sheet from the presenting controller: one link item (when the link text is
  // not empty; a text that is no URL gives the source no item) and the browser activity. The
  // completion is told once the sheet has gone (see ActivitySheet::CompletionHandler).
  static void Present(const std::shared_ptr<platform::ViewController>& presenting,
                      const std::shared_ptr<platform::View>& anchor, const std::string& subject,
                      const std::optional<std::string>& attachmentPath, const std::string& linkText,
                      ShareDisplay display, platform::ActivitySheet::CompletionHandler completion = {});
  // Where the controller shows in a popover (the pad), it points at the anchor's frame in the
  // presenting controller's view; the anchor must then be in a view (else a
  // services::NullReferenceError). Presents animated and does not wait.
  static void PresentController(const std::shared_ptr<platform::ViewController>& presenting,
                                const std::shared_ptr<platform::View>& anchor,
                                const std::shared_ptr<platform::ViewController>& controller);
};

}  // namespace ui::ios
