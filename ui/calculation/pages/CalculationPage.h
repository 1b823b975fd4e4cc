// CalculationPage: the page on which a design is edited and its calculation result is read. It
// holds, around its page controller: the calculation header, the main calculation screen as the
// scrolling body, a touch layer over the body, its own value-entry keypad, in pages that may take
// the wide form the pane switcher and the page-section controller as the side column, two 66 x 66
// buttons that step through the symbol scene's elements, and the notice and confirmation links.
//
// The attach step binds the page controller's callbacks and channels to these parts, so that
// every result the controller takes reaches the body, the header and the side column; the detach
// step leaves a do-nothing handler wherever the controller or the keypad presenter calls without
// a test and clears every other one, so a detached page is never called back. Handlers hold the
// page weakly: a page that is gone is never reached.
//
// Forms: narrow (header over the body, keypad at the bottom) and wide (from 768 wide, for a page
// built outside the compact form: a side column of 275 on the right that carries the keypad at its
// foot). The edited row is scrolled between the header and the keypad after a short delay.
//
// Life: construction → the creator sets the controller (before the page is shown), route and
// flags → shown: build, style, attach, layout (on every size change, keypad open or close and
// change of the side flags) → detach when hidden; attach again binds everything to the same
// parts. Main thread only; the delayed scroll's timer only posts its step to the main thread.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "geometry/drawing/Box2D.h"
#include "numeric/DoubleVector.h"
#include "platform/runtime/AsyncTask.h"
#include "services/core/LockedSection.h"
#include "services/store/DocumentKey.h"
#include "ui/calculation/pages/CalculationHeader.h"
#include "ui/calculation/pages/PageHostLinks.h"
#include "ui/calculation/pages/PaneSwitcher.h"
#include "ui/calculation/pages/StoredPageDocuments.h"
#include "ui/calculation/screen/MainCalculationScreen.h"
#include "ui/calculation/sections/PageSectionController.h"
#include "ui/framework/controls/LabeledControl.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/elements/PointerInput.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/theme/ControlStyle.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/screens/routing/KeyCommand.h"
#include "ui/sketch/values/KeypadView.h"

namespace ui::ios {
class IosDisplayMetrics;
}
namespace ui::symbols {
class SymbolSceneEditor;
}

namespace ui::calculation {

class CalculationPage;

// What the narrow form opens: the pages registered for these arguments' types. The subject page
// gets the page's store key and design; an item page also the chosen item.
struct CalculationSubjectArgument {
  services::DocumentKey Key;
  std::shared_ptr<screens::DesignSource> Design;
};
struct CalculationItemArgument {
  std::shared_ptr<const void> Item;
  services::DocumentKey Key;
  std::shared_ptr<screens::DesignSource> Design;
};

// The page's root element: it holds every part and hands the element steps to the page.
class CalculationPageContent : public framework::TypedElement<framework::IPlainViewPeer> {
 public:
  explicit CalculationPageContent(CalculationPage& page) : page_(&page) {}
  // The page is going away: no step reaches it any more.
  void Orphan() { page_ = nullptr; }

 protected:
  void BuildContent() override;
  void OnTreeChanged() override;
  void OnAttached() override;
  void OnDetached() override;
  void LayoutChildren() override;

 private:
  CalculationPage* page_;
};

// The layer over the body. It lets every touch through to the body (it hit-tests only children,
// and has none); what reaches its pointer hooks goes to its touch callback.
class DrawingTouchLayer : public framework::TypedElement<framework::IPlainViewPeer> {
 public:
  enum class Phase : std::uint8_t { Pressed, Moved, Released, Cancelled };
  using TouchCallback = std::function<void(framework::PointerInput& input, Phase phase)>;

  DrawingTouchLayer() { SetHitChildrenOnly(true); }

  [[nodiscard]] const TouchCallback& Touch() const { return touch_; }
  void SetTouch(TouchCallback callback) { touch_ = std::move(callback); }

  void OnPointerPressedCore(framework::PointerInput& input) override { Forward(input, Phase::Pressed); }
  void OnPointerMovedCore(framework::PointerInput& input) override { Forward(input, Phase::Moved); }
  void OnPointerReleasedCore(framework::PointerInput& input) override { Forward(input, Phase::Released); }
  void OnPointerCancelledCore(framework::PointerInput& input) override { Forward(input, Phase::Cancelled); }

