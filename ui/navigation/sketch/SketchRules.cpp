/*
 * Edits the nodes and members of a frame sketch one at a time and returns the results as values,
 * so the records passed in stay as they were. Keys are compared through KeyText and SameKey, which
 * lets an absent key match an empty one. The repoint rules return a MarkedMember, whose flag
 * decides in ReevaluateMember whether the design model is rebuilt from the two end nodes. No state
 * is kept between calls.
 */
#include "ui/navigation/sketch/SketchRules.h"

#include <stdexcept>

#include "ui/navigation/sketch/FrameEdits.h"

namespace ui::navigation {

using engine::records::DesignWithShape;
using engine::records::SketchMember;
using engine::records::SketchNode;

// The view points into the caller's string, so it must not outlive the optional it was read from.
std::string_view KeyText(const std::optional<std::string>& key) {
  return key ? std::string_view(*key) : std::string_view();
}

bool SameKey(const std::optional<std::string>& a, const std::optional<std::string>& b) {
  return KeyText(a) == KeyText(b);
}

SketchNode SketchRules::MoveNode(const SketchNode& node, const std::optional<std::string>& key,
                                 const std::optional<engine::records::QuantityTriple>& position) {
  if (!position || !SameKey(node.Id, key)) return node;
  SketchNode moved = node;
  moved.Position = *position;
  return moved;
}

bool SketchRules::NodeHasKey(const SketchNode& node, const std::optional<std::string>& key) {
  return SameKey(node.Id, key);
}

bool SketchRules::MemberHasKey(const SketchMember& member, const std::optional<std::string>& key) {
  return SameKey(member.Id, key);
}

bool SketchRules::TouchesNode(const SketchMember& member, const std::optional<std::string>& nodeKey) {
  return SameKey(member.StartNodeId, nodeKey) || SameKey(member.EndNodeId, nodeKey);
}

MarkedMember SketchRules::RepointEnds(const SketchMember& member, const std::optional<std::string>& oldKey,
                                      const std::optional<std::string>& newKey) {
  if (!TouchesNode(member, oldKey)) return {false, member};
  SketchMember copy = member;
  if (SameKey(copy.StartNodeId, oldKey)) copy.StartNodeId = newKey;
  if (SameKey(copy.EndNodeId, oldKey)) copy.EndNodeId = newKey;
  // Tested once both ends have moved. With old key A and new key B, a member A-C becomes B-C and
  // is marked changed, while A-B would become B-B, so the original A-B comes back unmarked.
  if (SameKey(copy.StartNodeId, copy.EndNodeId)) return {false, member};
  return {true, std::move(copy)};
}

bool SketchRules::KeyDiffersOr(const std::optional<std::string>& itemKey, const std::optional<std::string>& key,
                               bool flag) {
  return flag || !SameKey(itemKey, key);
}

bool SketchRules::OtherMemberAtNode(const SketchMember& member, const std::optional<std::string>& memberKey,
                                    const std::optional<std::string>& nodeKey) {
  return !SameKey(member.Id, memberKey) && TouchesNode(member, nodeKey);
}

MarkedMember SketchRules::RepointMemberEnd(const SketchMember& member, const std::optional<std::string>& memberKey,
                                           const std::optional<std::string>& oldKey,
                                           const std::optional<std::string>& newKey) {
  if (!SameKey(member.Id, memberKey)) return {false, member};
  SketchMember copy = member;
  if (SameKey(copy.StartNodeId, oldKey)) copy.StartNodeId = newKey;
  if (SameKey(copy.EndNodeId, oldKey)) copy.EndNodeId = newKey;
  // The named member is marked changed even when neither end was at the old node, so
  // ReevaluateMember goes through the rebuild either way.
  return {true, std::move(copy)};
}

SketchMember SketchRules::ToggleEndRelease(const SketchMember& member, const std::optional<std::string>& memberKey,
                                           const std::optional<std::string>& nodeKey) {
  if (!SameKey(member.Id, memberKey)) return member;
  SketchMember copy = member;
  // One call inverts at most one release: if both ends name the same node, the start wins and
  // Flag2 stays.
  if (SameKey(member.StartNodeId, nodeKey)) {
    copy.Flag1 = !copy.Flag1;
  } else if (SameKey(member.EndNodeId, nodeKey)) {
    copy.Flag2 = !copy.Flag2;
  }
  return copy;
}

namespace {

// The member pointer picks the flag to invert, so the three restraint toggles share one rule. A
// second call with the same key restores the flag.
SketchNode ToggledNode(const SketchNode& node, const std::optional<std::string>& key, bool SketchNode::*flag) {
  if (!SameKey(node.Id, key)) return node;
  SketchNode copy = node;
  copy.*flag = !(copy.*flag);
  return copy;
}

// An absent key is looked up as the empty text. The reference returned is to the record the index
// points at, not to the index itself.
const SketchNode& EndNode(const NodesByKey& nodes, const std::optional<std::string>& key) {
  const auto found = nodes.find(KeyText(key));
  if (found == nodes.end()) throw std::out_of_range("a member end names no node of the sketch");
  return *found->second;
}

}  // namespace

SketchNode SketchRules::ToggleRestraintX(const SketchNode& node, const std::optional<std::string>& key) {
  return ToggledNode(node, key, &SketchNode::Flag1);
}

SketchNode SketchRules::ToggleRestraintY(const SketchNode& node, const std::optional<std::string>& key) {
  return ToggledNode(node, key, &SketchNode::Flag2);
}

SketchNode SketchRules::ToggleRestraintRotation(const SketchNode& node, const std::optional<std::string>& key) {
  return ToggledNode(node, key, &SketchNode::Flag3);
}

std::pair<SketchMember, DesignWithShape> SketchRules::ReevaluateMember(const MarkedMember& marked,
                                                                       const ReevaluationContext& context) {
  const auto found = context.Items->find(KeyText(marked.Member.Id));
  if (found == context.Items->end()) throw std::out_of_range("a member of the sketch has no design entry");
  const DesignWithShape& entry = *found->second;
  // Nodes, Page and Store are read only past this point, so an unchanged member needs none of
  // them.
  if (!marked.Changed) return {marked.Member, entry};

  const SketchNode& start = EndNode(*context.Nodes, marked.Member.StartNodeId);
  const SketchNode& end = EndNode(*context.Nodes, marked.Member.EndNodeId);
  // The model is replaced in a copy, because the entry's own design may be shared with other
  // holders and has to keep its old model.
  auto design = std::make_shared<engine::records::DesignInput>(*entry.Design);
  if (auto model = FrameEdits::BuildMemberModel(design->Summary, design->Model, entry.Shape,
                                                context.Page->Settings.Units, start, end)) {
    design->Model = std::move(model);
  }
  std::shared_ptr<const engine::records::DesignInput> result = design;
  if (context.Store) {
    // With a store, the returned record takes the place of the local copy, so the member's Text1
    // and the new entry both come from the same stored design.
    result = context.Store->PutDesign(context.Target, KeyText(context.Page->Id), *design, context.DocumentKey);
  }
  SketchMember member = marked.Member;
  member.Text1 = result->Text1;
  return {std::move(member), DesignWithShape::Create(result, entry.Shape)};
}

}  // namespace ui::navigation
