#include "ui/calculation/pages/ControllerPage.h"

#include <any>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "engine/project/documents/DocumentAccess.h"
#include "engine/records/DesignInput.h"
#include "engine/records/MemberModel.h"
#include "engine/records/MemberSummary.h"
#include "services/core/Scheduler.h"
#include "services/guard/Exceptions.h"
#include "ui/calculation/pages/EditedRow.h"
#include "ui/calculation/pages/PageChoices.h"
#include "ui/calculation/pages/PageTexts.h"
#include "ui/framework/elements/ControlPeers.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/pages/PageNavigation.h"
#include "ui/framework/theme/Theme.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/screens/materials/MaterialPageArgument.h"
#include "ui/screens/routing/KeypadPresenter.h"
#include "ui/screens/sections/SectionPickerPage.h"
#include "ui/sketch/values/KeypadLayout.h"
#include "ui/sketch/values/ResultRow.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/core/FrameworkOptions.h"
#include "util/core/Platform.h"

namespace ui::calculation {


// ---- ControllerPageContent

void ControllerPageContent::BuildContent() {
  if (page_ != nullptr) page_->BuildParts();
}

void ControllerPageContent::OnTreeChanged() {
  TypedElement::OnTreeChanged();
  if (page_ != nullptr) page_->ApplyStyle();
}

void ControllerPageContent::OnAttached() {
  TypedElement::OnAttached();
  if (page_ != nullptr) page_->AttachHandlers();
}

void ControllerPageContent::OnDetached() {
  if (page_ != nullptr) page_->DetachHandlers();
  TypedElement::OnDetached();
}

void ControllerPageContent::LayoutChildren() {
  if (page_ != nullptr) page_->Layout();
}

// ---- ControllerPage

ControllerPage::ControllerPage(const navigation::PageControllerServices& services)
    : display_(services.Display),
      controller_(std::make_unique<navigation::PageController>(navigation::PageControllerOptions{}, services)) {
  root_ = std::make_shared<ControllerPageContent>(*this);
  SetContent(root_);
}

ControllerPage::~ControllerPage() {
  if (root_) root_->Orphan();
  if (body_) {
    // The panels hold the controller, which goes with the page.
    for (results::InputPanel* panel : {static_cast<results::InputPanel*>(body_->MaterialPanel().get()),
                                       static_cast<results::InputPanel*>(body_->ShapePanel().get()),
                                       static_cast<results::InputPanel*>(body_->AnglePanel().get())}) {
      if (panel != nullptr) panel->SetController(nullptr);
    }
  }
}

framework::ControlStyle ControllerPage::DefaultControlStyle() {
  const auto theme = framework::Theme::Current();
  if (!theme) throw services::NullReferenceError("the controller page needs a current theme");
  return theme->DefaultStyle();
}

void ControllerPage::BuildParts() {
  controller_->SetDocumentKey(route_);
  controller_->SetStyleVariant(0);

  header_ = std::make_shared<screens::TitledScreen>();
  header_->SetShowRightButton(false);
  header_->SetTitle(PageText(useAlternateCaption_ ? ControllerCaptionId::Alternate : ControllerCaptionId::Default));
  header_->BuildHeader();

  body_ = std::make_shared<MemberInputView>();
  body_->SetController(controller_.get());

  framework::Element::ElementList children{body_, header_};
  if (hasOwnKeypad_) {
    keypad_ = std::make_shared<sketch::KeypadView>();
    keypad_->SetHidden(true);
    children.push_back(keypad_);
  }
  root_->SetChildrenInOrder(children);
}

void ControllerPage::ApplyStyle() {
  const framework::ControlStyle style = DefaultControlStyle();
  const auto theme = symbols::AppTheme::Current();
  if (theme) root_->SetBackgroundColor(theme->SecondaryBackground());
  if (header_) {
    header_->SetStyle(style);
    header_->ApplyStyle();
    // The body scrolls behind the header: the header hides what passes under it.
    if (theme) header_->SetBackgroundColor(theme->SecondaryBackground());
  }
}

void ControllerPage::CloseContent() { controller_->Host().ReplaceContent(nullptr); }

void ControllerPage::OpenDocument() {
  controller_->SetDocumentKey(route_);
  controller_->NavigateToDocument(documentSource_.Kind, documentSource_.Context, documentSource_.Document, nullptr);
}

void ControllerPage::OpenMaterialChoice() {
  CloseContent();
  if (const auto design = StoredPickerDesign(*controller_)) {
    auto argument = MaterialPickerArgument(*design, route_, designPlace_.Collection);
    argument.ProjectEntryKey = designPlace_.Project;
    choiceRevision_ = StoredRevision(*design);
    choiceOpened_ = OpenIfRegistered(argument);
  }
}

void ControllerPage::OpenShapeChoice() {
  CloseContent();
  if (const auto design = StoredPickerDesign(*controller_)) {
    auto argument = SectionPickerArgument(*design, route_, designPlace_.Collection);
    argument.ProjectEntryKey = designPlace_.Project;
    choiceRevision_ = StoredRevision(*design);
    choiceOpened_ = OpenIfRegistered(argument);
  }
}

std::optional<std::string> ControllerPage::StoredRevision(const engine::records::DesignInput& design) const {
  const auto stored = engine::project::DesignStore::Load(route_, designPlace_.Collection, *design.Id, std::nullopt);
  return stored ? stored->Text1 : std::nullopt;
}

void ControllerPage::TakeStoredChoice() {
  // The picker wrote its choice into the stored design while this page was hidden; the page's own
  // design is still the one it left with, and its next store would write the choice over.
  const auto shown = StoredPickerDesign(*controller_);
  if (!shown) return;
  const auto stored = engine::project::DesignStore::Load(route_, designPlace_.Collection, *shown->Id, std::nullopt);
  // A picker closed without a choice left the stored design as it was when the picker opened,
  // which need not be the page's revision (a frame gone back to an earlier page names an earlier
  // revision of its member than the one stored last): the page keeps what it shows.
  if (!stored || stored->Text1 == choiceRevision_) return;
  controller_->Binding().Apply(designPlace_.Shown ? designPlace_.Shown(*stored)
                                                  : std::make_shared<navigation::BoundDesign>(*stored));
  // A picker stores only the design; where the page's documents keep more (a frame naming its
  // members' revisions), only the page's own store brings it up to date.
  controller_->CommitAndRefresh();
}

void ControllerPage::AttachHandlers() {
  screens::KeypadPresenter& presenter = controller_->Keypad();
  if (hasOwnKeypad_) {
    presenter.SetView(keypad_);
    presenter.Done = [this] { RequestRelayout(); };
    presenter.PlaceFrame = [this](const geometry::Box2D& frame) { ScrollIntoViewAfterShow(frame); };
  }
  presenter.Replaced = [this](const std::any& target) { EndEditing(target); };
  controller_->NotifyN.SetHandler([this](navigation::UpdateRequest request) {
    if (body_) body_->Refresh(request.Argument, request.Source);
  });
  controller_->SetCallbackD([this] {
    if (body_) body_->Refresh(nullptr, controller_->Presenter().Source());
  });
  if (body_ && body_->MaterialPanel()) body_->MaterialPanel()->SetChosen([this] { OpenMaterialChoice(); });
  if (body_ && body_->ShapePanel()) body_->ShapePanel()->SetChosen([this] { OpenShapeChoice(); });
  if (std::exchange(choiceOpened_, false)) TakeStoredChoice();
  if (body_) {
    const auto close = [this](framework::Element&) { CloseContent(); };
    root_->SetTapAction(close);
    body_->SetTapAction(close);
  }
  if (header_) header_->AttachHandler();
}

void ControllerPage::DetachHandlers() {
  screens::KeypadPresenter& presenter = controller_->Keypad();
  if (hasOwnKeypad_) {
    presenter.SetView(nullptr);
    presenter.Done = [] {};
    presenter.PlaceFrame = [](const geometry::Box2D&) {};
  }
  presenter.Replaced = [](const std::any&) {};
  controller_->NotifyN.SetHandler({});
  controller_->SetCallbackD([] {});
  if (body_ && body_->MaterialPanel()) body_->MaterialPanel()->SetChosen({});
  if (body_ && body_->ShapePanel()) body_->ShapePanel()->SetChosen({});
  root_->SetTapAction({});
  if (body_) body_->SetTapAction({});
  if (header_) header_->DetachHandler();
}

bool ControllerPage::KeypadAside() const {
  return display_ && navigation::DisplayQueries::GetOptionalValue(*display_) != 0;
}

void ControllerPage::Layout() {
  const geometry::Box2D bounds = root_->Bounds();
  const framework::SafeInsets insets = screens::TitledScreen::HostInsets();
  LayoutParts(geometry::Box2D::Init(0.0, 0.0, bounds.Width(), bounds.Height()).DeflateByMargins(0.0, 0.0, insets.Left, insets.Right));
}

void ControllerPage::LayoutParts(const geometry::Box2D& box) {
  if (!body_ || !header_) return;
  lastBox_ = box;
  const bool aside = KeypadAside();
  const bool open = controller_->Keypad().IsOpen();
  double placed = 0.0;
  if (hasOwnKeypad_ && keypad_) placed = sketch::KeypadLayout::PlaceInFrame(*keypad_, box, open, aside, true);

  const double headerHeight = screens::TitledScreen::ContentTop().Y();
  header_->SetFrame(geometry::Box2D::Init(box.X(), box.Y(), box.Width(), headerHeight));

  const double k = aside || !open || !hasOwnKeypad_ ? 0.0 : placed;
  body_->SetFrame(geometry::Box2D::Init(box.X(), 0.0, box.Width(), box.Height() - k));
  const double side = box.Width() > kWideBreakpoint ? kWidePadding : 0.0;
  framework::Margins padding;
  padding.Top = box.Y() + headerHeight;
  padding.Bottom = screens::TitledScreen::HostInsets().Bottom;
  padding.Left = side;
  padding.Right = side;
  body_->SetPadding(padding);
  body_->InvalidateLayout();
}

bool ControllerPage::HandleCommand(const screens::KeyCommand& command) { return controller_->HandleCommand(command); }

bool ControllerPage::KeyPressed(const std::string& keyText, std::optional<framework::KeyKind> kind) {
  return HandleCommand(screens::KeyCommand{keyText, kind});
}

double ControllerPage::FloorAtZero(double value) { return std::isfinite(value) && value <= 0.0 ? 0.0 : value; }

int ControllerPage::ScrollDelayMs() { return ScrollDelayMsFor(kScrollDelayFactor); }

double ControllerPage::ScrollKeypadHeight() const {
  if (KeypadAside()) return 0.0;
  return sketch::KeypadLayout::Height(true, lastBox_.Width());
}

void ControllerPage::ScrollIntoView(const geometry::Box2D& target) {
  if (!body_) return;
  const auto peer = std::dynamic_pointer_cast<framework::IScrollPeer>(body_->NativePeer());
  const double y0 = peer ? peer->ContentOffset().Y() : 0.0;
  const double k = ScrollKeypadHeight();
  // The body starts behind the header: the room for the row is what lies between the header's
  // bottom and the keypad's top, and the row's top must stay below the header.
  const double top = body_->Padding().Top;
  const double room = FloorAtZero(body_->Bounds().Height() - top - (k + target.Height()));
  const double rowTop = target.Y() - top;
  const double low = FloorAtZero(rowTop - room);
  double high = FloorAtZero(rowTop);
  if (low > high) high = low;
  const double y = std::min(std::max(y0, low), high);
  // A target without a finite place (an unbounded or unmeasured frame) has nowhere to be scrolled
  // to; the scroll view would take an infinite or NaN offset as it stands.
  if (!std::isfinite(y)) return;
  ScrollContentLater(numeric::DoubleVector::CreateXY(0.0, y));
}

std::optional<geometry::Box2D> ControllerPage::EditedRowFrame() const {
  if (!body_) return std::nullopt;
  return FindEditedRowFrame(*body_);
}

void ControllerPage::ScrollIntoViewAfterShow(const geometry::Box2D& frame) {
  const auto host = framework::DispatcherAccess::Current();
  if (!host) {
    ScrollIntoView(frame);
    return;
  }
  // The presenter reports the frame before it attaches the keypad to the row, and in the
  // coordinates of the row's parent; once the row is being edited its place in the body's
  // content is known.
  const std::weak_ptr<framework::PageBase> weakPage = shared_from_this();
  host->RunOnMainThread([weakPage, frame] {
    const auto page = std::static_pointer_cast<ControllerPage>(weakPage.lock());
    if (page) page->ScrollIntoView(page->EditedRowFrame().value_or(frame));
  });
}

void ControllerPage::ScrollContentLater(const numeric::DoubleVector& offset) {
  ScrollBodyLater(body_, offset, ScrollDelayMs());
}

void ControllerPage::CancelSectionSelection(const std::shared_ptr<const void>& origin) {
  if (body_ && body_->SectionShapeView()) body_->SectionShapeView()->CancelSelection(origin);
}

void ControllerPage::EndEditing(const std::any& target) {
  std::shared_ptr<const void> origin;
  if (const auto* element = std::any_cast<std::shared_ptr<const void>>(&target)) origin = *element;
  CancelSectionSelection(origin);
  if (hasOwnKeypad_) controller_->Keypad().CloseIfOpen();
}

void ControllerPage::RequestRelayout() {
  const auto platform = util::Platform::TryCurrent();
  const auto metrics = platform ? platform->DisplayMetrics() : nullptr;
  const util::PlatformKind kind = metrics ? metrics->Kind() : util::PlatformKind::Touch;
  if (kind == util::PlatformKind::Web || kind == util::PlatformKind::Desktop) {
    root_->InvalidateLayout();
    return;
  }
  // Touch displays lay out after the call that closed the keypad has returned, so the close ends
  // before the frames move.
  const auto host = framework::DispatcherAccess::Current();
  if (!host) {
    root_->InvalidateLayout();
    return;
  }
  const std::weak_ptr<ControllerPageContent> weakRoot = root_;
  host->RunOnMainThread([weakRoot] {
    if (const auto root = weakRoot.lock()) root->InvalidateLayout();
  });
}

}  // namespace ui::calculation
