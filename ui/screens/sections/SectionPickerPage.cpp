// The section picker page: its screen, loading the design, writing the choice and closing.
#include "ui/screens/sections/SectionPickerPage.h"

#include <exception>

#include "engine/codes/catalogue/PropertySet.h"
#include "engine/codes/sections/ParametricShape.h"
#include "engine/project/editing/ProjectEditing.h"
#include "engine/records/DesignInput.h"
#include "engine/records/DocumentPackage.h"
#include "engine/records/ProjectDocument.h"
#include "services/core/ErrorSink.h"
#include "services/core/SafeInvoke.h"
#include "services/usage/UsageTracker.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/pages/PageNavigation.h"
#include "ui/framework/theme/Theme.h"
#include "ui/ios/host/IosPlatformHost.h"
#include "ui/screens/materials/MaterialRowBinder.h"
#include "ui/screens/services/DesignServices.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::screens {

// The factory ignores the argument handed to it. The new page starts without a screen and reads
// its argument through PageArgument when it needs it.
void SectionPickerPage::Register() {
  framework::PageNavigation::Register<SectionPageArgument>(
      [](const std::any&) { return std::make_shared<SectionPickerPage>(); });
}

// Returns a copy. The pointer form of any_cast gives null instead of throwing, so a missing
// argument or one of another type yields a default one: no project entry, no design name,
// ModelOnly false.
SectionPageArgument SectionPickerPage::PageArgument() const {
  if (const auto* argument = std::any_cast<SectionPageArgument>(&Argument())) return *argument;
  return {};
}

// Builds the screen and sets its options and colours only. The design is read later, by
// PrepareScreen and Refresh.
std::shared_ptr<framework::Element> SectionPickerPage::CreateScreen() {
  const SectionPageArgument argument = PageArgument();
  screen_ = std::make_shared<SectionPickerScreen>();
  screen_->SetOptions(argument.Key);
  screen_->SetContext(std::make_shared<services::LockedSection>(kSectionName));
  if (const auto theme = symbols::AppTheme::Current()) screen_->SetBackgroundColor(theme->SecondaryBackground());
  if (const auto theme = framework::Theme::Current()) {
    const geometry::ColorRgba background = theme->DefaultStyle().Background;
    // The product is cut to a whole number, not rounded: an alpha of 255 gives 229.5 and is stored
    // as 229.
    screen_->SetGroupHeaderColour(
        background.WithAlpha(static_cast<std::uint8_t>(static_cast<double>(background.A) * 0.9)));
  }
  screen_->SetEmbedded(false);
  // The flag is set exactly when the design belongs to a project entry.
  screen_->SetHideRightButtonA(argument.ProjectEntryKey.has_value());
  return screen_;
}

// Loads the list and picks the starting shape. The mode is set here, before Refresh hands over the
// design, because SetFallback derives its full-check flag from it.
void SectionPickerPage::PrepareScreen() {
  if (!screen_) return;
  const SectionPageArgument argument = PageArgument();
  screen_->ReloadList();
  screen_->SetModelOnly(argument.ModelOnly);
  std::optional<std::string> sectionKey;
  try {
    const auto design = DesignServices::LoadDesign(argument.Key, argument.First, argument.Second, std::nullopt);
    if (design && design->Summary) sectionKey = design->Summary->ShapeKind;
  } catch (const std::exception&) {
    // The refresh that follows reports a design it cannot load; the shape panel starts unpicked.
  }
  // The argument's shape key takes precedence. The design's own ShapeKind serves when the argument
  // has none, and it stays empty if the design failed to load.
  screen_->ShowShapeKey(argument.SelectedShapeKey, sectionKey);
  // Also reached when the design could not be loaded, so a later refresh does not repeat the
  // preparation and reset the user's shape.
  prepared_ = true;
}

// Connects the screen's three outcomes to the page: back, a chosen section and a chosen shape. The
// header check stands for the whole built content, since the editor panel is used without a check
// of its own.
void SectionPickerPage::OnAttach() {
  ArgumentPage::OnAttach();
  if (!screen_ || !screen_->Header()) return;
  const std::weak_ptr<framework::PageBase> weak = weak_from_this();
  // The page owns the screen, so a strong reference in the screen's callbacks would form a cycle
  // and keep both alive. Each callback locks the weak reference and does nothing once the page is
  // gone.
  const auto self = [weak] { return std::static_pointer_cast<SectionPickerPage>(weak.lock()); };
  screen_->Header()->SetLeftAction([self] {
    if (const auto page = self()) page->Close();
  });
  screen_->SetSectionChosen([self](const SectionItem& subject, std::int32_t angle) {
    if (const auto page = self()) page->OnSectionChosen(subject, angle);
  });
  screen_->EditorPanel()->Editor()->SetShapeChosen(
      [self](std::shared_ptr<const engine::codes::ParametricShape> shape) {
        if (const auto page = self()) page->OnShapeChosen(shape);
      });
}

void SectionPickerPage::OnDetach() {
  ArgumentPage::OnDetach();
  if (!screen_ || !screen_->Header()) return;
  screen_->Header()->SetLeftAction(nullptr);
  screen_->SetSectionChosen(nullptr);
  screen_->EditorPanel()->Editor()->SetShapeChosen(nullptr);
}

