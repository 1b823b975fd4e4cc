/*
 * Lists the activities that can take the shared items and runs the picked one after the sheet has
 * gone. Placeholder values decide the listing and can supply the heading; the real items are asked
 * for only when content is built for an activity type. ChooseActivity stores the choice and
 * dismisses, ViewDidDisappear posts the run to the main loop, and Complete reports the outcome.
 * ViewWillAppear clears the choice and the told flag, so each showing starts afresh and reports at
 * most once.
 */
#include "platform/controllers/ActivitySheet.h"

#include <stdexcept>
#include <utility>

#include "platform/runtime/MainThread.h"
#include "platform/runtime/Runtime.h"

namespace platform {
namespace {

// Takes the value of a plain item, or asks its source.
template <typename Ask>
std::optional<ActivityItem> Resolve(const ActivitySheetItem& item, Ask ask) {
  if (const auto* text = std::get_if<std::string>(&item)) return ActivityItem{*text};
  if (const auto* url = std::get_if<Url>(&item)) return ActivityItem{*url};
  const auto& source = std::get<std::shared_ptr<ActivityItemSource>>(item);
  // A null source is tolerated and counts as having no value, so callers skip the item.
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
  // Rejecting null here lets the listing code call each activity without checking it.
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

// Built anew on each call, and its positions are the indexes RunActivity and ChooseActivity take.
// If the first of three activities cannot perform, index 0 means the second.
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
    // Subject and metadata are taken as a pair from one source. A source that gives neither leaves
    // both empty, so the next one is asked; after that the remaining sources supply items only.
    if (source && *source && content.subject.empty() && !content.metadata) {
      content.subject = (*source)->SubjectFor(activityType);
      content.metadata = (*source)->GetLinkMetadata();
    }
  }
  return content;
}

std::shared_ptr<Activity> ActivitySheet::Listed(std::size_t index, const char* member) const {
  const auto listed = ListedActivities();
  if (index >= listed.size())
    throw std::out_of_range(std::string("ActivitySheet::") + member + ": the activity " + std::to_string(index) +
                            " is not one of the " + std::to_string(listed.size()) + " listed");
  return listed[index];
}

void ActivitySheet::Run(Activity& activity) {
  // The items are asked for again by activity type, because the listing saw only placeholders.
  activity.Prepare(ContentFor(activity.Type()).items);
  activity.Perform();
}

void ActivitySheet::RunActivity(std::size_t index) {
  PLATFORM_ASSERT_MAIN("ActivitySheet::RunActivity");
  // The temporary shared_ptr from Listed keeps the activity alive until Run returns.
  Run(*Listed(index, "RunActivity"));
}

void ActivitySheet::ChooseActivity(std::size_t index) {
  PLATFORM_ASSERT_MAIN("ActivitySheet::ChooseActivity");
  // A bad index throws here, leaving the sheet open and the earlier choice unchanged. The choice
  // must be stored before Dismiss, because ViewDidDisappear reads it.
  chosen_ = Listed(index, "ChooseActivity");
  Dismiss(true);
}

void ActivitySheet::ViewWillAppear(bool animated) {
  DialogController::ViewWillAppear(animated);
  chosen_.reset();
  told_ = false;
}

void ActivitySheet::ViewDidDisappear(bool animated) {
  DialogController::ViewDidDisappear(animated);
  // The chosen activity takes over once the sheet has gone, in a turn of its own; the sheet stays
  // alive until it has run and the completion has been told.
  auto self = std::static_pointer_cast<ActivitySheet>(Self());
  // The exchange empties chosen_, so a further disappearance cannot run the same activity twice.
  Runtime::Main()->Post([self, chosen = std::exchange(chosen_, nullptr)] {
    if (!chosen) {
      self->Complete(std::nullopt, false);
      return;
    }
    try {
      self->Run(*chosen);
    } catch (...) {
      // The handler hears of the failure first, then the exception goes on to the main loop.
      self->Complete(chosen->Type(), false);
      throw;
    }
    self->Complete(chosen->Type(), true);
  });
}

void ActivitySheet::Complete(const std::optional<std::string>& activityType, bool completed) {
  if (told_) return;
  // Set before the handler is called, so a nested call to Complete cannot tell it twice.
  told_ = true;
  if (completion_) {
    const CompletionHandler handler = completion_;  // the handler may replace itself
    handler(activityType, completed);
  }
}

// The first item that yields something wins, trying a source's link title, then its subject, then
// its placeholder. A source that gives none of these followed by the text "Hello" produces
// "Hello". A plain text item ends the search even when it is empty.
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
  // Rows follow the order of ListedActivities, but a title row shifts them by one: activity 0 is
  // then row 1 of the group.
  for (const auto& a : ListedActivities()) main.rows.push_back({DialogRowKind::Item, a->Title(), a->Image()});
  DialogGroup close;
  close.rows.push_back({DialogRowKind::Cancel, "Close", nullptr});
  return {std::move(main), std::move(close)};
}

}  // namespace platform
