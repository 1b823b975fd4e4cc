// FrameEdits: every edit of the frame sketch (nodes and members) as a new page. An edit takes
// the current page, or the navigation state of page and member designs, and returns a new one
// whose changed lists are new arrays and whose unchanged lists (and elements) are shared; the
// input is never changed.
//
// Only the edits that take an IDesignWriter touch the store, and only through it: drawing a
// member stores its new design, a committed move or merge stores the designs it rebuilt.
//
// Kept by every edit, given a frame that keeps them: node and member keys are unique, every
// member's ends name nodes of the page, no member joins a node to itself or two nodes at one
// place, every node is used by a member, and the owner list has one entry per member, in member
// order, filed under the member's key.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/records/DocumentPackage.h"
#include "engine/records/MemberModel.h"
#include "engine/records/MemberSummary.h"
#include "engine/records/ProjectDocument.h"
#include "engine/records/ShapeModel.h"
#include "numeric/UnitPreferences.h"
#include "services/store/DocumentKey.h"

namespace ui::navigation {

// Where the frame edits store designs.
class IDesignWriter {
 public:
  virtual ~IDesignWriter() = default;
  // Stores the member design of the project `routeArgument` in `target`; returns the design as
  // stored, which names its stored revision.
  virtual std::shared_ptr<const engine::records::DesignInput> PutDesign(std::string_view target,
                                                                        std::string_view routeArgument,
                                                                        const engine::records::DesignInput& design,
                                                                        const services::DocumentKey& key) = 0;
  // Stores the design's companion shape under the collection text.
  virtual void SaveCompanion(std::string_view collection, const engine::records::ShapeModel& shape,
                             const services::DocumentKey& key) = 0;
};

// The document store: a design is stamped with the revision of its content (a new revision
// whenever the content changed) before it is written, so a rebuilt design never overwrites the
// revision entry of the design it came from. The change time is the clock's, or the wall clock's
// when it gives none.
class StoreDesignWriter final : public IDesignWriter {
 public:
  using Clock = std::function<std::optional<std::int64_t>()>;
  explicit StoreDesignWriter(Clock clock = {}) : clock_(std::move(clock)) {}
  std::shared_ptr<const engine::records::DesignInput> PutDesign(std::string_view target,
                                                                std::string_view routeArgument,
                                                                const engine::records::DesignInput& design,
                                                                const services::DocumentKey& key) override;
  // Fails through the strict guard for a shape without id or revision.
  void SaveCompanion(std::string_view collection, const engine::records::ShapeModel& shape,
                     const services::DocumentKey& key) override;

 private:
  Clock clock_;
};

// What a newly drawn member's design starts from.
struct MemberTemplate {
  std::shared_ptr<const engine::records::MemberSummary> Definition;
  // Names the material; the design keeps it when no model can be built from the geometry.
  engine::records::MemberModel::Shared Model;
  // Takes part in building the model and is stored beside the new design.
  std::shared_ptr<const engine::records::ShapeModel> Companion;
  // The new design's self-weight flag.
  bool DesignFlag = false;
};

// The page and owner list an edit works on.
using FrameState = std::shared_ptr<const engine::records::NavigationState>;
using FramePage = std::shared_ptr<const engine::records::ProjectDocument>;

struct CreatedMember {
  FramePage Page;
  std::shared_ptr<const engine::records::DesignInput> Design;
};

struct DetachedEnd {
  // The node the drag goes on with.
  std::string NodeKey;
  FrameState State;
};

class FrameEdits {
 public:
  // The three separators of a companion's collection text: target, route argument, design key.
  static constexpr std::string_view kCompanionSeparator1 = ".";
  static constexpr std::string_view kCompanionSeparator2 = ".members.";
  static constexpr std::string_view kCompanionSeparator3 = ".shape";
  // target + first separator + route argument + second + design key + third: the shape
  // collection of the design among the project's member designs.
  [[nodiscard]] static std::string CompanionKey(std::string_view target, std::string_view routeArgument,
                                                std::string_view designKey);

