// The document store: checked entry paths, atomic writes, revision history, archiving and the
// opt-in upload queue.
#include "services/store/DocumentStoreService.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "services/core/ErrorSink.h"
#include "services/core/Log.h"
#include "services/core/SafeInvoke.h"
#include "services/core/TextFiles.h"
#include "services/core/WorkQueue.h"
#include "services/guard/SharedSlot.h"
#include "util/base/AtomicFile.h"
#include "util/base/GuidText.h"

namespace services {
namespace {

namespace fs = std::filesystem;

SharedSlot<DocumentStoreService>& Slot() {
  static SharedSlot<DocumentStoreService> slot;
  return slot;
}

// Plain ASCII ranges, so the locale has no say. Neither '.' nor '/' passes, which is why a checked
// name can be neither ".." nor a path of several parts.
bool IsIdentifierCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

bool IsStoreName(std::string_view text) {
  return !text.empty() && text.size() <= DocumentStoreService::kMaxIdentifierLength &&
         std::all_of(text.begin(), text.end(), IsIdentifierCharacter);
}

// The collections this process has opened, by their unresolved paths, and the folders it has
// swept, by their resolved paths: a folder reached through a link under another collection's name
// is still swept only once, before any operation of this process goes on in it.
struct SweptFolders {
  std::mutex lock;  // guards opened and folders
  std::set<std::string> opened;
  std::set<std::string> folders;
};

// One record for the whole process, shared by all store objects. Its keys are full paths, so
// stores with different roots do not take each other's folders for swept.
SweptFolders& Swept() {
  static SweptFolders swept;
  return swept;
}
// Whether a file of the folder is a temporary that an atomic write of one of its entries left: the
// entries of a current folder are named "<id>", those of a history folder "<id>.<revision>" and
// "<id>.latest", each part a store name.
bool IsLeftover(std::string_view name, bool history) {
  const std::optional<std::string_view> target = util::AtomicFile::TemporaryTarget(name);
  if (!target) return false;
  if (!history) return IsStoreName(*target);
  // Splits at the first separator. With "abc.r1" as the target the parts "abc" and "r1" both pass;
  // with "a.b.c" the rest "b.c" holds a dot, which no store name may, so the file is left alone.
  const std::size_t separator = target->find(DocumentStoreService::kRevisionSeparator);
  return separator != std::string_view::npos && IsStoreName(target->substr(0, separator)) &&
         IsStoreName(target->substr(separator + DocumentStoreService::kRevisionSeparator.size()));
}

// Removes the leftovers of the folder (regular files only; a link is never followed or removed).
void SweepFolder(const fs::path& folder, bool history) {
  std::error_code error;
  // symlink_status looks at the folder itself, so a link in its place ends the sweep, as does a
  // missing folder. The error code keeps either case from throwing.
  if (!fs::is_directory(fs::symlink_status(folder, error))) return;
  // Collected first and removed after the loop, because it is unspecified whether a directory
  // iterator notices entries removed while it runs.
  std::vector<fs::path> leftovers;
  for (const auto& entry : fs::directory_iterator(folder)) {
    // is_regular_file follows a link to its target, hence the separate is_symlink test.
    if (entry.is_regular_file() && !entry.is_symlink() && IsLeftover(entry.path().filename().string(), history)) {
      leftovers.push_back(entry.path());
    }
  }
  // A removal that fails throws and ends the sweep; OpenCollection runs this function guarded and
  // has the error reported.
  for (const fs::path& path : leftovers) fs::remove(path);
  if (!leftovers.empty()) {
    Log::Level0("document store: removed " + std::to_string(leftovers.size()) +
                " temporary files of interrupted saves from " + folder.filename().string());
  }
}

// The text as a message shows it: cut after 80 bytes, control characters escaped.
std::string Shown(std::string_view text) {
  std::string shown;
  for (const char c : text.substr(0, 80)) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative and count as
    // control characters. With it, the bytes of UTF-8 text pass unchanged, while a newline (0x0a)
    // becomes the four characters \x0a.
    if (static_cast<unsigned char>(c) < 0x20) {
      shown += "\\x";
      constexpr char kHex[] = "0123456789abcdef";
      shown += kHex[(c >> 4) & 0xf];
      shown += kHex[c & 0xf];
    } else {
      shown += c;
    }
  }
  if (text.size() > 80) shown += "...";
  return shown;
}

std::int64_t WriteTimeMs(const fs::path& path) {
  const auto written = fs::last_write_time(path);
  // The file clock may count from another epoch than the system clock, so the time is converted
  // before it is read as milliseconds since 1970.
  const auto system = std::chrono::file_clock::to_sys(written);
  return std::chrono::duration_cast<std::chrono::milliseconds>(system.time_since_epoch()).count();
}

// `root / relative` with its links resolved, as weakly_canonical gives it, for a root resolved
// already: only the parts below the root are looked at, one by one (a link among them, or a part
// that cannot be looked at, takes the full resolution), and none after the first that is missing.
fs::path ResolvedBelow(const fs::path& root, const fs::path& relative) {
  fs::path full = root;
  bool present = true;
  for (const fs::path& part : relative) {
    // Such parts cannot simply be appended: ".." would step back up, and a part with a root would
    // replace the path built so far.
    if (part.empty() || part == "." || part == ".." || part.has_root_path()) return fs::weakly_canonical(root / relative);
    full /= part;
    if (!present) continue;
    struct stat info {};
    // lstat reports on a link itself; stat would follow it and the link would go unnoticed.
    if (::lstat(full.c_str(), &info) == 0) {
      if (S_ISLNK(info.st_mode)) return fs::weakly_canonical(root / relative);
    } else if (errno == ENOENT || errno == ENOTDIR) {
      present = false;
    } else {
      return fs::weakly_canonical(root / relative);
    }
  }
  return full;
}

// Drops every slash at the end of the base, so that exactly one joins the two: "base//" and "a/b"
// give "base/a/b".
std::string JoinAddress(std::string_view base, std::string_view path) {
  std::string address(base);
  while (!address.empty() && address.back() == '/') address.pop_back();
  return address + "/" + std::string(path);
}

}  // namespace

