// SketchRules: the per-node and per-member rules the frame edits map and filter the sketch's
// lists with. Each rule decides for one node or member whether it stays, becomes a modified copy
// or drops out; the input is never changed.
//
// Keys are compared as text, and an absent key reads as the empty key (no key).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/records/DocumentPackage.h"
#include "engine/records/ProjectDocument.h"
#include "services/store/DocumentKey.h"

namespace ui::navigation {

class IDesignWriter;

// The text of a key; the empty text when it is absent.
[[nodiscard]] std::string_view KeyText(const std::optional<std::string>& key);
// Two keys are the same when their texts are; two absent keys are the same.
[[nodiscard]] bool SameKey(const std::optional<std::string>& a, const std::optional<std::string>& b);

// A rule's result that says whether it changed the member.
struct MarkedMember {
  bool Changed = false;
  engine::records::SketchMember Member;
};

// The owner entries (design with its shape) by member key, and the nodes by key. The keys view
// the texts of the records the pointers name, so an index lives no longer than those records.
using ItemsByKey = std::map<std::string_view, const engine::records::DesignWithShape*, std::less<>>;
using NodesByKey = std::map<std::string_view, const engine::records::SketchNode*, std::less<>>;

// What re-evaluating a member needs beside the member: the lookups, the page (its unit table and
// route argument), and, when the rebuilt design is to be stored, where.
struct ReevaluationContext {
  const ItemsByKey* Items = nullptr;
  const NodesByKey* Nodes = nullptr;
  const engine::records::ProjectDocument* Page = nullptr;
  std::string_view Target;
  services::DocumentKey DocumentKey;
  // Stores every rebuilt design when set.
  IDesignWriter* Store = nullptr;
};

class SketchRules {
 public:
  // A copy at the new position when the key matches and a position is given; else the node.
  [[nodiscard]] static engine::records::SketchNode MoveNode(
      const engine::records::SketchNode& node, const std::optional<std::string>& key,
      const std::optional<engine::records::QuantityTriple>& position);
  [[nodiscard]] static bool NodeHasKey(const engine::records::SketchNode& node, const std::optional<std::string>& key);
  [[nodiscard]] static bool MemberHasKey(const engine::records::SketchMember& member,
                                         const std::optional<std::string>& key);
  // The member's start or end is the node.
  [[nodiscard]] static bool TouchesNode(const engine::records::SketchMember& member,
                                        const std::optional<std::string>& nodeKey);
  // Every end at the old node moved to the new one, marked changed; unchanged (false) when
  // neither end is the old node, and when the copy would join a node to itself.
  [[nodiscard]] static MarkedMember RepointEnds(const engine::records::SketchMember& member,
                                                const std::optional<std::string>& oldKey,
                                                const std::optional<std::string>& newKey);
  // The item's key differs from the key, or the flag is set.
  [[nodiscard]] static bool KeyDiffersOr(const std::optional<std::string>& itemKey,
                                         const std::optional<std::string>& key, bool flag);
  // Another member than the one named, with an end at the node.
  [[nodiscard]] static bool OtherMemberAtNode(const engine::records::SketchMember& member,
                                              const std::optional<std::string>& memberKey,
                                              const std::optional<std::string>& nodeKey);
  // For the named member: its ends at the old node moved to the new one, marked changed; every
  // other member unchanged (false).
  [[nodiscard]] static MarkedMember RepointMemberEnd(const engine::records::SketchMember& member,
                                                     const std::optional<std::string>& memberKey,
                                                     const std::optional<std::string>& oldKey,
                                                     const std::optional<std::string>& newKey);
  // For the named member: the release at its start inverted when the node is its start, else
  // at its end when the node is its end. Every other case unchanged.
  [[nodiscard]] static engine::records::SketchMember ToggleEndRelease(const engine::records::SketchMember& member,
                                                                      const std::optional<std::string>& memberKey,
                                                                      const std::optional<std::string>& nodeKey);
  [[nodiscard]] static engine::records::SketchNode ToggleRestraintX(const engine::records::SketchNode& node,
                                                                    const std::optional<std::string>& key);
  [[nodiscard]] static engine::records::SketchNode ToggleRestraintY(const engine::records::SketchNode& node,
                                                                    const std::optional<std::string>& key);
  [[nodiscard]] static engine::records::SketchNode ToggleRestraintRotation(const engine::records::SketchNode& node,
                                                                           const std::optional<std::string>& key);

  // The member and its owner entry after a change of its geometry. The entry is the one filed
  // under the member's key (never the one at the member's position, which a list out of step
  // would make another member's). An unchanged member keeps its entry. A changed one gets its
  // model rebuilt from its end nodes (kept when none can be built) and, with a store, the design
  // stored; the member then names the stored revision. std::out_of_range when the member has no
  // entry or an end node is missing.
  [[nodiscard]] static std::pair<engine::records::SketchMember, engine::records::DesignWithShape> ReevaluateMember(
      const MarkedMember& marked, const ReevaluationContext& context);
};

}  // namespace ui::navigation
