// DocumentStoreService: the application's document store. Documents are JSON texts kept under a
// data folder by storage space (the key's scope), collection and document identity, and sent to
// the store's remote address only when the user has set one.
//
// Layout under the root (every name piece is checked, see CheckIdentifier):
//   current/<space>/<collection>/<id>              the current entry (plain UTF-8 JSON)
//   history/<space>/<collection>/<id>.<revision>   one entry per revision (gzip)
//   history/<space>/<collection>/<id>.latest       the latest revision's entry (gzip)
//   archive/<space>/<collection>/<id>              removed documents (plain)
// where <space> is "space-<scope>", or "default-space" for a key without scope. Every write
// replaces its file atomically (services::TextFiles), so a failed write leaves the previous
// entry readable; no document is ever deleted: removing a document moves it to the archive.
//
// A save whose process is killed part-way leaves the temporary files of its atomic writes beside
// the entries (util::AtomicFile::TemporaryTarget). The first time this process uses a collection,
// before any save of its own can have started there, the store removes such files of its current
// and history folders; they belong to saves of earlier processes and hold no document of their own.
//
// Sending is off by default. With a remote address set, a save with both the send and the
// revision flag queues one request on the store's upload queue (capacity 30: when it is full the
// newest waiting request gives way, the one just posted always stays); a failed request is
// logged and reported by the queue. The identity sent with each request is never logged.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/core/WebRequestSender.h"
#include "services/store/DocumentKey.h"

namespace services {

class WorkQueue;

// One entry of a collection: its name (a document id) and its last write time.
struct StoredEntry {
  std::string Name;
  std::int64_t ModifiedMs = 0;
  friend bool operator==(const StoredEntry&, const StoredEntry&) = default;
};

// What a save wrote and queued.
struct StorePutResult {
  std::filesystem::path Current;
  std::optional<std::filesystem::path> RevisionEntry;
  bool Queued = false;
};

class DocumentStoreService {
 public:
  static constexpr std::string_view kCurrentFolder = "current";
  static constexpr std::string_view kHistoryFolder = "history";
  static constexpr std::string_view kArchiveFolder = "archive";
  static constexpr std::string_view kScopePrefix = "space-";
  static constexpr std::string_view kNoScopeSpace = "default-space";
  // Between an id and its revision in a history entry's name.
  static constexpr std::string_view kRevisionSeparator = ".";
  static constexpr std::string_view kLatestSuffix = ".latest";
  // Joins the parts of a derived collection name ("designs.<id>.shape").
  static constexpr std::string_view kNameSeparator = ".";
  static constexpr std::string_view kQueueName = "document-store-upload";
  static constexpr int kQueueCapacity = 30;
  static constexpr std::size_t kMaxIdentifierLength = 64;
  // The application's folder under the user's data folder.
  static constexpr std::string_view kApplicationFolder = "steel-member-design";

  // Sends one body to one address; the default posts it with WebRequestSender (a status other
  // than 200 fails).
  using Sender = std::function<void(const std::string& url, const std::string& body, const RequestOptions& options)>;

  // A store over the root folder (created on the first write).
  explicit DocumentStoreService(std::filesystem::path root);
  ~DocumentStoreService();
  DocumentStoreService(const DocumentStoreService&) = delete;
  DocumentStoreService& operator=(const DocumentStoreService&) = delete;

  // "<data>/steel-member-design/documents", data being $XDG_DATA_HOME when set and absolute,
  // else $HOME/.local/share. std::runtime_error when neither gives a folder.
  [[nodiscard]] static std::filesystem::path DefaultRoot();
  // The store's root in the given data folder: "<data>/steel-member-design/documents".
  [[nodiscard]] static std::filesystem::path RootIn(const std::filesystem::path& dataFolder);

  // The application's store; absent until the service root publishes one (tests set their own).
  [[nodiscard]] static std::shared_ptr<DocumentStoreService> Current();
  static void SetCurrent(std::shared_ptr<DocumentStoreService> store);

  [[nodiscard]] const std::filesystem::path& Root() const { return root_; }

  // The base of every upload address; absent (the default) sends nothing. WebRequestError
  // (AddressRefused) for an address the request sender would refuse (not https, or plain http
  // to another host than loopback); the address is then unchanged.
  [[nodiscard]] std::optional<std::string> RemoteAddress() const;
  void SetRemoteAddress(std::optional<std::string> address);
  // The install's identity, sent as the one credential header of every request.
  void SetIdentity(std::optional<std::string> identity);
  // Replaces the sender (tests record requests).
  void SetSender(Sender sender);
  [[nodiscard]] const std::shared_ptr<WorkQueue>& UploadQueue() const { return queue_; }
  // Called with each entry's path before it is written; a throw fails that write as a failing disk
  // would (tests inject write failures through it). None by default.
  using WriteCheck = std::function<void(const std::filesystem::path& entry)>;
  void SetWriteCheck(WriteCheck check);