  // The member drawn from `start` to `end` (an anchor on a node uses it, else a new node is
  // added), its new design built from the template and stored; the member runs towards
  // increasing X and both its end releases follow `released`. A draw whose two ends are one node
  // or one place (in SI units) is refused: the page comes back unchanged with no design.
  // std::out_of_range when an anchor names a node the page does not have.
  [[nodiscard]] static CreatedMember CreateMember(std::string_view target, const FramePage& page,
                                                  const engine::records::DrawAnchor& start,
                                                  const engine::records::DrawAnchor& end,
                                                  const services::DocumentKey& key,
                                                  const MemberTemplate& memberTemplate,
                                                  const std::shared_ptr<numeric::UnitPreferenceMap>& units,
                                                  bool released, IDesignWriter& store);
  // Without the member, and without its end nodes when nothing else uses them; the same page
  // when no member has the key.
  [[nodiscard]] static FramePage DeleteMember(const FramePage& page, const std::optional<std::string>& memberKey);
  // The nodes without the candidates that no remaining member uses.
  [[nodiscard]] static engine::records::SketchNodeArray PruneNodes(
      const engine::records::SketchNodeArray& nodes, const std::vector<engine::records::SketchMember>& remaining,
      const std::vector<std::optional<std::string>>& candidates);
  // Every member at the node deleted, one after another; the same page when none uses it.
  [[nodiscard]] static FramePage DeleteNode(const FramePage& page, const std::optional<std::string>& nodeKey);
  // The node at the position with the models of its members rebuilt; with a store, the rebuilt
  // designs are stored. The same state when the position is absent or equal in SI units.
  [[nodiscard]] static FrameState MoveNode(std::string_view target, const FrameState& state,
                                           const std::optional<std::string>& nodeKey,
                                           const std::optional<engine::records::QuantityTriple>& position,
                                           const services::DocumentKey& key, IDesignWriter* commitStore);
  // The end of a drag whose previews already put the node where it stays: the models of its
  // members rebuilt from the final positions and their designs stored, each member naming its
  // stored revision. std::out_of_range when no node has the key.
  [[nodiscard]] static FrameState CommitNode(std::string_view target, const FrameState& state,
                                             const std::optional<std::string>& nodeKey,
                                             const services::DocumentKey& key, IDesignWriter& store);
  // Node A dropped on node B: A's members re-attached to B and A removed. Refused (the same
  // state) when a member joins A and B, which would leave a member of no length, or when A is
  // B. Every member at B then has its model rebuilt from the final positions; with a store each
  // of them is stored.
  [[nodiscard]] static FrameState MergeNode(std::string_view target, const FrameState& state,
                                            const std::optional<std::string>& nodeA,
                                            const std::optional<std::string>& nodeB, const services::DocumentKey& key,
                                            IDesignWriter* commitStore);
  // The member's end pulled off its node towards the point: the node itself moves when no other
  // member uses it, else a new node at the point takes the end.
  [[nodiscard]] static DetachedEnd DetachMemberEnd(std::string_view target, const FrameState& state,
                                                   const std::optional<std::string>& memberKey,
                                                   const std::optional<std::string>& endNodeKey,
                                                   const engine::records::QuantityTriple& point,
                                                   const services::DocumentKey& key);
  [[nodiscard]] static FramePage ToggleEndRelease(const FramePage& page, const std::optional<std::string>& memberKey,
                                                  const std::optional<std::string>& nodeKey);
  [[nodiscard]] static FramePage ToggleRestraintX(const FramePage& page, const std::optional<std::string>& nodeKey);
  [[nodiscard]] static FramePage ToggleRestraintY(const FramePage& page, const std::optional<std::string>& nodeKey);
  [[nodiscard]] static FramePage ToggleRestraintRotation(const FramePage& page,
                                                         const std::optional<std::string>& nodeKey);

  // The member model for the distance between the two nodes, with the material the default
  // model names; none without definition or model, or when the material is not in the catalogue.
  [[nodiscard]] static engine::records::MemberModel::Shared BuildMemberModel(
      const std::shared_ptr<const engine::records::MemberSummary>& definition,
      const engine::records::MemberModel::Shared& defaultModel,
      const std::shared_ptr<const engine::records::ShapeModel>& companion,
      const std::shared_ptr<numeric::UnitPreferenceMap>& units, const engine::records::SketchNode& start,
      const engine::records::SketchNode& end);
};

}  // namespace ui::navigation
