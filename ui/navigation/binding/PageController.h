// PageController: the object behind every page that edits one design. It holds the design's
// document key, the page's navigation and document state, the gate every change of the bound
// records runs through, the page's symbol editor, fourteen coalescing channels to the page's
// sections and twelve single callbacks, and the page's unit context.
//
// Every member is called on the main thread; every channel handler runs there too (the channels
// flush on the main loop).
//
// Channels (delays in ms; d = ChannelDelay(): 150 on a tablet, else 100 with the display's
// capability flag, else 50), with the names the calculation pages and screens give the slots they
// fill, matched by what each carries and by the order of posting:
//   NotifyA d     position span: ToggleAbsolutePositions, the result copy
//   NotifyB 100   ResultPartsEvent / EntryPartsSignal: the three parts of a result (result
//                 quantity, first and third check blocks), from the result copy
//   NotifyC d     ResultEntryEvent / ResultEntrySignal: the result entry of the result copy
//   NotifyD d     section presentation: the result copy, the result-section copy
//   NotifyE d     the result entry with the section selection: the result copy, the calculation
//                 screens
//   NotifyF 10    section presentation: the result-section copy, the calculation screens
//   NotifyG 50    range label: PublishRangeLabel, the calculation screens
//   NotifyH 50    StateAppliedEvent: binding a design in self-updating mode
//   NotifyI 50    InputChangedEvent: binding a design in self-updating mode, the value binders
//   NotifyJ 1000  ResultTakenEvent: the result copy
//   NotifyK 200   ItemsChangedEvent / ListSignal: the editor events and SelectElement, the result
//                 copy (before NotifyJ)
//   NotifyL 50    the result-section copy, the calculation screens
//   NotifyM 50    PackedResultEvent / PackedResultSignal: the update trigger's deferred
//                 presentation, the result copy
//   NotifyN 250 on a tablet, else 100: WorkCollection (the update's argument as sender, the bound
//                 design): update requests in page-driven mode, binding a design (no argument),
//                 the result copy
//
// Callbacks (no-op: never empty; null: skipped while unset), named likewise:
//   CallbackA no-op  ResultStarting / BeforeResultCallback: a new result starts to be copied
//   CallbackB null   SubjectChanged / ResultObjectCallback: the result record after a result
//                    copy; none when a design is bound
//   CallbackC no-op  range changed (the segments and the selected index), before the range label
//                    is published
//   CallbackD no-op  ResultApplied / UpdateCallback: after CallbackB, and at the end of binding a
//                    design
//   CallbackE no-op  HistoryCallback: after CallbackF when a design is bound; end of a locked
//                    commit; the route
//   CallbackF no-op  InputReset / StateAppliedCallback: binding a design in self-updating mode,
//                    before CallbackE
//   CallbackG no-op  a locked commit, the list screens
//   CallbackH no-op  the list screens
//   CallbackI null   set by the calculation page
//   CallbackJ null   the design source and companion after a locked commit and history steps
//   CallbackK no-op  EditorStateChanged: the calculation screen updated its controls
//   CallbackL null   set by the calculation page
// Binding a design posts NotifyN, CallbackB (none), NotifyI, NotifyH, CallbackF, CallbackE,
// CallbackD in that order, the order in which the calculation page hears WorkCollection,
// ResultObjectCallback, InputChangedEvent, StateAppliedEvent, StateAppliedCallback,
// HistoryCallback and UpdateCallback. The calculation page's SelectionCallback, ItemChosenCallback
// and ReportCallback (a title and a message) are among CallbackG to CallbackL; which is which is
// settled with the pages that set them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/records/DesignSettingsBlock.h"
#include "numeric/Quantity.h"
#include "numeric/UnitPreferences.h"
#include "services/core/SemaphoreGate.h"
#include "services/store/DocumentKey.h"
#include "ui/navigation/binding/BindingSlot.h"
#include "ui/navigation/binding/IPageEditor.h"
#include "ui/navigation/binding/PageResultState.h"
#include "ui/navigation/binding/PositionRange.h"
#include "ui/navigation/binding/QueuedNotifier.h"
#include "ui/navigation/binding/ResultBinding.h"
#include "ui/navigation/binding/SectionPresentation.h"
#include "ui/navigation/binding/UpdateTrigger.h"
#include "ui/navigation/binding/ValueBinder.h"
#include "ui/navigation/binding/ValuePresenter.h"
#include "ui/screens/routing/KeyCommand.h"
#include "ui/screens/routing/RouteTarget.h"