// The root is made absolute at once, so a later change of the working directory does not move the
// store. Links in it are not resolved here but by CanonicalRoot, anew for each operation.
DocumentStoreService::DocumentStoreService(fs::path root)
    : root_(fs::absolute(std::move(root)).lexically_normal()),
      queue_(WorkQueue::Create(kQueueName, kQueueCapacity)),
      sender_([](const std::string& url, const std::string& body, const RequestOptions& options) {
        (void)WebRequestSender::RequestWithBodyOrThrow(url, body, options);
      }) {}

DocumentStoreService::~DocumentStoreService() = default;

fs::path DocumentStoreService::DefaultRoot() {
  fs::path data;
  // A relative XDG_DATA_HOME, and so an empty one too, is passed over in favour of HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && fs::path(xdg).is_absolute()) {
    data = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    data = fs::path(home) / ".local" / "share";
  } else {
    throw std::runtime_error("no folder for the document store: neither XDG_DATA_HOME nor HOME is set");
  }
  return RootIn(data);
}

fs::path DocumentStoreService::RootIn(const fs::path& dataFolder) { return dataFolder / kApplicationFolder / "documents"; }

std::shared_ptr<DocumentStoreService> DocumentStoreService::Current() { return Slot().Load(); }

void DocumentStoreService::SetCurrent(std::shared_ptr<DocumentStoreService> store) { Slot().Store(std::move(store)); }

std::optional<std::string> DocumentStoreService::RemoteAddress() const {
  std::lock_guard hold(settingsLock_);
  return address_;
}

