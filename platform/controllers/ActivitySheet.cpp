#include "platform/controllers/ActivitySheet.h"

#include <stdexcept>

#include "platform/runtime/MainThread.h"

namespace platform {
namespace {

// Takes the value of a plain item, or asks its source.
template <typename Ask>
std::optional<ActivityItem> Resolve(const ActivitySheetItem& item, Ask ask) {
  if (const auto* text = std::get_if<std::string>(&item)) return ActivityItem{*text};
  if (const auto* url = std::get_if<Url>(&item)) return ActivityItem{*url};
  const auto& source = std::get<std::shared_ptr<ActivityItemSource>>(item);
  return source ? ask(*source) : std::nullopt;
}

std::string TextOf(const ActivityItem& item) {
  if (const auto* text = std::get_if<std::string>(&item)) return *text;
  return std::get<Url>(item).Text();
}

}  // namespace

ActivityItemSource::~ActivityItemSource() = default;
std::string ActivityItemSource::SubjectFor(const std::string& activityType) {
  (void)activityType;
  return {};
}
std::optional<LinkMetadata> ActivityItemSource::GetLinkMetadata() { return std::nullopt; }

Activity::~Activity() = default;
std::shared_ptr<const Bitmap> Activity::Image() const { return nullptr; }
bool Activity::CanPerform(const std::vector<ActivityItem>& items) const {
  (void)items;
  return true;
}
void Activity::Prepare(const std::vector<ActivityItem>& items) { (void)items; }
void Activity::Perform() {}

ActivitySheet::ActivitySheet(std::vector<ActivitySheetItem> items, std::vector<std::shared_ptr<Activity>> activities)
    : DialogController(DialogPlacement::Bottom, "ActivitySheet"), items_(std::move(items)), activities_(std::move(activities)) {
  for (const auto& a : activities_)
    if (!a) throw std::invalid_argument("ActivitySheet: an application activity is null");
}

ActivitySheet::~ActivitySheet() = default;

std::vector<ActivityItem> ActivitySheet::PlaceholderItems() const {
  std::vector<ActivityItem> out;
  for (const auto& item : items_)
    if (auto value = Resolve(item, [](ActivityItemSource& s) { return s.PlaceholderItem(); })) out.push_back(*value);
  return out;
}

std::vector<std::shared_ptr<Activity>> ActivitySheet::ListedActivities() const {
  const auto placeholders = PlaceholderItems();
  std::vector<std::shared_ptr<Activity>> out;
  for (const auto& a : activities_)
    if (a->CanPerform(placeholders)) out.push_back(a);
  return out;
}

ActivityContent ActivitySheet::ContentFor(const std::string& activityType) const {
  ActivityContent content;
  for (const auto& item : items_) {
    if (auto value = Resolve(item, [&](ActivityItemSource& s) { return s.ItemFor(activityType); })) content.items.push_back(*value);
    const auto* source = std::get_if<std::shared_ptr<ActivityItemSource>>(&item);
    if (source && *source && content.subject.empty() && !content.metadata) {
      content.subject = (*source)->SubjectFor(activityType);
      content.metadata = (*source)->GetLinkMetadata();
    }
  }
  return content;
}

void ActivitySheet::RunActivity(std::size_t index) {
  PLATFORM_ASSERT_MAIN("ActivitySheet::RunActivity");
  const auto listed = ListedActivities();
  if (index >= listed.size())
    throw std::out_of_range("ActivitySheet::RunActivity: the activity " + std::to_string(index) + " is not one of the " +
                            std::to_string(listed.size()) + " listed");
  const auto& activity = listed[index];
  activity->Prepare(ContentFor(activity->Type()).items);
  activity->Perform();
}

std::string ActivitySheet::Heading() const {
  for (const auto& item : items_) {
    if (const auto* source = std::get_if<std::shared_ptr<ActivityItemSource>>(&item); source && *source) {
      if (auto metadata = (*source)->GetLinkMetadata(); metadata && !metadata->title.empty()) return metadata->title;
      if (auto subject = (*source)->SubjectFor(""); !subject.empty()) return subject;
    }
    if (auto value = Resolve(item, [](ActivityItemSource& s) { return s.PlaceholderItem(); })) return TextOf(*value);
  }
  return {};
}

void ActivitySheet::LoadView() {
  DialogController::LoadView();
  ViewController::SetTitle(Heading());
}

std::vector<DialogGroup> ActivitySheet::Groups() const {
  DialogGroup main;
  if (!Title().empty()) main.rows.push_back({DialogRowKind::Title, Title(), nullptr});
  for (const auto& a : ListedActivities()) main.rows.push_back({DialogRowKind::Item, a->Title(), a->Image()});
  DialogGroup close;
  close.rows.push_back({DialogRowKind::Cancel, "Close", nullptr});
  return {std::move(main), std::move(close)};
}

}  // namespace platform
