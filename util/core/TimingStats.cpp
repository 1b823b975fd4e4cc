// A small instrument for how long named operations take.
#include "util/core/TimingStats.h"

#include <malloc.h>

#include <charconv>

#include "services/core/Log.h"
#include "services/guard/Guard.h"

namespace util {

namespace {

// Turns measured durations into log lines and windowed averages per name. Measure, directly or
// through Wrapper, hands each finished run to Report, which records it in the shared instance and
// then logs. The entries are reached only inside the gate, so threads can report at the same time.
std::size_t MemoryInUse() {
  // Bytes handed out by the allocator and not yet returned.
  return mallinfo2().uordblks;
}

}  // namespace

TimingStats& TimingStats::Shared() {
  static TimingStats stats;
  return stats;
}

std::function<void(const std::function<void()>&)> TimingStats::Wrapper(std::string name, int level) {
  // The closure owns its copy of the name, so it may outlive the caller's string.
  return [name = std::move(name), level](const std::function<void()>& action) { Measure(name, action, level); };
}

void TimingStats::Report(std::string_view name, int level, std::chrono::nanoseconds elapsed) {
  services::Guard::Fail(services::Guard::Soft(), "timing measured: " + std::string(name), nullptr, 1);
  const double milliseconds = std::chrono::duration<double, std::milli>(elapsed).count();
  const std::string line = std::string(name) + ": " + FormatMilliseconds(milliseconds) + " ms";
  // Recorded before the summary is built, so that the summary already includes this run.
  Shared().Record(name, milliseconds);
  if (services::Log::IsEnabled(level)) {
    services::Log::Write(Shared().Summary(), level);
    services::Log::Write("memory in use: " + std::to_string(MemoryInUse()) + " bytes", level);
  }
  services::Log::Write(line, level);
}

void TimingStats::Record(std::string_view name, double milliseconds) {
  gate_.Run([&] {
    Entry& entry = entries_[std::string(name)];
    // The test precedes the increment: the eleventh sample sees a count of 10 and still joins, the
    // twelfth sees 11 and starts again at 1.
    if (entry.Count > kWindow) entry = Entry{};
    entry.Count += 1;
    entry.TotalMs += milliseconds;
  });
}

std::string TimingStats::Summary() {
  return gate_.Run([&] {
    std::string text;
    for (const auto& [name, entry] : entries_) {
      if (!text.empty()) text += "; ";
      // Count is at least 1 here, because Record creates an entry and counts its sample within one
      // gate run.
      text += name + ": " + FormatMilliseconds(entry.TotalMs / entry.Count) + " ms";
    }
    return text;
  });
}

std::optional<TimingStats::Entry> TimingStats::EntryOf(std::string_view name) {
  return gate_.Run([&]() -> std::optional<Entry> {
    // Copies the entry while the gate is held, so the caller keeps no pointer into the map.
    if (const Entry* entry = entries_.Find(std::string(name))) return *entry;
    return std::nullopt;
  });
}

void TimingStats::Clear() {
  gate_.Run([&] { entries_.Clear(); });
}

std::string TimingStats::FormatMilliseconds(double milliseconds) {
  char text[64];
  const auto [end, error] = std::to_chars(text, text + sizeof text, milliseconds, std::chars_format::fixed, 3);
  // A value too long for the 64 characters gives "?"; 12.3456 gives "12.346".
  if (error != std::errc()) return "?";
  return std::string(text, end);
}

}  // namespace util