  // Writes the document's current entry; with `withRevision` also its revision entry and its
  // latest entry (both gzip), and with `send` as well queues the text for the remote address
  // (when one is set). std::invalid_argument for a bad scope, collection, id or revision (or an
  // absent revision with `withRevision`), before anything is written; std::system_error when a
  // write fails (entries written before it stay, the failed one keeps its previous content).
  StorePutResult Put(const DocumentKey& key, std::string_view collection, std::string_view id,
                     const std::optional<std::string>& revision, std::string_view json, bool send, bool withRevision);

  // The stored text of the document: the entry of that revision when one is asked and stored,
  // else the current entry; absent when there is none, when the name is absent, or when the
  // file cannot be read (reported to the default error sink). The caller checks that the text
  // holds the identity and revision it asked for. Bad names are std::invalid_argument.
  [[nodiscard]] std::optional<std::string> Get(const DocumentKey& key, std::string_view collection,
                                               const std::optional<std::string>& name,
                                               const std::optional<std::string>& revision) const;

  // The current entries of the collection whose names are short ids (22 characters), oldest
  // first; empty when the collection has none.
  [[nodiscard]] std::vector<StoredEntry> Query(const DocumentKey& key, std::string_view collection) const;

  // The names of every entry and sub folder in the collection's current folder, whatever their
  // length or form, in no set order; empty when the folder does not exist. The temporary files of
  // saves (one under way in this process, or one an earlier process left) are never among them.
  [[nodiscard]] std::vector<std::string> ListStored(const DocumentKey& key, std::string_view collection) const;

  // Moves the current entry into the archive (over an archived entry of the same name); true
  // when there was one. A failing file operation is reported to the default error sink and
  // gives false; bad names are std::invalid_argument.
  bool Remove(const DocumentKey& key, std::string_view collection, std::string_view name);

  // The entry a page history goes back to from this one. The store keeps no links between its
  // entries (each is a whole document of its own), so every entry is the top of its own chain:
  // always none. Bad names are std::invalid_argument, as for every other member.
  [[nodiscard]] std::optional<std::string> FindParent(const DocumentKey& key, std::string_view collection,
                                                      std::string_view name) const;
  // Makes the entry the one a page history shows. Every stored entry is already its document's
  // current one (Put wrote it there), so nothing changes on disk; bad names are
  // std::invalid_argument.
  void Activate(const DocumentKey& key, std::string_view collection, std::string_view name) const;

  // The path of an entry, checked as every write is (tests and tools read it).
  [[nodiscard]] std::filesystem::path CurrentPath(const DocumentKey& key, std::string_view collection,
                                                  std::string_view name) const;
  [[nodiscard]] std::filesystem::path RevisionPath(const DocumentKey& key, std::string_view collection,
                                                   std::string_view name, std::string_view revision) const;

  // The folder name of the key's storage space.
  [[nodiscard]] static std::string SpaceName(const DocumentKey& key);
  // std::invalid_argument naming `what` unless the text matches ^[A-Za-z0-9_-]{1,64}$.
  static void CheckIdentifier(std::string_view text, std::string_view what);
  // Every part of the collection between kNameSeparator must be an identifier.
  static void CheckCollection(std::string_view collection);

  // The text up to and including the character at which the braces seen so far first balance;
  // the whole text when they never do; empty for an empty text. Braces inside strings count.
  [[nodiscard]] static std::string FirstObject(std::string_view text);

 private:
  // The root with its links resolved: resolved once per operation, which checks every path it
  // makes against it.
  [[nodiscard]] std::filesystem::path CanonicalRoot() const;
  // Removes, once per process and collection, what interrupted saves of earlier processes left in
  // the collection's current and history folders; a failure is reported to the default error
  // sink and the operation goes on.
  void OpenCollection(const DocumentKey& key, std::string_view collection, const std::filesystem::path& root) const;
  [[nodiscard]] std::filesystem::path Contained(const std::filesystem::path& relative,
                                                const std::filesystem::path& root) const;
  [[nodiscard]] std::filesystem::path EntryPath(std::string_view folder, const DocumentKey& key,
                                                std::string_view collection, std::string_view file,
                                                const std::filesystem::path& root) const;
  [[nodiscard]] std::filesystem::path CurrentPath(const DocumentKey& key, std::string_view collection,
                                                  std::string_view name, const std::filesystem::path& root) const;
  [[nodiscard]] std::filesystem::path RevisionPath(const DocumentKey& key, std::string_view collection,
                                                   std::string_view name, std::string_view revision,
                                                   const std::filesystem::path& root) const;
  // Writes the text to each entry (gzip when compressed): compressed once, each entry atomically,
  // a folder flushed once for the entries in it.
  void WriteEntries(std::initializer_list<std::filesystem::path> paths, std::string_view json, bool compressed) const;

  std::filesystem::path root_;
  std::shared_ptr<WorkQueue> queue_;
  mutable std::mutex settingsLock_;  // guards address_, identity_, sender_ and writeCheck_
  std::optional<std::string> address_;
  std::optional<std::string> identity_;
  Sender sender_;
  WriteCheck writeCheck_;
};

}  // namespace services
