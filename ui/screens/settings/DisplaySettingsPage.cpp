/*
 * Loads the display settings of a design, a project or the application into a panel and writes
 * each change back at once. Reload picks the source by the argument's kind, fills gaps from the
 * application's record and keeps the result in stored_. The panel's callbacks lead to
 * ApplySettings, which calls Write first and updates stored_ only after it succeeds. On a failure
 * ShowStored therefore still has the last saved values to show. The panel and stored_ must never
 * share a unit map.
 */
#include "ui/screens/settings/DisplaySettingsPage.h"

#include <exception>
#include <utility>

#include "engine/project/documents/DesignDocuments.h"
#include "engine/project/documents/DocumentAccess.h"
#include "engine/project/documents/ProjectDocuments.h"
#include "engine/records/DesignInput.h"
#include "engine/records/DocumentKinds.h"
#include "engine/records/ProjectDocument.h"
#include "ui/framework/pages/PageNavigation.h"
#include "ui/framework/theme/Theme.h"
#include "ui/screens/settings/ApplicationSettings.h"
#include "ui/screens/settings/SettingsTexts.h"
#include "ui/symbols/editor/AngleEditing.h"

namespace ui::screens {

namespace {

using engine::project::DocumentCollections;
using engine::records::DesignSettingsBlock;

// Values whose unit map is a copy: the units section changes its map in place, so a copy keeps
// what was stored apart from what the user is changing.
DisplayValues Detached(const DisplayValues& values) {
  DisplayValues copy = values;
  // A missing map becomes an empty one, so the result has a map of its own in either case.
  copy.Units = numeric::UnitPreferences::FromMap(
      std::make_shared<numeric::UnitPreferenceMap>(values.Units.Map() ? *values.Units.Map()
                                                                      : numeric::UnitPreferenceMap{}));
  return copy;
}

std::shared_ptr<numeric::UnitPreferenceMap> MapCopy(const numeric::UnitPreferences& units) {
  return std::make_shared<numeric::UnitPreferenceMap>(units.Map() ? *units.Map() : numeric::UnitPreferenceMap{});
}

// The application's settings as the panel shows them; the record keeps its flag in its sixth
// item (non-zero: on).
DisplayValues ApplicationValues(const util::TextOption& record) {
  // Starting from an empty block, all values come from the record. The flag is not taken from that
  // block but set separately below.
  DisplayValues values = DisplayValues::Of(DesignSettingsBlock::FillMissing(DesignSettingsBlock{}, record));
  values.Flag = record.Item6 != 0;
  return values;
}

}  // namespace

void DisplaySettingsPage::Register() {
  // The factory ignores the argument it is given; the page reads it later through Argument().
  framework::PageNavigation::Register<DisplaySettingsArgument>(
      [](const std::any&) { return std::make_shared<DisplaySettingsPage>(); });
}

DisplaySettingsPage::SubjectKind DisplaySettingsPage::SubjectOf(const std::optional<std::string>& kind) {
  // Text that matches neither kind, or no text, ends at Application. A new document kind needs its
  // own test here, or its page would edit the application's settings.
  const auto form = symbols::ElementKind::Of(kind ? std::optional<std::string_view>(*kind) : std::nullopt);
  if (form == engine::records::DocumentKinds::Design) return SubjectKind::Design;
  if (form == engine::records::DocumentKinds::Project) return SubjectKind::Project;
  return SubjectKind::Application;
}

DisplaySettingsArgument DisplaySettingsPage::PageArgument() const {
  // The pointer form of any_cast gives null for an empty or different argument instead of
  // throwing. The default argument has no kind, so Subject() then answers Application.
  if (const auto* argument = std::any_cast<DisplaySettingsArgument>(&Argument())) return *argument;
  return {};
}

std::shared_ptr<framework::Element> DisplaySettingsPage::CreateScreen() {
  pageFlag_ = framework::Theme::Current()->PageFlag();
  const bool application = Subject() == SubjectKind::Application;
  view_ = std::make_shared<DisplaySettingsScreen>();
  view_->SetTitle(SettingsTexts::Of(SettingsTextSet::CommonText, application ? 6 : 7));
  view_->SetShowOptionalSection(application);
  return view_;
}

void DisplaySettingsPage::OnAttach() {
  ArgumentPage::OnAttach();
  if (!view_ || !view_->Panel()) return;
  std::weak_ptr<framework::PageBase> weak = weak_from_this();
  // The action holds the page weakly and so does not keep it alive. The lock keeps it alive while
  // GoBack runs.
  view_->SetHeaderAction([weak] {
    if (const auto self = weak.lock()) self->GoBack();
  });
  const auto& panel = view_->Panel();
  // These three callbacks capture a bare this, so OnDetach must clear them before the page can go
  // away.
  panel->Units()->SetPreferencesChanged([this](const numeric::UnitPreferences& units) { OnUnitsChanged(units); });
  panel->NumberFormat()->SetChanged(
      [this](const std::string& format, std::int32_t digits) { OnNumberFormatChanged(format, digits); });
  panel->Flag()->SetFlagChanged([this](bool flag) { OnFlagChanged(flag); });
}

void DisplaySettingsPage::OnDetach() {
  ArgumentPage::OnDetach();
  if (!view_ || !view_->Panel()) return;
  view_->SetHeaderAction(nullptr);
  const auto& panel = view_->Panel();
  panel->Units()->SetPreferencesChanged(nullptr);
  panel->NumberFormat()->SetChanged(nullptr);
  panel->Flag()->SetFlagChanged(nullptr);
}

void DisplaySettingsPage::Refresh() {
  ArgumentPage::Refresh();
  Reload();
}

void DisplaySettingsPage::Reload() {
  if (!view_ || !view_->Panel()) return;
  const DisplaySettingsArgument argument = PageArgument();
  // Read for each subject, since documents are completed from it. It stands outside the try, so a
  // missing application context propagates instead of being shown as a missing document.
  const auto settings = ApplicationSettings::Record();
  std::optional<DisplayValues> values;
  try {
    switch (Subject()) {
      case SubjectKind::Design: {
        const auto design = engine::project::DesignStore::Load(argument.Key, DocumentCollections::Designs,
                                                               argument.Name, std::nullopt);
        if (design) {
          // A part the design lacks is shown with the application's value: a design with units but
          // no format text shows its own units and the application's format. Nothing is written by
          // this.
          values = DisplayValues::Of(
              DesignSettingsBlock::FillMissing(design->Settings.value_or(DesignSettingsBlock{}), *settings));
        }
        break;
      }
      case SubjectKind::Project: {
        const auto project = engine::project::ProjectStore::Load(DocumentCollections::Projects, argument.Name,
                                                                 std::nullopt, argument.Key);
        if (project) values = DisplayValues::Of(DesignSettingsBlock::FillMissing(project->Settings, *settings));
        break;
      }
      case SubjectKind::Application:
        values = ApplicationValues(*settings);
        break;
    }
  } catch (const std::exception&) {
    // A load that throws ends like one that finds nothing: no values, hence the message below.
    values.reset();
  }
  const auto& panel = view_->Panel();
  loaded_ = values.has_value();
  if (!loaded_) {
    // With stored_ empty and loaded_ false, ApplySettings refuses to write until a later Reload
    // succeeds.
    stored_.reset();
    panel->SetSectionsShown(false);
    panel->ShowMessage(SettingsTexts::Of(SettingsTexts::kMissingDocument));
    return;
  }
  stored_ = Detached(*values);
  panel->SetSectionsShown(true);
  panel->ShowMessage(std::nullopt);
  ShowStored();
}

void DisplaySettingsPage::ShowStored() {
  const auto& panel = view_->Panel();
  // The panel gets a second copy because it edits its map in place. Sharing the map would change
  // stored_ with each edit and leave nothing to return to.
  panel->LoadValues(Detached(*stored_));
  panel->RefreshSections();
}

bool DisplaySettingsPage::ApplySettings(const std::optional<numeric::UnitPreferences>& units,
                                        const std::optional<NumberFormatChoice>& choice, std::optional<bool> flag) {
  if (!view_ || !view_->Panel()) return false;
  const auto& panel = view_->Panel();
  if (!loaded_ || !stored_) {
    panel->ShowMessage(SettingsTexts::Of(SettingsTexts::kMissingDocument));
    return false;
  }
  try {
    // Must come before stored_ is updated. If 3 digits are stored, the user picks 5 and this
    // throws, stored_ still says 3 and ShowStored puts 3 back.
    Write(units, choice, flag);
  } catch (const std::exception&) {
    ShowStored();
    panel->ShowMessage(SettingsTexts::Of(SettingsTexts::kStoreFailed));
    return false;
  }
  // Copied again, since the units handed in may share the map the panel goes on editing.
  if (units) stored_->Units = numeric::UnitPreferences::FromMap(MapCopy(*units));
  if (choice) {
    stored_->Format = choice->Format;
    stored_->Digits = choice->Digits;
  }
  if (flag) stored_->Flag = *flag;
  // A change that was stored removes the message left by an earlier failure.
  if (panel->Message()) panel->ShowMessage(std::nullopt);
  return true;
}

void DisplaySettingsPage::Write(const std::optional<numeric::UnitPreferences>& units,
                                const std::optional<NumberFormatChoice>& choice, std::optional<bool> flag) const {
  const DisplaySettingsArgument argument = PageArgument();
  // Each write passes the unit choices (those given, else the stored ones, as a copy) and only
  // the other parts that changed.
  const auto map = MapCopy(units ? *units : stored_->Units);
  // Format and digits come from one choice, so both are given or both are absent; absent marks a
  // part that did not change.
  const std::optional<std::string> text = choice ? std::optional<std::string>(choice->Format) : std::nullopt;
  const std::optional<std::int32_t> code = choice ? std::optional<std::int32_t>(choice->Digits) : std::nullopt;
  const std::optional<std::uint8_t> flagByte =
      flag ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(*flag ? 1 : 0)) : std::nullopt;
  switch (Subject()) {
    case SubjectKind::Design:
      (void)engine::project::DesignDocuments::UpdateSettings(argument.Key, DocumentCollections::Designs,
                                                             argument.Name.value_or(std::string()), map, text,
                                                             flagByte, code);
      return;
    case SubjectKind::Project:
      (void)engine::project::ProjectDocumentOps::UpdateSettings(argument.Key, DocumentCollections::Projects,
                                                                argument.Name.value_or(std::string()), map, text,
                                                                flagByte, code);
      return;
    case SubjectKind::Application: {
      // Works on a clone, because Replace can restore the previous record only if that record was
      // not altered.
      util::TextOption record = ApplicationSettings::Record()->Clone();
      // Unlike the document calls above, the map is set only when units were given, so a change of
      // format or flag leaves the record's own units as they are.
      if (units) record.Item1 = map;
      if (choice) {
        // A default the record does not hold stays unset, so a pick writes only what it changed.
        const auto [text, count] = record.Get();
        // Both comparisons use the values read before either write. If the record holds no count,
        // Get answers 3 and the pick has 3 digits with a new format, only Text is set and Count
        // stays unset.
        if (choice->Format != text) record.Text = choice->Format;
        if (choice->Digits != count) record.Count = choice->Digits;
      }
      if (flag) record.Item6 = *flag ? 1 : 0;
      // A failure here propagates to ApplySettings, after Replace has made the previous record
      // current again.
      ApplicationSettings::Replace(std::move(record));
      return;
    }
  }
}

}  // namespace ui::screens