namespace engine::codes {
struct LoadCombination;
}
namespace services {
class Guard;
}
namespace ui::framework {
class IApplicationHost;
}
namespace ui::ios {
class IosDisplayMetrics;
}
namespace ui::screens {
class IHistoryStore;
class KeypadPresenter;
class PageHistory;
}  // namespace ui::screens

namespace ui::navigation {

class NavigationCommandHandler;
class PageRouteContext;

// Loads the design stored for a page under the document key: (key, subject kind, argument, the
// entry's content, create). With create, a design made from the kind's template when nothing
// usable is stored; else a null design then. May throw.
using DesignLoader = std::function<SavedDesign(const services::DocumentKey& key, const std::shared_ptr<const void>& kind,
                                               const std::shared_ptr<const void>& argument,
                                               const std::shared_ptr<const void>& content, bool create)>;

// What a document view is built from: the document, the view's options and the entry's own part
// (null where a navigation has none).
struct DocumentViewRequest {
  std::shared_ptr<const void> Document;
  std::shared_ptr<const void> Options;
  std::shared_ptr<const void> Entry;
};

// The view of a document a navigation selects in: a page selection whose entries each carry a
// design source under an identifier.
class DocumentView : public PageSelection {
 public:
  // The design source of the first entry whose identifier is `id` (the same object); null when
  // none is.
  [[nodiscard]] virtual std::shared_ptr<const void> EntrySource(const std::shared_ptr<const void>& id) const = 0;
};

// Builds the view of a document under the page's document key; null when there is none. May throw.
using DocumentViewBuilder =
    std::function<std::shared_ptr<const DocumentView>(const DocumentViewRequest& request, const services::DocumentKey& key)>;

// The position span NotifyA delivers: the presentation's segments, whether positions are shown
// absolute, and the presentation's status.
struct PositionSpan {
  std::vector<engine::records::BoundedSegment> Segments;
  bool Absolute = true;
  PresentationStatus Status = PresentationStatus::None;
};

// The range label NotifyG delivers.
struct RangeLabel {
  std::string FromText;
  std::string ToText;
  std::string ZeroText;
  std::string QuantityText;
  // 0: the style of absolute positions, 1: that of relative ones.
  std::int32_t Style = 0;
  bool Absolute = true;
  double Start = 0.0;
  double End = 0.0;
};

// An update request NotifyN hands a page-driven page: the update's argument (null for most) and
// the bound design.
struct UpdateRequest {
  std::shared_ptr<const void> Argument;
  std::shared_ptr<screens::DesignSource> Source;
};

// What a channel whose value the result copy settles carries; null for a bare notification.
using ChannelValue = std::shared_ptr<const void>;

// What NotifyM carries: the presentation's selection extra from the result copy (null when the
// presentation has none; also the value of a bare notification), or the deferred detail of the
// selected section from the section calculation. The alternative tells the handler which.
using PackedResult = std::variant<std::shared_ptr<const void>, std::shared_ptr<const DeferredSectionDetail>>;

// The second and third parts of a page's unit context: the number-format text and its code.
struct PageUnitContext {
  std::optional<std::string> Text;
  std::int32_t Code = 0;

