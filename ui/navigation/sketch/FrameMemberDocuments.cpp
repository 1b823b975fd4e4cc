/*
 * Gives pages the design of a frame member as they should show it, and takes their edits back into
 * the frame. Reading goes through the host's current state, whose page supplies the member's
 * length and, where needed, its number format. A save writes the design first and then makes the
 * frame's member name the stored revision, through a push while the host's sketch shows, else by
 * storing the page directly and raising a flag. Member ends come from the frame when it can
 * resolve them; default designs, companions and the remaining ends are passed on to the other
 * document code.
 */
#include "ui/navigation/sketch/FrameMemberDocuments.h"

#include <algorithm>
#include <any>
#include <utility>
#include <vector>

#include "engine/analysis/member/MemberEnds.h"
#include "engine/records/DesignInput.h"
#include "engine/records/ProjectDocument.h"
#include "services/guard/Exceptions.h"
#include "ui/navigation/binding/BoundDesign.h"
#include "ui/navigation/sketch/FrameEdits.h"
#include "ui/navigation/sketch/NavigationCommands.h"
#include "ui/navigation/sketch/NavigationHost.h"
#include "ui/navigation/sketch/SketchRules.h"
#include "ui/screens/settings/NumberFormatSection.h"

namespace ui::navigation {

std::shared_ptr<BoundDesign> MemberAsShown(const engine::records::ProjectDocument* frame,
                                           const engine::records::DesignInput& design) {
  auto bound = std::make_shared<BoundDesign>(design);
  if (frame != nullptr && design.Id) {
    // When the ends cannot be resolved, the length that came with the design stays.
    if (const auto geometry = engine::analysis::MemberEnds::Resolve(*frame, *design.Id)) bound->Length = geometry->Length;
  }
  // An absent code and a code below 1 both count as no number format. Text and code are then
  // replaced as a pair, while the rest of the settings block is kept. A design with code 0 in a
  // frame with code 3 gets 3; in a frame with code 0, or without a frame, it gets kDefaultDigits.
  if (!bound->Settings || !bound->Settings->Code || *bound->Settings->Code < 1) {
    const engine::records::DesignSettingsBlock none;
    const auto& own = frame != nullptr ? frame->Settings : none;
    engine::records::DesignSettingsBlock settings = bound->Settings.value_or(engine::records::DesignSettingsBlock{});
    settings.Text = own.Text.value_or(std::string(screens::NumberFormatSection::kLeftFormatText));
    settings.Code = own.Code && *own.Code >= 1 ? *own.Code : screens::NumberFormatSection::kDefaultDigits;
    bound->Settings = std::move(settings);
  }
  return bound;
}

FrameMemberDocuments::FrameMemberDocuments(std::weak_ptr<NavigationHost> host, std::shared_ptr<IPageDocuments> others)
    : host_(std::move(host)), others_(std::move(others)) {}

// A host that is gone and a state without a page both end as a null frame here, so the design is
// still shown, with the default number format if it has none.
std::shared_ptr<BoundDesign> FrameMemberDocuments::Shown(const engine::records::DesignInput& design) const {
  const auto host = host_.lock();
  const FrameState state = host ? host->CurrentState() : nullptr;
  return MemberAsShown(state ? state->Project.get() : nullptr, design);
}

std::optional<engine::project::DocumentReference> FrameMemberDocuments::Frame() const {
  const auto host = host_.lock();
  const FrameState state = host ? host->CurrentState() : nullptr;
  // Without a route argument there is no id to name the stored project by, so no reference is
  // made.
  if (!state || !state->Project) return std::nullopt;
  const auto& id = PageRouteFields::RouteArgument(*state->Project);
  if (!id) return std::nullopt;
  return engine::project::DocumentReference{host->Target(), id, std::nullopt};
}

// Reads and clears in one step: a second call answers false until another save stores the frame
// directly.
bool FrameMemberDocuments::TakeFrameStored() { return std::exchange(frameStored_, false); }

IPageDocuments& FrameMemberDocuments::Others() const {
  // Checked at the call and not in the constructor, so an object without other document code can
  // still save members and resolve their ends.
  if (!others_) throw services::NullReferenceError("the sketch panel's pages have no document code");
  return *others_;
}

SavedDesign FrameMemberDocuments::Save(const std::shared_ptr<const screens::PageSubject>&,
                                       const std::shared_ptr<screens::DesignSource>& source,
                                       const std::shared_ptr<const engine::records::ShapeModel>& companion,
                                       const services::DocumentKey& key) {
  // The cast gives null for a null source as well as for another type, so both end in the same
  // error.
  const auto* design = dynamic_cast<const engine::records::DesignInput*>(source.get());
  if (design == nullptr) throw services::InvalidCastError("the page's design is not a design document");
  const auto host = host_.lock();
  const FrameState state = host ? host->CurrentState() : nullptr;
  if (!state || !state->Project || !state->Project->Members) return {};
  const auto& members = *state->Project->Members;
  // Membership is tested by key against the frame the host holds now, so a design whose member was
  // deleted while its page was open is not written.
  const bool isMember = std::any_of(members.begin(), members.end(), [&](const engine::records::SketchMember& member) {
    return SameKey(member.Id, design->Id);
  });
  if (!isMember) return {};
  // The write comes before any change to the frame, because only the returned design carries the
  // revision text the member has to name.
  const auto stored = host->DesignWriter().PutDesign(host->Target(), KeyText(PageRouteFields::RouteArgument(*state->Project)),
                                                     *design, key);
  if (!stored) return {};
  // The stored design takes the member's place in the frame, which is stored naming the new
  // revision: the frame read back later shows the edit.
  if (host->Navigated()) {
    host->Commands().ReplaceItem(std::any(stored), companion ? std::any(companion) : std::any());
  } else {
    // The sketch is not shown (a page of the member is over it) and takes no push now.
    auto page = std::make_shared<engine::records::ProjectDocument>(*state->Project);
    // The copied page still shares its member list with the host's state, so the list is copied
    // too before a revision text is changed in it.
    auto named = std::make_shared<std::vector<engine::records::SketchMember>>(members);
    for (auto& member : *named) {
      if (SameKey(member.Id, design->Id)) member.Text1 = stored->Text1;
    }
    page->Members = std::move(named);
    (void)host->Store().PutPage(host->Target(), page, key);
    // The push was skipped, so the host's state still names the old revision until the frame is
    // read again.
    frameStored_ = true;
  }
  // The page goes on with the design as stored, so its next save starts from the new revision.
  return {std::make_shared<BoundDesign>(*stored), companion};
}

std::shared_ptr<const engine::records::ShapeModel> FrameMemberDocuments::MakeCompanion(
    const std::shared_ptr<const screens::PageSubject>& kind, const std::shared_ptr<screens::DesignSource>& source,
    const services::DocumentKey& key) {
  return Others().MakeCompanion(kind, source, key);
}

std::shared_ptr<screens::DesignSource> FrameMemberDocuments::CreateDefaultDesign() {
  return Others().CreateDefaultDesign();
}

MemberEndQuantities FrameMemberDocuments::EndsOf(const std::shared_ptr<const PageSelection>& selection,
                                                 const std::shared_ptr<screens::DesignSource>& source) {
  // A member of the frame ends where its nodes are.
  const auto* design = dynamic_cast<const engine::records::DesignInput*>(source.get());
  const auto host = host_.lock();
  const FrameState state = host ? host->CurrentState() : nullptr;
  if (design != nullptr && design->Id && state && state->Project) {
    // Only the length is filled in from the frame. A working design that is no member resolves to
    // nothing here and falls through to the other document code.
    if (const auto geometry = engine::analysis::MemberEnds::Resolve(*state->Project, *design->Id)) {
      return {geometry->Length, std::nullopt};
    }
  }
  return Others().EndsOf(selection, source);
}

}  // namespace ui::navigation
