// The platform's settings store: texts and JSON values by key, kept in one JSON file.
//
// The file is one JSON object, replaced as a whole on every change through a synced temporary
// file and a rename, so a write that fails part-way leaves the previous file as it was (and the
// store as it was: the failure reaches the writer). A file that does not read as a JSON object is
// reported once, moved aside as "<file>.bad" and read as empty, so that nothing is lost
// silently. Tests use a store in memory, or one in a temporary folder.
//
// Safe from any thread: the core services read and write it from start-up work on workers.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/TaskPool.h"

namespace platform {

class PreferenceStore {
 public:
  // A store that keeps nothing beyond the process.
  static std::shared_ptr<PreferenceStore> InMemory();
  // A store kept in the file, read now when the file exists (see above for a corrupt one). A
  // file that exists but cannot be read throws std::system_error naming it.
  static std::shared_ptr<PreferenceStore> AtPath(const std::filesystem::path& file);
  // "<data>/steel-member-design/preferences.json", where data is $XDG_DATA_HOME when set and
  // absolute, else $HOME/.local/share. Throws std::runtime_error when neither gives a folder.
  static std::filesystem::path DefaultPath();
  // The application's store.
  static std::shared_ptr<PreferenceStore> Current();

  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // The text under the key; absent when the key is missing or holds another kind of value.
  [[nodiscard]] std::optional<std::string> ReadText(std::string_view key) const;
  // Stores the text under the key (a new key goes last in Keys). A failed save throws
  // std::system_error and changes nothing.
  void WriteText(std::string_view key, std::string_view text);
  // The JSON text of the value under the key (an object, typically); absent when missing.
  [[nodiscard]] std::optional<std::string> ReadObject(std::string_view key) const;
  // Stores the JSON value of the text under the key. Malformed JSON throws
  // std::invalid_argument; a failed save as WriteText.
  void WriteObject(std::string_view key, std::string_view json);
  // Removes the key; true when it was there. A failed save as WriteText.
  bool Remove(std::string_view key);
  // The stored keys, in the order they were first written.
  [[nodiscard]] std::vector<std::string> Keys() const;

  // Waits until the predicate holds or `maxWait` has passed, re-checking it whenever the store
  // changes or Wake is called and at least every 10 ms; returns the predicate's last answer. It
  // never sleeps out the whole time when the predicate comes true earlier. Refuses (throws
  // std::logic_error) on the main loop's thread, which must never block.
  bool WaitUntil(const std::function<bool()>& predicate, Milliseconds maxWait);
  // Re-checks the predicates of the waiting threads now.
  void Wake();

  // The file, for a store kept in one.
  [[nodiscard]] const std::optional<std::filesystem::path>& File() const;

 private:
  struct State;
  explicit PreferenceStore(std::optional<std::filesystem::path> file);
  void Load();

  std::unique_ptr<State> state_;
};

}  // namespace platform