  friend bool operator==(const PageUnitContext&, const PageUnitContext&) = default;
};

// The flush delay of the general channels on this display.
[[nodiscard]] int ChannelDelay(const ios::IosDisplayMetrics& display);
// The flush delay of NotifyN on this display.
[[nodiscard]] int UpdateRequestDelay(const ios::IosDisplayMetrics& display);

struct DisplayQueries {
  // With the display's capability flag set, the first display number it reports (0 when it
  // reports none); otherwise 0. Callers test != 0.
  [[nodiscard]] static std::int32_t GetOptionalValue(const ios::IosDisplayMetrics& display);
};

// How a page makes its controller.
struct PageControllerOptions {
  bool EditorOptionA = false;
  bool EditorOptionB = false;
  std::uint16_t EditorVariant = 0;
  // Fixed for the controller's life: the controller computes its own presentation.
  bool SelfUpdating = false;
};

// What the controller is given to reach its surroundings.
struct PageControllerServices {
  std::shared_ptr<const ios::IosDisplayMetrics> Display;
  PageEditorFactory MakeEditor;
  // Shows the editor in place of presented content (the keypad) when the user turns to it.
  std::shared_ptr<framework::IApplicationHost> Host;
  // Builds the presentation of a self-updating page's section.
  SectionViewBuilder BuildSection;
  // The document code the page binds and stores its design through; needed once the page binds
  // or stores.
  std::shared_ptr<IPageDocuments> Documents;
  // Runs the section calculation when the editor reports an edit or an element is selected;
  // needed once the page's presentation has a result.
  PageCalculationRunner RunCalculation = {};
  // Builds the detail of the section the calculation selected; needed once a section, its extent
  // and a member part are all known.
  SectionDetailBuilder BuildSectionDetail = {};
  // The keypad presenter the creator shares with the page; without one the controller makes its
  // own, attached with the page's units and format.
  std::shared_ptr<screens::KeypadPresenter> Keypad = {};
  // Where the page's histories find parent entries and activate them; needed once the page
  // navigates.
  std::shared_ptr<screens::IHistoryStore> HistoryStore = {};
  // Loads the designs of navigations and history moves; needed once the page navigates.
  DesignLoader LoadDesign = {};
  // Builds the document views of navigations into a document; needed once the page navigates so.
  DocumentViewBuilder BuildView = {};
  // Reports a navigation to an entry whose design is not stored; the navigation goes on with no
  // design when the guard does not throw. The application's soft guard when unset.
  services::Guard* MissingDesignGuard = nullptr;
};

class PageController {
 public:
  using Action = std::function<void()>;
  // Told the presentation's result record (null for none).
  using ResultCallback = std::function<void(std::shared_ptr<const PresentationResult>)>;
  using RangeCallback = std::function<void(std::span<const engine::records::BoundedSegment> segments, std::int32_t index)>;
  using SourceCallback =
      std::function<void(std::shared_ptr<screens::DesignSource>, std::shared_ptr<const engine::records::ShapeModel>)>;

  // services::NullReferenceError without a display, an editor factory or a host, when the
  // factory makes no editor, or when a self-updating controller has no section view.
  PageController(const PageControllerOptions& options, const PageControllerServices& services);
  ~PageController();
  PageController(const PageController&) = delete;
  PageController& operator=(const PageController&) = delete;

  [[nodiscard]] const services::DocumentKey& DocumentKey() const { return documentKey_; }
  void SetDocumentKey(services::DocumentKey key) { documentKey_ = std::move(key); }
  [[nodiscard]] ValuePresenter& Presenter() { return presenter_; }
  [[nodiscard]] const ValuePresenter& Presenter() const { return presenter_; }
  [[nodiscard]] services::SemaphoreGate& Gate() { return gate_; }
  [[nodiscard]] IPageEditor& Editor() { return *editor_; }

  // What the page shows. Each part is written inside the gate by the part's own writer.
  [[nodiscard]] const PageResultState& ResultState() const { return resultState_; }
  [[nodiscard]] const std::optional<SectionPresentation>& Presentation() const { return resultState_.Presentation; }
  void SetPresentation(std::optional<SectionPresentation> presentation) {
    resultState_.Presentation = std::move(presentation);
  }
  void SetSectionExtent(std::optional<navigation::SectionExtent> extent) {
    resultState_.SectionExtent = std::move(extent);
  }
  void SetSectionGeometry(std::shared_ptr<const void> geometry) { resultState_.SectionGeometry = std::move(geometry); }

  // The current position along the member and the source of the update's scalar span.
  [[nodiscard]] const std::optional<numeric::Quantity>& PrimaryQuantity() const { return primaryQuantity_; }
  void SetPrimaryQuantity(std::optional<numeric::Quantity> quantity) { primaryQuantity_ = std::move(quantity); }
  [[nodiscard]] const std::optional<numeric::Quantity>& SecondaryQuantity() const { return secondaryQuantity_; }
  void SetSecondaryQuantity(std::optional<numeric::Quantity> quantity) { secondaryQuantity_ = std::move(quantity); }

  // The load combination the page restricts its results to; null for all.
  [[nodiscard]] const std::shared_ptr<const engine::codes::LoadCombination>& SelectedCombination() const {
    return selectedCombination_;
  }
  void SetSelectedCombination(std::shared_ptr<const engine::codes::LoadCombination> combination) {
    selectedCombination_ = std::move(combination);
  }
  // Selecting the combination shown (same text) again clears the choice; another one replaces
  // it. Schedules one update either way.
  void SelectCombination(std::shared_ptr<const engine::codes::LoadCombination> combination);

