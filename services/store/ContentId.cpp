// Content identifiers and the stamping of changed documents.
#include "services/store/ContentId.h"

#include "util/base/DateTimeText.h"
#include "util/base/GuidText.h"

namespace services {

std::string ContentId::OfText(std::string_view json) {
  return util::GuidText::ToShortId(util::GuidText::FromTextHash(json));
}

std::string ContentId::Compute(const DocumentStamps& stamps, const ContentText& content) {
  DocumentStamps cleared = stamps;
  cleared.Revision.reset();
  return OfText(content(cleared));
}

bool ContentId::Refresh(DocumentStamps& stamps, const ContentText& content, std::optional<std::int64_t> now) {
  if (stamps.Revision && Compute(stamps, content) == *stamps.Revision) return false;
  const std::int64_t time = now ? *now : util::DateTimeText::NowUnixMs();
  if (!stamps.Id) stamps.Id = util::GuidText::NewShortId();
  if (!stamps.Created) stamps.Created = time;
  stamps.PreviousRevision = stamps.Revision;
  stamps.Modified = time;
  stamps.Revision = Compute(stamps, content);
  return true;
}

}  // namespace services
