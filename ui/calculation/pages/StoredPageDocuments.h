// StoredPageDocuments: the page controller's documents that also keep the page's design in the
// design store. Every save the controller asks for (an accepted edit) goes first to the
// creator's documents, then writes the design into its collection under the page's key; the page
// asks for one more write when it is left. A write happens only when the design differs from what
// was last stored: the design's revision stamp is its content's identifier, so an unchanged
// design is never written again.
//
// The design written is the page's own design object, stamped in place (new revision, previous
// revision, modification time), so the next comparison starts from what was stored. A design
// opened from the store is adopted as it is shown: the store completes a loaded design from the
// current settings, so its stored revision need not match what the page holds, and opening alone
// is no change. A design of another class than the stored one (no DesignInput) is never written.
// Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/project/documents/DocumentAccess.h"
#include "services/store/DocumentKey.h"
#include "ui/navigation/binding/BindingSlot.h"

namespace ui::calculation {

class StoredPageDocuments final : public navigation::IPageDocuments {
 public:
  // Writes into the design collection given; services::NullReferenceError without the creator's
  // documents.
  explicit StoredPageDocuments(std::shared_ptr<navigation::IPageDocuments> inner,
                               std::string collection = std::string(engine::project::DocumentCollections::Designs));

  navigation::SavedDesign Save(const std::shared_ptr<const screens::PageSubject>& kind,
                               const std::shared_ptr<screens::DesignSource>& source,
                               const std::shared_ptr<const engine::records::ShapeModel>& companion,
                               const services::DocumentKey& key) override;
  std::shared_ptr<const engine::records::ShapeModel> MakeCompanion(
      const std::shared_ptr<const screens::PageSubject>& kind, const std::shared_ptr<screens::DesignSource>& source,
      const services::DocumentKey& key) override;
  std::shared_ptr<screens::DesignSource> CreateDefaultDesign() override;
  navigation::MemberEndQuantities EndsOf(const std::shared_ptr<const navigation::PageSelection>& selection,
                                         const std::shared_ptr<screens::DesignSource>& source) override;

  // Writes the design under the key when it changed since it was last stored: true when written.
  bool StoreIfChanged(const std::shared_ptr<screens::DesignSource>& source, const services::DocumentKey& key);
  // The design as it is now counts as stored (a design just opened from the store).
  void Adopt(const std::shared_ptr<screens::DesignSource>& source);
  // The collection the design is written into.
  [[nodiscard]] const std::string& Collection() const { return collection_; }
  // How many writes this object made.
  [[nodiscard]] std::size_t StoredCount() const { return storedCount_; }

 private:
  std::shared_ptr<navigation::IPageDocuments> inner_;
  std::string collection_;
  std::size_t storedCount_ = 0;
  // The design last stored or adopted, and its content identifier then.
  const void* baselineDesign_ = nullptr;
  std::string baseline_;
};

}  // namespace ui::calculation