  [[nodiscard]] UpdateTrigger& Updates() { return updates_; }
  [[nodiscard]] BindingSlot& Binding() { return binding_; }
  [[nodiscard]] ResultBinding& Results() { return results_; }
  // Applies entered values to the bound design.
  [[nodiscard]] ValueBinder& Values() { return values_; }
  // The platform host that presents content over the page.
  [[nodiscard]] framework::IApplicationHost& Host() { return *host_; }
  // Stores the design, refreshes the section extent, then schedules an update.
  void CommitAndRefresh();

  // A new design: the subject kind becomes the beam and a default design is bound.
  void StartNewDesign();

  // The owner and item of a navigation's selection.
  using SelectionPair = std::pair<std::shared_ptr<const void>, std::shared_ptr<const PageSelection>>;
  // Writes the kind, the selection's owner and item (none without one) and the unit settings
  // into the presenter, binds the design, then Refresh(true).
  void SetNavigationState(std::shared_ptr<const screens::PageSubject> kind,
                          std::shared_ptr<screens::DesignSource> design, std::optional<SelectionPair> selection,
                          std::optional<engine::records::DesignSettingsBlock> unitSettings);
  // Takes the display settings a side pane holds into the page: they replace the design's own
  // settings inside the gate, the page's unit context is made from them and an update is
  // scheduled. Not stored here: the pane's handler stores the design right after (Binding()
  // RunUnderLock). services::InvalidCastError when the design is not the page's own design
  // class, which alone carries settings.
  void ApplyValue(const engine::records::DesignSettingsBlock& settings);
  // Refreshes the section extent, then schedules an update, run now when asked.
  void Refresh(bool runNow);
  // Schedules an update.
  void RequestRefresh();
  // Hands the host the editor, then SelectElementCore(element, true).
  void SelectElement(const std::shared_ptr<const void>& element);
  // Selects the editor element that draws the object without telling the editor's listeners,
  // runs the section calculation and, with notifyNow, notifies NotifyK at once.
  void SelectElementCore(const std::shared_ptr<const void>& element, bool notifyNow);

  // --- Navigation and commands.
  // A new callback history (its loaded designs re-bound to this page) becomes History; the route
  // is assigned to Route; the page of DocumentKey is opened in the history with the kind as the
  // route's target and the context as its argument; the design stored for the opened page is
  // loaded and bound with no selection and no unit settings (a null design when none is stored).
  void NavigateByRoute(std::shared_ptr<const screens::PageSubject> kind, std::shared_ptr<const void> context,
                       const std::optional<screens::RouteTarget>& route);
  // A new controller history (owned by this controller) becomes History; the document's view is
  // built (BuildView of the document source and view options); the design is loaded for the kind
  // and context with the source of the view's entry whose identifier is the context (none without
  // a view or such an entry) and recorded as the opened page of the history (the store's page when
  // the design is none); it is bound with the selection (document source, view) and no unit
  // settings.
  void NavigateToDocument(std::shared_ptr<const screens::PageSubject> kind, std::shared_ptr<const void> context,
                          std::shared_ptr<const void> documentSource, std::shared_ptr<const void> viewOptions);
  // Loads the design stored for the kind and context with the source; nothing stored is reported
  // through MissingDesignGuard ("no design is stored for the entry") and, when that guard does not
  // throw, the navigation goes on with no design. With an entry, its document's view is built and,
  // unless there is none or it reports itself empty, the selection is (the entry's document, the
  // view). The design is bound with that selection (or none) and no unit settings.
  void NavigateToEntry(std::shared_ptr<const screens::PageSubject> kind, std::shared_ptr<const void> context,
                       std::shared_ptr<const void> source, const std::optional<DocumentViewRequest>& entry);
  // The text NavigateToEntry reports a design that is not stored with.
  static constexpr std::string_view kNothingStoredMessage = "no design is stored for the entry";
  // An own keypad first (a shared one is its owner's to ask), then Commands.
  bool HandleCommand(const screens::KeyCommand& command);
  // The design stored for a page under DocumentKey (see DesignLoader); services::NullReferenceError
  // without a loader.
  [[nodiscard]] SavedDesign LoadDesign(const std::shared_ptr<const void>& kind,
                                       const std::shared_ptr<const void>& argument,
                                       const std::shared_ptr<const void>& content, bool create) const;
  // The history of the current navigation; null before the first.
  [[nodiscard]] const std::shared_ptr<screens::PageHistory>& History() const { return history_; }
  void SetHistory(std::shared_ptr<screens::PageHistory> history) { history_ = std::move(history); }
  [[nodiscard]] NavigationCommandHandler& Commands() { return *commands_; }
  [[nodiscard]] screens::KeypadPresenter& Keypad() { return *keypad_; }
  [[nodiscard]] const std::shared_ptr<screens::KeypadPresenter>& SharedKeypad() const { return keypad_; }
  [[nodiscard]] bool HasExternalKeypad() const { return hasExternalKeypad_; }
  [[nodiscard]] const std::shared_ptr<PageRouteContext>& Route() const { return route_; }
  [[nodiscard]] framework::IApplicationHost& Host() const { return *host_; }

