/*
 * Runs a calculation page: it builds the parts on show, joins them to one page controller, and
 * turns the controller's events into refreshes of those parts. The content element drives the page
 * through the tree: it has the parts built, binds the handlers when attached and releases them
 * when detached. Taps and keys go the other way, from the parts through the page to the
 * controller, the symbol editor or another page. A wide form shows subject, material, shape and
 * section details in a side column, while a compact form opens separate pages for them. Binding
 * needs the built parts, and a page that comes back from a picker reloads the stored design before
 * it refreshes.
 */
#include "ui/calculation/pages/CalculationPage.h"

#include <any>
#include <string>
#include <utility>

#include "engine/analysis/assembly/PageCalculation.h"
#include "engine/analysis/results/ResultEvaluation.h"
#include "engine/calculation/driver/CalculationResult.h"
#include "engine/project/documents/DocumentAccess.h"
#include "engine/records/DesignInput.h"
#include "engine/records/MemberModel.h"
#include "engine/records/MemberSummary.h"
#include "services/core/Animator.h"
#include "services/guard/Exceptions.h"
#include "ui/calculation/base/DiagramPageAdapter.h"
#include "ui/sketch/diagrams/PositionValue.h"
#include "ui/calculation/pages/EditedRow.h"
#include "ui/calculation/pages/PageChoices.h"
#include "ui/calculation/pages/PageTexts.h"
#include "ui/framework/elements/ControlPeers.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/pages/ApplicationHost.h"
#include "ui/framework/pages/PageNavigation.h"
#include "ui/framework/theme/Theme.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/ios/host/IosPlatformHost.h"
#include "ui/navigation/binding/BoundDesign.h"
#include "ui/navigation/binding/PageRouteContext.h"
#include "ui/navigation/binding/ResultBinding.h"
#include "ui/screens/materials/MaterialPageArgument.h"
#include "ui/screens/routing/KeypadPresenter.h"
#include "ui/screens/sections/SectionPickerPage.h"
#include "ui/symbols/editor/SymbolSceneEditor.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/core/Platform.h"

