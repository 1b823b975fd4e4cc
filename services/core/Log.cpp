// The log facility: settings, completion of events, the two outputs and the subscriber.
#include "services/core/Log.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>

#include "platform/runtime/UnhandledFailure.h"
#include "services/guard/Exceptions.h"
#include "services/guard/SharedSlot.h"
#include "util/base/DateTimeText.h"

namespace services {

namespace {

// The optional minimum level in one word: bit 32 is the presence flag, the low 32 bits the value.
constexpr std::uint64_t kLevelPresent = std::uint64_t{1} << 32;

struct Settings {
  SharedSlot<const std::string> defaultSource;
  SharedSlot<const std::string> originTag;
  std::atomic<std::uint64_t> minimumLevel{0};
  SharedSlot<const Log::LineSubscriber> subscriber;
  // Recorded by the facility's first use; seconds since start are measured on the steady clock.
  std::chrono::steady_clock::time_point startTime = std::chrono::steady_clock::now();
};

Settings& TheSettings() {
  static Settings settings;
  return settings;
}

// How deeply posts may nest on one thread (a subscriber that logs posts inside a post); deeper
// ones are dropped with a console line instead of recursing until the stack runs out.
constexpr int kMaxNesting = 4;
thread_local int t_nesting = 0;

// Guards both outputs, so a line is never interleaved with another.
std::mutex g_outputLock;

void WriteLine(std::FILE* output, std::string_view line) {
  std::lock_guard<std::mutex> lock(g_outputLock);
  std::fwrite(line.data(), 1, line.size(), output);
  std::fputc('\n', output);
  std::fflush(output);
}

// The console line of last resort when a log entry cannot be written.
void LastResort(std::string_view what) noexcept {
  try {
    std::string line = "log entry lost: ";
    line += what;
    WriteLine(stdout, line);
  } catch (...) {
  }
}

std::string Text(const std::shared_ptr<const std::string>& text) { return text ? *text : std::string(); }

// Milliseconds since start, rounded half to even from the 100 ns ticks.
std::int64_t ElapsedMs() {
  const auto ticks = std::chrono::duration_cast<util::Ticks>(std::chrono::steady_clock::now() - TheSettings().startTime)
                         .count();
  std::int64_t ms = ticks / 10000;
  const std::int64_t rest = ticks % 10000;
  if (rest > 5000 || (rest == 5000 && ms % 2 != 0)) ++ms;
  return ms;
}

// The resident memory of the process in bytes; absent when the system does not tell. Read from
// the system at most once a second: a busy log would otherwise open a file for every line.
std::optional<std::int64_t> ResidentBytes() {
  struct Cache {
    std::mutex lock;  // guards the two fields below
    std::optional<std::chrono::steady_clock::time_point> readAt;
    std::optional<std::int64_t> bytes;
  };
  static Cache cache;
  const auto now = std::chrono::steady_clock::now();
  std::lock_guard<std::mutex> lock(cache.lock);
  if (cache.readAt && now - *cache.readAt < std::chrono::seconds(1)) return cache.bytes;
  cache.readAt = now;
  cache.bytes.reset();
  std::ifstream statm("/proc/self/statm");
  long long sizePages = 0;
  long long residentPages = 0;
  if (statm >> sizePages >> residentPages) {
    cache.bytes = residentPages * static_cast<long long>(::sysconf(_SC_PAGESIZE));
  }
  return cache.bytes;
}

}  // namespace

std::string Log::DefaultSource() { return Text(TheSettings().defaultSource.Load()); }

void Log::SetDefaultSource(std::string_view source) {
  TheSettings().defaultSource.Store(std::make_shared<const std::string>(source));
}

std::string Log::OriginTag() { return Text(TheSettings().originTag.Load()); }

void Log::SetOriginTag(std::string_view tag) { TheSettings().originTag.Store(std::make_shared<const std::string>(tag)); }

std::optional<int> Log::MinimumLevelSetting() {
  const std::uint64_t word = TheSettings().minimumLevel.load(std::memory_order_relaxed);
  if ((word & kLevelPresent) == 0) return std::nullopt;
  return static_cast<int>(static_cast<std::int32_t>(static_cast<std::uint32_t>(word)));
}

void Log::SetMinimumLevelSetting(std::optional<int> level) {
  const std::uint64_t word = level ? (kLevelPresent | static_cast<std::uint32_t>(*level)) : 0;
  TheSettings().minimumLevel.store(word, std::memory_order_relaxed);
}

Log::LineSubscriber Log::Subscriber() {
  const auto subscriber = TheSettings().subscriber.Load();
  return subscriber ? *subscriber : LineSubscriber();
}

void Log::SetOutput(LineSubscriber subscriber) {
  TheSettings().subscriber.Store(subscriber ? std::make_shared<const LineSubscriber>(std::move(subscriber)) : nullptr);
}

int Log::MinimumLevel() { return MinimumLevelSetting().value_or(1); }

bool Log::IsEnabled(int level) { return MinimumLevel() <= level; }

std::string Log::LevelName(int level) {
  switch (level) {
    case 0: return "debug";
    case 1: return "info";
    case 2: return "warning";
    case 3: return "error";
    default: return "level " + std::to_string(level);
  }
}

void Log::Write(std::string_view message, int level) noexcept {
  if (!IsEnabled(level)) return;
  try {
    DiagnosticEvent event;
    event.message = message;
    Post(event, level);
  } catch (...) {
    LastResort(MessageOf(std::current_exception()));
  }
}

void Log::Write(std::string_view message, int level, const DiagnosticEvent& base) noexcept {
  if (!IsEnabled(level)) return;
  try {
    DiagnosticEvent event = base;
    event.message = message;
    Post(event, level);
  } catch (...) {
    LastResort(MessageOf(std::current_exception()));
  }
}

void Log::Post(const DiagnosticEvent& event, int level) noexcept {
  if (!IsEnabled(level)) return;
  if (t_nesting >= kMaxNesting) {
    LastResort("log posts nested too deeply: " + event.message);
    return;
  }
  struct Nesting {
    Nesting() { ++t_nesting; }
    ~Nesting() { --t_nesting; }
  } nesting;
  std::string line;
  try {
    DiagnosticEvent copy = event;
    if (copy.source.empty()) copy.source = DefaultSource();
    copy.originTag = OriginTag();
    if (copy.levelName.empty()) copy.levelName = LevelName(level);
    if (!copy.unixMs) copy.unixMs = util::DateTimeText::NowUnixMs();
    copy.dateTimeText = util::DateTimeText::FormatUnixMs(*copy.unixMs);
    copy.elapsedMs = ElapsedMs();
    copy.memoryBytes = ResidentBytes();
    line = copy.ToJsonLine();
    WriteLine(level <= 1 ? stdout : stderr, line);
  } catch (...) {
    LastResort(MessageOf(std::current_exception()));
    return;
  }
  try {
    if (const auto subscriber = TheSettings().subscriber.Load()) (*subscriber)(line);
  } catch (...) {
    LastResort("the log subscriber failed: " + MessageOf(std::current_exception()));
  }
}

void Log::ExceptionAtLevel1(const std::exception_ptr& failure) {
  if (!failure) throw NullReferenceError("Log::ExceptionAtLevel1 needs a failure");
  DiagnosticEvent event;
  event.exceptionMessage = MessageOf(failure);
  event.exceptionStackTrace = StackTraceOf(failure).value_or(std::string());
  Post(event, 1);
}

void Log::ExceptionAtLevel2(const std::exception_ptr& failure, std::string_view text) {
  if (!failure) throw NullReferenceError("Log::ExceptionAtLevel2 needs a failure");
  DiagnosticEvent event;
  event.message = text;
  event.exceptionMessage = MessageOf(failure);
  event.exceptionStackTrace = StackTraceOf(failure).value_or(std::string());
  Post(event, 2);
}

void Log::LogException(const std::exception_ptr& failure) {
  if (!failure) throw NullReferenceError("Log::LogException needs a failure");
  DiagnosticEvent event;
  event.exceptionMessage = MessageOf(failure);
  event.exceptionStackTrace = StackTraceOf(failure).value_or(std::string());
  Post(event, 2);
}

void Log::CatchUnhandled() {
  platform::UnhandledFailure::SetHandler([](const std::exception_ptr& failure, std::string_view) {
    if (failure) {
      DiagnosticEvent::FromException(failure, std::string("an unhandled failure escaped"));
    } else {
      Level3("an unhandled failure escaped");
    }
  });
}

}  // namespace services