  // The segment of the member that holds the current position.
  [[nodiscard]] PositionRange& Range() { return range_; }
  [[nodiscard]] const PositionRange& Range() const { return range_; }

  [[nodiscard]] std::uint8_t StyleVariant() const { return styleVariant_; }
  // Stores the variant and passes it to the editor.
  void SetStyleVariant(std::uint8_t variant);
  // Copies the alternate style set (variant set) or the standard one into the editor's scene.
  void ApplyStyleSet();

  [[nodiscard]] bool AbsolutePositions() const { return absolutePositions_; }
  void SetAbsolutePositions(bool absolute) { absolutePositions_ = absolute; }

  // --- The range label.
  // The label of the selected segment in the page's units: its start and end (absolute
  // positions) or 0 and its length; absent without a presentation whose member part holds a
  // length.
  [[nodiscard]] std::optional<RangeLabel> BuildRangeLabel() const;
  // Posts the label to NotifyG when there is one.
  void PublishRangeLabel();
  // CallbackC with the segments and the selected index, then PublishRangeLabel.
  void NotifyRangeChanged(std::span<const engine::records::BoundedSegment> segments, std::int32_t index);
  // Flips AbsolutePositions, republishes the label and posts the position span to NotifyA.
  void ToggleAbsolutePositions();
  // The segments of the presentation's result, the AbsolutePositions flag and the presentation's
  // status, as NotifyA delivers them.
  [[nodiscard]] PositionSpan CurrentPositionSpan() const;
  [[nodiscard]] const numeric::UnitPreferences& PageUnits() const { return pageUnits_; }
  void SetPageUnits(numeric::UnitPreferences units) { pageUnits_ = std::move(units); }
  [[nodiscard]] const navigation::PageUnitContext& PageUnitContext() const { return pageUnitContext_; }
  void SetPageUnitContext(navigation::PageUnitContext context) { pageUnitContext_ = std::move(context); }
  [[nodiscard]] bool UnitFlag() const { return unitFlag_; }
  void SetUnitFlag(bool flag) { unitFlag_ = flag; }
  [[nodiscard]] bool AuxiliaryFlag() const { return auxiliaryFlag_; }
  void SetAuxiliaryFlag(bool flag) { auxiliaryFlag_ = flag; }
  [[nodiscard]] bool SelfUpdating() const { return selfUpdating_; }

  // --- Queries over the bound design.
  // Whether the bound design's member summary names a section; false without a design or summary.
  [[nodiscard]] bool HasInput() const;
  // The selection document's cached subject, else the bound design's; null when neither has one.
  [[nodiscard]] std::shared_ptr<const screens::PageSubject> GetSubject() const;
  // No subject, or a beam.
  [[nodiscard]] bool IsSubjectKindA() const;
  // A column or a beam-column.
  [[nodiscard]] bool IsSubjectKindB() const;
  // The presenter's unit settings, else the selection document's, else the bound design's; empty
  // settings (the user's defaults) when none has any.
  [[nodiscard]] engine::records::DesignSettingsBlock GetUnitSettings() const;
  // Makes the unit context of GetUnitSettings the page's and the editor scene's.
  void ApplyUnitContext();

  // The calculation screen's list test, as it reads it: false without a presentation, when it
  // failed or was suppressed, or without a result; true when the segment or marker list has
  // entries; else true exactly when the combination entries are empty.
  [[nodiscard]] static bool TestResultLists(const PageController& controller);

  // --- Channels.
  QueuedNotifier<PositionSpan> NotifyA;
  QueuedNotifier<ChannelValue> NotifyB;
  QueuedNotifier<ChannelValue> NotifyC;
  QueuedNotifier<std::optional<SectionSelection>> NotifyD;
  QueuedNotifier<ChannelValue> NotifyE;
  QueuedNotifier<std::optional<SectionSelection>> NotifyF;
  QueuedNotifier<RangeLabel> NotifyG;
  QueuedNotifier<ChannelValue> NotifyH;
  QueuedNotifier<ChannelValue> NotifyI;
  QueuedNotifier<ChannelValue> NotifyJ;
  QueuedNotifier<ChannelValue> NotifyK;
  QueuedNotifier<ChannelValue> NotifyL;
  QueuedNotifier<PackedResult> NotifyM;
  QueuedNotifier<UpdateRequest> NotifyN;

