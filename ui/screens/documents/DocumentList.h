// DocumentList: the list of the documents screen. Its one section is headed by the template strip
// row (new documents are made from it) and holds one document tile per stored design or project,
// each tile hosted in a list cell. A tile's action button offers the two entry actions: duplicate
// (the copy is listed right after the original) and remove (asked first).
//
// A removal runs the store's removal first and takes the entry out of the list only when that
// succeeded; a failure leaves the entry where it is and is shown through the failure callback, so
// the list never shows a document as gone that is still stored. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/records/DesignInput.h"
#include "engine/records/ProjectDocument.h"
#include "platform/runtime/AsyncTask.h"
#include "services/store/DocumentKey.h"
#include "ui/framework/controls/HostedCell.h"
#include "ui/framework/controls/ListElement.h"
#include "ui/screens/documents/TemplateStrip.h"

namespace ui::screens {

class DocumentTile;

// One listed document: its kind (DocumentKinds::Design or Project), its entry key and the store
// collection it lies in (empty: the main collection of its kind). Entries are equal when they
// name the same document, whether the main collection is named or left empty.
struct DocumentEntry {
  std::string Kind;
  std::string Key;
  std::string Collection = {};

  // The collection named, else the main one of the kind ("designs" or "projects").
  [[nodiscard]] std::string StoreCollection() const;
  // The list's row id: the key, qualified by the collection outside the main one, so that an
  // imported document that kept the id of one of the user's own stays a row of its own.
  [[nodiscard]] std::string RowId() const;
  friend bool operator==(const DocumentEntry& a, const DocumentEntry& b) {
    return a.Kind == b.Kind && a.Key == b.Key && a.StoreCollection() == b.StoreCollection();
  }
};

// The entry the user chose or was shown last, shared by every documents screen so that a new one
// comes back to it.
class DocumentSelection {
 public:
  [[nodiscard]] static std::optional<DocumentEntry> Last();
  static void SetLast(std::optional<DocumentEntry> entry);
};

// When the documents made on the documents screen say they were made: the wall clock unless a
// clock is set. A replay sets a fixed one, so that its pictures show the same dates every run.
class DocumentClock {
 public:
  using Clock = std::function<std::int64_t()>;
  // Milliseconds since 1970 of the set clock; none for the wall clock.
  [[nodiscard]] static std::optional<std::int64_t> Now();
  // Any thread; an empty clock puts the wall clock back.
  static void Set(Clock clock);
};

class DocumentList : public framework::ListElement<std::string, DocumentEntry> {
 public:
  // Removes the entry's document from the store; a failure is thrown.
  using RemoveCallback = std::function<void(const DocumentEntry& entry)>;
  // Stores a copy of the entry's document; its entry, none when nothing was copied.
  using DuplicateCallback = std::function<std::optional<DocumentEntry>(const DocumentEntry& entry)>;
  // A new document made from the template strip, stored and listed.
  using CreatedCallback = std::function<void(const DocumentEntry& entry)>;
  // The text of a failure of an entry action or a creation.
  using FailureCallback = std::function<void(const std::string& message)>;

  static constexpr std::string_view kFirstEntryActionId = "duplicate";
  static constexpr std::string_view kSecondEntryActionId = "remove";
  // Where a failed tile binding is reported from.
  static constexpr std::string_view kBindSource = "showing a document tile";

  DocumentList() = default;

  [[nodiscard]] const services::DocumentKey& Route() const { return route_; }
  void SetRoute(services::DocumentKey route) { route_ = std::move(route); }
  [[nodiscard]] const RemoveCallback& EntryActionCallback() const { return remove_; }
  void SetEntryActionCallback(RemoveCallback callback) { remove_ = std::move(callback); }
  [[nodiscard]] const DuplicateCallback& SecondEntryCallback() const { return duplicate_; }
  void SetSecondEntryCallback(DuplicateCallback callback) { duplicate_ = std::move(callback); }
  [[nodiscard]] const CreatedCallback& Created() const { return created_; }
  void SetCreated(CreatedCallback callback) { created_ = std::move(callback); }
  [[nodiscard]] const FailureCallback& Failed() const { return failed_; }
  void SetFailed(FailureCallback callback) { failed_ = std::move(callback); }
  [[nodiscard]] const DocumentPrompt& Prompt() const { return prompt_; }

  // The entries in the order listed.
  [[nodiscard]] const std::vector<DocumentEntry>& Entries() const { return entries_; }
  // Lists the entries in place of the ones listed.
  void ShowEntries(std::vector<DocumentEntry> entries);

  // The template strip row that heads the list, its choices stored through CreateDesign and
  // CreateProject.
  [[nodiscard]] std::shared_ptr<TemplateStripRow> CreateTemplateRow();
  // A cell holding a new tile of the route, its action button wired to ShowEntryActions.
  [[nodiscard]] std::shared_ptr<framework::HostedCell> CreateTile();
  // Shows the entry on the cell's tile (a failure is reported, never thrown); true when the tile
  // shows the selected entry, which happens only on a wide layout.
  static bool BindTile(const std::shared_ptr<framework::PeerControlA>& cell, const DocumentEntry& entry);

  // The choice of the two entry actions, anchored at the view.
  void ShowEntryActions(const std::shared_ptr<framework::INativeView>& anchor, const DocumentEntry& entry);
  // Runs the action of the id; any other id does nothing. Failures go to the failure callback.
  platform::AsyncTask<void> RunEntryActionAsync(std::string_view id, const DocumentEntry& entry);

  // Stores the new design (or project) under the route and hands its entry to Created; the last
  // selection is cleared, so a list shown again selects nothing.
  void CreateDesign(std::shared_ptr<engine::records::DesignInput> design);
  void CreateProject(std::shared_ptr<engine::records::ProjectDocument> project);

  // Rows of the tile's height, the strip row's height for the section header, no footer.
  void ConfigureLayout();

  void BuildContent() override;
  void OnAttached() override;
  void OnDetached() override;

 private:
  void Fail(std::exception_ptr failure) const;
  void RemoveListed(const DocumentEntry& entry);
  void InsertListedAfter(const DocumentEntry& original, const DocumentEntry& copy);

  services::DocumentKey route_;
  std::vector<DocumentEntry> entries_;
  DocumentPrompt prompt_;
  RemoveCallback remove_;
  DuplicateCallback duplicate_;
  CreatedCallback created_;
  FailureCallback failed_;
};

}  // namespace ui::screens
