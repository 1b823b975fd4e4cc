/*
 * Wraps another set of page documents and adds writing to the design store. Companions, default
 * designs and member ends are forwarded as they are; a save is forwarded first and then followed
 * by a store attempt. StoreIfChanged decides on that attempt by a baseline, the pair of a design's
 * address and its content identifier, which it moves after a write and which Adopt sets without
 * one.
 */
#include "ui/calculation/pages/StoredPageDocuments.h"

#include <utility>

#include "engine/project/documents/DocumentAccess.h"
#include "engine/records/DesignInput.h"
#include "services/guard/Exceptions.h"
#include "ui/screens/services/DesignSource.h"

namespace ui::calculation {

StoredPageDocuments::StoredPageDocuments(std::shared_ptr<navigation::IPageDocuments> inner, std::string collection)
    : inner_(std::move(inner)), collection_(std::move(collection)) {
  // Tests the member, because the parameter has already been moved from at this point.
  if (!inner_) throw services::NullReferenceError("the stored page documents have no documents to extend");
}

navigation::SavedDesign StoredPageDocuments::Save(const std::shared_ptr<const screens::PageSubject>& kind,
                                                  const std::shared_ptr<screens::DesignSource>& source,
                                                  const std::shared_ptr<const engine::records::ShapeModel>& companion,
                                                  const services::DocumentKey& key) {
  // The inner save must come first, since its result decides which design object is written. If it
  // throws, nothing is stored.
  navigation::SavedDesign saved = inner_->Save(kind, source, companion, key);
  // The creator's documents may hand back a design of their own: that one is the page's from now.
  (void)StoreIfChanged(saved.Source ? saved.Source : source, key);
  return saved;
}

bool StoredPageDocuments::StoreIfChanged(const std::shared_ptr<screens::DesignSource>& source,
                                         const services::DocumentKey& key) {
  // The cast gives null for a null source as well as for another class, so both end here as "not
  // written".
  auto* design = dynamic_cast<engine::records::DesignInput*>(source.get());
  if (design == nullptr) return false;
  // Both halves must match: another object with equal content goes on to Refresh. The address is
  // compared but not dereferenced, and a mismatch there skips computing the identifier.
  if (design == baselineDesign_ && engine::project::DocumentStamping::Compute(*design) == baseline_) return false;
  // Stamping comes before the write so that the stored document carries the new stamp. A false
  // answer leaves count and baseline untouched.
  if (!engine::project::DocumentStamping::Refresh(*design)) return false;
  (void)engine::project::DesignStore::SaveChecked(collection_, *design, key);
  // Reached after SaveChecked has returned; an exception from it leaves the count and the baseline
  // as they were.
  ++storedCount_;
  baselineDesign_ = design;
  // The next call compares this text with Compute's result, so it relies on Refresh having left
  // that same identifier in Text1.
  baseline_ = design->Text1.value_or(std::string());
  return true;
}

// A null source or one of another class clears the baseline, so the next real design cannot match
// it by address.
void StoredPageDocuments::Adopt(const std::shared_ptr<screens::DesignSource>& source) {
  auto* design = dynamic_cast<engine::records::DesignInput*>(source.get());
  baselineDesign_ = design;
  baseline_ = design != nullptr ? engine::project::DocumentStamping::Compute(*design) : std::string();
}

std::shared_ptr<const engine::records::ShapeModel> StoredPageDocuments::MakeCompanion(
    const std::shared_ptr<const screens::PageSubject>& kind, const std::shared_ptr<screens::DesignSource>& source,
    const services::DocumentKey& key) {
  return inner_->MakeCompanion(kind, source, key);
}

// The new design is not adopted here: the baseline still refers to the design stored or adopted
// before.
std::shared_ptr<screens::DesignSource> StoredPageDocuments::CreateDefaultDesign() {
  return inner_->CreateDefaultDesign();
}

navigation::MemberEndQuantities StoredPageDocuments::EndsOf(
    const std::shared_ptr<const navigation::PageSelection>& selection,
    const std::shared_ptr<screens::DesignSource>& source) {
  return inner_->EndsOf(selection, source);
}

}  // namespace ui::calculation