void DocumentStoreService::SetRemoteAddress(std::optional<std::string> address) {
  // Checked before the lock is taken and before anything is assigned, so a refused address throws
  // and leaves the former one in force. An absent address needs no check and makes Put skip the
  // upload.
  if (address) WebRequestSender::RequireAcceptedAddress(*address);
  std::lock_guard hold(settingsLock_);
  address_ = std::move(address);
}

void DocumentStoreService::SetIdentity(std::optional<std::string> identity) {
  std::lock_guard hold(settingsLock_);
  identity_ = std::move(identity);
}

// An empty check is accepted and turns checking off: WriteEntries tests for it before the call.
void DocumentStoreService::SetWriteCheck(WriteCheck check) {
  std::lock_guard hold(settingsLock_);
  writeCheck_ = std::move(check);
}

void DocumentStoreService::SetSender(Sender sender) {
  // Refused here, because the task that Put queues calls its sender without testing it.
  if (!sender) throw std::invalid_argument("the document store needs a sender, not an empty one");
  std::lock_guard hold(settingsLock_);
  sender_ = std::move(sender);
}

// An absent scope and an empty one differ: the first gives the default space, the second fails the
// name check and throws. The result serves both as a folder name and as a part of the upload
// address.
std::string DocumentStoreService::SpaceName(const DocumentKey& key) {
  if (!key.Scope) return std::string(kNoScopeSpace);
  CheckIdentifier(*key.Scope, "the key's scope");
  return std::string(kScopePrefix) + *key.Scope;
}

void DocumentStoreService::CheckIdentifier(std::string_view text, std::string_view what) {
  if (!IsStoreName(text)) {
    throw std::invalid_argument(std::string(what) + " \"" + Shown(text) +
                                "\" is not a store name: 1 to 64 of the characters A-Z a-z 0-9 _ - are allowed");
  }
}

// Each piece between separators must be a store name by itself. An empty collection, or a
// separator at the start, at the end or doubled, yields an empty piece and is refused.
void DocumentStoreService::CheckCollection(std::string_view collection) {
  std::size_t start = 0;
  while (true) {
    const std::size_t end = collection.find(kNameSeparator, start);
    CheckIdentifier(collection.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start),
                    "a part of the collection \"" + Shown(collection) + "\"");
    if (end == std::string_view::npos) return;
    // After a separator at the very end, start equals the size of the text; substr then gives an
    // empty piece, which the next round refuses.
    start = end + kNameSeparator.size();
  }
}

// weakly_canonical also accepts a root that does not exist yet. An operation calls this once and
// hands the result to its path helpers, so that all its paths are built on, and compared with, the
// same root.
fs::path DocumentStoreService::CanonicalRoot() const { return fs::weakly_canonical(root_); }

// Must run before an operation reads or writes in the collection. The lock is held through the
// sweep, so a second thread opening the same collection waits here; otherwise its first save could
// lose its temporary file to the sweep.
void DocumentStoreService::OpenCollection(const DocumentKey& key, std::string_view collection,
                                          const fs::path& root) const {
  CheckCollection(collection);
  const fs::path space = fs::path(SpaceName(key)) / std::string(collection);
  SweptFolders& swept = Swept();
  std::lock_guard hold(swept.lock);
  // Marked as opened before the sweep, so later calls return here without touching the disk, also
  // when the sweep failed.
  if (!swept.opened.insert((root / space).string()).second) return;
  for (const bool history : {false, true}) {
    // Each folder has its own guarded run: a failure in the current folder is reported and the
    // history folder is still swept, and the operation that opened the collection goes on.
    SafeInvoke::TryRun(
        ErrorSink::Default(),
        [&] {
          const fs::path folder = Contained(fs::path(history ? kHistoryFolder : kCurrentFolder) / space, root);
          if (swept.folders.insert(folder.string()).second) SweepFolder(folder, history);
        },
        "DocumentStoreService.OpenCollection", std::string(collection));
  }
}

