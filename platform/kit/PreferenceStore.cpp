// The settings store: one JSON object in memory, saved whole through an atomic replacement.
#include "platform/kit/PreferenceStore.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "platform/kit/detail/Environment.h"
#include "platform/runtime/Runtime.h"
#include "services/core/Log.h"
#include "util/base/AtomicFile.h"
#include "util/base/JsonText.h"

namespace platform {

// Holds the whole store as one JSON object. A change copies that object under the mutex, edits and
// saves the copy, and only then moves it into values, so a failed save leaves memory as it was. It
// then raises generation and notifies changed, which is what WaitUntil sleeps on. The file is set
// by the constructor and not changed afterwards, so it is read without the lock.
struct PreferenceStore::State {
  std::optional<std::filesystem::path> file;
  mutable std::mutex mutex;  // guards values and generation
  std::condition_variable changed;
  util::JsonValue values = util::JsonValue::object();
  // Counts changes and wake-ups, so that a waiter sees one that came while it asked its predicate.
  std::uint64_t generation = 0;
};

namespace {

// The longest sleep between two askings of a waiter's predicate. A predicate may depend on
// something other than the store, whose change notifies nobody.
constexpr Milliseconds kRecheckInterval{10};

// Saves the values to the file (when the store has one), making its folder first.
void Save(const std::optional<std::filesystem::path>& file, const util::JsonValue& values) {
  if (!file) return;
  // A bare name such as "preferences.json" has no parent, and so no folder to make.
  if (file->has_parent_path()) {
    std::error_code error;
    std::filesystem::create_directories(file->parent_path(), error);
    if (error) throw std::system_error(error, "cannot make the folder of the preference file " + file->string());
  }
  // The library's own text, not JsonText::Serialize, which leaves out null members: the store
  // keeps a value exactly as it was written.
  util::AtomicFile::Write(file->string(), values.dump(2) + "\n");
}

}  // namespace

PreferenceStore::PreferenceStore(std::optional<std::filesystem::path> file) : state_(std::make_unique<State>()) {
  state_->file = std::move(file);
}

PreferenceStore::~PreferenceStore() = default;

std::shared_ptr<PreferenceStore> PreferenceStore::InMemory() {
  return std::shared_ptr<PreferenceStore>(new PreferenceStore(std::nullopt));
}

std::shared_ptr<PreferenceStore> PreferenceStore::AtPath(const std::filesystem::path& file) {
  // The constructor is private, out of reach of std::make_shared, hence the plain new. Load runs
  // before any other thread can hold the store and therefore takes no lock.
  auto store = std::shared_ptr<PreferenceStore>(new PreferenceStore(file));
  store->Load();
  return store;
}

std::filesystem::path PreferenceStore::DefaultPath() {
  std::filesystem::path data;
  // A relative or empty XDG_DATA_HOME counts as unset. With "data" there and HOME as "/home/me",
  // the result is "/home/me/.local/share/steel-member-design/preferences.json".
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute()) {
    data = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    data = std::filesystem::path(home) / ".local" / "share";
  } else {
    throw std::runtime_error("no folder for the preferences: neither XDG_DATA_HOME nor HOME is set");
  }
  return data / "steel-member-design" / "preferences.json";
}

std::shared_ptr<PreferenceStore> PreferenceStore::Current() { return detail::CurrentEnvironment().preferences; }

