/*
 * Shows one result page at a time and feeds it from the page controller's channels. A payload goes
 * through its reader in readers_, then a Receive method stores the value and hands it to current_.
 * Sections that are not current get nothing on arrival, so SelectSection replays the stored values
 * into the one it opens. The index into sections_ ties CreateSection to FindSection. Binding needs
 * the built children as well as the page controller, so both BuildContent and OnAttached may start
 * it, and attached_ keeps it from running twice.
 */
#include "ui/calculation/sections/PageSectionController.h"

#include <utility>

#include "services/guard/Exceptions.h"
#include "ui/calculation/sections/CheckPages.h"
#include "ui/calculation/sections/FormulaPages.h"
#include "ui/calculation/sections/StressPages.h"
#include "ui/framework/controls/StyledControl.h"
#include "ui/framework/theme/LayoutMetrics.h"
#include "ui/framework/theme/Theme.h"
#include "ui/navigation/binding/ResultBinding.h"
#include "ui/screens/base/TitledScreen.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::calculation {

namespace {

// The page controller's default action while no controller is attached: the
// slot is invoked without a test, so it always holds a callable, and one shared
// do-nothing action serves them all.
const navigation::PageController::Action& DoNothingAction() {
  static const navigation::PageController::Action action = [] {};
  return action;
}

// Runs `member` on the controller while it lives; a channel that flushes after
// the controller is gone reaches nothing.
template <class Member>
auto WeakCall(const std::shared_ptr<PageSectionController>& self, Member member) {
  // The header and the corner button belong to the controller and store these lambdas, so a strong
  // capture would form an ownership cycle. The locked pointer lives until `member` returns, which
  // keeps the controller alive even if the call drops its last other owner.
  return [weak = std::weak_ptr<PageSectionController>(self), member](auto&&... args) {
    if (const auto controller = weak.lock()) member(*controller, std::forward<decltype(args)>(args)...);
  };
}

}  // namespace

PageSectionReaders PageSectionReaders::Defaults() {
  PageSectionReaders readers;
  // The cast to EntrySelection is unchecked, so whatever publishes on this channel must send that
  // type. A null payload reads as none and leaves the stored result alone.
  readers.ReadResult = [](const navigation::ChannelValue& value) -> std::optional<Result> {
    // The result channel carries the page's entry with the section chosen on
    // the page.
    const auto selection = std::static_pointer_cast<const navigation::EntrySelection>(value);
    if (!selection) return std::nullopt;
    return Result{selection->Entry, selection->Entry.Selection()};
  };
  // Two levels of optional: an empty outer one means nothing to forward, an empty inner one means
  // no selection. This reader always fills the outer one, so a page without a presentation or
  // result clears the stored selection. The selection argument is ignored; the page itself is
  // read.
  readers.ReadPackedResult =
      [](const std::optional<navigation::SectionSelection>&,
         const navigation::PageController& page) -> std::optional<std::optional<results::DiagramSelection>> {
    const auto& presentation = page.Presentation();
    if (!presentation || !presentation->Result) return std::optional<results::DiagramSelection>();
    return presentation->Result->Selection;
  };
  // With these three defaults the channels never reach ReceivePieces, ReceiveSource or
  // ReceiveFigure, and the replay hands out the initial values until readers are set or those
  // methods are called directly.
  readers.ReadPieces = [](const navigation::PositionSpan&,
                          const navigation::PageController&) -> std::optional<PiecesValue> { return std::nullopt; };
  readers.ReadSource = [](const navigation::PackedResult&) -> std::optional<PageSectionAxis> { return std::nullopt; };
  readers.ReadFigure = [](const navigation::ChannelValue&) -> std::optional<PageSectionResult> { return std::nullopt; };
  readers.ReadValues =
      [](const navigation::ChannelValue& value) -> std::optional<std::optional<numeric::BoundedDouble>> {
    const auto record = std::static_pointer_cast<const navigation::SectionRecord>(value);
    if (!record) return std::nullopt;
    // A record without a quantity still counts as an arrival: it replaces the stored value with
    // none. Only a null record keeps the old value.
    if (!record->Quantity) return std::optional<numeric::BoundedDouble>();
    return std::optional<numeric::BoundedDouble>(numeric::BoundedDouble::FromDouble(record->Quantity->Value()));
  };
  return readers;
}

// Nothing to unbind here: the page controller may be gone before its views, and every handler left
// in it holds this controller weakly.
PageSectionController::~PageSectionController() = default;

