// Copying a computed presentation, or a chosen section, into the page.
#include "ui/navigation/binding/ResultBinding.h"

#include <span>
#include <utility>

#include "engine/codes/combinations/LoadCombination.h"
#include "services/core/TextRecord.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/navigation/binding/ResultEntryBlock.h"

namespace ui::navigation {

namespace {

const std::optional<SectionSelection>& SelectionOf(const SectionPresentation& presentation) {
  // A static empty value lets the function return a reference in both cases; without a detail part
  // there is nothing in the presentation to refer to. With one, the reference points into the
  // presentation and lives only as long as it does.
  static const std::optional<SectionSelection> none;
  return presentation.DetailPart ? presentation.DetailPart->Selection : none;
}

}  // namespace

// Stores the presentation first, then moves the range, the editor and the channels on to it, so
// that whatever reads the controller from a handler finds the new state. Callbacks A, B and D run
// directly inside this call, outside the gate, while the posts go through the channels' queues.
void ResultBinding::Apply(const std::shared_ptr<const void>& argument, const SectionPresentation& presentation) {
  auto& owner = *owner_;
  const auto& result = presentation.Result;
  const auto& selection = SelectionOf(presentation);

  // Only the parts this copy owns: the extent is the value binder's and may change meanwhile.
  std::optional<numeric::Quantity> lowerLimit;
  // The extent's length is copied out in the same gated step, so the editor further down works on
  // a value that a later extent refresh cannot change. It stays unset while the page has no
  // extent.
  owner.Gate().Run([&] {
    owner.SetPresentation(presentation);
    owner.SetSectionGeometry(selection ? selection->Geometry : nullptr);
    if (const auto& extent = owner.ResultState().SectionExtent) lowerLimit = extent->Length;
  });

  const std::span<const engine::records::BoundedSegment> segments =
      result ? std::span<const engine::records::BoundedSegment>(result->Segments)
             : std::span<const engine::records::BoundedSegment>();
  // With segments 0 to 2 and 2 to 5, position 2 selects the second, because ends are exclusive;
  // position 5 also falls to it as the last. Without a result the span is empty and the earlier
  // range stays selected.
  owner.Range().SelectFor(segments);

  auto& editor = owner.Editor();
  if (presentation.MemberPart) {
    editor.ApplyPresentation(EditorPresentation{result, lowerLimit, presentation.Extra, *presentation.MemberPart});
  }
  owner.NotifyM.Post(PackedResult(std::in_place_index<0>,
                                  presentation.DetailPart ? presentation.DetailPart->SelectionExtra : nullptr));
  editor.Refresh();
  owner.NotifyA.Post(owner.CurrentPositionSpan());
  // Copies: a handler may replace its own callback while it runs.
  if (const auto a = owner.CallbackA()) a();
  owner.NotifyB.Post(std::make_shared<const CheckRecord>(CheckRecord{result}));
  owner.NotifyL.Post(std::make_shared<const SectionRecord>(
      SectionRecord{selection ? selection->Detail : nullptr, std::nullopt, result}));
  owner.PublishRangeLabel();

  if (presentation.MemberPart) {
    // The selected combination is found by its text, the form in which two combinations are the
    // same choice.
    bool combinationFound = false;
    if (const auto& selected = owner.SelectedCombination(); selected && result) {
      const auto text = selected->Describe();
      for (const auto& entry : result->CombinationEntries) {
        if (entry.Label == text) {
          combinationFound = true;
          break;
        }
      }
    }
    results::ResultEntry entry;
    if (const auto& length = presentation.MemberPart->Length) entry.SetValue(*length);
    const auto& context = owner.PageUnitContext();
    entry.SetNumberFormat(services::TextRecord(context.Text.value_or(std::string()), context.Code));
    entry.SetUnits(owner.PageUnits());
    entry.SetInvertFlag(owner.UnitFlag());
    if (result) entry.SetSelection(result->Selection);
    // The flag stays false when no combination is selected, when there is no result, or when no
    // entry's label equals the selected text. The block's maker is then given a null result or an
    // unmatched selection.
    entry.SetBlock(ResultEntryBlock::Make(result.get(), owner.SelectedCombination(), combinationFound));
    // This post copies the entry and must come before the next one, which moves it away.
    owner.NotifyC.Post(std::make_shared<const results::ResultEntry>(entry));
    owner.NotifyE.Post(std::make_shared<const EntrySelection>(EntrySelection{std::move(entry), selection}));
  }

  if (const auto b = owner.CallbackB()) b(result);
  if (const auto d = owner.CallbackD()) d();
  owner.NotifyK.Notify(false);
  owner.NotifyJ.Notify(false);
  // Read at the end: a handler above may have bound another design.
  auto source = owner.Gate().Run([&] { return owner.Presenter().Source(); });
  owner.NotifyN.Post(UpdateRequest{argument, std::move(source)});
}

// Records a section choice without a new computation: only the geometry is replaced, and the
// result already held is read in the same gated step to go with the detail. An empty section
// clears the geometry and is still posted, so handlers learn that nothing is selected.
void ResultBinding::RecordSection(const std::optional<SectionSelection>& section,
                                  const std::optional<numeric::Quantity>& quantity) {
  auto& owner = *owner_;
  std::shared_ptr<const PresentationResult> result;
  owner.Gate().Run([&] {
    owner.SetSectionGeometry(section ? section->Geometry : nullptr);
    if (const auto& presentation = owner.Presentation()) result = presentation->Result;
  });
  owner.NotifyL.Post(
      std::make_shared<const SectionRecord>(SectionRecord{section ? section->Detail : nullptr, quantity, result}));
  owner.NotifyF.Post(section);
  owner.NotifyD.Post(section);
}

}  // namespace ui::navigation