 private:
  void Forward(framework::PointerInput& input, Phase phase) {
    if (touch_) touch_(input, phase);
  }
  TouchCallback touch_;
};

// What ScrollIntoView computes the new offset from, in the body's content coordinates.
struct ScrollRequest {
  // The current vertical offset.
  double OffsetY = 0.0;
  // The body's frame height and the top of its padding (the header's bottom).
  double FrameHeight = 0.0;
  double TopPadding = 0.0;
  // The height the keypad takes over the body, and whether the body's frame already ends at the
  // keypad's top (then the keypad takes nothing more from it).
  double Keypad = 0.0;
  bool FrameShortened = false;
  geometry::Box2D Target;
};

class CalculationPage : public framework::PageBase {
 public:
  // The widest of the theme's layout widths: from here on the page takes the wide form.
  static constexpr double kWideWidth = 768.0;
  // The side column's width: the first of the theme's panel widths.
  static constexpr double kSideWidth = 275.0;
  // The previous/next buttons: their side, their gap to the body's edges (44/3 on the grid) and
  // the distance of their lower edges above the page's bottom.
  static constexpr double kButtonSide = 66.0;
  static constexpr double kButtonMargin = 15.0;
  static constexpr double kButtonLift = 44.0;
  // The delayed scroll waits this many times the framework's base delay.
  static constexpr double kScrollDelayFactor = 1.2;
  // The name of the page's locked section when its creator gives it none.
  static constexpr std::string_view kSectionName = "CalculationPage";
  // The two buttons' captions.
  static constexpr std::string_view kPreviousCaption = "Prev";
  static constexpr std::string_view kNextCaption = "Next";

  // The four flags that are true at first: AllowsWideForm, ShowsHeader, HasKeypad and
  // ShowsHeaderActions. No part is made here.
  CalculationPage();
  ~CalculationPage() override;

  // --- Set by the creator before the page is shown.

  // The page controller; the build fails (services::NullReferenceError) without one. The page
  // owns it.
  [[nodiscard]] navigation::PageController* Controller() { return controller_.get(); }
  void SetController(std::unique_ptr<navigation::PageController> controller) { controller_ = std::move(controller); }
  // The display the compact test and the keypad's placement ask: a phone is compact. Without one,
  // neither is.
  [[nodiscard]] const std::shared_ptr<const ios::IosDisplayMetrics>& Display() const { return display_; }
  void SetDisplay(std::shared_ptr<const ios::IosDisplayMetrics> display) { display_ = std::move(display); }
  // The page's store key: handed to the controller at build and to the header's route.
  [[nodiscard]] const services::DocumentKey& Route() const { return route_; }
  void SetRoute(services::DocumentKey route) { route_ = std::move(route); }
  // The page's busy marker: the confirmation asks only while it is clear, and a run with message
  // closes presented content while it is set. The page makes one when none is given.
  [[nodiscard]] const std::shared_ptr<services::LockedSection>& LockSection() const { return lockSection_; }
  void SetLockSection(std::shared_ptr<services::LockedSection> section) { lockSection_ = std::move(section); }
  // The symbol scene editor the body and the two buttons work on; the page makes one at build
  // when none is given.
  [[nodiscard]] const std::shared_ptr<symbols::SymbolSceneEditor>& SymbolEditor() const { return symbolEditor_; }
  void SetSymbolEditor(std::shared_ptr<symbols::SymbolSceneEditor> editor) { symbolEditor_ = std::move(editor); }
  // The store-backed documents the controller saves through (the same object): when the page is
  // left, a design changed since it was last stored is stored once more. Without them the page
  // stores only through the controller's saves.
  [[nodiscard]] const std::shared_ptr<StoredPageDocuments>& DesignStore() const { return designStore_; }
  void SetDesignStore(std::shared_ptr<StoredPageDocuments> store) { designStore_ = std::move(store); }

