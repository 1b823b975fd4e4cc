// DocumentEntryRoute: an entry's text, its page's document package and its action.
#include "ui/sketch/pages/DocumentEntryRoute.h"

#include <exception>

#include "engine/project/documents/ProjectDocuments.h"
#include "services/guard/Exceptions.h"

namespace ui::sketch {

// Tests the entry before its description, so callers can follow Description without a check of
// their own. The reference points into the object entry_ holds, so it should not be kept past a
// SetEntry.
const DocumentEntry& DocumentEntryRoute::CheckedEntry() const {
  if (!entry_) throw services::NullReferenceError("the document route has no entry");
  if (!entry_->Description) throw services::NullReferenceError("the document entry has no description");
  return *entry_;
}

std::optional<std::string> DocumentEntryRoute::Text() const {
  const auto& inner = CheckedEntry().Description->Inner;
  return inner ? inner->Text : std::nullopt;
}

engine::records::DocumentPackage DocumentEntryRoute::CreatePage() const {
  const DocumentEntry& entry = CheckedEntry();
  const auto& inner = entry.Description->Inner;
  // Text answers none when the inner part is absent; here that is a failure, because the package
  // is built from the inner name and text.
  if (!inner) throw services::NullReferenceError("the document entry's description has no names");
  const services::DocumentKey key = entry.Key;
  return engine::project::ProjectDocumentOps::CreateWithView(key, {entry.Collection, inner->Name, inner->Text});
}

platform::AsyncTask<void> DocumentEntryRoute::RunAsync() const {
  // The entry checks stand inside the try, so a missing entry, description or action also comes
  // back as a failed task. The action runs on the caller's thread before this returns.
  try {
    const DocumentEntry& entry = CheckedEntry();
    if (!entry.Action) throw services::NullReferenceError("the document entry has no action");
    entry.Action();
    return platform::AsyncTask<void>::FromResult();
  } catch (...) {
    return platform::AsyncTask<void>::FromFailure(std::current_exception());
  }
}

}  // namespace ui::sketch