// The case numbers must follow the order of PageSectionKeys::All, because FindSection pairs key i
// with sections_[i]. For example, the key at All[3] opens the FlexurePage made by case 3. Index 9
// and anything above it take the default.
std::shared_ptr<PageSection> PageSectionController::CreateSection(std::size_t index) const {
  switch (index) {
    case 0:
      return std::make_shared<ShearPage>();
    case 1:
      return std::make_shared<TensionPage>();
    case 2:
      return std::make_shared<CompressionPage>();
    case 3:
      return std::make_shared<FlexurePage>();
    case 4:
      return std::make_shared<SlopePage>();
    case 5:
      return std::make_shared<DeflectionPage>();
    case 6:
      return std::make_shared<LengthFormulaPage>();
    case 7:
      return std::make_shared<StressPageC>();
    case 8:
      return std::make_shared<StressPageA>();
    default:
      return std::make_shared<StressPageB>();
  }
}

PageSection* PageSectionController::FindSection(const std::optional<std::string>& key) const {
  if (!key) return nullptr;
  for (std::size_t i = 0; i < kSectionCount; ++i) {
    if (*key == PageSectionKeys::All[i]) return sections_[i].get();
  }
  return nullptr;
}

void PageSectionController::BuildContent() {
  // The header comes first because other methods test header_ to learn whether the build has run.
  header_ = std::make_shared<screens::TitledScreen>();
  if (isEmbedded_) header_->SetLeftCaption(std::string(kHeaderCaption));
  header_->BuildHeader();

  cornerButton_ = std::make_shared<framework::LabeledControl>();
  cornerButton_->SetText(kCornerCaption);
  cornerButton_->Refresh();

  for (std::size_t i = 0; i < kSectionCount; ++i) sections_[i] = CreateSection(i);
  for (const auto& section : sections_) {
    // The sections take these pointers once, here; setting another page controller or other pages
    // on this object later does not reach them.
    section->SetPageController(pageController_);
    section->SetDiagramPage(diagramPage_);
    section->SetFigurePage(figurePage_);
    // SwitchTo only ever unhides the chosen section, so all of them have to start hidden.
    section->SetHidden(true);
  }
  // The section of the eighth field comes last among the children.
  AddChildrenInOrder({header_, cornerButton_, sections_[0], sections_[1], sections_[2], sections_[3], sections_[4],
                      sections_[5], sections_[6], sections_[8], sections_[9], sections_[7]});
  // A child view may be built after its attach step ran; its handlers are bound here then.
  if (pageController_ && !attached_) AttachHandlers();
}

void PageSectionController::OnTreeChanged() {
  Element::OnTreeChanged();
  // A tree change can come before the build, when there are no children to style yet.
  if (!header_) return;
  const auto theme = symbols::AppTheme::Current();
  if (!theme) throw services::NullReferenceError("the page-section controller needs a current theme");
  SetBackgroundColor(theme->SecondaryBackground());
  header_->ApplyStyle();
  cornerButton_->ApplyTheme(theme->DefaultStyle(), {.AsButton = true, .AsItem = true});
}

void PageSectionController::OnAttached() {
  Element::OnAttached();
  // Before the build there is nothing to bind, and BuildContent does it instead. Once built,
  // attaching without a page controller throws from RequiredController.
  if (header_ && !attached_) AttachHandlers();
}

void PageSectionController::OnDetached() {
  if (attached_) DetachHandlers();
  Element::OnDetached();
}

navigation::PageController& PageSectionController::RequiredController() const {
  if (!pageController_) throw services::NullReferenceError("the page-section controller has no page controller");
  return *pageController_;
}