  [[nodiscard]] bool AllowsWideForm() const { return allowsWideForm_; }
  void SetAllowsWideForm(bool value) { allowsWideForm_ = value; }
  [[nodiscard]] bool SidePaneShown() const { return sidePaneShown_; }
  void SetSidePaneShown(bool value) { sidePaneShown_ = value; }
  [[nodiscard]] bool DetailShown() const { return detailShown_; }
  void SetDetailShown(bool value) { detailShown_ = value; }
  [[nodiscard]] bool IsWide() const { return isWide_; }
  void SetIsWide(bool value) { isWide_ = value; }
  [[nodiscard]] bool ShowsHeader() const { return showsHeader_; }
  void SetShowsHeader(bool value) { showsHeader_ = value; }
  [[nodiscard]] bool HasKeypad() const { return hasKeypad_; }
  void SetHasKeypad(bool value) { hasKeypad_ = value; }
  [[nodiscard]] bool PanelOption() const { return panelOption_; }
  void SetPanelOption(bool value) { panelOption_ = value; }
  [[nodiscard]] bool OmitInfoTextSection() const { return omitInfoTextSection_; }
  void SetOmitInfoTextSection(bool value) { omitInfoTextSection_ = value; }
  [[nodiscard]] bool ShowsHeaderActions() const { return showsHeaderActions_; }
  void SetShowsHeaderActions(bool value) { showsHeaderActions_ = value; }
  // The body's top inset when the header is not shown (a derived screen's own header).
  [[nodiscard]] double HeaderInset() const { return headerInset_; }
  void SetHeaderInset(double value) { headerInset_ = value; }

  // --- The parts; null before the build (side parts also in the compact form, the keypad
  // without HasKeypad).

  [[nodiscard]] const std::shared_ptr<CalculationHeader>& Header() const { return header_; }
  [[nodiscard]] const std::shared_ptr<MainCalculationScreen>& Body() const { return body_; }
  [[nodiscard]] const std::shared_ptr<DrawingTouchLayer>& TouchLayer() const { return touchLayer_; }
  [[nodiscard]] const std::shared_ptr<sketch::KeypadView>& Keypad() const { return keypad_; }
  [[nodiscard]] const std::shared_ptr<PaneSwitcher>& SidePane() const { return sidePane_; }
  [[nodiscard]] const std::shared_ptr<PageSectionController>& Sections() const { return sections_; }
  [[nodiscard]] const std::shared_ptr<framework::LabeledControl>& PreviousButton() const { return previousButton_; }
  [[nodiscard]] const std::shared_ptr<framework::LabeledControl>& NextButton() const { return nextButton_; }
  [[nodiscard]] PageHostLink& HostLink() { return hostLink_; }
  // Tells the user through the notice link, also before the page is first shown.
  void ShowNotice(const ios::HostDialog::Payload& payload);
  [[nodiscard]] PageConfirmLink& ConfirmLink() { return confirmLink_; }
  [[nodiscard]] const std::shared_ptr<CalculationPageContent>& Root() const { return root_; }

  // --- The element steps (run by the root element).

  void BuildParts();
  void ApplyStyle();
  void AttachHandlers();
  void DetachHandlers();
  // The form for the page's width, then every part placed in the page's bounds less the host's
  // side insets.
  void Layout();
  void LayoutWide(const geometry::Box2D& box);
  void LayoutNarrow(const geometry::Box2D& box);
  // Wide: built outside the compact form (both side parts exist), not compact now, and at least
  // 768 wide.
  [[nodiscard]] bool TakesWideForm(double width) const;

  // --- Commands.

  // The page controller's answer, unchanged.
  bool HandleCommand(const screens::KeyCommand& command);
  bool KeyPressed(const std::string& keyText, std::optional<framework::KeyKind> kind) override;
  [[nodiscard]] bool ShowsStatusBar() const override { return true; }
  // The confirmation link's question; the design is rebuilt only when the user confirms.
  [[nodiscard]] platform::AsyncTask<void> ConfirmAsync();
  // Closes presented content while the page is busy, then offers to save a changed design before
  // leaving, anchored at the header's run button: true when the user chose to stay. A failure
  // completes the task with it.
  [[nodiscard]] platform::AsyncTask<bool> RunWithMessageAsync();
  // AllowsWideForm false, or the display is a phone's.
  [[nodiscard]] bool IsCompactForm() const;
  [[nodiscard]] static framework::ControlStyle DefaultControlStyle();

  // --- Handlers.

