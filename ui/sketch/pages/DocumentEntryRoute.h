// DocumentEntryRoute: the small route object behind one entry of a document list: the entry's
// text, the document package its page shows, and the entry's action that opens the page.
//
// Its members are virtual: they are the way down to the page it opens, which the documents
// screens build. The base reads the entry as it stands.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/records/DocumentPackage.h"
#include "platform/runtime/AsyncTask.h"
#include "services/store/DocumentKey.h"

namespace ui::sketch {

// The inner part of an entry's description: the stored document's name and the entry's text.
struct DocumentEntryNames {
  std::optional<std::string> Name;
  std::optional<std::string> Text;
};

// The description of an entry; its inner part may be absent.
struct DocumentEntryDescription {
  std::optional<DocumentEntryNames> Inner;
};

// One entry of a document list: the store key it belongs to, the collection of its document, its
// description and the action that opens it.
struct DocumentEntry {
  services::DocumentKey Key;
  std::string Collection;
  std::shared_ptr<const DocumentEntryDescription> Description;
  std::function<void()> Action;
};

class DocumentEntryRoute {
 public:
  DocumentEntryRoute() = default;
  virtual ~DocumentEntryRoute() = default;
  DocumentEntryRoute(const DocumentEntryRoute&) = delete;
  DocumentEntryRoute& operator=(const DocumentEntryRoute&) = delete;

  [[nodiscard]] const std::shared_ptr<const DocumentEntry>& Entry() const { return entry_; }
  void SetEntry(std::shared_ptr<const DocumentEntry> entry) { entry_ = std::move(entry); }

  // The entry's text; none when its description has no inner part. services::NullReferenceError
  // without an entry or a description.
  [[nodiscard]] virtual std::optional<std::string> Text() const;
  // Always false.
  [[nodiscard]] virtual bool ReturnsFalse() const { return false; }
  // The project package the entry's page shows: the project named by the entry's collection and
  // the inner part's name and text, with its member designs and its own design, read under a copy
  // of the entry's key. services::NullReferenceError without an entry, description or inner part;
  // services::InvalidOperationError when the project is not stored.
  [[nodiscard]] virtual engine::records::DocumentPackage CreatePage() const;
  // Runs the entry's action once; the returned task is already complete, failed with the action's
  // failure when it threw (never thrown to the caller).
  [[nodiscard]] virtual platform::AsyncTask<void> RunAsync() const;

 private:
  [[nodiscard]] const DocumentEntry& CheckedEntry() const;

  std::shared_ptr<const DocumentEntry> entry_;
};

}  // namespace ui::sketch