fs::path DocumentStoreService::Contained(const fs::path& relative, const fs::path& root) const {
  // The names are checked already; resolving links as well keeps a link planted inside the root
  // from leading a write outside it.
  const fs::path full = ResolvedBelow(root, relative);
  // For root /d, the path /d/current/x gives "current/x" and is accepted, while a link that leads
  // to /e/x gives "../e/x" and is refused. The comparison goes part by part, so /data does not
  // count as inside /d.
  const fs::path inside = full.lexically_relative(root);
  if (inside.empty() || *inside.begin() == ".." || inside.is_absolute()) {
    throw std::invalid_argument("the store path \"" + full.string() + "\" lies outside the store's root \"" +
                                root.string() + "\"");
  }
  return full;
}

// Builds folder/space/collection/file. The file name is not checked here: callers pass one made of
// checked names and, for history, the separator or the fixed suffix for the latest entry.
fs::path DocumentStoreService::EntryPath(std::string_view folder, const DocumentKey& key, std::string_view collection,
                                         std::string_view file, const fs::path& root) const {
  CheckCollection(collection);
  return Contained(fs::path(folder) / SpaceName(key) / std::string(collection) / std::string(file), root);
}

fs::path DocumentStoreService::CurrentPath(const DocumentKey& key, std::string_view collection,
                                           std::string_view name) const {
  return CurrentPath(key, collection, name, CanonicalRoot());
}

fs::path DocumentStoreService::CurrentPath(const DocumentKey& key, std::string_view collection, std::string_view name,
                                           const fs::path& root) const {
  CheckIdentifier(name, "the document name");
  return EntryPath(kCurrentFolder, key, collection, name, root);
}

fs::path DocumentStoreService::RevisionPath(const DocumentKey& key, std::string_view collection,
                                            std::string_view name, std::string_view revision) const {
  return RevisionPath(key, collection, name, revision, CanonicalRoot());
}

fs::path DocumentStoreService::RevisionPath(const DocumentKey& key, std::string_view collection,
                                            std::string_view name, std::string_view revision,
                                            const fs::path& root) const {
  // Name and revision are checked apart, before they are joined, since the joined name holds the
  // separator and would itself fail as a store name.
  CheckIdentifier(name, "the document name");
  CheckIdentifier(revision, "the document revision");
  return EntryPath(kHistoryFolder, key, collection,
                   std::string(name) + std::string(kRevisionSeparator) + std::string(revision), root);
}

// Writes the same text to all the paths. The loop checks every path and makes its folder first;
// the files follow in one call, so a check that throws for a later path stops the call before any
// file is written.
void DocumentStoreService::WriteEntries(std::initializer_list<fs::path> paths, std::string_view json,
                                        bool compressed) const {
  // Copied under the lock and called without it, so a check may itself use the store's settings
  // without locking the mutex a second time.
  WriteCheck check;
  {
    std::lock_guard hold(settingsLock_);
    check = writeCheck_;
  }
  std::vector<std::string> files;
  files.reserve(paths.size());
  for (const fs::path& path : paths) {
    if (check) check(path);
    // Tested first, because the message resolves the root again, which costs file system calls.
    if (Log::IsEnabled(0)) {
      Log::Level0("document store: writing " + path.lexically_relative(fs::weakly_canonical(root_)).string());
    }
    // Paths that follow each other in one folder create it once, as with the revision and latest
    // entries of Put.
    if (files.empty() || fs::path(files.back()).parent_path() != path.parent_path()) {
      fs::create_directories(path.parent_path());
    }
    files.push_back(path.string());
  }
  TextFiles::WriteCopies(files, json, compressed ? TextCompression::Gzip : TextCompression::None);
}