// Needs a store that has a file: the optional is dereferenced unchecked, and AtPath is the one
// caller.
void PreferenceStore::Load() {
  const auto& file = *state_->file;
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return;
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::system_error(std::make_error_code(std::errc::io_error), "cannot read the preference file " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  // Closed at once because the file may be renamed below, which some systems refuse while it is
  // open.
  in.close();
  util::JsonValue values;
  try {
    values = util::JsonValue::parse(text.str());
  } catch (const std::exception&) {
    // Null stands for text that doesn't parse. It fails the is_object test just as valid JSON of
    // another kind does, such as [1, 2], so both are handled below.
    values = nullptr;
  }
  if (values.is_object()) {
    state_->values = std::move(values);
    return;
  }
  // Kept beside, never overwritten by the next save: the user's settings may be recovered from it.
  auto bad = file;
  bad += ".bad";
  std::filesystem::rename(file, bad, error);
  services::Log::Level3("the preference file " + file.string() + " is not a JSON object; it was moved to " +
                        bad.string() + (error ? " (the move failed: " + error.message() + ")" : std::string()) +
                        " and the preferences start empty");
}

std::optional<std::string> PreferenceStore::ReadText(std::string_view key) const {
  std::lock_guard hold(state_->mutex);
  const auto found = state_->values.find(key);
  if (found == state_->values.end() || !found->is_string()) return std::nullopt;
  // Returns a copy, as a reference into values could be changed by a writer once the lock is
  // released.
  return found->get<std::string>();
}

void PreferenceStore::WriteText(std::string_view key, std::string_view text) {
  {
    std::lock_guard hold(state_->mutex);
    // Copies the whole object, so the cost of a write grows with the store, not with the text.
    // Writing the same text again still saves the file and wakes the waiters.
    auto changed = state_->values;
    changed[std::string(key)] = std::string(text);
    // Saved while the lock is held, so that two writers can't reach the file in a different order
    // than they reach memory. Readers wait for the disk meanwhile.
    Save(state_->file, changed);
    state_->values = std::move(changed);
    ++state_->generation;
  }
  // Notified after the lock is released, so a woken waiter doesn't run straight into a held mutex.
  state_->changed.notify_all();
}

std::optional<std::string> PreferenceStore::ReadObject(std::string_view key) const {
  std::lock_guard hold(state_->mutex);
  const auto found = state_->values.find(key);
  if (found == state_->values.end()) return std::nullopt;
  // Gives JSON text, not the bare value: abc stored by WriteText comes back here with its quotes,
  // and a stored null as the text null, not as absent.
  return found->dump();
}

void PreferenceStore::WriteObject(std::string_view key, std::string_view json) {
  util::JsonValue value;
  try {
    // Parsed before the lock is taken, so malformed text changes nothing and holds up no other
    // thread.
    value = util::JsonValue::parse(json);
  } catch (const std::exception&) {
    constexpr std::size_t kExcerpt = 80;
    // Keeps the message short: a value of 200 bytes shows its first 80 and "...", while one of
    // exactly 80 is shown whole.
    const std::string excerpt = json.size() > kExcerpt ? std::string(json.substr(0, kExcerpt)) + "..." : std::string(json);
    throw std::invalid_argument("the value for the preference \"" + std::string(key) + "\" is no JSON text: " + excerpt);
  }
  {
    std::lock_guard hold(state_->mutex);
    auto changed = state_->values;
    changed[std::string(key)] = std::move(value);
    Save(state_->file, changed);
    state_->values = std::move(changed);
    ++state_->generation;
  }
  state_->changed.notify_all();
}

bool PreferenceStore::Remove(std::string_view key) {
  {
    std::lock_guard hold(state_->mutex);
    // A missing key ends here, with no save and no wake-up.
    if (state_->values.find(key) == state_->values.end()) return false;
    auto changed = state_->values;
    changed.erase(std::string(key));
    Save(state_->file, changed);
    state_->values = std::move(changed);
    ++state_->generation;
  }
  state_->changed.notify_all();
  return true;
}

std::vector<std::string> PreferenceStore::Keys() const {
  // The list is a snapshot; another thread may remove a key before the caller uses it.
  std::lock_guard hold(state_->mutex);
  std::vector<std::string> keys;
  keys.reserve(state_->values.size());
  for (const auto& [key, value] : state_->values.items()) keys.push_back(key);
  return keys;
}

bool PreferenceStore::WaitUntil(const std::function<bool()>& predicate, Milliseconds maxWait) {
  if (Runtime::IsLoopThread()) {
    throw std::logic_error("PreferenceStore::WaitUntil must not block the main thread");
  }
  // Measured in real time on the steady clock, not on the Runtime's clock, so a harness's virtual
  // time doesn't shorten the wait.
  const auto deadline = std::chrono::steady_clock::now() + maxWait;
  std::unique_lock hold(state_->mutex);
  for (;;) {
    // Noted before the predicate is asked. If it is 5 here and a write makes it 6 during the
    // asking, the wait below returns at once and the predicate is asked again.
    const std::uint64_t seen = state_->generation;
    // Asked without the lock: the predicate may read the store.
    hold.unlock();
    const bool holds = predicate();
    hold.lock();
    // Tested before the deadline, so the predicate is asked at least once even with a maxWait of
    // 0, and a late yes still counts.
    if (holds) return true;
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return false;
    // With 25 ms left this sleeps at most 10 ms, with 4 ms left at most 4, so the last asking
    // comes right at the deadline.
    const auto slice = std::min<std::chrono::steady_clock::duration>(deadline - now, kRecheckInterval);
    state_->changed.wait_for(hold, slice, [&] { return state_->generation != seen; });
  }
}

// Raises generation though no value changed, because waiters test the number: a bare notification
// would send them back to sleep. Doing so under the mutex keeps it from slipping in between a
// waiter's test and its sleep.
void PreferenceStore::Wake() {
  {
    std::lock_guard hold(state_->mutex);
    ++state_->generation;
  }
  state_->changed.notify_all();
}

const std::optional<std::filesystem::path>& PreferenceStore::File() const { return state_->file; }

}  // namespace platform