// The controller must already be owned by a shared_ptr here, since the weak handlers are made from
// shared_from_this.
void PageSectionController::AttachHandlers() {
  auto& page = RequiredController();
  const auto self = std::static_pointer_cast<PageSectionController>(shared_from_this());
  // Each section gets a copy of the action as it is now. A later SetSectionAction changes what
  // RunSectionAction runs, but the sections keep this copy until the next attach.
  for (const auto& section : sections_) section->SetSectionAction(sectionAction_);
  // RunSectionAction falls back to this same slot, so with no section action set, a tap on the
  // corner button ends in ReportKey as long as this callback stays in place.
  page.SetCallbackH(WeakCall(self, [](PageSectionController& c) { c.ReportKey(); }));

  page.NotifyE.SetHandler(WeakCall(self, [](PageSectionController& c, navigation::ChannelValue value) {
    if (auto result = c.readers_.ReadResult(value)) c.ReceiveResult(result->Entry, result->Packed);
  }));
  page.NotifyF.SetHandler(
      WeakCall(self, [](PageSectionController& c, std::optional<navigation::SectionSelection> selection) {
        if (auto packed = c.readers_.ReadPackedResult(selection, c.RequiredController()))
          c.ReceivePackedResult(*packed);
      }));
  page.NotifyA.SetHandler(WeakCall(self, [](PageSectionController& c, navigation::PositionSpan span) {
    if (auto pieces = c.readers_.ReadPieces(span, c.RequiredController())) c.ReceivePieces(*pieces);
  }));
  page.NotifyM.SetHandler(WeakCall(self, [](PageSectionController& c, navigation::PackedResult packed) {
    if (auto source = c.readers_.ReadSource(packed)) c.ReceiveSource(*source);
  }));
  // The section record carries both the figure and the companion value.
  page.NotifyL.SetHandler(WeakCall(self, [](PageSectionController& c, navigation::ChannelValue value) {
    // The figure goes first because the value is marked on it: a figure arriving afterwards would
    // replace the one just marked. Each reader decides on its own, so one record may deliver both,
    // either or neither.
    if (auto figure = c.readers_.ReadFigure(value)) c.ReceiveFigure(*figure);
    if (auto values = c.readers_.ReadValues(value)) c.ReceiveValues(*values);
  }));

  header_->SetLeftAction(WeakCall(self, [](PageSectionController& c) { c.CloseSection(); }));
  header_->AttachHandler();
  cornerButton_->SetTapAction(
      WeakCall(self, [](PageSectionController& c, framework::Element&) { c.RunSectionAction(); }));
  attached_ = true;
}

void PageSectionController::DetachHandlers() {
  attached_ = false;
  for (const auto& section : sections_) section->SetSectionAction({});
  // The children are unbound even when the page controller pointer has been cleared. They exist
  // here, because attached_ becomes true only after they were used for binding.
  if (pageController_) {
    auto& page = *pageController_;
    page.SetCallbackH(DoNothingAction());
    // The channels test their handler before they call it, so an empty one
    // unbinds them.
    page.NotifyE.SetHandler({});
    page.NotifyF.SetHandler({});
    page.NotifyA.SetHandler({});
    page.NotifyM.SetHandler({});
    page.NotifyL.SetHandler({});
  }
  header_->SetLeftAction({});
  header_->DetachHandler();
  cornerButton_->SetTapAction({});
}

// Leaves the previous section visible, currentKey_ unchanged and the layout as it was;
// SelectSection takes care of all three. An unknown key sets current_ to null, so later arrivals
// are only stored.
PageSection* PageSectionController::SwitchTo(const std::optional<std::string>& key) {
  PageSection* section = FindSection(key);
  current_ = section;
  if (section) section->SetHidden(false);
  return section;
}

void PageSectionController::SelectSection(const std::optional<std::string>& key, bool skipReplay) {
  currentKey_ = key;
  // Must be read before SwitchTo overwrites current_, or the old section could no longer be hidden
  // below.
  PageSection* previous = current_;
  PageSection* section = SwitchTo(key);
  // Skipping the replay leaves the section with what it last showed, which misses everything that
  // arrived while it was not current.
  if (section && !skipReplay) {
    // The order matters: ShowResult puts the marker back to 0 before the packed selection places
    // it, and the value needs the figure it is marked on. The refresh comes last because a list
    // section decides its list's visibility from the rows ShowPieces made.
    section->ShowResult(storedResult_);
    section->ShowPackedResult(storedPacked_);
    section->ShowPieces(storedPieces_);
    section->ShowSource(storedSource_);
    section->ShowFigure(storedFigure_);
    section->ShowValues(storedValues_);
    section->RefreshSection();
  }
  if (header_) header_->SetTitle(section ? section->Title() : std::string());
  // Choosing the section already shown must not hide it, hence the comparison.
  if (previous && previous != section) previous->SetHidden(true);
  InvalidateLayout();
}

// currentKey_ stays, so ReportKey still reports the closed section's key. Closed runs last, when
// current_ is already null, so it can select another section without this method undoing that.
void PageSectionController::CloseSection() {
  if (current_) current_->SetHidden(true);
  current_ = nullptr;
  InvalidateLayout();
  if (closed_) closed_();
}

