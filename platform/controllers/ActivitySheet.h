// The share sheet: items to share (values, or sources that answer per activity) and the
// application's own activities, listed under the items' subject.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/controllers/DialogController.h"
#include "platform/kit/Url.h"

namespace platform {

class Bitmap;

// What an activity gets: a text or a URL.
using ActivityItem = std::variant<std::string, Url>;

// A link's title and where it comes from, shown at the top of the sheet.
struct LinkMetadata {
  std::string title;
  std::optional<Url> originUrl;
};

// Answers the item to share for each activity, as the sheet asks.
class ActivityItemSource {
 public:
  virtual ~ActivityItemSource();
  // None: the source gives the activity nothing.
  [[nodiscard]] virtual std::optional<ActivityItem> ItemFor(const std::string& activityType) = 0;
  [[nodiscard]] virtual std::optional<ActivityItem> PlaceholderItem() = 0;
  [[nodiscard]] virtual std::string SubjectFor(const std::string& activityType);
  [[nodiscard]] virtual std::optional<LinkMetadata> GetLinkMetadata();
};

// An activity of the application's own: listed when it can perform with the items; prepared
// with them, then performed, when the user picks it.
class Activity {
 public:
  virtual ~Activity();
  [[nodiscard]] virtual std::string Title() const = 0;
  [[nodiscard]] virtual std::string Type() const = 0;
  [[nodiscard]] virtual std::shared_ptr<const Bitmap> Image() const;
  [[nodiscard]] virtual bool CanPerform(const std::vector<ActivityItem>& items) const;
  virtual void Prepare(const std::vector<ActivityItem>& items);
  virtual void Perform();
};

using ActivitySheetItem = std::variant<std::string, Url, std::shared_ptr<ActivityItemSource>>;

// What the sheet hands an activity: the items for its type, with the sources' subject and link
// metadata for it.
struct ActivityContent {
  std::vector<ActivityItem> items;
  std::string subject;
  std::optional<LinkMetadata> metadata;
};

class ActivitySheet : public DialogController {
 public:
  // Told once per showing, in a turn of the main loop after the sheet has gone: the chosen
  // activity's type and true once it has performed (false when performing failed), or no type
  // and false when the sheet closed without a choice.
  using CompletionHandler = std::function<void(const std::optional<std::string>& activityType, bool completed)>;

  ActivitySheet(std::vector<ActivitySheetItem> items, std::vector<std::shared_ptr<Activity>> activities);
  ~ActivitySheet() override;

  [[nodiscard]] const std::vector<ActivitySheetItem>& Items() const { return items_; }
  [[nodiscard]] const std::vector<std::shared_ptr<Activity>>& ApplicationActivities() const { return activities_; }
  // The activities the sheet lists: those that can perform with the placeholder items.
  [[nodiscard]] std::vector<std::shared_ptr<Activity>> ListedActivities() const;
  // Asks each source for its item for the activity type, and the first source that answers for
  // the subject and the link metadata.
  [[nodiscard]] ActivityContent ContentFor(const std::string& activityType) const;
  // Prepares the listed activity with its items, then performs it. A number outside the listed
  // ones is a std::out_of_range naming it.
  void RunActivity(std::size_t index);
  // The user picks the listed activity: the sheet goes, then in a later turn of the main loop the
  // activity is prepared and performed and the completion handler told. A number outside the
  // listed ones is a std::out_of_range naming it.
  void ChooseActivity(std::size_t index);

  void SetCompletionHandler(CompletionHandler handler) { completion_ = std::move(handler); }

  [[nodiscard]] bool PresentsInPopoverOnPad() const override { return true; }

 protected:
  void LoadView() override;
  void ViewWillAppear(bool animated) override;
  void ViewDidDisappear(bool animated) override;
  [[nodiscard]] std::vector<DialogGroup> Groups() const override;

 private:
  [[nodiscard]] std::vector<ActivityItem> PlaceholderItems() const;
  [[nodiscard]] std::string Heading() const;
  [[nodiscard]] std::shared_ptr<Activity> Listed(std::size_t index, const char* member) const;
  void Run(Activity& activity);
  void Complete(const std::optional<std::string>& activityType, bool completed);

  std::vector<ActivitySheetItem> items_;
  std::vector<std::shared_ptr<Activity>> activities_;
  CompletionHandler completion_;
  std::shared_ptr<Activity> chosen_;
  bool told_ = false;
};

}  // namespace platform
