// ContentId: the revision of a stored document, derived from its content, and the stamping of
// a changed document before it is saved.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace services {

// The identity and time stamps of a stored document, as the stamping reads and writes them.
// Times are UTC milliseconds since 1970-01-01.
struct DocumentStamps {
  std::optional<std::string> Id;
  std::optional<std::string> Revision;
  std::optional<std::string> PreviousRevision;
  std::optional<std::int64_t> Created;
  std::int64_t Modified = 0;

  friend bool operator==(const DocumentStamps&, const DocumentStamps&) = default;
};

class ContentId {
 public:
  // The one-line JSON of the document taken with its revision cleared.
  using ContentText = std::function<std::string(const DocumentStamps&)>;
  // Milliseconds since 1970.
  using Clock = std::function<std::int64_t()>;

  // The short id (22 characters) of the text-hash GUID of the JSON text.
  [[nodiscard]] static std::string OfText(std::string_view json);

  // The content identifier of the document whose stamps are given: OfText of its content with
  // the revision cleared, so two copies that differ only in their revision agree.
  [[nodiscard]] static std::string Compute(const DocumentStamps& stamps, const ContentText& content);

  // Stamps a changed document: false, changing nothing, when its revision equals its content
  // identifier; otherwise it gets a new short id when it has none, Created (when absent) and
  // Modified = now, PreviousRevision = its revision, and Revision = the content identifier taken
  // after those changes; returns true. `now` defaults to the stamping clock.
  static bool Refresh(DocumentStamps& stamps, const ContentText& content,
                      std::optional<std::int64_t> now = std::nullopt);
  // The stamping clock: the system clock unless one is set. A replayed run sets a fixed one, so
  // that what it stores says the same times every run. Any thread; an empty clock puts the system
  // clock back.
  static void SetClock(Clock clock);
};

}  // namespace services