// Prepares the screen once, loads the design again on every call, then passes it down in order:
// design first, units next, then the redraw. A failed load leaves before the screen is given
// anything new.
void SectionPickerPage::Refresh() {
  ArgumentPage::Refresh();
  if (!screen_) return;
  if (!prepared_) PrepareScreen();
  const SectionPageArgument argument = PageArgument();
  std::shared_ptr<engine::records::DesignInput> design;
  std::shared_ptr<const engine::records::NavigationState> selection;
  try {
    if (argument.ProjectEntryKey) {
      // The project route delivers the design together with its navigation state. On the other
      // route the selection stays null, so the rows are calculated without a project frame and the
      // units without project settings.
      const auto parts = DesignServices::LoadProjectParts(argument.First, argument.Second.value_or(std::string()),
                                                         std::nullopt, argument.ProjectEntryKey, argument.Key);
      if (parts) {
        design = parts->Design;
        selection = parts->View;
      }
    } else {
      design = DesignServices::LoadDesign(argument.Key, argument.First, argument.Second, std::nullopt);
    }
  } catch (const std::exception&) {
    // An exception is treated like a design that was not found: both end as null and take the
    // failure path below.
    design.reset();
  }
  loaded_ = design != nullptr;
  if (!loaded_) {
    // Nothing of the screen changes: the list stays as it was (empty on the first refresh).
    ShowLoadFailure();
    return;
  }
  // Must precede the screen's refresh: it replaces the snapshot from which the rows' outcomes are
  // calculated and drops those kept for the previous one.
  screen_->SetFallback({argument.First, design, selection});
  CalculationSource units;
  units.Subject = design;
  if (selection && selection->Project) units.Settings = selection->Project->Settings;
  screen_->SetUnitContext(units.MakeUnitContext());
  screen_->Refresh();
  screen_->EditorPanel()->Editor()->Refresh();
  screen_->RefreshPanelState();
  if (const auto& context = screen_->Context()) context->Set();
}

// A result of false keeps the page open: the back step is used up by hiding the properties, and
// the next one may leave the page.
platform::AsyncTask<bool> SectionPickerPage::CanGoBackAsync() {
  if (screen_ && screen_->DetailShown()) {
    screen_->HideProperties();
    return platform::AsyncTask<bool>::FromResult(false);
  }
  return platform::AsyncTask<bool>::FromResult(true);
}

void SectionPickerPage::Close() { Finish(); }

// Serves the refresh and both choice handlers. Without a current host of the iOS type no message
// appears.
void SectionPickerPage::ShowLoadFailure() {
  const auto host = std::dynamic_pointer_cast<ios::IosPlatformHost>(framework::DispatcherAccess::Current());
  if (!host) return;
  (void)host->ShowMessage(std::string(kLoadFailedTitle), std::nullopt, std::string(kLoadFailedMessage), nullptr);
}

void SectionPickerPage::EndEditing() {
  if (const auto host = framework::DispatcherAccess::Current()) host->DismissKeyboard();
}

// Writes to the project only with a project entry and ModelOnly off; a model-only choice goes
// straight to the design even when an entry is given. The section is dereferenced unchecked, so
// callers must rule out null, as OnSectionChosen does.
void SectionPickerPage::ApplySection(const SectionItem& subject, std::int32_t angle) {
  const SectionPageArgument argument = PageArgument();
  const std::string name = argument.Second.value_or(std::string());
  if (argument.ModelOnly || !argument.ProjectEntryKey) {
    (void)DesignServices::OpenAndApplyDesign(argument.Key, argument.First, name, *subject, angle);
  } else {
    (void)engine::project::ProjectEditing::ApplyChange(argument.Key, *argument.ProjectEntryKey, argument.First, name,
                                                       *subject, angle);
  }
}

// The project entry alone decides the route here, and only the shape's kind name is handed on.
void SectionPickerPage::ApplyShape(const engine::codes::ParametricShape& shape) {
  const SectionPageArgument argument = PageArgument();
  const std::string name = argument.Second.value_or(std::string());
  if (argument.ProjectEntryKey) {
    (void)engine::project::ProjectEditing::OpenWithShape(argument.Key, *argument.ProjectEntryKey, argument.First, name,
                                                         shape.KindName());
  } else {
    (void)DesignServices::OpenDesignWithShape(argument.Key, argument.First, name, shape.KindName());
  }
}

// The order matters: the keyboard goes first, then the choice is written, and only a successful
// write is reported and closes the page.
void SectionPickerPage::OnSectionChosen(const SectionItem& subject, std::int32_t angle) {
  if (!subject) return;
  EndEditing();
  try {
    ApplySection(subject, angle);
  } catch (const std::exception&) {
    // Nothing was written: the page stays open and says so.
    ShowLoadFailure();
    return;
  }
  services::UsageTracker::ReportEvent12(services::UsageTracker::DetailsOf(*subject));
  Close();
}

// Follows the same sequence as OnSectionChosen: a null shape is ignored, and a failed write keeps
// the page open without a usage event.
void SectionPickerPage::OnShapeChosen(const std::shared_ptr<const engine::codes::ParametricShape>& shape) {
  if (!shape) return;
  EndEditing();
  try {
    ApplyShape(*shape);
  } catch (const std::exception&) {
    ShowLoadFailure();
    return;
  }
  // PageArgument returns a temporary. Binding the reference directly to its member extends the
  // life of the whole temporary to the end of this method, so the key stays valid below.
  const services::DocumentKey& key = PageArgument().Key;
  services::UsageTracker{util::FiveFieldRecord{key.Scope, key.Reference2, key.Reference3, key.Reference4,
                                               static_cast<std::int64_t>(key.Word)}}
      .ReportEvent15(services::UsageTracker::DetailsOf(*shape));
  Close();
}

}  // namespace ui::screens
