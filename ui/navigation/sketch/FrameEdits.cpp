/*
 * Edits a sketch by value: an edit builds a new page or state around the lists it replaced, and
 * lists it leaves alone stay shared with the old one, which is not changed. Creating, deleting and
 * toggling work on the page alone; moving, committing, merging and detaching work on the whole
 * state and end in Reevaluated, which runs each member through SketchRules and renews the design
 * entries along with the members. Designs reach the store through an IDesignWriter, which creating
 * and committing require and moving and merging take as a pointer that may be null. Nodes and
 * members refer to each other by key, so node lists are changed together with the members naming
 * them.
 */
#include "ui/navigation/sketch/FrameEdits.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "engine/analysis/assembly/DesignModels.h"
#include "engine/analysis/member/MemberEnds.h"
#include "ui/screens/services/DesignServices.h"
#include "engine/project/documents/DocumentAccess.h"
#include "engine/records/DesignInput.h"
#include "engine/records/DesignParameters.h"
#include "engine/records/DocumentKinds.h"
#include "ui/navigation/sketch/SketchRules.h"
#include "util/base/GuidText.h"

namespace ui::navigation {

using engine::records::DesignInput;
using engine::records::DesignWithShape;
using engine::records::NavigationState;
using engine::records::ProjectDocument;
using engine::records::QuantityTriple;
using engine::records::SketchMember;
using engine::records::SketchNode;
using Key = std::optional<std::string>;
using Members = std::vector<SketchMember>;
using Nodes = std::vector<SketchNode>;
using Items = std::vector<DesignWithShape>;

// ---- The store.

std::shared_ptr<const DesignInput> StoreDesignWriter::PutDesign(std::string_view target, std::string_view routeArgument,
                                                               const DesignInput& design,
                                                               const services::DocumentKey& key) {
  // The caller's design stays unstamped because only the copy is refreshed. What the store returns
  // is the version to go on with; CreateMember takes the member's key and text from it. Without a
  // clock the stamp is refreshed with an empty time.
  auto stamped = std::make_shared<DesignInput>(design);
  engine::project::DocumentStamping::Refresh(*stamped, clock_ ? clock_() : std::nullopt);
  return engine::project::DocumentStore::PutConverted(target, routeArgument,
                                                      std::shared_ptr<const DesignInput>(std::move(stamped)), key);
}

// The collection is the complete text from CompanionKey, so a companion is filed per design and
// not per page.
void StoreDesignWriter::SaveCompanion(std::string_view collection, const engine::records::ShapeModel& shape,
                                      const services::DocumentKey& key) {
  engine::project::DesignStore::SaveChecked(collection, shape, key);
}

namespace {

// The page's child: a copy with the given lists (an absent list stays shared).
std::shared_ptr<const ProjectDocument> ChildPage(const ProjectDocument& page, std::shared_ptr<const Nodes> nodes,
                                                 std::shared_ptr<const Members> members) {
  // A shallow copy: a null list means "keep the page's own", not "empty it". To clear a list, pass
  // an empty one.
  auto child = std::make_shared<ProjectDocument>(page);
  if (nodes) child->Nodes = std::move(nodes);
  if (members) child->Members = std::move(members);
  return child;
}

// The state must have a project. As with the page, null items keep the entries the state already
// has.
std::shared_ptr<const NavigationState> ChildState(const NavigationState& state, std::shared_ptr<const Nodes> nodes,
                                                  std::shared_ptr<const Members> members,
                                                  std::shared_ptr<const Items> items) {
  auto child = std::make_shared<NavigationState>(state);
  child->Project = ChildPage(*state.Project, std::move(nodes), std::move(members));
  if (items) child->Items = std::move(items);
  return child;
}

// Only the key and the place are set; the rest keeps the defaults of SketchNode.
SketchNode NewNode(const Key& key, const QuantityTriple& point) {
  SketchNode node;
  node.Id = key;
  node.Position = point;
  return node;
}

// The pointer refers into the given list, so it holds only as long as that list lives and does not
// grow. Null when no node has the key.
const SketchNode* FindNode(const Nodes& nodes, const Key& key) {
  const auto found = std::find_if(nodes.begin(), nodes.end(), [&](const SketchNode& n) { return SameKey(n.Id, key); });
  return found == nodes.end() ? nullptr : &*found;
}

// For keys that must exist: a missing node throws std::out_of_range, so an edit stops before it
// has built or stored anything.
const SketchNode& RequireNode(const Nodes& nodes, const Key& key) {
  const SketchNode* node = FindNode(nodes, key);
  if (!node) throw std::out_of_range("no node of the sketch has the key " + std::string(KeyText(key)));
  return *node;
}

// The index points into the list and copies no node, so the list must outlive it.
NodesByKey IndexNodes(const Nodes& nodes) {
  NodesByKey index;
  for (const SketchNode& node : nodes) index.emplace(KeyText(node.Id), &node);
  return index;
}

// Entries without a design have no key and are left out; a state without entries gives an empty
// index.
ItemsByKey IndexItems(const NavigationState& state) {
  ItemsByKey index;
  if (state.Items) {
    for (const DesignWithShape& item : *state.Items) {
      if (item.Design) index.emplace(KeyText(item.Design->Id), &item);
    }
  }
  return index;
}

// An exact comparison of X and Y without tolerance: 2.0 and 2.0000001 are two places.
bool SamePlace(const QuantityTriple& a, const QuantityTriple& b) {
  return a.X.BaseValue() == b.X.BaseValue() && a.Y.BaseValue() == b.Y.BaseValue();
}

// The members, each after the rule, re-evaluated (rebuilt where the rule changed it) with its
// entry filed under its key; the new state takes the nodes, members and entries.
template <class Rule>
std::shared_ptr<const NavigationState> Reevaluated(std::string_view target, const NavigationState& state,
                                                   std::shared_ptr<const Nodes> nodes, const services::DocumentKey& key,
                                                   IDesignWriter* store, Rule rule) {
  // Both indexes point into data that stays alive through the loop: the old state's entries and
  // the new node list. The members therefore see the new node positions but the old designs.
  const ItemsByKey items = IndexItems(state);
  const NodesByKey nodeIndex = IndexNodes(*nodes);
  const ReevaluationContext context{&items, &nodeIndex, state.Project.get(), target, key, store};
  auto members = std::make_shared<Members>();
  // One entry is made per member, in member order, and the list replaces the old one. Entries
  // whose member has gone disappear here: four old entries and three members leave three.
  auto entries = std::make_shared<Items>();
  members->reserve(state.Project->Members->size());
  entries->reserve(state.Project->Members->size());
  for (const SketchMember& member : *state.Project->Members) {
    // The rule sees each member first and returns it, possibly repointed, with a mark telling
    // whether it changed.
    auto [evaluated, entry] = SketchRules::ReevaluateMember(rule(member), context);
    members->push_back(std::move(evaluated));
    entries->push_back(std::move(entry));
  }
  return ChildState(state, std::move(nodes), std::move(members), std::move(entries));
}

// The rule that marks every member at the node changed, so that it is rebuilt.
auto MembersAt(const Key& nodeKey) {
  // Holds the key by reference, so the result must be used while the caller's key is alive, as it
  // is inside one Reevaluated call.
  return [&nodeKey](const SketchMember& member) {
    return MarkedMember{SketchRules::TouchesNode(member, nodeKey), member};
  };
}

}  // namespace

std::string FrameEdits::CompanionKey(std::string_view target, std::string_view routeArgument,
                                     std::string_view designKey) {
  std::string text(target);
  text += kCompanionSeparator1;
  text += routeArgument;
  text += kCompanionSeparator2;
  text += designKey;
  text += kCompanionSeparator3;
  return text;
}

// Works in a fixed order: resolve both ends, build the model, store companion and design, then
// build the page. An end with an empty key asks for a new node at its point; an end with a key
// must name an existing node, otherwise this throws before anything is stored.
CreatedMember FrameEdits::CreateMember(std::string_view target, const FramePage& page,
                                       const engine::records::DrawAnchor& start, const engine::records::DrawAnchor& end,
                                       const services::DocumentKey& key, const MemberTemplate& memberTemplate,
                                       const std::shared_ptr<numeric::UnitPreferenceMap>& units, bool released,
                                       IDesignWriter& store) {
  const Nodes& oldNodes = *page->Nodes;
  const bool startIsNew = KeyText(start.Node).empty();
  const bool endIsNew = KeyText(end.Node).empty();
  // A member needs two nodes at two places: a draw that ends where it began makes nothing.
  const QuantityTriple& startPoint = startIsNew ? start.Point : RequireNode(oldNodes, start.Node).Position;
  const QuantityTriple& endPoint = endIsNew ? end.Point : RequireNode(oldNodes, end.Node).Position;
  // Comparing keys alone is not enough: a new end at (0, 0) drawn from an existing node at (0, 0)
  // has a different key but would still give a member without length. The caller recognizes this
  // case by the unchanged page and the null design.
  if ((!startIsNew && SameKey(start.Node, end.Node)) || SamePlace(startPoint, endPoint)) return {page, nullptr};

  Key startKey = startIsNew ? Key(util::GuidText::NewShortId()) : start.Node;
  Key endKey = endIsNew ? Key(util::GuidText::NewShortId()) : end.Node;
  std::shared_ptr<const Nodes> nodes = page->Nodes;
  if (startIsNew || endIsNew) {
    auto grown = std::make_shared<Nodes>(oldNodes);
    if (startIsNew) grown->push_back(NewNode(startKey, start.Point));
    if (endIsNew) grown->push_back(NewNode(endKey, end.Point));
    nodes = std::move(grown);
  }
  // Looked up only after both nodes were added, because growing the list may move its elements and
  // leave earlier references dangling.
  const SketchNode& startNode = RequireNode(*nodes, startKey);
  const SketchNode& endNode = RequireNode(*nodes, endKey);
  auto model = BuildMemberModel(memberTemplate.Definition, memberTemplate.Model, memberTemplate.Companion, units,
                                startNode, endNode);

  DesignInput design;
  design.Kind = std::string(engine::records::DocumentKinds::Design);
  design.Id = util::GuidText::NewShortId();
  design.Summary = memberTemplate.Definition;
  // A model that cannot be built falls back to the template's model, so the template's model may
  // be what the member starts with.
  design.Model = model ? std::move(model) : memberTemplate.Model;
  design.Parameters = std::make_shared<const engine::records::DesignParameters>();
  design.IncludeSelfWeight = memberTemplate.DesignFlag;

  // Every member runs towards increasing X.
  if (startNode.Position.X.BaseValue() > endNode.Position.X.BaseValue()) std::swap(startKey, endKey);

  const std::string_view routeArgument = KeyText(page->Id);
  // The companion's key contains the design's key, so the Id has to be set by now. Saving the
  // companion first means that a failure here leaves no design stored without it.
  if (memberTemplate.Companion) {
    store.SaveCompanion(CompanionKey(target, routeArgument, *design.Id), *memberTemplate.Companion, key);
  }
  auto stored = store.PutDesign(target, routeArgument, design, key);

  auto members = std::make_shared<Members>(*page->Members);
  SketchMember& member = members->emplace_back();
  // Key and text come from the stored design, not from the local one, so that the member matches
  // what the store returned.
  member.Id = stored->Id;
  member.Text1 = stored->Text1;
  // The keys may have been swapped above: drawn from X = 6 to X = 2, the member starts at the node
  // at 2. With equal X the drawn direction stays.
  member.StartNodeId = std::move(startKey);
  member.EndNodeId = std::move(endKey);
  member.Flag1 = released;
  member.Flag2 = released;
  return {ChildPage(*page, std::move(nodes), std::move(members)), std::move(stored)};
}

// An unknown key returns the same page. Only the page changes: neither the state's entries nor the
// store are touched.
FramePage FrameEdits::DeleteMember(const FramePage& page, const Key& memberKey) {
  const Members& members = *page->Members;
  const auto found = std::find_if(members.begin(), members.end(),
                                  [&](const SketchMember& m) { return SketchRules::MemberHasKey(m, memberKey); });
  if (found == members.end()) return page;
  auto remaining = std::make_shared<Members>();
  remaining->reserve(members.size());
  for (const SketchMember& member : members) {
    if (!SketchRules::MemberHasKey(member, memberKey)) remaining->push_back(member);
  }
  // Only the deleted member's own ends may go, so loose nodes elsewhere stay. With members A-B and
  // B-C, deleting A-B drops A and keeps B, which B-C still uses.
  auto nodes = PruneNodes(page->Nodes, *remaining, {found->StartNodeId, found->EndNodeId});
  return ChildPage(*page, std::move(nodes), std::move(remaining));
}

// A node is dropped only if it is a candidate and no remaining member names it. When nothing is
// dropped the same list comes back, so it stays shared.
engine::records::SketchNodeArray FrameEdits::PruneNodes(const engine::records::SketchNodeArray& nodes,
                                                        const Members& remaining, const std::vector<Key>& candidates) {
  // Holds views of the members' key texts, so the remaining members must not change while the set
  // is in use.
  std::set<std::string_view, std::less<>> used;
  for (const SketchMember& member : remaining) {
    used.insert(KeyText(member.StartNodeId));
    used.insert(KeyText(member.EndNodeId));
  }
  const auto dropped = [&](const SketchNode& node) {
    const bool candidate = std::any_of(candidates.begin(), candidates.end(),
                                       [&](const Key& key) { return SameKey(node.Id, key); });
    return candidate && !used.contains(KeyText(node.Id));
  };
  if (std::none_of(nodes->begin(), nodes->end(), dropped)) return nodes;
  auto kept = std::make_shared<Nodes>();
  kept->reserve(nodes->size());
  for (const SketchNode& node : *nodes) {
    if (!dropped(node)) kept->push_back(node);
  }
  return kept;
}

// Removes the node by deleting the members at it; the last deletion prunes the node, and far ends
// left without members go too. With only A-B and B-C, deleting B first drops A, then B and C. A
// node without members leaves the page as it is.
FramePage FrameEdits::DeleteNode(const FramePage& page, const Key& nodeKey) {
  // The keys are collected first because each deletion yields a new page, on which the next one
  // has to build.
  std::vector<Key> attached;
  for (const SketchMember& member : *page->Members) {
    if (SketchRules::TouchesNode(member, nodeKey)) attached.push_back(member.Id);
  }
  FramePage result = page;
  for (const Key& memberKey : attached) result = DeleteMember(result, memberKey);
  return result;
}

// Without a position, or with the place the node already has, the same state comes back and
// nothing is re-evaluated. The writer is handed on to the re-evaluation as given, null included.
FrameState FrameEdits::MoveNode(std::string_view target, const FrameState& state, const Key& nodeKey,
                                const std::optional<QuantityTriple>& position, const services::DocumentKey& key,
                                IDesignWriter* commitStore) {
  if (!position) return state;
  const Nodes& oldNodes = *state->Project->Nodes;
  const SketchNode& oldNode = RequireNode(oldNodes, nodeKey);
  if (SamePlace(oldNode.Position, *position)) return state;
  auto nodes = std::make_shared<Nodes>();
  nodes->reserve(oldNodes.size());
  for (const SketchNode& node : oldNodes) nodes->push_back(SketchRules::MoveNode(node, nodeKey, position));
  return Reevaluated(target, *state, std::move(nodes), key, commitStore, MembersAt(nodeKey));
}

// Rebuilds the members at the node with a writer although no position changes. MoveNode cannot do
// this, since it returns early when the node is already at the place.
FrameState FrameEdits::CommitNode(std::string_view target, const FrameState& state, const Key& nodeKey,
                                  const services::DocumentKey& key, IDesignWriter& store) {
  // Called only for its exception when the node is missing.
  RequireNode(*state->Project->Nodes, nodeKey);
  return Reevaluated(target, *state, state->Project->Nodes, key, &store, MembersAt(nodeKey));
}

// Members at A are attached to B, which keeps its position, and A is removed. With A-C and B-D,
// merging A into B leaves one member joining B and C, and B-D unchanged in its ends.
FrameState FrameEdits::MergeNode(std::string_view target, const FrameState& state, const Key& nodeA, const Key& nodeB,
                                 const services::DocumentKey& key, IDesignWriter* commitStore) {
  const Members& members = *state->Project->Members;
  // A member from A to B would be left with no length; deleting it instead would lose it.
  const bool joined = std::any_of(members.begin(), members.end(), [&](const SketchMember& m) {
    return SketchRules::TouchesNode(m, nodeA) && SketchRules::TouchesNode(m, nodeB);
  });
  if (joined || SameKey(nodeA, nodeB)) return state;
  RequireNode(*state->Project->Nodes, nodeB);

  Members repointed;
  repointed.reserve(members.size());
  // The mark from RepointEnds is not needed: the final step marks every member at B, which
  // includes those just moved there.
  for (const SketchMember& member : members) repointed.push_back(SketchRules::RepointEnds(member, nodeA, nodeB).Member);
  // Pruned against the repointed members; the old ones still name A and would keep it.
  auto nodes = PruneNodes(state->Project->Nodes, repointed, {nodeA});
  // Reevaluated reads the members from the state it is given, so the repointed ones have to be put
  // into an interim state first. The nodes are passed separately.
  auto merged = std::make_shared<NavigationState>(*state);
  merged->Project = ChildPage(*state->Project, nullptr, std::make_shared<const Members>(std::move(repointed)));
  // Every member at B now spans from the final positions, and its model follows.
  return Reevaluated(target, *merged, std::move(nodes), key, commitStore, MembersAt(nodeB));
}

// Gives one member an end of its own at the point and returns the key of the node now at that end.
// No writer is passed on either path; the returned key is what CommitNode needs to store the
// result.
DetachedEnd FrameEdits::DetachMemberEnd(std::string_view target, const FrameState& state, const Key& memberKey,
                                        const Key& endNodeKey, const QuantityTriple& point,
                                        const services::DocumentKey& key) {
  const Members& members = *state->Project->Members;
  const bool shared = std::any_of(members.begin(), members.end(), [&](const SketchMember& m) {
    return SketchRules::OtherMemberAtNode(m, memberKey, endNodeKey);
  });
  // With no other member at the node there is nothing to detach from, so the node itself moves and
  // keeps its key.
  if (!shared) return {std::string(KeyText(endNodeKey)), MoveNode(target, state, endNodeKey, point, key, nullptr)};

  const std::string newKey = util::GuidText::NewShortId();
  auto nodes = std::make_shared<Nodes>(*state->Project->Nodes);
  nodes->push_back(NewNode(newKey, point));
  // With A-B and B-C, detaching B from A-B leaves A joined to the new node and B-C untouched. The
  // old node is still used by the other member, so no pruning is needed.
  return {newKey, Reevaluated(target, *state, std::move(nodes), key, nullptr, [&](const SketchMember& member) {
            return SketchRules::RepointMemberEnd(member, memberKey, endNodeKey, Key(newKey));
          })};
}

// SketchRules decides which member and which end match. A new page is returned even if none does,
// so an unchanged page cannot be told by its pointer here.
FramePage FrameEdits::ToggleEndRelease(const FramePage& page, const Key& memberKey, const Key& nodeKey) {
  auto members = std::make_shared<Members>();
  members->reserve(page->Members->size());
  for (const SketchMember& member : *page->Members) {
    members->push_back(SketchRules::ToggleEndRelease(member, memberKey, nodeKey));
  }
  return ChildPage(*page, nullptr, std::move(members));
}

namespace {

// The toggle gets every node together with the key and picks the one to change itself. Members
// stay shared, and no design is re-evaluated.
template <class Toggle>
FramePage ToggledNodes(const FramePage& page, const Key& nodeKey, Toggle toggle) {
  auto nodes = std::make_shared<Nodes>();
  nodes->reserve(page->Nodes->size());
  for (const SketchNode& node : *page->Nodes) nodes->push_back(toggle(node, nodeKey));
  return ChildPage(*page, std::move(nodes), nullptr);
}

}  // namespace

FramePage FrameEdits::ToggleRestraintX(const FramePage& page, const Key& nodeKey) {
  return ToggledNodes(page, nodeKey, SketchRules::ToggleRestraintX);
}

FramePage FrameEdits::ToggleRestraintY(const FramePage& page, const Key& nodeKey) {
  return ToggledNodes(page, nodeKey, SketchRules::ToggleRestraintY);
}

FramePage FrameEdits::ToggleRestraintRotation(const FramePage& page, const Key& nodeKey) {
  return ToggledNodes(page, nodeKey, SketchRules::ToggleRestraintRotation);
}

// Returns null when the definition or default model is missing or the two ends give no geometry;
// CreateMember then keeps the template's model.
engine::records::MemberModel::Shared FrameEdits::BuildMemberModel(
    const std::shared_ptr<const engine::records::MemberSummary>& definition,
    const engine::records::MemberModel::Shared& defaultModel,
    const std::shared_ptr<const engine::records::ShapeModel>& companion,
    const std::shared_ptr<numeric::UnitPreferenceMap>& units, const SketchNode& start, const SketchNode& end) {
  if (!definition || !defaultModel) return nullptr;
  // Missing units are replaced by an empty map, so the preferences always have a map to work from.
  const auto preferences =
      numeric::UnitPreferences::FromMap(units ? units : std::make_shared<numeric::UnitPreferenceMap>());
  const auto geometry = screens::DesignServices::CombineMemberEnds(start, end, preferences.Map());
  if (!geometry) return nullptr;
  const double length = geometry->Length.BaseValue();
  // A material whose flag is unset counts as true; a flag of false, or no material at all, gives
  // false.
  const bool followsSection = defaultModel->Material && defaultModel->Material->Flag.value_or(true);
  return engine::analysis::DesignModels::TryBuildModel(*defaultModel, companion, *definition, length, preferences,
                                                       followsSection);
}

}  // namespace ui::navigation