void PageSectionController::ClearTouchUnless(const framework::Element* other) {
  if (current_) current_->ClearTouchUnless(other);
}

void PageSectionController::RunSectionAction() {
  if (sectionAction_) {
    sectionAction_();
  } else if (pageController_) {
    // `const auto` copies the callable, so the action may replace the page controller's slot while
    // it is running.
    if (const auto action = pageController_->CallbackH()) action();
  }
}

void PageSectionController::ReportKey() {
  if (keyChosen_) keyChosen_(currentKey_);
}

void PageSectionController::ReceiveResult(const results::ResultEntry& entry,
                                          const std::optional<results::DiagramSelection>& packed) {
  // Both values are stored before the test for a current section, so a result that arrives while
  // none is open is still there for the next replay. Replacing them together keeps an old
  // selection from being shown with a new result.
  storedResult_ = entry;
  storedPacked_ = packed;
  if (!current_) return;
  current_->ShowResult(storedResult_);
  current_->ShowPackedResult(storedPacked_);
  current_->RefreshSection();
}

void PageSectionController::ReceivePackedResult(const std::optional<results::DiagramSelection>& packed) {
  storedPacked_ = packed;
  // Unlike a full result, a mere change of selection is not followed by RefreshSection, so the
  // controller asks for no layout pass here.
  if (current_) current_->ShowPackedResult(storedPacked_);
}

void PageSectionController::ReceivePieces(const PiecesValue& pieces) {
  storedPieces_ = pieces;
  if (current_) current_->ShowPieces(storedPieces_);
}

void PageSectionController::ReceiveSource(const PageSectionAxis& source) {
  storedSource_ = source;
  if (current_) current_->ShowSource(storedSource_);
}

void PageSectionController::ReceiveFigure(const PageSectionResult& figure) {
  storedFigure_ = figure;
  if (current_) current_->ShowFigure(storedFigure_);
}

void PageSectionController::ReceiveValues(const std::optional<numeric::BoundedDouble>& values) {
  storedValues_ = values;
  if (current_) current_->ShowValues(storedValues_);
}

framework::SafeInsets PageSectionController::Insets() const {
  if (isEmbedded_) return {};
  const framework::SafeInsets insets = screens::TitledScreen::HostInsets();
  // Top and bottom stay zero: the top inset is part of HeaderHeight instead.
  return {.Left = insets.Left, .Right = insets.Right};
}

double PageSectionController::HeaderHeight() const {
  // Only the row is snapped; the top inset is added as it is. If the row snaps to 53 and the inset
  // is 20, the header is 73 high.
  const double row = framework::LayoutMetrics::Snap(kHeaderRow);
  return isEmbedded_ ? row : row + screens::TitledScreen::TopInset();
}

void PageSectionController::LayoutChildren() {
  if (!header_) return;
  const framework::SafeInsets insets = Insets();
  // Child frames are relative to this view, so the box starts at 0, 0 whatever the view's own
  // position.
  const geometry::Box2D bounds = geometry::Box2D::Init(0.0, 0.0, Bounds().Width(), Bounds().Height());
  const geometry::Box2D c = bounds.DeflateByMargins(0.0, 0.0, insets.Left, insets.Right);
  const double g = HeaderHeight();
  header_->SetFrame(geometry::Box2D::Init(c.X(), c.Y(), c.Width(), g));

  const double k = framework::LayoutMetrics::Snap(kHeaderRow);
  // Centres the button in the header row, below any top inset; 22 is half of kCornerSide. With g =
  // 73 and k = 53 its top is 73 - 26.5 - 22 = 24.5 and its middle 46.5, halfway between 20 and 73.
  // With c.Right() = 390 its left edge is 390 - 44 - 5 = 341.
  cornerButton_->SetFrame(
      geometry::Box2D::Init(c.Right() - kCornerSide - kCornerMargin, g - k / 2.0 - 22.0, kCornerSide, kCornerSide));
  cornerButton_->SetHidden(isEmbedded_);

  // Only the current section gets a frame, so a newly shown one depends on the layout pass
  // SelectSection asks for. Using c.Bottom() - g as the height relies on c.Y() being 0: a view 800
  // high with g = 73 leaves 727.
  if (current_) current_->SetFrame(SectionFrame(geometry::Box2D::Init(c.X(), c.Y() + g, c.Width(), c.Bottom() - g)));
}

}  // namespace ui::calculation
