// ControllerPage: the lighter member-editing page of the navigation screens: a plain titled header,
// the member input view as its scrolling body and, unless its creator shares a keypad presenter
// with it, a value-entry keypad of its own. It owns its page controller, passes keyboard commands
// to it, scrolls the edited row into view above the keypad (after a short delay, so the keypad's
// own animation has started), and lays itself out again when the keypad closes.
//
// Two creators: the stand-alone page (no presenter given: own keypad, default caption), and the
// first page of a screen of several pages (the screen's presenter, no keypad of its own, the
// alternate caption; the screen clears HasOwnKeypad before the page is shown).
//
// Life: construction (the page controller made) → the creator sets route and flags → shown:
// build, style, attach, layout (on every size change and keypad open or close) → detach when
// hidden. A detached page is never called back: detach puts do-nothing handlers where the
// presenter calls without a test.
//
// Main thread only; the delayed scroll's timer only posts its step to the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/project/documents/DesignDocuments.h"
#include "engine/project/documents/DocumentAccess.h"
#include "geometry/drawing/Box2D.h"
#include "numeric/DoubleVector.h"
#include "services/store/DocumentKey.h"
#include "ui/screens/services/PageSubject.h"
#include "ui/calculation/pages/MemberInputView.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/theme/ControlStyle.h"
#include "ui/navigation/binding/BoundDesign.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/screens/base/TitledScreen.h"
#include "ui/screens/routing/KeyCommand.h"
#include "ui/sketch/values/KeypadView.h"

namespace ui::calculation {

class ControllerPage;

// What the stand-alone screen opens the page's project document from, ahead of the store key:
// the page kind, the context that names the member's entry in the document, and the document.
struct ControllerDocumentSource {
  std::shared_ptr<const screens::PageSubject> Kind;
  std::shared_ptr<const void> Context;
  std::shared_ptr<const void> Document;
};

// Where the page's design is stored, as the pickers find it again: its collection; the project it
// is a member of, if any (the pickers then build and calculate it at its length in the project's
// frame); and how a design read back from there is shown (as it is stored when unset).
struct ControllerDesignPlace {
  std::string Collection = std::string(engine::project::DocumentCollections::Designs);
  std::optional<engine::project::DocumentReference> Project;
  std::function<std::shared_ptr<navigation::BoundDesign>(const engine::records::DesignInput&)> Shown;
};

// The page's root element: it holds body, header and keypad and hands the element steps to the
// page.
class ControllerPageContent : public framework::TypedElement<framework::IPlainViewPeer> {
 public:
  explicit ControllerPageContent(ControllerPage& page) : page_(&page) {}
  // The page is going away: no step reaches it any more.
  void Orphan() { page_ = nullptr; }

 protected:
  void BuildContent() override;
  void OnTreeChanged() override;
  void OnAttached() override;
  void OnDetached() override;
  void LayoutChildren() override;

 private:
  ControllerPage* page_;
};

class ControllerPage : public framework::PageBase {
 public:
  // Side padding of the body on displays wider than this.
  static constexpr double kWideBreakpoint = 600.0;
  static constexpr double kWidePadding = 22.0;
  // The delayed scroll waits this many times the framework's base delay.
  static constexpr double kScrollDelayFactor = 1.2;

  // The services' keypad presenter is the creator's shared one; without one the page controller
  // makes its own and the page shows its own keypad. services::NullReferenceError as the page
  // controller's constructor.
  explicit ControllerPage(const navigation::PageControllerServices& services);
  ~ControllerPage() override;

  // --- Set by the creator before the page is shown.

  // Set by the stand-alone screen before it calls OpenDocument.
  [[nodiscard]] const ControllerDocumentSource& DocumentSource() const { return documentSource_; }
  void SetDocumentSource(const ControllerDocumentSource& source) { documentSource_ = source; }
  // The store key of the page's design; handed to the page controller at build and the key of the
  // project document OpenDocument opens.
  [[nodiscard]] const services::DocumentKey& Route() const { return route_; }
  void SetRoute(services::DocumentKey route) { route_ = std::move(route); }
  [[nodiscard]] bool UseAlternateCaption() const { return useAlternateCaption_; }
  void SetUseAlternateCaption(bool value) { useAlternateCaption_ = value; }
  // True after construction. Read at build (whether the keypad exists) and at every attach,
  // layout and end of an edit.
  [[nodiscard]] bool HasOwnKeypad() const { return hasOwnKeypad_; }
  void SetHasOwnKeypad(bool value) { hasOwnKeypad_ = value; }
  // The user's designs unless set.
  [[nodiscard]] const ControllerDesignPlace& DesignPlace() const { return designPlace_; }
  void SetDesignPlace(ControllerDesignPlace place) { designPlace_ = std::move(place); }

  [[nodiscard]] navigation::PageController& Controller() { return *controller_; }
  [[nodiscard]] const std::shared_ptr<screens::TitledScreen>& Header() const { return header_; }
  void SetHeader(std::shared_ptr<screens::TitledScreen> header) { header_ = std::move(header); }
  // Null before the build; the keypad also without an own keypad at build.
  [[nodiscard]] const std::shared_ptr<MemberInputView>& Content() const { return body_; }
  [[nodiscard]] const std::shared_ptr<sketch::KeypadView>& Keypad() const { return keypad_; }
  [[nodiscard]] const std::shared_ptr<ControllerPageContent>& Root() const { return root_; }

