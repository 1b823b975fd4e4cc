/*
 * Carries out the edits of the frame sketch as pushes of a new page, with its list of member
 * designs where that changes, into the navigation host. A command takes the host's current state,
 * lets FrameEdits or a page copy produce the changed page, brings the design list in line and
 * pushes the result with a flag that says whether to store it. Changed designs go through the
 * design writer before the push, so that the pushed page names stored revisions. A node drag spans
 * several calls: previews push without storing, and CommitNodeMove then stores the outcome or goes
 * back to the state given as the drag's origin.
 */
#include "ui/navigation/sketch/NavigationCommands.h"

#include <set>
#include <utility>
#include <vector>

#include "engine/records/DesignInput.h"
#include "engine/records/MemberSummary.h"
#include "engine/records/ShapeModel.h"
#include "services/guard/Exceptions.h"
#include "ui/navigation/sketch/NavigationHost.h"
#include "ui/navigation/sketch/SketchRules.h"
#include "util/base/GuidText.h"

namespace ui::navigation {

using engine::records::DesignInput;
using engine::records::DesignWithShape;
using engine::records::NavigationState;
using engine::records::ProjectDocument;
using engine::records::SketchMember;
using Items = std::vector<DesignWithShape>;

namespace {

const std::optional<std::string>& ItemKey(const DesignWithShape& item) {
  // The function returns a reference, so an entry without a design needs an absent key that
  // outlives the call.
  static const std::optional<std::string> none;
  return item.Design ? item.Design->Id : none;
}

// The copy still shares the member list with the original page; a caller that changes members must
// put a new list in its place.
std::shared_ptr<ProjectDocument> CopyOf(const FramePage& page) { return std::make_shared<ProjectDocument>(*page); }

// The members of the key naming the design's revision; the others shared as they are.
std::shared_ptr<const std::vector<SketchMember>> MembersNaming(const ProjectDocument& page,
                                                               const std::optional<std::string>& key,
                                                               const DesignInput& design) {
  auto members = std::make_shared<std::vector<SketchMember>>(*page.Members);
  for (SketchMember& member : *members) {
    if (SketchRules::MemberHasKey(member, key)) member.Text1 = design.Text1;
  }
  return members;
}

// Every entry of the key replaced by the replacement; the others kept in their order.
std::shared_ptr<const Items> ReplacedEntries(const Items& items, const std::optional<std::string>& key,
                                             const DesignWithShape& replacement) {
  auto replaced = std::make_shared<Items>();
  replaced->reserve(items.size());
  // Positions are kept, so the list stays in member order. When no entry has the key nothing is
  // added and the copy equals the input.
  for (const DesignWithShape& item : items) replaced->push_back(SameKey(ItemKey(item), key) ? replacement : item);
  return replaced;
}

}  // namespace

// The reference leads to the host's own state, which a push may replace. Commands that still need
// the state afterwards, or use it over several steps, copy the pointer into a local first.
const FrameState& NavigationCommands::Current() const {
  const FrameState& state = host_.CurrentState();
  if (!state || !state->Project) throw services::NullReferenceError("the navigation host has no current page");
  return state;
}

// The null stands for the design list: this path is for edits that touch the page alone.
void NavigationCommands::PushPage(const FramePage& page, bool store) { host_.Push(page, nullptr, store); }

// Page and designs go in together, because a move or merge rebuilds designs along with the page
// that names them.
void NavigationCommands::PushState(const FrameState& state, bool store) {
  host_.Push(state->Project, state->Items, store);
}

void NavigationCommands::OpenChild(const Key& argument) {
  auto page = CopyOf(Current()->Project);
  PageRouteFields::SetArgument(*page, argument);
  PushPage(page, true);
}

void NavigationCommands::ApplySettings(
    const std::optional<numeric::UnitPreferences>& units,
    const std::optional<engine::records::DesignSettingsBlock::TextAndCode>& textAndCode,
    std::optional<std::uint8_t> flag) {
  auto page = CopyOf(Current()->Project);
  // Each of the three setters below fills one of these arguments and leaves the other two absent.
  // SetCode passes its pair even when the text is absent, so the code still arrives.
  page->Settings = engine::records::DesignSettingsBlock::Merge(page->Settings, units, textAndCode, flag);
  PushPage(page, true);
}

void NavigationCommands::SetUnits(const numeric::UnitPreferences& units) {
  ApplySettings(units, std::nullopt, std::nullopt);
}

void NavigationCommands::SetCode(const std::optional<std::string>& text, std::int32_t code) {
  ApplySettings(std::nullopt, engine::records::DesignSettingsBlock::TextAndCode{text, code}, std::nullopt);
}

void NavigationCommands::SetFlag(std::uint8_t flag) { ApplySettings(std::nullopt, std::nullopt, flag); }

bool NavigationCommands::AddMember(const engine::records::DrawAnchor& start, const engine::records::DrawAnchor& end,
                                   bool released) {
  const FrameState state = Current();
  const FramePage& page = state->Project;
  const std::string_view routeArgument = KeyText(PageRouteFields::RouteArgument(*page));
  auto [design, shape] = host_.Store().ProjectDesign(host_.Target(), routeArgument, host_.DocumentKey());

  // The member's shape is a copy of the project's under a new identity, and the design the member
  // starts from names that identity, so the stored member never shares the project's shape.
  MemberTemplate memberTemplate;
  // The new id is set before the summary is filled in, since Reference2 takes it from the holder.
  // If the copy gets id H, the summary names H and the companion stored with the member is that
  // same H.
  if (shape) {
    auto holder = std::make_shared<engine::records::ShapeModel>(*shape);
    holder->SetId(util::GuidText::NewShortId());
    if (design) {
      // Summary and design are copied before they are changed, as the ones read from the store are
      // shared. A missing summary or section is created empty so that the references have a place.
      auto summary = std::make_shared<engine::records::MemberSummary>(design->Summary ? *design->Summary
                                                                                      : engine::records::MemberSummary{});
      if (!summary->Section) summary->Section = engine::records::SectionChoice{};
      summary->Section->Reference2 = holder->Id();
      summary->Section->Reference3 = holder->Text1();
      auto copy = std::make_shared<DesignInput>(*design);
      copy->Summary = std::move(summary);
      design = std::move(copy);
    }
    memberTemplate.Companion = std::move(holder);
  }
  // Must follow the block above: the definition taken here has to be the summary that names the
  // member's own shape.
  if (design) {
    memberTemplate.Definition = design->Summary;
    memberTemplate.Model = design->Model;
    memberTemplate.DesignFlag = design->IncludeSelfWeight;
  }

  const CreatedMember created =
      FrameEdits::CreateMember(host_.Target(), page, start, end, host_.DocumentKey(), memberTemplate,
                               page->Settings.Units, released, host_.DesignWriter());
  // A refused draw stores nothing: an owner entry without a design would stand for no member.
  if (!created.Design) return false;
  // A frame without a design list starts one with its first drawn member. The entry goes last,
  // which fits the owner list's member order as long as CreateMember adds its member at the end of
  // the page.
  auto owner = std::make_shared<Items>(state->Items ? *state->Items : Items{});
  owner->push_back(DesignWithShape::Create(created.Design, memberTemplate.Companion));
  host_.Push(created.Page, owner, true);
  return true;
}

void NavigationCommands::PushWithoutDeleted(const FrameState& state, const FramePage& page) {
  // The set holds views into the keys of `page`, which stays alive until the push below. If
  // members A and B go and C remains, the set is {C} and only C's design is kept, in its old
  // order.
  std::set<std::string_view, std::less<>> remaining;
  for (const SketchMember& member : *page->Members) remaining.insert(KeyText(member.Id));
  auto owner = std::make_shared<Items>();
  if (state->Items) {
    for (const DesignWithShape& item : *state->Items) {
      if (remaining.contains(KeyText(ItemKey(item)))) owner->push_back(item);
    }
  }
  host_.Push(page, owner, true);
}

void NavigationCommands::DeleteMember(const Key& memberKey) {
  const FrameState state = Current();
  // For an unknown key the edit returns the same page, which is still pushed and stored.
  PushWithoutDeleted(state, FrameEdits::DeleteMember(state->Project, memberKey));
}

// The owner loses the designs of the members that went with the node too: a design left behind
// would stand beside a member it does not belong to wherever designs are read by position.
void NavigationCommands::DeleteNode(const Key& nodeKey) {
  const FrameState state = Current();
  PushWithoutDeleted(state, FrameEdits::DeleteNode(state->Project, nodeKey));
}

void NavigationCommands::PreviewNodeMove(const Key& nodeKey, const engine::records::QuantityTriple& point) {
  const FrameState state = Current();
  // The null writer makes this a preview: the members' models are rebuilt for the new position but
  // no design is stored.
  const FrameState moved = FrameEdits::MoveNode(host_.Target(), state, nodeKey, point, host_.DocumentKey(), nullptr);
  // MoveNode returns the very same state when the position did not change, so comparing pointers
  // is enough to skip a push for a drag step that moves nothing.
  if (moved == state) return;
  PushState(moved, false);
}

// True means that the move or merge was stored. If node N is dropped on M while a member joins the
// two, the merge is refused, `origin` is pushed back with storing on, and the answer is false.
// Without an origin the previewed state is pushed instead.
bool NavigationCommands::CommitNodeMove(const Key& nodeKey, const Key& target, const FrameState& origin) {
  const FrameState state = Current();
  if (!target) {
    // The previews moved the node without storing: its members' designs are stored now.
    PushState(FrameEdits::CommitNode(host_.Target(), state, nodeKey, host_.DocumentKey(), host_.DesignWriter()), true);
    return true;
  }
  const FrameState merged =
      FrameEdits::MergeNode(host_.Target(), state, nodeKey, target, host_.DocumentKey(), &host_.DesignWriter());
  // A refusal is told by the same state pointer coming back, not by an error.
  if (merged != state) {
    PushState(merged, true);
    return true;
  }
  // The merge is refused; the previews must not stay as if the drop had happened.
  PushState(origin ? origin : state, true);
  return false;
}

// The drag must go on with the returned key. It is the old node's when no other member used that
// node, else the key of the new node that took the end. `store` lets the caller pull an end off
// without storing yet.
std::string NavigationCommands::DetachMemberEnd(const Key& memberKey, const Key& endNodeKey,
                                                const engine::records::QuantityTriple& point, bool store) {
  DetachedEnd detached =
      FrameEdits::DetachMemberEnd(host_.Target(), Current(), memberKey, endNodeKey, point, host_.DocumentKey());
  PushState(detached.State, store);
  return std::move(detached.NodeKey);
}

// Flips the release at one end of the member, so a second call with the same keys undoes the
// first.
void NavigationCommands::ApplyMemberEnd(const Key& memberKey, const Key& endNodeKey) {
  PushPage(FrameEdits::ToggleEndRelease(Current()->Project, memberKey, endNodeKey), true);
}

// Rules 1, 2 and 3 flip the node's restraint along X, along Y and against rotation; each leaves
// the other two as they are.
void NavigationCommands::ApplyNodeRule1(const Key& nodeKey) {
  PushPage(FrameEdits::ToggleRestraintX(Current()->Project, nodeKey), true);
}

void NavigationCommands::ApplyNodeRule2(const Key& nodeKey) {
  PushPage(FrameEdits::ToggleRestraintY(Current()->Project, nodeKey), true);
}

void NavigationCommands::ApplyNodeRule3(const Key& nodeKey) {
  PushPage(FrameEdits::ToggleRestraintRotation(Current()->Project, nodeKey), true);
}

void NavigationCommands::UpdateMember(const Key& memberKey) {
  const FrameState state = Current();
  const Items items = state->Items ? *state->Items : Items{};
  const std::string_view routeArgument = KeyText(PageRouteFields::RouteArgument(*state->Project));
  std::optional<DesignWithShape> replacement;
  for (const DesignWithShape& item : items) {
    if (!item.Design || !SameKey(item.Design->Id, memberKey)) continue;
    // Every entry of the key is stored, but the first one supplies the replacement that later
    // takes the place of them all.
    auto stored = host_.DesignWriter().PutDesign(host_.Target(), routeArgument, *item.Design, host_.DocumentKey());
    if (!replacement) replacement = DesignWithShape::Create(std::move(stored), item.Shape);
  }
  // With no matching entry, or no design back from the writer, there is no revision to name: the
  // state is pushed unchanged, still with storing on.
  if (!replacement || !replacement->Design) {
    host_.Push(state->Project, state->Items, true);
    return;
  }
  auto page = CopyOf(state->Project);
  // Member and design entry change in the same push; otherwise the page would name a revision
  // other than the one its design list holds.
  page->Members = MembersNaming(*state->Project, memberKey, *replacement->Design);
  host_.Push(page, ReplacedEntries(items, memberKey, *replacement), true);
}

void NavigationCommands::ReplaceItem(const std::any& item, const std::any& value) {
  // The cast matches the held type exactly: a shared_ptr to a non-const DesignInput is refused
  // like any foreign type. Both arguments are checked before the push, so a wrong one leaves the
  // host as it was.
  const auto* design = std::any_cast<std::shared_ptr<const DesignInput>>(&item);
  if (!design || !*design) throw services::InvalidCastError("the replacement is not a member design");
  std::shared_ptr<const engine::records::ShapeModel> shape;
  // An empty value is allowed and gives an entry without a shape.
  if (value.has_value()) {
    const auto* held = std::any_cast<std::shared_ptr<const engine::records::ShapeModel>>(&value);
    if (!held) throw services::InvalidCastError("the replacement's value is not a shape");
    shape = *held;
  }
  const FrameState state = Current();
  const Key& key = (*design)->Id;
  const DesignWithShape replacement = DesignWithShape::Create(*design, shape);
  auto page = CopyOf(state->Project);
  // Nothing is written through the design writer here, so the caller must pass the design as
  // stored; its Text1 is what the member will name.
  page->Members = MembersNaming(*state->Project, key, **design);
  host_.Push(page, ReplacedEntries(state->Items ? *state->Items : Items{}, key, replacement), true);
}

}  // namespace ui::navigation