  void ShowSidePane();
  void HideSidePane();
  void ShowDetail(const std::optional<std::string>& key);
  void HideDetail();
  // Wide: the matching side pane. Narrow: the page registered for the choice's argument.
  void OpenSubject();
  void OpenMaterialChoice();
  void OpenShapeChoice();
  void OpenItemPage(const std::shared_ptr<const void>& item);
  // The keypad goes to another edit: every other touch interaction ends, the open edit commits.
  void EndEditing(const std::any& target);
  void CancelOtherInteractions(const std::any& target);
  // The keypad opened or closed: a new layout at once on web and desktop displays, else after the
  // current call has returned.
  void RequestRelayout();
  // The presenter placed the keypad for the row (its frame in its parent): once the row is being
  // edited, its frame in the body's content goes to ScrollIntoView.
  void ScrollIntoViewAfterShow(const geometry::Box2D& frame);
  // Scrolls just far enough that the whole row lies between the header and the keypad, never
  // above the row's top; a row taller than that room lands just under the header.
  void ScrollIntoView(const geometry::Box2D& target);
  // After 1.2 x the framework's base delay the body's content offset is set, animated.
  void ScrollContentLater(const numeric::DoubleVector& offset);
  void SelectPrevious();
  void SelectNext();
  void OnInputChanged();
  void OnStateApplied();
  void OnResultTaken();
  void OnItemsChanged();
  void OnResultParts(const navigation::ChannelValue& record);
  void OnStateAppliedLate();
  // The two buttons show only while the scene editor's element was selected by key.
  void OnSelectionChanged();
  void OnItemChosen(const std::shared_ptr<const void>& item);
  // A touch of the layer, moved into the scene section's coordinates (its place in the body less
  // the body's vertical scroll), to the scene section.
  void OnDrawingTouch(framework::PointerInput& input, DrawingTouchLayer::Phase phase);

  // The keypad's height the scroll keeps clear: 0 when the display puts it aside or the page is
  // wide, else the height the keypad was placed with.
  [[nodiscard]] double ScrollKeypadHeight() const;
  // The new vertical offset for the request. A value at or below 0 becomes 0 (negative infinity
  // too), NaN passes the floors and leaves the offset where it was.
  [[nodiscard]] static double ScrollOffsetFor(const ScrollRequest& request);
  [[nodiscard]] static double FloorNonPositive(double value);
  [[nodiscard]] static int ScrollDelayMs();

 private:
  [[nodiscard]] navigation::PageController& RequireController() const;
  [[nodiscard]] bool KeypadAside() const;
  void CloseContent();
  void Relayout();
  // The collection of the page's stored design: its store's, else the user's designs.
  [[nodiscard]] std::string DesignCollection() const;
  // Shown again after a picker: the design as the picker stored it becomes the page's design.
  void TakeStoredChoice();
  template <class Fn>
  [[nodiscard]] auto Weak(Fn fn);

  std::unique_ptr<navigation::PageController> controller_;
  std::shared_ptr<const ios::IosDisplayMetrics> display_;
  services::DocumentKey route_;
  std::shared_ptr<services::LockedSection> lockSection_;
  std::shared_ptr<symbols::SymbolSceneEditor> symbolEditor_;
  std::shared_ptr<StoredPageDocuments> designStore_;
  std::shared_ptr<CalculationPageContent> root_;
  std::shared_ptr<CalculationHeader> header_;
  std::shared_ptr<MainCalculationScreen> body_;
  std::shared_ptr<DrawingTouchLayer> touchLayer_;
  std::shared_ptr<sketch::KeypadView> keypad_;
  std::shared_ptr<PaneSwitcher> sidePane_;
  std::shared_ptr<PageSectionController> sections_;
  std::shared_ptr<framework::LabeledControl> previousButton_;
  std::shared_ptr<framework::LabeledControl> nextButton_;
  PageHostLink hostLink_;
  PageConfirmLink confirmLink_;
  // The keypad's height as the last layout placed it, and how much the last narrow layout took
  // off the body's frame for an open keypad.
  double placedKeypadHeight_ = 0.0;
  double bodyShortenedBy_ = 0.0;
  double headerInset_ = 0.0;
  bool allowsWideForm_ = true;
  bool sidePaneShown_ = false;
  // A picker page was opened over this page (narrow form) and has not come back yet.
  bool choiceOpened_ = false;
  bool detailShown_ = false;
  bool isWide_ = false;
  bool showsHeader_ = true;
  bool hasKeypad_ = true;
  bool panelOption_ = false;
  bool omitInfoTextSection_ = false;
  bool showsHeaderActions_ = true;
};

}  // namespace ui::calculation
