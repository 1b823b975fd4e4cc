// The document code of the sketch editor's side panel pages. A design the panel shows is a member
// of the frame the navigation host holds, stored in the frame's member collection: its edits are
// written back there (through the host's design writer) and take the member's place in the
// frame, which is stored naming the new revision (pushed into the host while its sketch shows,
// else stored directly for the host to read again); never into the general design collection,
// where they would appear as a design of their own. A design that is no member of the
// frame (the draw page's working design) is not stored at all.
//
// Everything else (new designs, companions, member ends) is the creator's document code's.
// Main thread only.
#pragma once

#include <memory>
#include <optional>

#include "engine/project/documents/DesignDocuments.h"
#include "ui/navigation/binding/BindingSlot.h"

namespace engine::records {
struct DesignInput;
struct ProjectDocument;
}  // namespace engine::records

namespace ui::navigation {

class BoundDesign;
class NavigationHost;

// The member's design as a page shows it: at its frame's length (the distance between its nodes;
// its design keeps none of its own, and without one the page could not calculate it) and, when
// it keeps no number format, in its frame's or the default one, so that every value and label
// has its digits. `frame` may be null: then the design is shown as it is.
[[nodiscard]] std::shared_ptr<BoundDesign> MemberAsShown(const engine::records::ProjectDocument* frame,
                                                         const engine::records::DesignInput& design);

class FrameMemberDocuments final : public IPageDocuments {
 public:
  // `others` may be null: then new designs and companions are refused (services::NullReferenceError).
  FrameMemberDocuments(std::weak_ptr<NavigationHost> host, std::shared_ptr<IPageDocuments> others);

  SavedDesign Save(const std::shared_ptr<const screens::PageSubject>& kind,
                   const std::shared_ptr<screens::DesignSource>& source,
                   const std::shared_ptr<const engine::records::ShapeModel>& companion,
                   const services::DocumentKey& key) override;
  std::shared_ptr<const engine::records::ShapeModel> MakeCompanion(const std::shared_ptr<const screens::PageSubject>& kind,
                                                                   const std::shared_ptr<screens::DesignSource>& source,
                                                                   const services::DocumentKey& key) override;
  std::shared_ptr<screens::DesignSource> CreateDefaultDesign() override;
  MemberEndQuantities EndsOf(const std::shared_ptr<const PageSelection>& selection,
                             const std::shared_ptr<screens::DesignSource>& source) override;

  // The design as a page shows it over the host's frame now (MemberAsShown).
  [[nodiscard]] std::shared_ptr<BoundDesign> Shown(const engine::records::DesignInput& design) const;
  // The stored project the host's frame is (its target and id, no revision: the project as
  // stored now), whose member collection holds the members' designs; none without a frame.
  [[nodiscard]] std::optional<engine::project::DocumentReference> Frame() const;
  // True once after a member was stored while the host's sketch was not shown (a member's own
  // page over it): the frame was then stored directly and the host must read it again.
  bool TakeFrameStored();

 private:
  IPageDocuments& Others() const;

  std::weak_ptr<NavigationHost> host_;
  std::shared_ptr<IPageDocuments> others_;
  bool frameStored_ = false;
};

}  // namespace ui::navigation
