/*
 * Keeps a set of symbol editors in step with the members of a frame page. Build matches editors to
 * members by key, reusing those of the previous set and wiring new ones to the router and keypad;
 * Update hands the values of a calculation context to the editors of an existing set. Both pass
 * through ApplyValues, which joins a member's design with the geometry of its end nodes. A set is
 * copied as a value but its editors are shared objects, so applying values to a reused editor
 * shows in the older set too.
 */
#include "ui/navigation/sketch/MemberEditors.h"

#include <map>
#include <utility>

#include "engine/analysis/member/MemberEnds.h"
#include "services/core/Animator.h"
#include "services/guard/Exceptions.h"
#include "ui/navigation/binding/BoundDesign.h"
#include "ui/navigation/sketch/SketchTouchRouter.h"
#include "ui/sketch/values/IKeypadPresenter.h"

namespace ui::navigation {

namespace {

using Key = std::optional<std::string>;
using DesignTable = std::map<Key, std::shared_ptr<BoundDesign>>;

const engine::records::ProjectDocument& PageOf(const MemberEditors::State& state) {
  if (!state || !state->Project) throw services::NullReferenceError("the member editors need a frame page");
  return *state->Project;
}

// The designs by member key; the editors read them as bound designs (a design document that is
// also the page's design source).
DesignTable DesignsByMember(const engine::records::NavigationState& state) {
  DesignTable table;
  if (!state.Items) return table;
  for (const auto& item : *state.Items) {
    if (!item.Design) continue;
    // The design is copied into a new bound design, so the editors do not hold the state's own
    // object. If two items have one key, emplace keeps the first.
    table.emplace(item.Design->Id, std::make_shared<BoundDesign>(*item.Design));
  }
  return table;
}

// The member's length and direction (user's units) and its design handed to the editor; an
// entry whose member has no design or lacks an end node keeps what it showed.
void ApplyValues(IMemberEditor& editor, const engine::records::ProjectDocument& page,
                 const engine::records::SketchMember& member, const DesignTable& designs,
                 const std::optional<std::vector<double>>& context) {
  const auto design = designs.find(member.Id);
  if (design == designs.end()) return;
  const auto geometry = engine::analysis::MemberEnds::ResolvePair(page, member);
  if (!geometry) return;
  editor.ApplyQuantities(design->second, geometry->Length, geometry->Angle, context);
}

// The callbacks one build shares among the editors it makes.
struct SharedCallbacks {
  std::function<void(const Key&)> Edited;
  IPageEditor::Event Redraw;
  IPageEditor::Event Interaction;
  IPageEditor::ValueSource KeypadValue;
};

SharedCallbacks MakeShared(const MemberEditorServices& services) {
  SharedCallbacks shared;
  SketchTouchRouter* router = services.Router;
  if (router != nullptr) {
    // The callbacks hold the bare router pointer, so the router must outlive every editor wired to
    // it.
    shared.Edited = [router](const Key& member) { router->ApplyMemberEdit(member); };
    shared.Redraw = [router] { router->Redraw(); };
  } else {
    // Calling an empty std::function throws, so a static sketch gets callbacks that do nothing.
    shared.Edited = [](const Key&) {};
    shared.Redraw = [] {};
  }
  shared.Interaction = [] {};
  // Without a keypad the value source stays empty, and NewEditor tests for that before setting it.
  if (services.Keypad) {
    shared.KeypadValue = [keypad = services.Keypad] { return keypad->GetKeypadValue(); };
  }
  return shared;
}

std::shared_ptr<IMemberEditor> NewEditor(const Key& member, bool readOnly, const MemberEditorServices& services,
                                         const SharedCallbacks& shared) {
  auto editor = services.Factory ? services.Factory() : MemberEditors::MakeSymbolEditor();
  if (!editor) throw services::NullReferenceError("the member editor factory made no editor");
  editor->SetStyleVariant(readOnly ? 1 : 0);
  editor->SetReadOnly(readOnly);
  editor->SetEnabled(true);
  // A finished gesture and a typed value change the member's design; a drag step and a
  // cancelled interaction do not.
  editor->SetGestureEnded([edited = shared.Edited, member] { edited(member); });
  editor->SetValueFilter([edited = shared.Edited, member] { edited(member); });
  editor->SetEdited([] {});
  editor->SetChanged([] {});
  // A read-only editor gets neither a value source nor a value entry, so a tapped value has no
  // keypad to open.
  if (!readOnly) {
    if (shared.KeypadValue) editor->SetValueSource(shared.KeypadValue);
    if (services.Keypad && services.KeypadOwner != nullptr) {
      // The keypad is shared by the callback but its owner is a bare pointer, which must stay
      // valid while the editor can be tapped. The member's key travels with the request as an
      // optional string inside the std::any.
      editor->SetValueEntry([keypad = services.Keypad, owner = services.KeypadOwner, member](
                                const std::shared_ptr<symbols::DrawingLayer>& layer, const geometry::Box2D& anchor) {
        keypad->Show(*owner, anchor, layer, std::any(member));
      });
    }
  }
  editor->SetFirstViewChanged(shared.Redraw);
  editor->SetSecondViewChanged(shared.Redraw);
  editor->SetInteraction(shared.Interaction);
  return editor;
}

}  // namespace

std::shared_ptr<IMemberEditor> MemberEditors::MakeSymbolEditor() {
  return SymbolPageEditor::Create(PageEditorOptions{false, false, false, 0}, std::make_shared<services::LockedMap>());
}

MemberEditors MemberEditors::Build(const State& state, const MemberEditors* previous, bool readOnly,
                                   const MemberEditorServices& services) {
  // Runs before the state is dereferenced below, so a missing state or page ends in its error.
  const engine::records::ProjectDocument& page = PageOf(state);
  std::map<Key, std::shared_ptr<IMemberEditor>> reuse;
  if (previous != nullptr) {
    for (const auto& entry : previous->Entries) reuse.emplace(entry.Member, entry.Editor);
  }
  const DesignTable designs = DesignsByMember(*state);
  std::optional<SharedCallbacks> shared;
  // Starting from the previous set carries its context and context source over; the state and the
  // entries are replaced.
  MemberEditors next = previous != nullptr ? *previous : MemberEditors{};
  next.NavigationState = state;
  next.Entries.clear();
  for (const auto& member : *page.Members) {
    std::shared_ptr<IMemberEditor> editor;
    // A reused editor keeps the callbacks and the read-only mode it was made with: `readOnly` and
    // `services` reach new editors only.
    if (const auto found = reuse.find(member.Id); found != reuse.end()) {
      editor = found->second;
    } else {
      // Made at the first new member and then shared, so a rebuild that finds every editor again
      // creates no callbacks.
      if (!shared) shared = MakeShared(services);
      editor = NewEditor(member.Id, readOnly, services, *shared);
    }
    // No value here means that this build brings no context values, which differs from the empty
    // list Update passes for a member without an item.
    ApplyValues(*editor, page, member, designs, std::nullopt);
    next.Entries.push_back({member.Id, std::move(editor)});
  }
  return next;
}

MemberEditors MemberEditors::Update(const MemberEditors& set, const EditorContext& context) {
  const engine::records::ProjectDocument& page = PageOf(set.NavigationState);
  std::map<Key, const engine::records::SketchMember*> members;
  // The pointers lead into the page's own list, which the set's state keeps alive during the call.
  for (const auto& member : *page.Members) members.emplace(member.Id, &member);
  const DesignTable designs = DesignsByMember(*set.NavigationState);
  std::map<Key, const EditorContextItem*> items;
  if (context.HasValue && context.Items) {
    for (const auto& item : *context.Items) items.emplace(item.Member, &item);
  }
  for (const auto& entry : set.Entries) {
    const auto member = members.find(entry.Member);
    // An entry whose member is no longer on the page gets no values but stays in the returned set;
    // only Build drops entries.
    if (member == members.end()) continue;
    const auto item = items.find(entry.Member);
    // With members A and B and one item giving A the values 2 and 5, A's editor gets {2, 5} and
    // B's gets an empty list.
    std::vector<double> values = item != items.end() ? item->second->Values : std::vector<double>{};
    ApplyValues(*entry.Editor, page, *member->second, designs, std::move(values));
  }
  MemberEditors next = set;
  EditorContext kept;
  kept.HasValue = context.HasValue;
  // Without a value, a tag or items the caller filled in are dropped. The source is kept in either
  // case, but in ContextSource and not inside the kept context.
  if (context.HasValue) {
    kept.Tag = context.Tag;
    kept.Items = context.Items;
  }
  next.Context = std::move(kept);
  next.ContextSource = context.Source;
  return next;
}

std::shared_ptr<IMemberEditor> MemberEditors::Find(const std::optional<std::string>& member) const {
  for (const auto& entry : Entries) {
    // Two absent keys compare equal, so a search without a key finds an entry without one.
    if (entry.Member == member) return entry.Editor;
  }
  return nullptr;
}

}  // namespace ui::navigation