// Writes the current entry first, then the two history entries, then queues the upload. Without
// withRevision it stops after the current entry and send has no effect. Bad names, a missing
// revision and failed writes throw to the caller, unlike in Get and Remove, which report file
// errors and return.
StorePutResult DocumentStoreService::Put(const DocumentKey& key, std::string_view collection, std::string_view id,
                                         const std::optional<std::string>& revision, std::string_view json, bool send,
                                         bool withRevision) {
  // Every path is made, and so checked, before the first write.
  StorePutResult result;
  const fs::path root = CanonicalRoot();
  result.Current = CurrentPath(key, collection, id, root);
  fs::path latest;
  if (withRevision) {
    if (!revision) {
      throw std::invalid_argument("the document \"" + Shown(id) + "\" has no revision; its revision entry needs one");
    }
    result.RevisionEntry = RevisionPath(key, collection, id, *revision, root);
    latest = EntryPath(kHistoryFolder, key, collection, std::string(id) + std::string(kLatestSuffix), root);
  }
  // After the path checks, so a refused call sweeps nothing, and before the first write, so the
  // sweep cannot meet a temporary file of this save.
  OpenCollection(key, collection, root);
  WriteEntries({result.Current}, json, false);
  if (!withRevision) return result;
  // The revision entry and the latest entry share their folder and their gzip text.
  WriteEntries({*result.RevisionEntry, latest}, json, true);
  if (!send) return result;
  std::optional<std::string> address;
  RequestOptions options;
  Sender sender;
  {
    std::lock_guard hold(settingsLock_);
    address = address_;
    options.HeaderValue = identity_;
    sender = sender_;
  }
  // Without an address both local writes are done and Queued keeps its initial value.
  if (!address) return result;
  // The revision is present here: withRevision is set, and the check above has thrown for an
  // absent one. The address ends in space/collection/id, the separator and the revision.
  const std::string url = JoinAddress(*address, SpaceName(key) + "/" + std::string(collection) + "/" + std::string(id) +
                                                    std::string(kRevisionSeparator) + *revision);
  // The task owns all it uses. json is only a view of the caller's text, which may be gone when
  // the queue runs the task, so the body is a copy.
  queue_->Post([sender = std::move(sender), url, body = std::string(json), options = std::move(options)] {
    sender(url, body, options);
  });
  // Tells that the upload was handed to the queue, not that it was sent.
  result.Queued = true;
  return result;
}

std::optional<std::string> DocumentStoreService::Get(const DocumentKey& key, std::string_view collection,
                                                     const std::optional<std::string>& name,
                                                     const std::optional<std::string>& revision) const {
  // An absent name is answered before anything is checked, so even a bad collection name does not
  // throw in that case.
  if (!name) return std::nullopt;
  const fs::path root = CanonicalRoot();
  const fs::path current = CurrentPath(key, collection, *name, root);
  // Made outside the guarded run below, so a bad name or revision throws to the caller, while a
  // file that fails to read is reported and gives an absent result.
  const std::optional<fs::path> history =
      revision ? std::optional<fs::path>(RevisionPath(key, collection, *name, *revision, root)) : std::nullopt;
  OpenCollection(key, collection, root);
  std::optional<std::string> text;
  SafeInvoke::TryRun(
      ErrorSink::Default(),
      [&] {
        // A revision without a history entry falls back to the current entry, so the text returned
        // may belong to another revision than the one asked for. A history entry that exists but
        // cannot be read does not fall back.
        if (history && fs::is_regular_file(*history)) {
          text = FirstObject(TextFiles::ReadText(history->string(), TextCompression::Gzip));
        } else if (fs::is_regular_file(current)) {
          text = FirstObject(TextFiles::ReadText(current.string(), TextCompression::None));
        }
      },
      "DocumentStoreService.Get", current.filename().string());
  return text;
}

