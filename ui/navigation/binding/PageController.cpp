// Building a page controller, its callbacks, its queries and its unit context.
#include "ui/navigation/binding/PageController.h"

#include <string_view>

#include "engine/codes/combinations/LoadCombination.h"
#include "services/core/NumberText.h"
#include "services/core/TextRecord.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"
#include "ui/framework/pages/ApplicationHost.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/navigation/binding/BoundDesign.h"
#include "ui/navigation/binding/NavigationCommandHandler.h"
#include "ui/navigation/binding/PageHistories.h"
#include "ui/navigation/binding/PageRouteContext.h"
#include "ui/screens/routing/KeypadPresenter.h"
#include "ui/screens/services/DesignServices.h"
#include "ui/screens/services/DesignSource.h"
#include "ui/screens/services/InputState.h"

namespace ui::navigation {

namespace {

// The constructor calls this in the initializer of NotifyA, and the later initializers dereference
// the display without a test. NotifyA therefore has to stay declared ahead of the other members
// that use the display.
const ios::IosDisplayMetrics& RequireDisplay(const PageControllerServices& services) {
  if (!services.Display) throw services::NullReferenceError("a page controller needs the display metrics");
  return *services.Display;
}

std::shared_ptr<framework::IApplicationHost> RequireHost(const PageControllerServices& services) {
  if (!services.Host) throw services::NullReferenceError("a page controller needs the platform host");
  return services.Host;
}

// A controller that does not update itself may come without a section view; the empty builder is
// then passed on as it is.
SectionViewBuilder RequireSectionView(const PageControllerOptions& options, const PageControllerServices& services) {
  if (options.SelfUpdating && !services.BuildSection) {
    throw services::NullReferenceError("a self-updating page controller needs a section view");
  }
  return services.BuildSection;
}

std::unique_ptr<IPageEditor> MakePageEditor(const PageControllerOptions& options,
                                            const PageControllerServices& services) {
  if (!services.MakeEditor) throw services::NullReferenceError("a page controller needs an editor factory");
  auto editor = services.MakeEditor(
      PageEditorOptions{options.EditorOptionA, options.EditorOptionB, true, options.EditorVariant});
  if (!editor) throw services::NullReferenceError("the editor factory made no editor");
  return editor;
}

// A no-op callback slot is invoked without a test, so it may never be emptied.
template <class F>
void SetNoOpCallback(F& slot, F callback, std::string_view name) {
  // Should the strict guard return instead of throwing, the slot keeps its previous callback, so
  // it still holds something that can be called.
  if (!services::Guard::IsTrue(services::Guard::Strict(), static_cast<bool>(callback),
                               std::string(name) + " cannot be cleared", 0, "PageController")) {
    return;
  }
  slot = std::move(callback);
}

}  // namespace

// The tablet test comes first, so a tablet gets 150 whatever its secondary flag says; the flag
// only chooses between 100 and 50 on other devices.
int ChannelDelay(const ios::IosDisplayMetrics& display) {
  if (display.DeviceKind() == framework::DisplayEnvironment::kTablet) return 150;
  return display.SecondaryFlag() ? 100 : 50;
}

int UpdateRequestDelay(const ios::IosDisplayMetrics& display) {
  return display.DeviceKind() == framework::DisplayEnvironment::kTablet ? 250 : 100;
}

// The answer 0 covers three cases: the secondary flag is off, the display has no numbers, or the
// first number itself converts to 0. The cast drops any fraction.
std::int32_t DisplayQueries::GetOptionalValue(const ios::IosDisplayMetrics& display) {
  if (!display.SecondaryFlag()) return 0;
  const auto numbers = display.DisplayNumbers();
  return numbers ? static_cast<std::int32_t>(numbers->first) : 0;
}

// Several members receive a reference to the controller while it is still being built, so their
// constructors must not use parts that are initialized later. The callback slots start as no-ops
// and can be called at once. The handlers set in the body capture this, which ties them to the
// controller's address and lifetime.
PageController::PageController(const PageControllerOptions& options, const PageControllerServices& services)
    : NotifyA(ChannelDelay(RequireDisplay(services))),
      NotifyB(100),
      NotifyC(ChannelDelay(*services.Display)),
      NotifyD(ChannelDelay(*services.Display)),
      NotifyE(ChannelDelay(*services.Display)),
      NotifyF(10),
      NotifyG(50),
      NotifyH(50),
      NotifyI(50),
      NotifyJ(1000),
      NotifyK(200),
      NotifyL(50),
      NotifyM(50),
      NotifyN(UpdateRequestDelay(*services.Display)),
      host_(RequireHost(services)),
      editor_(MakePageEditor(options, services)),
      callbackA_([] {}),
      callbackC_([](std::span<const engine::records::BoundedSegment>, std::int32_t) {}),
      callbackD_([] {}),
      callbackE_([] {}),
      callbackF_([] {}),
      callbackG_([] {}),
      callbackH_([] {}),
      callbackK_([] {}),
      selfUpdating_(options.SelfUpdating),
      binding_(*this, services.Documents),
      updates_(*this, RequireSectionView(options, services), services.RunCalculation, services.BuildSectionDetail),
      commands_(std::make_unique<NavigationCommandHandler>(*this)),
      keypad_(services.Keypad),
      hasExternalKeypad_(services.Keypad != nullptr),
      route_(std::make_shared<PageRouteContext>(*this)),
      historyStore_(services.HistoryStore),
      loadDesign_(services.LoadDesign),
      buildView_(services.BuildView),
      missingDesignGuard_(services.MissingDesignGuard != nullptr ? services.MissingDesignGuard
                                                                 : &services::Guard::Soft()) {
  // Finished work comes back through these two callbacks: updates_ computes, and results_ keeps
  // the presentation and the section the calculation was made for.
  updates_.SetSectionCallback(
      [this](const UpdateTrigger::Argument& argument, const SectionPresentation& presentation) {
        results_.Apply(argument, presentation);
      });
  updates_.SetCalculationCallback(
      [this](const std::optional<SectionSelection>& section, const std::optional<numeric::Quantity>& quantity) {
        results_.RecordSection(section, quantity);
      });
  editor_->SetGestureEnded([this] { OnEditorGestureEnded(); });
  editor_->SetEdited([this] { OnEditorEdited(); });
  editor_->SetChanged([this] { OnEditorChanged(); });
  editor_->SetValueFilter([this] { ShowEditor(); });
  // Only a keypad made here is given the page's units; a shared one keeps the providers it already
  // has. Both providers read the members when they are called, so a later ApplyUnitContext reaches
  // the keypad without another call.
  if (!keypad_) {
    keypad_ = std::make_shared<screens::KeypadPresenter>(services.Display);
    keypad_->SetContextProvider([this] { return pageUnits_; });
    keypad_->SetOwnerCallback([this] {
      return services::TextRecord(pageUnitContext_.Text.value_or(std::string()), pageUnitContext_.Code);
    });
  }
  // The editor shows the value being typed on the keypad, shared or own.
  editor_->SetValueSource([this] { return keypad_->GetKeypadValue(); });
}

// Defined here, where NavigationCommandHandler is a complete type, so that the handler held by
// commands_ can be deleted.
PageController::~PageController() = default;

// After construction keypad_ is set in either case, so the separate flag tells an own keypad from
// a shared one. A shared keypad is not offered the command here.
bool PageController::HandleCommand(const screens::KeyCommand& command) {
  if (!hasExternalKeypad_ && keypad_->HandleCommand(command)) return true;
  return commands_->HandleCommand(command);
}

// The controller's current document key is added to every request. The returned design may have a
// null Source, which NavigateToEntry tests for.
SavedDesign PageController::LoadDesign(const std::shared_ptr<const void>& kind,
                                       const std::shared_ptr<const void>& argument,
                                       const std::shared_ptr<const void>& content, bool create) const {
  if (!loadDesign_) throw services::NullReferenceError("the page controller has no design loader");
  return loadDesign_(documentKey_, kind, argument, content, create);
}

// Opens a route on a new history that loads designs through this controller. The history and the
// route context are put in place before OpenRoute, so whatever runs during opening already finds
// the new ones. The content of the opened page then selects the design to load, and kind is moved
// only in the last call because the earlier ones still need it.
void PageController::NavigateByRoute(std::shared_ptr<const screens::PageSubject> kind,
                                     std::shared_ptr<const void> context,
                                     const std::optional<screens::RouteTarget>& route) {
  // The loader ignores the key it is handed and uses the controller's own through LoadDesign; with
  // create false, it asks for no new design.
  auto history = std::make_shared<CallbackPageHistory>(
      historyStore_, host_,
      [this](const services::DocumentKey&, const screens::HistoryObject& target, const screens::HistoryObject& argument,
             const screens::HistoryObject& content) { return LoadDesign(target, argument, content, false).Source; });
  // The cast is unchecked, so each target this history reports has to be a PageSubject, as the
  // kind passed to OpenRoute below is. Designs the history loads arrive without a selection or own
  // unit settings.
  history->SetLoaded([this](const screens::HistoryObject& target, std::shared_ptr<screens::DesignSource> design) {
    SetNavigationState(std::static_pointer_cast<const screens::PageSubject>(target), std::move(design), std::nullopt,
                       std::nullopt);
  });
  history_ = history;
  route_->Assign(route);
  const auto page = history->OpenRoute(documentKey_, kind, context, nullptr);
  const SavedDesign loaded = LoadDesign(kind, context, page->Content(), false);
  SetNavigationState(std::move(kind), loaded.Source, std::nullopt, std::nullopt);
}

std::shared_ptr<const DocumentView> PageController::BuildView(const DocumentViewRequest& request) const {
  if (!buildView_) throw services::NullReferenceError("the page controller has no document view builder");
  return buildView_(request, documentKey_);
}

// Here the design is loaded before the route is opened, the reverse of NavigateByRoute, because
// the loaded design is itself handed to the history as the page. If it is not a HistoryPage, the
// cast passes null. The selection is set even when the builder returned no view, but the document
// is kept as owner.
void PageController::NavigateToDocument(std::shared_ptr<const screens::PageSubject> kind,
                                        std::shared_ptr<const void> context, std::shared_ptr<const void> documentSource,
                                        std::shared_ptr<const void> viewOptions) {
  auto history = std::make_shared<ControllerPageHistory>(historyStore_, host_);
  history->SetOwner(this);
  history_ = history;
  const auto view = BuildView({documentSource, std::move(viewOptions), nullptr});
  const auto source = view ? view->EntrySource(context) : nullptr;
  const SavedDesign loaded = LoadDesign(kind, context, source, false);
  history->OpenRoute(documentKey_, kind, context, std::dynamic_pointer_cast<screens::HistoryPage>(loaded.Source));
  SetNavigationState(std::move(kind), loaded.Source, SelectionPair{std::move(documentSource), view}, std::nullopt);
}

// Shows a stored entry without replacing history_ or opening a route.
void PageController::NavigateToEntry(std::shared_ptr<const screens::PageSubject> kind,
                                     std::shared_ptr<const void> context, std::shared_ptr<const void> source,
                                     const std::optional<DocumentViewRequest>& entry) {
  const SavedDesign loaded = LoadDesign(kind, context, source, false);
  // The guard decides how serious a missing design is, and the soft one is the default. If Fail
  // returns, navigation continues with a null design.
  if (!loaded.Source) services::Guard::Fail(*missingDesignGuard_, kNothingStoredMessage, nullptr, 1);
  std::optional<SelectionPair> selection;
  if (entry) {
    const auto view = BuildView(*entry);
    // A null or empty view leaves the selection unset, so GetSubject and GetUnitSettings fall back
    // to the design itself.
    if (view && !view->IsEmpty()) selection = SelectionPair{entry->Document, view};
  }
  SetNavigationState(std::move(kind), loaded.Source, std::move(selection), std::nullopt);
}

// The text passed by each setter names the slot in the guard's message, for example: CallbackA
// cannot be cleared.
void PageController::SetCallbackA(Action callback) { SetNoOpCallback(callbackA_, std::move(callback), "CallbackA"); }
void PageController::SetCallbackC(RangeCallback callback) {
  SetNoOpCallback(callbackC_, std::move(callback), "CallbackC");
}
void PageController::SetCallbackD(Action callback) { SetNoOpCallback(callbackD_, std::move(callback), "CallbackD"); }
void PageController::SetCallbackE(Action callback) { SetNoOpCallback(callbackE_, std::move(callback), "CallbackE"); }
void PageController::SetCallbackF(Action callback) { SetNoOpCallback(callbackF_, std::move(callback), "CallbackF"); }
void PageController::SetCallbackG(Action callback) { SetNoOpCallback(callbackG_, std::move(callback), "CallbackG"); }
void PageController::SetCallbackH(Action callback) { SetNoOpCallback(callbackH_, std::move(callback), "CallbackH"); }
void PageController::SetCallbackK(Action callback) { SetNoOpCallback(callbackK_, std::move(callback), "CallbackK"); }

// This stores the flag and tells the editor, but does not replace the scene's style set.
// ApplyStyleSet reads the stored flag, so it has to be called afterwards for the set to follow.
void PageController::SetStyleVariant(std::uint8_t variant) {
  styleVariant_ = variant;
  editor_->SetStyleVariant(variant);
}

void PageController::ApplyStyleSet() {
  editor_->SetStyleSet(styleVariant_ != 0 ? symbols::DrawingStyleSet::CreateAlternate()
                                          : symbols::DrawingStyleSet::CreateStandard());
}

bool PageController::HasInput() const {
  const auto& source = presenter_.Source();
  if (!source) return false;
  const auto summary = source->GetMemberSummary();
  return summary && screens::InputState::HasValue(*summary);
}

// The cached subject of the selected document takes precedence over the design's. A selection
// without a document, or a document without a cached subject, falls through to the design; with no
// design either, the answer is null.
std::shared_ptr<const screens::PageSubject> PageController::GetSubject() const {
  if (const auto& selection = presenter_.Selection()) {
    if (const auto document = selection->Document(); document && document->CachedSubject) {
      return document->CachedSubject;
    }
  }
  const auto& source = presenter_.Source();
  return source ? source->Subject() : nullptr;
}

// The two kind tests treat a missing subject differently: it counts as a beam here and as neither
// column nor beam-column in IsSubjectKindB. A subject outside these three fails both tests.
bool PageController::IsSubjectKindA() const {
  const auto subject = GetSubject();
  return !subject || *subject == screens::PageSubject::Beam();
}

bool PageController::IsSubjectKindB() const {
  const auto subject = GetSubject();
  return subject && (*subject == screens::PageSubject::Column() || *subject == screens::PageSubject::BeamColumn());
}

// The first source that has settings supplies the whole block: the presenter's own, then the
// selected document's, then the design's. Fields are not merged across sources, and with none
// present a default block is returned.
engine::records::DesignSettingsBlock PageController::GetUnitSettings() const {
  if (const auto& own = presenter_.UnitSettings()) return *own;
  if (const auto& selection = presenter_.Selection()) {
    if (const auto document = selection->Document()) {
      if (auto settings = document->UnitSettings()) return *settings;
    }
  }
  if (const auto& source = presenter_.Source()) {
    if (auto settings = source->UnitSettings()) return *settings;
  }
  return {};
}

// Call this after the settings have changed, since it reads them again through GetUnitSettings.
// The members are assigned before the editor is told because the call passes them on.
void PageController::ApplyUnitContext() {
  const auto settings = GetUnitSettings();
  auto context = screens::DesignServices::MakeUnitContext(settings);
  pageUnits_ = context.Preferences;
  pageUnitContext_ = {context.Text, context.Code};
  editor_->SetSceneUnits(pageUnits_, pageUnitContext_.Text, pageUnitContext_.Code);
  // An absent flag counts as 0 and so turns unitFlag_ off.
  unitFlag_ = settings.Flag.value_or(0) != 0;
}

std::optional<RangeLabel> PageController::BuildRangeLabel() const {
  if (!resultState_.Presentation || !resultState_.Presentation->MemberPart || !resultState_.Presentation->MemberPart->Length) return std::nullopt;
  // With a range from 2 to 5, absolute positions give the texts for 2 and 5; relative ones give 0
  // and 3, the distance from the start. Start and End of the label carry 2 and 5 in both modes.
  const double first = absolutePositions_ ? range_.Start() : 0.0;
  const double second = absolutePositions_ ? range_.End() : range_.End() - range_.Start();
  const services::TextRecord format(pageUnitContext_.Text.value_or(std::string()), pageUnitContext_.Code);
  // Short labels: two significant digits, the unit written close.
  const auto text = [&](const numeric::Quantity& quantity) {
    return services::NumberText::FormatQuantity(quantity, std::nullopt, &pageUnits_, format, /*separator=*/false,
                                                /*twoDigits=*/true, /*showUnit=*/true, /*useOwnDisplayUnit=*/false,
                                                /*raisedExponent=*/true);
  };
  const auto length = [](double value) { return numeric::Quantity::FromBaseValue(numeric::QuantityKind::Length, value); };
  RangeLabel label;
  label.FromText = text(length(first));
  label.ToText = text(length(second));
  label.ZeroText = text(length(0.0));
  label.QuantityText = text(*resultState_.Presentation->MemberPart->Length);
  label.Style = absolutePositions_ ? 0 : 1;
  label.Absolute = absolutePositions_;
  label.Start = range_.Start();
  label.End = range_.End();
  return label;
}

// Without a presentation that has a member length there is no label, and nothing is posted.
void PageController::PublishRangeLabel() {
  if (auto label = BuildRangeLabel()) NotifyG.Post(std::move(*label));
}

void PageController::NotifyRangeChanged(std::span<const engine::records::BoundedSegment> segments,
                                        std::int32_t index) {
  const auto callback = callbackC_;  // the handler may replace itself
  // The label is built after the callback, so a range the handler changes is already included.
  callback(segments, index);
  PublishRangeLabel();
}

// The flag is flipped first because both the label and the position span read it. The span is
// posted even when no label can be built.
void PageController::ToggleAbsolutePositions() {
  absolutePositions_ = !absolutePositions_;
  PublishRangeLabel();
  NotifyA.Post(CurrentPositionSpan());
}

// Without a result the span still carries the absolute flag, while its segments and status keep
// their defaults.
PositionSpan PageController::CurrentPositionSpan() const {
  PositionSpan span;
  span.Absolute = absolutePositions_;
  const auto& presentation = resultState_.Presentation;
  if (presentation && presentation->Result) {
    span.Segments = presentation->Result->Segments;
    span.Status = presentation->Status;
  }
  return span;
}

// A completely empty result answers true, as does one with a segment or marker. With no segments,
// no markers and 2 combination entries the answer is false.
bool PageController::TestResultLists(const PageController& controller) {
  const auto& presentation = controller.resultState_.Presentation;
  if (!presentation || presentation->IsFailedOrSuppressed() || !presentation->Result) return false;
  const auto& result = *presentation->Result;
  if (!result.Segments.empty() || !result.Markers.empty()) return true;
  // As the calculation screen reads it: with only combination entries there is nothing to list.
  return result.CombinationEntries.empty();
}

bool ScreenState::HasPositiveCount(const PageController& controller) {
  const auto& presentation = controller.Presentation();
  return presentation && presentation->Result && !presentation->Result->CombinationEntries.empty();
}

void PageController::ShowEditor() { host_->ReplaceContent(editor_->HostContent()); }

// The editor is brought back as the host's content before the selection is made in it.
void PageController::SelectElement(const std::shared_ptr<const void>& element) {
  ShowEditor();
  SelectElementCore(element, true);
}

void PageController::SelectElementCore(const std::shared_ptr<const void>& element, bool notifyNow) {
  // The editor's own selection callbacks stay silent, because the calculation and the NotifyK
  // message that follow are issued here. The message carries true, whereas the editor's event
  // handlers send false.
  editor_->SelectMatching(element, /*notify=*/false);
  updates_.RunCalculationGuarded();
  if (notifyNow) NotifyK.Notify(true);
}

void PageController::SelectCombination(std::shared_ptr<const engine::codes::LoadCombination> combination) {
  // Two combinations with the same text are the same choice.
  const bool shown =
      combination && selectedCombination_ && combination->Describe() == selectedCombination_->Describe();
  // Choosing the shown combination again clears the choice, and so does passing null. The
  // comparison is finished before the argument is moved from.
  selectedCombination_ = shown ? nullptr : std::move(combination);
  updates_.Schedule(nullptr, false, false);
}

// The section extent is brought up to date before the update is scheduled. RequestRefresh
// schedules without this step.
void PageController::Refresh(bool runNow) {
  values_.RefreshSectionExtent();
  updates_.Schedule(nullptr, runNow, false);
}

// The settings are written to the design inside gate_, and the unit context is derived only
// afterwards, since it reads the settings back. A design that is not a BoundDesign throws before
// anything has changed.
void PageController::ApplyValue(const engine::records::DesignSettingsBlock& settings) {
  auto* design = dynamic_cast<BoundDesign*>(&ValueBinder::RequireSource(*this));
  if (!design) throw services::InvalidCastError("the page's design carries no display settings");
  gate_.Run([&] { design->SetUnitSettings(settings); });
  ApplyUnitContext();
  updates_.Schedule(nullptr, false, false);
}

void PageController::RequestRefresh() { updates_.Schedule(nullptr, false, false); }

// The binding runs first, so that the section extent and the scheduled update follow what it has
// done.
void PageController::CommitAndRefresh() {
  binding_.RunUnderLock();
  values_.RefreshSectionExtent();
  updates_.Schedule(nullptr, false, false);
}

// All four presenter fields are replaced together, so an absent selection or absent unit settings
// clear those of the previous page. This happens before the design is applied, because GetSubject
// and GetUnitSettings consult the presenter's values ahead of the design. The closing refresh asks
// for an immediate run.
void PageController::SetNavigationState(std::shared_ptr<const screens::PageSubject> kind,
                                        std::shared_ptr<screens::DesignSource> design,
                                        std::optional<SelectionPair> selection,
                                        std::optional<engine::records::DesignSettingsBlock> unitSettings) {
  gate_.Run([&] {
    presenter_.SetKind(std::move(kind));
    presenter_.SetOwner(selection ? selection->first : nullptr);
    presenter_.SetSelection(selection ? selection->second : nullptr);
    presenter_.SetUnitSettings(std::move(unitSettings));
  });
  binding_.Apply(std::move(design));
  Refresh(true);
}

// The subject is set to beam before the default design is applied, the same order as in
// SetNavigationState.
void PageController::StartNewDesign() {
  gate_.Run([&] { presenter_.SetKind(std::make_shared<screens::PageSubject>(screens::PageSubject::Beam())); });
  binding_.ApplyDefaultDesign();
}

// The end of a gesture is the one editor event handled here that also runs the binding under its
// lock.
void PageController::OnEditorGestureEnded() {
  updates_.Schedule(nullptr, false, false);
  binding_.RunUnderLock();
  NotifyK.Notify(false);
}
// An edit runs the calculation directly instead of scheduling an update.
void PageController::OnEditorEdited() {
  updates_.RunCalculationGuarded();
  NotifyK.Notify(false);
}
// A scene change asks for a deferred update, unlike the end of a gesture.
void PageController::OnEditorChanged() {
  updates_.Schedule(nullptr, false, /*defer=*/true);
  NotifyK.Notify(false);
}

}  // namespace ui::navigation