  // --- The element steps (run by the root element).

  void BuildParts();
  void ApplyStyle();
  void AttachHandlers();
  void DetachHandlers();
  // The page's bounds less the host's side insets, then LayoutParts.
  void Layout();
  // Keypad at the bottom (tall form), header at the top, the body from the top of the page to the
  // keypad, its content padded below the header and above the bottom inset.
  void LayoutParts(const geometry::Box2D& box);

  // --- Commands and callbacks.

  // The page controller's answer, unchanged: its own keypad first (not a shared one), then the
  // history's commands.
  bool HandleCommand(const screens::KeyCommand& command);
  bool KeyPressed(const std::string& keyText, std::optional<framework::KeyKind> kind) override;
  // The header sits below the status bar.
  [[nodiscard]] bool ShowsStatusBar() const override { return true; }
  // The presenter placed the keypad for the target (a frame in the body's content): scrolls just
  // far enough that the whole target lies between the header and the keypad, never above the
  // target's top; a target taller than that room scrolls to its top. A target whose offset comes
  // out infinite or NaN scrolls nothing.
  void ScrollIntoView(const geometry::Box2D& target);
  // The keypad's placement callback: the row being edited, once the keypad is attached to it, in
  // the body's content (the reported frame when no row of the body is being edited, as for a
  // dimension of the section shape view), to ScrollIntoView.
  void ScrollIntoViewAfterShow(const geometry::Box2D& frame);
  // The frame, in the body's content, of the row whose value the keypad edits; none when no row of
  // the body is being edited.
  [[nodiscard]] std::optional<geometry::Box2D> EditedRowFrame() const;
  // After 1.2 × the framework's base delay the body's content offset is set, animated.
  void ScrollContentLater(const numeric::DoubleVector& offset);
  // The presenter hands the keypad to a new edit: the section shape view drops its selection
  // unless it is the new target; the page's own keypad closes (committing the old edit).
  void EndEditing(const std::any& target);
  void CancelSectionSelection(const std::shared_ptr<const void>& origin);
  // The keypad closed: a new layout at once on web and desktop displays, else after the current
  // call has returned.
  void RequestRelayout();
  // Opens the project document of DocumentSource under Route: the document's view built with the
  // default view options, the design of the context's entry loaded and bound with the document
  // and its view as the selection, in a history of the page controller's own. A document without
  // the entry binds no design (the store's answer); the store's failures are the caller's.
  void OpenDocument();
  // The material and shape panels' header buttons: close what is presented over the page, then
  // open the material picker / section picker on the page's design (the store of Route, the
  // design's place and name, its material or shape kind selected). Nothing opens while the page
  // has no stored design or no picker is registered. When the page shows again after a picker
  // stored a choice (the stored design's revision is no longer the one the picker opened on), the
  // stored design, shown as its place shows it, becomes the page's design and is stored through
  // the page's documents as the page's own edits are: a frame's member is named at its new
  // revision in the frame.
  void OpenMaterialChoice();
  void OpenShapeChoice();

  // The keypad's height the scroll keeps clear: 0 when the display puts the keypad aside,
  // else the tall keypad's height at the page's width.
  [[nodiscard]] double ScrollKeypadHeight() const;
  // The delayed scroll's wait in milliseconds: the integer part of 1.2 × the base delay.
  [[nodiscard]] static int ScrollDelayMs();
  // The scroll's floor: a finite value at or below 0 becomes 0; infinities and NaN stay as they are.
  [[nodiscard]] static double FloorAtZero(double value);
  // The current theme's default control style (services::NullReferenceError without a theme).
  [[nodiscard]] static framework::ControlStyle DefaultControlStyle();

 private:
  [[nodiscard]] bool KeypadAside() const;
  void CloseContent();
  // The revision the page's design is stored at in its place now; none when it is not stored.
  [[nodiscard]] std::optional<std::string> StoredRevision(const engine::records::DesignInput& design) const;
  void TakeStoredChoice();

  std::shared_ptr<const ios::IosDisplayMetrics> display_;
  std::unique_ptr<navigation::PageController> controller_;
  ControllerDocumentSource documentSource_;
  services::DocumentKey route_;
  ControllerDesignPlace designPlace_;
  std::shared_ptr<screens::TitledScreen> header_;
  std::shared_ptr<MemberInputView> body_;
  std::shared_ptr<sketch::KeypadView> keypad_;
  std::shared_ptr<ControllerPageContent> root_;
  geometry::Box2D lastBox_;
  bool useAlternateCaption_ = false;
  bool hasOwnKeypad_ = true;
  // A picker page was opened over this page and has not come back yet, and the revision of the
  // stored design it opened on.
  bool choiceOpened_ = false;
  std::optional<std::string> choiceRevision_;
};

}  // namespace ui::calculation