std::vector<StoredEntry> DocumentStoreService::Query(const DocumentKey& key, std::string_view collection) const {
  CheckCollection(collection);
  const fs::path root = CanonicalRoot();
  const fs::path folder = Contained(fs::path(kCurrentFolder) / SpaceName(key) / std::string(collection), root);
  OpenCollection(key, collection, root);
  std::vector<StoredEntry> entries;
  std::error_code error;
  // The overload with an error code gives false for a missing folder, so a collection never
  // written to yields an empty list and no exception.
  if (!fs::is_directory(folder, error)) return entries;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // Only names as long as a short id are listed. A document stored under a name of another
    // length can be read with Get and shows up in ListStored, but not here.
    if (name.size() != util::GuidText::kShortIdLength || !entry.is_regular_file()) continue;
    entries.push_back({name, WriteTimeMs(entry.path())});
  }
  // Oldest first. Entries written in the same millisecond go by name, so the result does not
  // depend on the order in which the directory lists them.
  std::stable_sort(entries.begin(), entries.end(), [](const StoredEntry& a, const StoredEntry& b) {
    return a.ModifiedMs != b.ModifiedMs ? a.ModifiedMs < b.ModifiedMs : a.Name < b.Name;
  });
  return entries;
}

// Lists whatever the current folder holds, subfolders and foreign files included, in the
// directory's own order.
std::vector<std::string> DocumentStoreService::ListStored(const DocumentKey& key, std::string_view collection) const {
  CheckCollection(collection);
  const fs::path root = CanonicalRoot();
  const fs::path folder = Contained(fs::path(kCurrentFolder) / SpaceName(key) / std::string(collection), root);
  OpenCollection(key, collection, root);
  std::vector<std::string> names;
  std::error_code error;
  if (!fs::is_directory(folder, error)) return names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    // Temporaries can still appear after the sweep, from a save that is running now or was broken
    // off since, so they are filtered out here as well.
    if (!(entry.is_regular_file() && IsLeftover(name, false))) names.push_back(std::move(name));
  }
  return names;
}

// Moves the current entry to the same place under the archive folder; the history entries stay.
// Bad names throw, but an error during the move is reported and gives false, as a missing entry
// does.
bool DocumentStoreService::Remove(const DocumentKey& key, std::string_view collection, std::string_view name) {
  const fs::path root = CanonicalRoot();
  const fs::path current = CurrentPath(key, collection, name, root);
  const fs::path archived = EntryPath(kArchiveFolder, key, collection, name, root);
  OpenCollection(key, collection, root);
  bool moved = false;
  SafeInvoke::TryRun(
      ErrorSink::Default(),
      [&] {
        if (!fs::is_regular_file(current)) return;
        Log::Level0("document store: archiving " + current.lexically_relative(fs::weakly_canonical(root_)).string());
        // The rename needs its target folder to exist, and the first removal in a collection may
        // find none.
        fs::create_directories(archived.parent_path());
        // One rename, also over an entry archived before: a copy into that file and a removal of
        // the current one could leave a half-written archive and no current entry after a crash.
        util::AtomicFile::Move(current.string(), archived.string());
        // Reached only when the move did not throw, so true means that the entry is in the
        // archive.
        moved = true;
      },
      "DocumentStoreService.Remove", std::string(name));
  return moved;
}

std::optional<std::string> DocumentStoreService::FindParent(const DocumentKey& key, std::string_view collection,
                                                            std::string_view name) const {
  (void)CurrentPath(key, collection, name);
  return std::nullopt;
}

void DocumentStoreService::Activate(const DocumentKey& key, std::string_view collection, std::string_view name) const {
  (void)CurrentPath(key, collection, name);
}

// Returns the text up to the brace that balances the first one and drops what follows. In
// {"a":{}}xx the counts are 1/0, 2/0, 2/1 and 2/2 at the fourth brace, so the first eight
// characters are returned. A text whose counts never meet comes back whole.
std::string DocumentStoreService::FirstObject(std::string_view text) {
  int opened = 0;
  int closed = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{') ++opened;
    if (text[i] == '}') ++closed;
    if ((text[i] == '{' || text[i] == '}') && opened == closed) return std::string(text.substr(0, i + 1));
  }
  return std::string(text);
}

}  // namespace services