namespace ui::calculation {

namespace {

// A page that is not registered (a build without it) leaves the tap without effect.
void OpenRegisteredThen(const std::any& argument, framework::PageNavigation::Completion completion) {
  // The completion is dropped along with the tap here, so callers must not count on it to run.
  if (!framework::PageNavigation::IsRegistered(argument)) return;
  (void)framework::PageNavigation::OpenWithCompletion(argument, std::move(completion));
}

// The navigation's completion: the platform host's after-navigation step.
void AfterNavigationStep() {
  // The cast gives null both when there is no dispatcher and when the dispatcher is another kind
  // of host; the step is skipped in either case.
  if (const auto host = std::dynamic_pointer_cast<ios::IosPlatformHost>(framework::DispatcherAccess::Current())) {
    host->AfterNavigation();
  }
}

// Returns a pointer into the target itself, so it is good only as long as the target lives. The
// pointer form of any_cast gives null instead of throwing when the target is empty or holds
// another type; the type must match exactly, so a shared pointer to a concrete class does not
// count.
const std::shared_ptr<const void>* TargetObject(const std::any& target) {
  return std::any_cast<std::shared_ptr<const void>>(&target);
}

// The calculation result a presentation carries, or null.
const engine::calculation::CalculationResult* PresentedCalculation(const navigation::PresentationResult* result) {
  // A presentation can exist without a run, and a run without a result, so each link is tested
  // before the next is followed. The returned pointer is borrowed: the presentation must stay
  // alive while it is used.
  if (result == nullptr || !result->Run || !result->Run->Result) return nullptr;
  return &*result->Run->Result;
}

// What the side column's sections read from the page's channels beyond the defaults: the pieces
// of the presented calculation with the page's choice of absolute or local positions, and a
// section record's check ratios as its figure. The span channel's axis has no reader here: its
// payload is the presentation's opaque selection extra or a deferred scalar detail, neither of
// which is a span along the member.
PageSectionReaders CalculationPageSectionReaders() {
  // Starting from the defaults keeps the readers that are not replaced below in working order.
  PageSectionReaders readers = PageSectionReaders::Defaults();
  readers.ReadPieces = [](const navigation::PositionSpan& span,
                          const navigation::PageController& page) -> std::optional<PiecesValue> {
    PiecesValue value;
    // The choice of positions is set before the status is looked at, so it is passed on even when
    // there are no pieces to show.
    value.Positions =
        span.Absolute ? engine::analysis::FormulaPositions::Global : engine::analysis::FormulaPositions::Local;
    const auto& presentation = page.Presentation();
    const auto* calculation = PresentedCalculation(presentation ? presentation->Result.get() : nullptr);
    // A failed or suppressed presentation may still carry an earlier setup; with either status the
    // value goes out without pieces rather than with ones that do not belong on show.
    const bool shown = !navigation::HasStatus(span.Status, navigation::PresentationStatus::Failed) &&
                       !navigation::HasStatus(span.Status, navigation::PresentationStatus::Suppressed);
    if (shown && calculation != nullptr && calculation->Setup && calculation->Setup->Pieces) {
      value.Pieces = *calculation->Setup->Pieces;
    }
    return value;
  };
  readers.ReadFigure = [](const navigation::ChannelValue& value) -> std::optional<PageSectionResult> {
    // Channel values have their type erased and this cast checks nothing, so the reader may only
    // be given section records. Only a null record gives no figure.
    const auto record = std::static_pointer_cast<const navigation::SectionRecord>(value);
    if (!record) return std::nullopt;
    PageSectionResult figure;
    const auto* calculation = PresentedCalculation(record->Result.get());
    // Without a summary the figure is still returned, with its ratios at their initial values,
    // which differs from the empty answer for a null record.
    if (calculation != nullptr && calculation->Summary) figure.Ratios = *calculation->Summary;
    return figure;
  };
  return readers;
}

}  // namespace

// ---- CalculationPageContent

void CalculationPageContent::BuildContent() {
  // The content is shared and may be held longer than the page, so each hook tests its pointer to
  // the page before using it.
  if (page_ != nullptr) page_->BuildParts();
}

// The base class handles the change first, and the styles are applied after it.
void CalculationPageContent::OnTreeChanged() {
  TypedElement::OnTreeChanged();
  if (page_ != nullptr) page_->ApplyStyle();
}

// Attaching runs the base first and then binds the handlers; OnDetached does the reverse, so the
// handlers are bound only within the base's attached state.
void CalculationPageContent::OnAttached() {
  TypedElement::OnAttached();
  if (page_ != nullptr) page_->AttachHandlers();
}

// The handlers go first, because DetachHandlers may still close the keypad and store the design,
// which should happen before the base class takes the element out.
void CalculationPageContent::OnDetached() {
  if (page_ != nullptr) page_->DetachHandlers();
  TypedElement::OnDetached();
}

void CalculationPageContent::LayoutChildren() {
  if (page_ != nullptr) page_->Layout();
}

// ---- CalculationPage

CalculationPage::CalculationPage() {
  // No handler is bound here: Weak calls shared_from_this, which works only once a shared pointer
  // owns the page, and that is not yet so in a constructor.
  root_ = std::make_shared<CalculationPageContent>(*this);
  SetContent(root_);
}

CalculationPage::~CalculationPage() {
  // The content is told first that its page is going, since others may hold the shared root past
  // this destructor.
  if (root_) root_->Orphan();
  if (body_) {
    // The panels hold the controller, which goes with the page.
    for (results::InputPanel* panel :
         std::initializer_list<results::InputPanel*>{body_->MaterialPanel().get(), body_->ShapePanel().get(),
                                                     body_->AnglePanel().get(), body_->PositiveValuesPanel().get(),
                                                     body_->DetailPanel().get(), body_->WideKindRowsPanel().get(),
                                                     body_->KindRowsPanel().get(), body_->SingleValuePanel().get()}) {
      // A panel can be null, so each is tested; those present let go of their controller before
      // the page's members are destroyed.
      if (panel != nullptr) panel->SetController(nullptr);
    }
  }
}

// Wraps a function on the page so that it can be stored in a child or in the controller. A strong
// pointer there would form a ring, page to child to handler to page, and the page would never be
// freed. The page is locked for the length of each call, and a call after its end does nothing.
// The wrapper returns nothing, so a handler that must give an answer has to be written out by
// hand, as for the header's run action.
template <class Fn>
auto CalculationPage::Weak(Fn fn) {
  const std::weak_ptr<framework::PageBase> weak = shared_from_this();
  return [weak, fn](auto&&... args) {
    if (const auto page = std::static_pointer_cast<CalculationPage>(weak.lock())) {
      fn(*page, std::forward<decltype(args)>(args)...);
    }
  };
}

// Turns a missing controller into an exception at the point of use, so callers can work with a
// reference and need no test of their own.
navigation::PageController& CalculationPage::RequireController() const {
  if (!controller_) throw services::NullReferenceError("the calculation page has no page controller");
  return *controller_;
}

framework::ControlStyle CalculationPage::DefaultControlStyle() {
  const auto theme = framework::Theme::Current();
  if (!theme) throw services::NullReferenceError("the calculation page needs a current theme");
  return theme->DefaultStyle();
}

// The permission is asked before the device. Without a display the form counts as wide if it is
// allowed: with allowsWideForm_ true and display_ null the result is false, and BuildParts makes
// the side column.
bool CalculationPage::IsCompactForm() const {
  if (!allowsWideForm_) return true;
  return display_ && display_->DeviceKind() == framework::DisplayEnvironment::kPhone;
}

bool CalculationPage::KeypadAside() const {
  return display_ && navigation::DisplayQueries::GetOptionalValue(*display_) != 0;
}

// Creates the parts and gives them their controller, in an order that matters: the side pane takes
// its route from the header, and the body and the side column take the same diagram adapter, so
// header and body come first. Handlers are left to AttachHandlers.
void CalculationPage::BuildParts() {
  navigation::PageController& c = RequireController();
  // The locked section and the symbol editor are made only if absent, while the header, body and
  // touch layer are made anew on each call. State held by the first two therefore lasts through a
  // second build.
  if (!lockSection_) lockSection_ = std::make_shared<services::LockedSection>(kSectionName);
  if (!symbolEditor_) {
    symbolEditor_ = symbols::SymbolSceneEditor::Create(nullptr, std::make_shared<services::LockedMap>(), true, true,
                                                       true, {});
  }
  c.SetDocumentKey(route_);
  c.SetStyleVariant(0);

  header_ = std::make_shared<CalculationHeader>();
  header_->SetController(&c);
  header_->SetRoute(screens::PageAddress{std::string(engine::project::DocumentCollections::Designs),
                                         route_.Reference2, route_.Reference3, route_.Reference4});
  header_->SetShowRightButton(true);
  header_->SetActionsShown(showsHeaderActions_);
  header_->Build();

  body_ = std::make_shared<MainCalculationScreen>();
  body_->SetController(&c);
  body_->SetSymbolEditor(symbolEditor_);
  body_->SetPanelOption(panelOption_);
  body_->SetOmitInfoTextSection(omitInfoTextSection_);
  body_->SetAllowsWideLayout(allowsWideForm_);
  // The body's diagrams and the side column's sections share one position along the member; the
  // sections' figures keep one of their own.
  const auto diagramPage = std::make_shared<DiagramPageAdapter>(c, std::make_shared<sketch::PositionValue>(),
                                                                c.SharedKeypad(), [](const std::string&) {});
  body_->SetDiagramPage(diagramPage);

  // The test is inverted: it answers true while the section is not set. It holds its own share of
  // the section and so does not depend on the page, whereas the rebuild below holds a plain
  // reference, for which the controller must stay alive.
  confirmLink_.SetLock([section = lockSection_] { return !section->IsSet(); });
  confirmLink_.SetRebuild([&c] { c.StartNewDesign(); });
  confirmLink_.Init();

  touchLayer_ = std::make_shared<DrawingTouchLayer>();

  // In the compact form neither the side pane nor the section controller is made, which is why the
  // code that uses them tests them first.
  if (!IsCompactForm()) {
    sidePane_ = std::make_shared<PaneSwitcher>();
    sidePane_->SetRoute(header_->Route());
    sidePane_->SetController(&c);
    sidePane_->SetLockSection(lockSection_);
    sections_ = std::make_shared<PageSectionController>();
    sections_->SetPageController(&c);
    sections_->SetIsEmbedded(true);
    sections_->SetReaders(CalculationPageSectionReaders());
    sections_->SetDiagramPages(diagramPage,
                               std::make_shared<DiagramPageAdapter>(c, std::make_shared<sketch::PositionValue>(),
                                                                    c.SharedKeypad(), [](const std::string&) {}));
  }
  if (hasKeypad_) {
    keypad_ = std::make_shared<sketch::KeypadView>();
    keypad_->SetHidden(true);
  }
  const auto makeButton = [](std::string_view caption) {
    auto button = framework::LabeledControl::CreateDefault(caption);
    button->Refresh();
    // Both buttons start hidden; OnSelectionChanged shows them when an element is selected by key.
    button->SetHidden(true);
    return button;
  };
  previousButton_ = makeButton(kPreviousCaption);
  nextButton_ = makeButton(kNextCaption);

  // ShowNotice may have attached a dialog before the parts were built; that one is kept.
  if (!hostLink_.Dialog()) hostLink_.Attach(PageText(NoticeTextId::Notice));

  // The list holds the parts that exist, in a fixed order with the keypad last. A compact page
  // with a keypad gets six children, a wide one with a keypad eight.
  framework::Element::ElementList children{body_, header_, touchLayer_};
  if (sections_) children.push_back(sections_);
  if (sidePane_) children.push_back(sidePane_);
  children.push_back(previousButton_);
  children.push_back(nextButton_);
  if (keypad_) children.push_back(keypad_);
  root_->SetChildrenInOrder(children);
}

void CalculationPage::ApplyStyle() {
  const framework::ControlStyle style = DefaultControlStyle();
  root_->SetBackgroundColor(style.Background);
  if (header_) {
    header_->SetStyle(style);
    header_->ApplyStyle();
  }
  // Header and controller are tested because a tree change can ask for styles when they are not
  // there yet.
  if (controller_) controller_->ApplyStyleSet();
  // The two buttons need the muted style from the application theme; without that theme they keep
  // the look they have.
  if (const auto theme = symbols::AppTheme::Current()) {
    const framework::ControlStyle muted = theme->CreateMutedEntryStyle();
    for (const auto& button : {previousButton_, nextButton_}) {
      if (button) button->ApplyThemeStylesScaled(style, muted);
    }
  }
}

// Needs BuildParts to have run, since the header, body, touch layer and buttons are used here
// without a test. DetachHandlers is the counterpart: a slot filled here has to be cleared there
// too, so a new handler needs a line in both.
void CalculationPage::AttachHandlers() {
  navigation::PageController& c = RequireController();
  screens::KeypadPresenter& p = c.Keypad();
  // Rows of the attach table, in order; the comments name the slots as the page knows them.
  if (hasKeypad_) {
    p.SetView(keypad_);
    p.Done = Weak([](CalculationPage& page) { page.RequestRelayout(); });
    p.PlaceFrame = Weak([](CalculationPage& page, const geometry::Box2D& frame) { page.ScrollIntoViewAfterShow(frame); });
  }
  // Bound even on a page without a keypad, because EndEditing also cancels selections and touches
  // in the other parts.
  p.Replaced = Weak([](CalculationPage& page, const std::any& target) { page.EndEditing(target); });
  // BeforeResultCallback.
  c.SetCallbackA(Weak([](CalculationPage& page) {
    if (page.body_) page.body_->RefreshSummary();
  }));
  // ResultObjectCallback.
  c.SetCallbackB(Weak([](CalculationPage& page, std::shared_ptr<const navigation::PresentationResult> result) {
    if (page.body_) page.body_->ShowResultObject(result);
  }));
  // InputChangedEvent, StateAppliedEvent, ResultTakenEvent, ItemsChangedEvent.
  c.NotifyI.SetHandler(Weak([](CalculationPage& page, navigation::ChannelValue) { page.OnInputChanged(); }));
  c.NotifyH.SetHandler(Weak([](CalculationPage& page, navigation::ChannelValue) { page.OnStateApplied(); }));
  c.NotifyJ.SetHandler(Weak([](CalculationPage& page, navigation::ChannelValue) { page.OnResultTaken(); }));
  c.NotifyK.SetHandler(Weak([](CalculationPage& page, navigation::ChannelValue) { page.OnItemsChanged(); }));
  // WorkCollection: the update's sender and subject.
  c.NotifyN.SetHandler(Weak([](CalculationPage& page, navigation::UpdateRequest request) {
    if (page.body_) page.body_->RefreshPanels(request.Argument, request.Source);
  }));
  // ResultEntryEvent.
  c.NotifyC.SetHandler(Weak([](CalculationPage& page, navigation::ChannelValue value) {
    // The event's value is untyped, so the sender must pass a result entry; a null value is
    // ignored.
    const auto entry = std::static_pointer_cast<const results::ResultEntry>(value);
    if (page.body_ && entry) page.body_->ApplyResult(*entry);
  }));
  // PackedResultEvent: the selection of the presentation the section record belongs to.
  c.NotifyD.SetHandler(Weak([](CalculationPage& page, std::optional<navigation::SectionSelection>) {
    // The selection sent with the event is not used. It is read again from the current
    // presentation, and with no result there the body is given an empty selection instead of no
    // call.
    if (!page.body_) return;
    const auto& presentation = page.RequireController().Presentation();
    page.body_->ShowPackedResult(presentation && presentation->Result ? presentation->Result->Selection
                                                                      : std::optional<results::DiagramSelection>());
  }));
  // ResultPartsEvent.
  c.NotifyB.SetHandler(Weak([](CalculationPage& page, navigation::ChannelValue value) { page.OnResultParts(value); }));
  // HistoryCallback, UpdateCallback, StateAppliedCallback.
  c.SetCallbackE(Weak([](CalculationPage& page) {
    if (page.header_) page.header_->RefreshHistoryState();
  }));
  c.SetCallbackD(Weak([](CalculationPage& page) {
    if (page.body_) page.body_->Refresh();
  }));
  c.SetCallbackF(Weak([](CalculationPage& page) { page.OnStateAppliedLate(); }));
  // SelectionCallback, ItemChosenCallback, ReportCallback.
  c.SetCallbackG(Weak([](CalculationPage& page) { page.OnSelectionChanged(); }));
  c.SetCallbackI(Weak([](CalculationPage& page) {
    // With no valid selection a null object is passed on, and OnItemChosen has to cope with it.
    const auto selected = page.RequireController().Editor().ValidSelectedElement();
    page.OnItemChosen(selected ? selected->Object : nullptr);
  }));
  c.SetCallbackL(Weak([](CalculationPage& page) {
    page.hostLink_.Forward(PageText(NoticeTextId::Notice), ios::HostDialog::Payload{});
  }));
  // The touch layer and the scene section's companion surface.
  touchLayer_->SetTouch(Weak([](CalculationPage& page, framework::PointerInput& input, DrawingTouchLayer::Phase phase) {
    page.OnDrawingTouch(input, phase);
  }));
  if (body_->SymbolSceneSection()) body_->SymbolSceneSection()->SetCompanion(touchLayer_);
  if (body_->MaterialPanel()) body_->MaterialPanel()->SetChosen(Weak([](CalculationPage& page) { page.OpenMaterialChoice(); }));
  if (body_->ShapePanel()) body_->ShapePanel()->SetChosen(Weak([](CalculationPage& page) { page.OpenShapeChoice(); }));
  // One handler serves both root and body, so a tap on either closes the open content.
  const auto close = Weak([](CalculationPage& page, framework::Element&) { page.CloseContent(); });
  root_->SetTapAction(close);
  body_->SetTapAction(close);
  previousButton_->SetTapAction(Weak([](CalculationPage& page, framework::Element&) { page.SelectPrevious(); }));
  nextButton_->SetTapAction(Weak([](CalculationPage& page, framework::Element&) { page.SelectNext(); }));
  header_->SetExtraAction(Weak([](CalculationPage& page) { page.OpenSubject(); }));
  // Written out instead of using Weak because the caller waits for an answer: once the page is
  // gone it gets a finished task holding false, not an empty one.
  header_->SetRunWithMessage([weak = std::weak_ptr<framework::PageBase>(shared_from_this())]() {
    const auto page = std::static_pointer_cast<CalculationPage>(weak.lock());
    if (!page) return platform::AsyncTask<bool>::FromResult(false);
    return page->RunWithMessageAsync();
  });
  header_->SetReportCallback(Weak([](CalculationPage& page, const std::string& text, const ios::HostDialog::Payload& payload) {
    page.hostLink_.Forward(text, payload);
  }));
  // The header's leading button leaves the page (which first asks whether it may go).
  header_->SetLeftAction(Weak([](CalculationPage& page) { page.GoBack(); }));
  header_->AttachHandlers();
  if (sidePane_) sidePane_->SetDoneAction(Weak([](CalculationPage& page) { page.HideSidePane(); }));
  if (sections_) {
    sections_->SetClosed(Weak([](CalculationPage& page) { page.HideDetail(); }));
    // The section controller reports its key whenever the page controller asks it to, and keeps
    // the key of a section it closed; only a section on show opens the detail column, never an
    // empty or closed one.
    sections_->SetKeyChosen(Weak([](CalculationPage& page, const std::optional<std::string>& key) {
      if (key && page.sections_->CurrentSection() != nullptr) page.ShowDetail(key);
    }));
  }
  confirmLink_.Activate();
  hostLink_.Activate();
  // The flag is cleared as it is read, so one visit to a picker leads to one reload. The reload
  // comes after the handlers are bound, so that its events arrive, and before the refresh below,
  // so that the refresh works on the reloaded design.
  if (std::exchange(choiceOpened_, false)) TakeStoredChoice();
  // What the controller told while the page was not bound (a design opened before the page was
  // shown, or changed while it was hidden) reached nobody: the design's name block and page text
  // read it again (the update below refreshes only the panels), and an update brings every other
  // part up to date.
  if (c.Presenter().Source()) {
    OnStateAppliedLate();
    c.RequestRefresh();
  }
}

// Undoes AttachHandlers in a set order: the open edit is closed while the handlers still work,
// then the design is stored with that edit in it, and only then are the slots cleared.
void CalculationPage::DetachHandlers() {
  navigation::PageController& c = RequireController();
  screens::KeypadPresenter& p = c.Keypad();
  if (hasKeypad_) {
    // An edit open on a page that goes away ends as the user would end it, before the keypad
    // leaves the presenter: a keypad left open without its view could never be closed.
    if (p.IsOpen() && p.View() == keypad_) p.Close();
    p.SetView(nullptr);
  }
  // Leaving the page: what changed since the last store (an edit committed just above is stored
  // already) is stored now.
  if (designStore_) (void)designStore_->StoreIfChanged(c.Presenter().Source(), c.DocumentKey());
  if (hasKeypad_) {
    // Functions that do nothing take the place of the real ones, so the presenter can go on
    // calling them after the page has left.
    p.Done = [] {};
    p.PlaceFrame = [](const geometry::Box2D&) {};
  }
  p.Replaced = [](const std::any&) {};
  // The controller calls these without a test: they get do-nothing handlers, never none.
  c.SetCallbackA([] {});
  c.SetCallbackB({});
  c.NotifyI.SetHandler({});
  c.NotifyH.SetHandler({});
  c.NotifyJ.SetHandler({});
  c.NotifyK.SetHandler({});
  c.NotifyN.SetHandler({});
  c.NotifyC.SetHandler({});
  c.NotifyD.SetHandler({});
  c.NotifyB.SetHandler({});
  c.SetCallbackE([] {});
  c.SetCallbackD([] {});
  c.SetCallbackF([] {});
  c.SetCallbackG([] {});
  c.SetCallbackI({});
  c.SetCallbackL({});
  if (touchLayer_) touchLayer_->SetTouch({});
  if (body_) {
    if (body_->SymbolSceneSection()) body_->SymbolSceneSection()->SetCompanion(nullptr);
    if (body_->MaterialPanel()) body_->MaterialPanel()->SetChosen({});
    if (body_->ShapePanel()) body_->ShapePanel()->SetChosen({});
    body_->SetTapAction({});
  }
  root_->SetTapAction({});
  if (previousButton_) previousButton_->SetTapAction({});
  if (nextButton_) nextButton_->SetTapAction({});
  if (header_) {
    header_->SetExtraAction({});
    header_->SetRunWithMessage({});
    header_->SetReportCallback({});
    header_->SetLeftAction({});
    header_->DetachHandlers();
  }
  if (sidePane_) sidePane_->SetDoneAction({});
  if (sections_) {
    sections_->SetClosed({});
    sections_->SetKeyChosen({});
  }
  confirmLink_.Detach();
  hostLink_.Detach();
}

bool CalculationPage::HandleCommand(const screens::KeyCommand& command) {
  return RequireController().HandleCommand(command);
}

bool CalculationPage::KeyPressed(const std::string& keyText, std::optional<framework::KeyKind> kind) {
  return HandleCommand(screens::KeyCommand{keyText, kind});
}

platform::AsyncTask<void> CalculationPage::ConfirmAsync() { return confirmLink_.ConfirmAsync(); }

platform::AsyncTask<bool> CalculationPage::RunWithMessageAsync() {
  // The section is made in BuildParts, so a run asked for before the parts exist ends in an
  // exception.
  if (!lockSection_) throw services::NullReferenceError("the calculation page has no locked section");
  // While the section is set, open content is closed before the run starts.
  if (lockSection_->IsSet()) CloseContent();
  navigation::PageController& c = RequireController();
  // The anchor is the run button's native view; it is null when the header or its button does not
  // exist.
  const auto anchor = header_ && header_->RunButton() ? header_->RunButton()->NativePeer() : nullptr;
  return screens::RouteContext::RunWithMessageAsync(c.Route(), anchor);
}

void CalculationPage::ShowNotice(const ios::HostDialog::Payload& payload) {
  // A notice can come before BuildParts has attached the dialog, so it is attached and activated
  // here when needed.
  if (!hostLink_.Dialog()) {
    hostLink_.Attach(PageText(NoticeTextId::Notice));
    hostLink_.Activate();
  }
  hostLink_.Forward(PageText(NoticeTextId::Notice), payload);
}

void CalculationPage::CloseContent() { RequireController().Host().ReplaceContent(nullptr); }

// Moves nothing itself. It marks the root's layout as stale, and the frames are placed when the
// root's LayoutChildren calls Layout.
void CalculationPage::Relayout() { root_->InvalidateLayout(); }

void CalculationPage::ShowSidePane() {
  sidePaneShown_ = true;
  Relayout();
}

void CalculationPage::HideSidePane() {
  sidePaneShown_ = false;
  Relayout();
}

// The key argument is ignored: the emphasis comes from the section controller's current key, so
// callers must select the section before they call this. The side pane is switched off, since the
// detail takes over from it.
void CalculationPage::ShowDetail(const std::optional<std::string>&) {
  sidePaneShown_ = false;
  detailShown_ = true;
  if (body_) body_->SetEmphasis(sections_ ? sections_->CurrentKey() : std::nullopt);
  Relayout();
}

// The side pane's flag is left alone, so a pane that ShowDetail switched off does not come back
// when the detail closes.
void CalculationPage::HideDetail() {
  detailShown_ = false;
  if (body_) body_->SetEmphasis(std::nullopt);
  Relayout();
}

void CalculationPage::OpenSubject() {
  // Both tests are needed: the pane may exist while the page is currently laid out too narrow to
  // be wide, and then the subject opens as a page of its own.
  if (isWide_ && sidePane_) {
    sidePaneShown_ = true;
    Relayout();
    sidePane_->ShowSubjectPane();
    return;
  }
  navigation::PageController& c = RequireController();
  OpenRegisteredThen(CalculationSubjectArgument{c.DocumentKey(), c.Presenter().Source()},
                     [] { AfterNavigationStep(); });
}

void CalculationPage::OpenMaterialChoice() {
  if (isWide_ && sidePane_) {
    sidePane_->ShowMaterialPane();
    sidePaneShown_ = true;
    Relayout();
    return;
  }
  // Open content is closed before the design is read for the picker.
  CloseContent();
  if (const auto design = StoredPickerDesign(RequireController())) {
    // The flag takes the outcome of the opening, so the next AttachHandlers reloads the design
    // only after a picker was really opened. With no design to hand over, nothing opens and the
    // flag stays as it was.
    choiceOpened_ = OpenIfRegistered(MaterialPickerArgument(*design, route_, DesignCollection()));
  }
}

// Follows the same two paths as OpenMaterialChoice and shares its choiceOpened_ flag, so the way
// back through TakeStoredChoice is the same for both pickers.
void CalculationPage::OpenShapeChoice() {
  if (isWide_ && sidePane_) {
    sidePane_->ShowShapePane();
    sidePaneShown_ = true;
    Relayout();
    return;
  }
  CloseContent();
  if (const auto design = StoredPickerDesign(RequireController())) {
    choiceOpened_ = OpenIfRegistered(SectionPickerArgument(*design, route_, DesignCollection()));
  }
}

// The pickers and TakeStoredChoice must name the same collection, or the page would look for the
// choice where it was not written. Without a design store it is the general designs collection.
std::string CalculationPage::DesignCollection() const {
  return designStore_ ? designStore_->Collection() : std::string(engine::project::DocumentCollections::Designs);
}

void CalculationPage::TakeStoredChoice() {
  // The picker wrote its choice into the stored design while this page was hidden; the page's own
  // design is still the one it left with, and its next store would write the choice over.
  navigation::PageController& c = RequireController();
  // The page's own design serves only to give the identifier for the load. If either design is
  // missing, the page goes on with the one it has.
  const auto shown = StoredPickerDesign(c);
  if (!shown) return;
  const auto stored = engine::project::DesignStore::Load(route_, DesignCollection(), *shown->Id, std::nullopt);
  if (!stored) return;
  c.SetNavigationState(nullptr, std::make_shared<navigation::BoundDesign>(*stored), std::nullopt, std::nullopt);
  // This has to follow SetNavigationState: the store must take over the presenter's new source,
  // not the one the page left with.
  if (designStore_) designStore_->Adopt(c.Presenter().Source());
}

void CalculationPage::OpenItemPage(const std::shared_ptr<const void>& item) {
  navigation::PageController& c = RequireController();
  // Unlike the pickers, this leaves choiceOpened_ alone, so coming back from an item does not
  // reload the stored design.
  OpenIfRegistered(CalculationItemArgument{item, c.DocumentKey(), c.Presenter().Source()});
}

// Ends interactions in every part but the one that starts the new one. The target names that part;
// if it holds no shared object the origin is null, no part is spared, and all three are asked to
// cancel.
void CalculationPage::CancelOtherInteractions(const std::any& target) {
  const auto* object = TargetObject(target);
  const void* origin = object != nullptr ? object->get() : nullptr;
  if (symbolEditor_ && origin != symbolEditor_.get()) symbolEditor_->CancelInteraction();
  if (body_ && body_->SectionShapeView()) {
    body_->SectionShapeView()->CancelSelection(object != nullptr ? *object : nullptr);
  }
  if (sections_) sections_->ClearTouchUnless(static_cast<const framework::Element*>(origin));
}

void CalculationPage::EndEditing(const std::any& target) {
  CancelOtherInteractions(target);
  // The cancelling above is done on every page; the keypad is closed only by a page that has one.
  if (hasKeypad_) RequireController().Keypad().CloseIfOpen();
}

void CalculationPage::RequestRelayout() {
  const auto platform = util::Platform::TryCurrent();
  const auto metrics = platform ? platform->DisplayMetrics() : nullptr;
  // An unknown platform is treated as a touch display, which leads to the deferred layout as long
  // as there is a host to defer to.
  const util::PlatformKind kind = metrics ? metrics->Kind() : util::PlatformKind::Touch;
  const auto host = framework::DispatcherAccess::Current();
  if (kind == util::PlatformKind::Web || kind == util::PlatformKind::Desktop || !host) {
    // The side pane is marked by itself as well as the root, so that its inner layout is redone
    // too.
    if (sidePane_) sidePane_->InvalidateLayout();
    Relayout();
    return;
  }
  // Touch displays lay out after the call that opened or closed the keypad has returned, so the
  // keypad's own step ends before the frames move.
  const std::weak_ptr<CalculationPageContent> weakRoot = root_;
  host->RunOnMainThread([weakRoot] {
    if (const auto root = weakRoot.lock()) root->InvalidateLayout();
  });
}

void CalculationPage::SelectPrevious() {
  if (symbolEditor_) symbolEditor_->SelectPrevious();
}

void CalculationPage::SelectNext() {
  if (symbolEditor_) symbolEditor_->SelectNext();
}

void CalculationPage::OnInputChanged() {
  // Every pane takes the changed input, the hidden ones too.
  if (sidePane_) sidePane_->Refresh();
}

// Covers the side pane's share of a new state; the body's name block and page text follow in
// OnStateAppliedLate through a separate callback.
void CalculationPage::OnStateApplied() {
  if (sidePane_) sidePane_->SetSubject();
}

void CalculationPage::OnResultTaken() {
  if (!sidePane_) return;
  sidePane_->RefreshMaterialPane();
  sidePane_->RefreshShapePane();
}

void CalculationPage::OnItemsChanged() {
  if (body_) body_->BindLists();
}

void CalculationPage::OnResultParts(const navigation::ChannelValue& value) {
  if (!body_) return;
  const auto record = std::static_pointer_cast<const navigation::CheckRecord>(value);
  // The record carries the result's check summary; the two curve parts are drawn by the figure
  // panels from the result entry and stay empty here.
  engine::analysis::ResultSummary ratios;
  // Any link from the record to the summary may be absent. The ratios then keep their initial
  // values and are still sent to the body, so figures from an earlier result do not stay on show.
  if (record && record->Result && record->Result->Run && record->Result->Run->Result &&
      record->Result->Run->Result->Summary) {
    ratios = *record->Result->Run->Result->Summary;
  }
  body_->ShowResultParts(results::FigureSeries{}, results::FigureLimits{}, ratios);
}

void CalculationPage::OnStateAppliedLate() {
  if (!body_) return;
  if (body_->TopSection()) body_->TopSection()->Refresh();
  if (body_->PageTextSection()) body_->PageTextSection()->Refresh();
}

void CalculationPage::OnSelectionChanged() {
  // Stepping back and forth is offered only when the selection was made by key and still exists; a
  // selection made another way, or none, hides both buttons.
  const bool byKey = symbolEditor_ && symbolEditor_->SelectedByKey() && symbolEditor_->HasSelection();
  if (previousButton_) previousButton_->SetHidden(!byKey);
  if (nextButton_) nextButton_->SetHidden(!byKey);
}

void CalculationPage::OnItemChosen(const std::shared_ptr<const void>& item) {
  if (isWide_ && sections_) {
    // In the wide form the item must point to a string with the section's key, as the erased type
    // cannot be checked here. A null item becomes an empty key.
    const auto* key = static_cast<const std::string*>(item.get());
    sections_->SelectSection(key != nullptr ? std::optional<std::string>(*key) : std::nullopt, false);
    // Comes after SelectSection because ShowDetail reads the current key from the section
    // controller.
    ShowDetail(std::nullopt);
    return;
  }
  // With the keypad open, the choice only closes the content; the item's page opens on the next
  // choice, once the keypad is closed.
  if (RequireController().Keypad().IsOpen()) {
    CloseContent();
    return;
  }
  OpenItemPage(item);
}

// Passes a touch from the layer over the drawing on to the symbol section, after converting its
// position to the section's own coordinates. The caller's input is changed in place, so it holds
// the converted position afterwards.
void CalculationPage::OnDrawingTouch(framework::PointerInput& input, DrawingTouchLayer::Phase phase) {
  if (!body_ || !body_->SymbolSceneSection()) return;
  const auto peer = std::dynamic_pointer_cast<framework::IScrollPeer>(body_->NativePeer());
  // A body whose native view does not scroll counts as scrolled by zero.
  const double offsetY = peer ? peer->ContentOffset().Y() : 0.0;
  results::SymbolEditorView& section = *body_->SymbolSceneSection();
  const geometry::Box2D frame = section.Frame();
  // The section's frame is in the body's content, so the scroll offset is taken off its top first.
  // With the frame at x 16 and y 500 and the body scrolled by 250, the section's top appears at
  // 250, and a touch at (40, 300) becomes (24, 50).
  input.Position = numeric::DoubleVector::CreateXY(input.Position.X() - frame.X(),
                                                   input.Position.Y() - (frame.Y() - offsetY));
  switch (phase) {
    case DrawingTouchLayer::Phase::Pressed: section.OnPointerPressedCore(input); break;
    case DrawingTouchLayer::Phase::Moved: section.OnPointerMovedCore(input); break;
    case DrawingTouchLayer::Phase::Released: section.OnPointerReleasedCore(input); break;
    case DrawingTouchLayer::Phase::Cancelled: section.OnPointerCancelledCore(input); break;
  }
}

void CalculationPage::ScrollIntoViewAfterShow(const geometry::Box2D& frame) {
  const auto host = framework::DispatcherAccess::Current();
  if (!host) {
    // With nothing to defer to, the reported frame is used at once, without looking up the edited
    // row.
    ScrollIntoView(frame);
    return;
  }
  // The presenter reports the frame before it attaches the keypad to the row, and in the
  // coordinates of the row's parent; once the row is being edited its place in the body's
  // content is known.
  const std::weak_ptr<framework::PageBase> weakPage = shared_from_this();
  host->RunOnMainThread([weakPage, frame] {
    const auto page = std::static_pointer_cast<CalculationPage>(weakPage.lock());
    // The row is looked up when the queued call runs, not when it is queued. If no row is being
    // edited by then, the frame the presenter reported is used.
    if (page && page->body_) page->ScrollIntoView(FindEditedRowFrame(*page->body_).value_or(frame));
  });
}

}  // namespace ui::calculation