  // --- Callbacks. A no-op one refuses an empty function through the strict guard
  // (services::StrictGuardFailure) and keeps its handler.
  [[nodiscard]] const Action& CallbackA() const { return callbackA_; }
  void SetCallbackA(Action callback);
  [[nodiscard]] const ResultCallback& CallbackB() const { return callbackB_; }
  void SetCallbackB(ResultCallback callback) { callbackB_ = std::move(callback); }
  [[nodiscard]] const RangeCallback& CallbackC() const { return callbackC_; }
  void SetCallbackC(RangeCallback callback);
  [[nodiscard]] const Action& CallbackD() const { return callbackD_; }
  void SetCallbackD(Action callback);
  [[nodiscard]] const Action& CallbackE() const { return callbackE_; }
  void SetCallbackE(Action callback);
  [[nodiscard]] const Action& CallbackF() const { return callbackF_; }
  void SetCallbackF(Action callback);
  [[nodiscard]] const Action& CallbackG() const { return callbackG_; }
  void SetCallbackG(Action callback);
  [[nodiscard]] const Action& CallbackH() const { return callbackH_; }
  void SetCallbackH(Action callback);
  [[nodiscard]] const Action& CallbackI() const { return callbackI_; }
  void SetCallbackI(Action callback) { callbackI_ = std::move(callback); }
  [[nodiscard]] const SourceCallback& CallbackJ() const { return callbackJ_; }
  void SetCallbackJ(SourceCallback callback) { callbackJ_ = std::move(callback); }
  [[nodiscard]] const Action& CallbackK() const { return callbackK_; }
  void SetCallbackK(Action callback);
  [[nodiscard]] const Action& CallbackL() const { return callbackL_; }
  void SetCallbackL(Action callback) { callbackL_ = std::move(callback); }

 private:
  // The editor events; each schedules or computes what the edit changed and notifies NotifyK
  // without run-now.
  void OnEditorGestureEnded();
  void OnEditorEdited();
  void OnEditorChanged();
  // Closes the content presented over the page and hands the host the editor.
  void ShowEditor();
  // The view of the document under DocumentKey; services::NullReferenceError without a builder.
  [[nodiscard]] std::shared_ptr<const DocumentView> BuildView(const DocumentViewRequest& request) const;

  services::DocumentKey documentKey_;
  std::shared_ptr<framework::IApplicationHost> host_;
  services::SemaphoreGate gate_;
  ValuePresenter presenter_{&gate_};
  PageResultState resultState_;
  std::optional<numeric::Quantity> primaryQuantity_;
  std::optional<numeric::Quantity> secondaryQuantity_;
  std::shared_ptr<const engine::codes::LoadCombination> selectedCombination_;
  std::unique_ptr<IPageEditor> editor_;
  PositionRange range_{*this};

  Action callbackA_;
  ResultCallback callbackB_;
  RangeCallback callbackC_;
  Action callbackD_;
  Action callbackE_;
  Action callbackF_;
  Action callbackG_;
  Action callbackH_;
  Action callbackI_;
  SourceCallback callbackJ_;
  Action callbackK_;
  Action callbackL_;

  navigation::PageUnitContext pageUnitContext_;
  numeric::UnitPreferences pageUnits_;
  std::uint8_t styleVariant_ = 0;
  bool absolutePositions_ = true;
  bool unitFlag_ = false;
  bool auxiliaryFlag_ = false;
  bool selfUpdating_ = false;
  BindingSlot binding_;
  ResultBinding results_{*this};
  ValueBinder values_{*this};
  UpdateTrigger updates_;
  std::unique_ptr<NavigationCommandHandler> commands_;
  std::shared_ptr<screens::KeypadPresenter> keypad_;
  bool hasExternalKeypad_ = false;
  std::shared_ptr<PageRouteContext> route_;
  std::shared_ptr<screens::PageHistory> history_;
  std::shared_ptr<screens::IHistoryStore> historyStore_;
  DesignLoader loadDesign_;
  DocumentViewBuilder buildView_;
  services::Guard* missingDesignGuard_;
};

// The screen state's test: a presentation with a result whose combination entries are not empty.
struct ScreenState {
  [[nodiscard]] static bool HasPositiveCount(const PageController& controller);
};

}  // namespace ui::navigation
