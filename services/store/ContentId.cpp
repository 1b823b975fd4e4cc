// Content identifiers and the stamping of changed documents.
#include "services/store/ContentId.h"

#include <mutex>
#include <utility>

#include "util/base/DateTimeText.h"
#include "util/base/GuidText.h"

namespace services {

namespace {

std::mutex& StampClockMutex() {
  static std::mutex mutex;
  return mutex;
}

ContentId::Clock& StampClock() {
  static ContentId::Clock clock;
  return clock;
}

// The lock stays held while the clock runs, so a clock that calls SetClock would lock the same
// non-recursive mutex twice.
std::int64_t StampTime() {
  const std::lock_guard<std::mutex> lock(StampClockMutex());
  return StampClock() ? StampClock()() : util::DateTimeText::NowUnixMs();
}

}  // namespace

void ContentId::SetClock(Clock clock) {
  const std::lock_guard<std::mutex> lock(StampClockMutex());
  StampClock() = std::move(clock);
}

std::string ContentId::OfText(std::string_view json) {
  return util::GuidText::ToShortId(util::GuidText::FromTextHash(json));
}

// Clears the revision in a copy, so the caller's stamps stay as they are and the identifier never
// feeds into itself.
std::string ContentId::Compute(const DocumentStamps& stamps, const ContentText& content) {
  DocumentStamps cleared = stamps;
  cleared.Revision.reset();
  return OfText(content(cleared));
}

bool ContentId::Refresh(DocumentStamps& stamps, const ContentText& content, std::optional<std::int64_t> now) {
  // A document without a revision counts as changed and goes on to be stamped.
  if (stamps.Revision && Compute(stamps, content) == *stamps.Revision) return false;
  const std::int64_t time = now ? *now : StampTime();
  if (!stamps.Id) stamps.Id = util::GuidText::NewShortId();
  if (!stamps.Created) stamps.Created = time;
  stamps.PreviousRevision = stamps.Revision;
  stamps.Modified = time;
  // Must come last: the content is taken from the stamps as just set. Computed any earlier, the
  // revision could differ from what the next Refresh computes, and an unchanged document would be
  // stamped again.
  stamps.Revision = Compute(stamps, content);
  return true;
}

}  // namespace services
