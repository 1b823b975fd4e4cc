/*
 * Lists sections in rows and adds their utilisation in a second step. Binding fills a row at once
 * on the main thread and posts a job to the scheduler; the job calls the provider and posts the
 * answer back to the main thread. The row's bind token, captured right after the fill, ties the
 * steps together: it is compared before the provider is called and again before the answer is
 * applied, so an answer for an earlier binding is dropped.
 */
#include "ui/screens/catalogue/SectionListView.h"

#include <utility>

#include "engine/codes/catalogue/PropertySet.h"
#include "platform/runtime/MainThread.h"
#include "platform/runtime/Runtime.h"
#include "services/core/Scheduler.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/controls/PlainViews.h"
#include "ui/framework/theme/Theme.h"
#include "ui/screens/catalogue/SectionBrowserSettings.h"
#include "ui/screens/catalogue/SectionFigureElement.h"

namespace ui::screens {

namespace {

// Between the parts of an entry's description.
constexpr std::string_view kDescriptionSeparator = " ";

// The style is needed while the list is being constructed, so a missing theme ends construction
// with an exception instead of leaving a list without colours.
framework::ControlStyle ThemeDefaultStyle() {
  const auto theme = framework::Theme::Current();
  if (!theme) throw services::NullReferenceError("SectionListView: no current theme");
  return theme->DefaultStyle();
}

}  // namespace

SectionListView::SectionListView()
    : numberFormat_(SectionFigureElement::SettingsNumberFormat()),
      units_(SectionFigureElement::SettingsUnits()),
      style_(ThemeDefaultStyle()) {
  // The odd rows' zebra colour is translucent: the list shows it over the style's background.
  SetBackgroundColor(style_.Background);
}

void SectionListView::AttachCallbacks() {
  SetSectionHeader([this](const std::string& text) { return CreateHeader(text); });
  SetCreateCellElement([](ListElement&, const SectionItem&) -> std::shared_ptr<framework::PeerControlA> {
    return std::make_shared<SectionRow>();
  });
  // Unlike the cell factory above, this callback captures the list itself; it is cleared again on
  // detach.
  SetBindCell([this](const std::shared_ptr<framework::PeerControlA>& cell, const SectionItem& section,
                     std::int32_t index) { return BindRow(cell, section, index); });
}

void SectionListView::DetachCallbacks() {
  SetBindCell(nullptr);
  SetCreateCellElement(nullptr);
}

void SectionListView::OnAttached() {
  ListElement::OnAttached();
  AttachCallbacks();
}

// The reverse order of OnAttached: the callbacks are cleared first, so the base class detaches
// with no binding callback set.
void SectionListView::OnDetached() {
  DetachCallbacks();
  ListElement::OnDetached();
}

bool SectionListView::BindRow(const std::shared_ptr<framework::PeerControlA>& cell, const SectionItem& section,
                              std::int32_t index) {
  const auto row = std::dynamic_pointer_cast<SectionRow>(cell);
  if (!row) return false;
  // Without a state no property is chosen, and Fill then leaves the value column empty.
  const PropertyKey chosen = state_ ? state_->Settings().ChosenProperty() : PropertyKey();
  row->Fill(section, index, chosen, units_, numberFormat_);
  // Must follow Fill, which issues the new token: queued earlier, the job would carry the previous
  // token and its answer would be dropped.
  QueueUtilisation(row, section);
  if (!state_ || !state_->SelectedSection() || !section) return false;
  const auto& selected = state_->SelectedSection();
  // The pointer test is the short way; a different object with equal contents also counts as the
  // selected section.
  return selected == section || *selected == *section;
}

void SectionListView::QueueUtilisation(const std::shared_ptr<SectionRow>& row, const SectionItem& section) const {
  // Taken here, on the main thread: the worker sees the section, the provider and the row's token
  // cell, never the row itself (which it could otherwise keep alive, or read while it is rebound).
  const SectionRow::BindToken token = row->CurrentBindToken();
  const auto tokenCell = row->BindTokenCell();
  std::weak_ptr<SectionRow> weakRow = row;
  // A copy, so the job keeps the provider it was queued with even if SetUtilisationProvider
  // replaces it meanwhile.
  auto provider = provider_;
  const auto main = platform::Runtime::Main();
  services::Scheduler::Post([token, tokenCell, weakRow = std::move(weakRow), section, provider = std::move(provider),
                             main] {
    // A row rebound meanwhile needs no answer for this binding.
    if (tokenCell->load(std::memory_order_acquire) != token) return;
    SectionUtilisation utilisation;
    // Without a provider or a section the result stays not computed. It is still posted, because
    // applying it is also what gives the row its outline figure.
    if (provider && section) utilisation = provider(section);
    main->Post([weakRow, token, section, utilisation] {
      ApplyUtilisation(weakRow.lock(), token, section, utilisation);
    });
  });
}

void SectionListView::ApplyUtilisation(const std::shared_ptr<SectionRow>& row, SectionRow::BindToken token,
                                       const SectionItem& section, const SectionUtilisation& utilisation) {
  platform::RequireMainThread("SectionListView::ApplyUtilisation");
  // The row may have been destroyed or rebound while the provider ran, which the worker's earlier
  // check cannot cover.
  if (!row || row->CurrentBindToken() != token) return;
  row->SetUtilisation(section, utilisation);
}

std::shared_ptr<framework::Element> SectionListView::CreateHeader(const std::string& text) const {
  auto header = std::make_shared<framework::CompositeView>();
  header->Label()->ForwardObjectB(rowFont_);
  header->Label()->ForwardPair(style_.Normal.Second.value_or(style_.TextSecondary.Main));
  header->Label()->ForwardObject(text);
  return header;
}

std::vector<SectionListEntry> SectionListView::ToEntries(const std::vector<SectionItem>& sections) {
  std::vector<SectionListEntry> entries;
  entries.reserve(sections.size());
  for (const auto& section : sections) {
    SectionListEntry entry;
    entry.Section = section;
    // A null section still yields an entry, with empty texts, so entry i belongs to section i.
    if (section) {
      std::vector<std::string> parts;
      if (auto series = section->GetText(engine::codes::PropertyCode::Designation)) parts.push_back(*series);
      parts.push_back(SectionRow::OwnerText(section->GetMaterialCategory()));
      for (auto& region : section->RegionTexts()) parts.push_back(std::move(region));
      entry.Description = SectionRow::Joined(parts, kDescriptionSeparator);
      entry.KindKey = section->GetKind().value_or(std::string());
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace ui::screens
