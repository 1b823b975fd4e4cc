/*
 * Runs the three choice panes of a calculation page and carries what the user picks in them to the
 * page controller. The build creates the panes hidden and wires their handlers; a pick then closes
 * the presented content and goes to one of the controller's binders. In the other direction,
 * Refresh and SetSubject push the page's state into the panes. The current pane pointer decides
 * both visibility and whether a refresh runs at once or is left as a pending flag for the next
 * Show call.
 */
#include "ui/calculation/pages/PaneSwitcher.h"

#include <cmath>
#include <utility>

#include "engine/codes/sections/ParametricShape.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"
#include "ui/calculation/pages/PageTexts.h"
#include "engine/records/MemberModel.h"
#include "engine/records/MemberSummary.h"
#include "ui/navigation/binding/BoundDesign.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/screens/base/ScreenSection.h"
#include "ui/screens/services/DesignServices.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::calculation {

namespace {

// The subject pane's title among the shared texts.
constexpr auto kSubjectTitle = static_cast<CommonTextId>(7);

// Truncates rather than rounds: an alpha of 255 times 0.9 is 229.5 and becomes 229. The other
// channels stay as they are.
geometry::ColorRgba WithInnerAlpha(geometry::ColorRgba colour) {
  colour.A = static_cast<decltype(colour.A)>(std::trunc(colour.A * PaneSwitcher::kInnerAlpha));
  return colour;
}

}  // namespace

framework::ControlStyle PaneSwitcher::Style() { return framework::Theme::Current()->DefaultStyle(); }

std::shared_ptr<ShapePane> PaneSwitcher::CreateShapePane() const { return std::make_shared<ShapePane>(); }
std::shared_ptr<MaterialPane> PaneSwitcher::CreateMaterialPane() const { return std::make_shared<MaterialPane>(); }
std::shared_ptr<SubjectPane> PaneSwitcher::CreateSubjectPane() const { return std::make_shared<SubjectPane>(); }

// Route, controller and lock section are handed to the panes here, so they must be set beforehand;
// setting them on the switcher later does not pass them on.
void PaneSwitcher::BuildContent() {
  services::Guard::NotNull(services::Guard::Strict(), lockSection_,
                           "the pane switcher needs its page's lock section before it is built");
  shape_ = CreateShapePane();
  shape_->SetLockSection(lockSection_);
  shape_->SetFlag(true);
  shape_->SetController(controller_);
  shape_->SetHidden(true);

  material_ = CreateMaterialPane();
  material_->SetRoute(route_);
  material_->SetLockSection(lockSection_);
  // The holder points to its own copy of the controller pointer, so a later SetController on the
  // switcher does not change what the holder contains.
  material_->SetControllerHolder(std::make_shared<navigation::PageController*>(controller_));
  material_->SetFlag(true);
  material_->SetHidden(true);

  subject_ = CreateSubjectPane();
  subject_->SetFlag(true);
  subject_->SetTitleText(PageText(kSubjectTitle));
  subject_->SetHidden(true);

  AddChildrenInOrder({shape_, material_, subject_});
  // A child view may be built after its attach step ran; its handlers are bound here then.
  if (!attached_) AttachHandlers();
}

void PaneSwitcher::OnTreeChanged() {
  Element::OnTreeChanged();
  // The tree can change before the build, when there are no panes to colour yet.
  if (!shape_) return;
  const auto theme = symbols::AppTheme::Current();
  if (!theme) throw services::NullReferenceError("the pane switcher needs a current theme");
  const geometry::ColorRgba background = theme->SecondaryBackground();
  SetBackgroundColor(background);
  material_->SetListBackground(WithInnerAlpha(background));
  material_->SetBackgroundColor(background);
  shape_->SetBackgroundColor(background);
  shape_->SetInnerBackground(WithInnerAlpha(background));
  subject_->InnerView()->SetStyle(Style());
}

// After a build the handlers are already bound and this does nothing more. It matters when the
// switcher is attached again, since OnDetached cleared them while the panes stayed.
void PaneSwitcher::OnAttached() {
  Element::OnAttached();
  if (shape_ && !attached_) AttachHandlers();
}

void PaneSwitcher::OnDetached() {
  if (attached_) DetachHandlers();
  Element::OnDetached();
}

void PaneSwitcher::RunDone() const {
  if (doneAction_) doneAction_();
}

// Binds the handlers of all three panes and sets the flag that keeps a second attach from
// repeating the work. The weak reference is filled only when a shared pointer owns the switcher;
// otherwise the handlers would find nothing to call.
void PaneSwitcher::AttachHandlers() {
  // The panes live as long as the switcher that owns them; the handlers hold it
  // weakly anyway, so a tap that arrives while it is torn down reaches nothing.
  const std::weak_ptr<Element> weak = weak_from_this();
  const auto done = [weak] {
    if (const auto self = std::static_pointer_cast<PaneSwitcher>(weak.lock())) {
      screens::ScreenSection::ClosePresented();
      self->RunDone();
    }
  };
  shape_->SetDoneAction(done);
  material_->SetDoneAction(done);
  subject_->SetDoneAction(done);

  // Gives each handler a strong reference for the length of its call, or null once the switcher is
  // gone.
  const auto self = [weak] { return std::static_pointer_cast<PaneSwitcher>(weak.lock()); };
  SubjectView& view = *subject_->InnerView();
  view.SetUnitsChanged([self](const numeric::UnitPreferences& units) {
    if (const auto switcher = self()) switcher->BindValue(units);
  });
  view.SetFormatChanged([self](const std::string& format, std::int32_t digits) {
    if (const auto switcher = self()) switcher->BindPair(format, digits);
  });
  view.SetFlagChanged([self](bool flag) {
    if (const auto switcher = self()) switcher->BindInteger(flag ? 1 : 0);
  });
  // The new group set itself is ignored; the change only triggers a refresh, immediate for the
  // current pane and pending for the other.
  view.SetGroupsChanged([self](const screens::PropertyGroupPicker::GroupSet&) {
    if (const auto switcher = self()) switcher->RefreshShapeAndMaterialPanes();
  });
  material_->SetItemChosen([self](const screens::MaterialListItem& choice) {
    if (const auto switcher = self()) switcher->BindStoredValue(choice);
  });
  shape_->SetShapeChosen([self](const screens::SectionItem& section, std::int32_t rotation) {
    if (const auto switcher = self()) switcher->BindValueAndInteger(section, rotation);
  });
  shape_->SetParametricChosen([self](std::shared_ptr<const engine::codes::ParametricShape> shape) {
    if (const auto switcher = self()) switcher->BindSecondValue(shape);
  });
  attached_ = true;
}

// Mirrors AttachHandlers: a handler bound there needs its empty counterpart here, or it would stay
// active after the detach. Clearing the flag is what lets OnAttached bind them again.
void PaneSwitcher::DetachHandlers() {
  attached_ = false;
  shape_->SetDoneAction({});
  material_->SetDoneAction({});
  subject_->SetDoneAction({});
  SubjectView& view = *subject_->InnerView();
  view.SetUnitsChanged({});
  view.SetFormatChanged({});
  view.SetFlagChanged({});
  view.SetGroupsChanged({});
  material_->SetItemChosen({});
  shape_->SetShapeChosen({});
  shape_->SetParametricChosen({});
}

navigation::PageController& PaneSwitcher::RequireController() const {
  if (!controller_) throw services::NullReferenceError("the pane switcher has no page controller");
  return *controller_;
}

// Does nothing while there is no native peer.
void PaneSwitcher::MarkPeer() const {
  if (const auto peer = NativePeer()) peer->SetUserFlag(true);
}

// The settings go into the controller before the run under the lock, so that the design is stored
// with them in place.
void PaneSwitcher::ApplyValue(const engine::records::DesignSettingsBlock& settings) {
  screens::ScreenSection::ClosePresented();
  auto& controller = RequireController();
  controller.ApplyValue(settings);
  controller.Binding().RunUnderLock();
}

void PaneSwitcher::BindValue(const numeric::UnitPreferences& units) {
  screens::ScreenSection::ClosePresented();
  RequireController().Binding().SetValue(units);
}

void PaneSwitcher::BindPair(std::optional<std::string> text, std::int32_t code) {
  screens::ScreenSection::ClosePresented();
  RequireController().Binding().SetPair(std::move(text), code);
}

void PaneSwitcher::BindInteger(std::int32_t value) {
  screens::ScreenSection::ClosePresented();
  RequireController().Binding().SetInteger(value);
}

// The controller is fetched before the peer is marked, so a missing controller leaves the mark
// untouched.
void PaneSwitcher::BindStoredValue(const screens::MaterialListItem& choice) {
  screens::ScreenSection::ClosePresented();
  auto& controller = RequireController();
  MarkPeer();
  controller.Binding().SetStoredValue(choice.Material);
}

void PaneSwitcher::BindValueAndInteger(const screens::SectionItem& section, std::int32_t rotation) {
  screens::ScreenSection::ClosePresented();
  auto& controller = RequireController();
  MarkPeer();
  if (!section) throw services::NullReferenceError("the shape pane chose no section");
  controller.Binding().SetValueAndInteger(*section, rotation);
}

void PaneSwitcher::BindSecondValue(const std::shared_ptr<const engine::codes::ParametricShape>& shape) {
  screens::ScreenSection::ClosePresented();
  auto& controller = RequireController();
  if (!shape) throw services::NullReferenceError("the shape editor chose no shape");
  // The editor picks the design's own kind first: choosing it keeps the catalogue section or the
  // custom shape the design has, which a default shape of that kind would replace.
  if (const auto& source = controller.Presenter().Source()) {
    const auto summary = source->GetMemberSummary();
    if (summary && summary->ShapeKind == shape->KindName()) return;
  }
  controller.Binding().SetSecondValue(*shape);
}

void PaneSwitcher::RefreshShapeAndMaterialPanes() {
  RefreshShapePane();
  RefreshMaterialPane();
}

// Gathers everything from the controller first and hands it to the panes at the end. One settings
// value feeds both the material pane's calculation and the shape pane's units, so the two agree.
// The pending flags are neither read nor changed.
void PaneSwitcher::Refresh() {
  Element::Refresh();
  auto& controller = RequireController();
  if (!shape_) throw services::NullReferenceError("the pane switcher is not built");
  const engine::records::DesignSettingsBlock settings = controller.GetUnitSettings();
  const std::shared_ptr<screens::DesignSource>& source = controller.Presenter().Source();
  screens::CalculationSource calculation;
  // Stays null when the source is not a design input.
  calculation.Subject = std::dynamic_pointer_cast<const engine::records::DesignInput>(source);
  calculation.Shape = controller.Presenter().Companion();
  calculation.Settings = settings;
  // Both selections start empty and are filled only when the design supplies them, so an empty
  // value tells the pane that nothing is known.
  std::optional<std::string> material;
  std::optional<std::string> shapeKind;
  // Only the page's own design class holds a material model; another design
  // shows no material marked.
  if (const auto design = std::dynamic_pointer_cast<navigation::BoundDesign>(source)) {
    if (const auto model = design->GetMemberModel(); model && model->Material) material = model->Material->MaterialId;
  }
  if (source) {
    if (const auto summary = source->GetMemberSummary()) shapeKind = summary->ShapeKind;
  }
  material_->Update(std::move(calculation), material);
  shape_->ShowSection(shapeKind);
  shape_->SetUnits(screens::DesignServices::MakeUnitContext(settings));
}

void PaneSwitcher::LayoutChildren() {
  if (!shape_) return;
  // Every pane gets the content box itself, so switching never changes sizes.
  const geometry::Box2D box = DrawingBox();
  const double top = box.Y();
  // The height is taken as bottom minus top: a box from 10 to 110 gives a frame 100 high.
  const geometry::Box2D frame = geometry::Box2D::Init(box.X(), top, box.Width(), box.Bottom() - top);
  shape_->SetFrame(frame);
  material_->SetFrame(frame);
  subject_->SetFrame(frame);
}

// With no current pane the comparison differs for each built pane, so all of them are hidden.
void PaneSwitcher::UpdateVisibility() {
  shape_->SetHidden(current_ != shape_.get());
  material_->SetHidden(current_ != material_.get());
  subject_->SetHidden(current_ != subject_.get());
}

// The current pane is set first because RefreshShapePane tests it; in the other order the call
// would only mark the pane pending again. The flag is cleared before the refresh, so a request
// raised during it is not wiped out afterwards.
void PaneSwitcher::ShowShapePane() {
  current_ = shape_.get();
  shape_->ActivatePane();
  UpdateVisibility();
  if (shapePending_) {
    shapePending_ = false;
    RefreshShapePane();
  }
}

// Unlike the shape pane, this one is activated last, after visibility and any pending list refresh
// are settled.
void PaneSwitcher::ShowMaterialPane() {
  current_ = material_.get();
  UpdateVisibility();
  if (materialPending_) {
    materialPending_ = false;
    RefreshMaterialPane();
  }
  material_->ActivatePane();
}

void PaneSwitcher::ShowSubjectPane() {
  current_ = subject_.get();
  UpdateVisibility();
  if (subjectPending_) {
    subjectPending_ = false;
    RefreshSubjectPane();
  }
}

// Several requests while the pane is hidden collapse into one flag, so three of them cost a single
// refresh at the next show.
void PaneSwitcher::RefreshShapePane() {
  if (current_ == shape_.get()) {
    shape_->RefreshPane();
  } else {
    shapePending_ = true;
  }
}

void PaneSwitcher::RefreshMaterialPane() {
  if (current_ == material_.get()) {
    material_->RefreshList(0);
  } else {
    materialPending_ = true;
  }
}

// For this pane a refresh means that the inner view applies the subject and values it was last
// given.
void PaneSwitcher::RefreshSubjectPane() {
  if (current_ == subject_.get()) {
    subject_->InnerView()->Apply();
  } else {
    subjectPending_ = true;
  }
}

// Subject and values are handed over even while the pane is hidden. They go in before
// RefreshSubjectPane, because a visible pane applies them at once and would otherwise show the
// previous ones.
void PaneSwitcher::SetSubject() {
  const auto& controller = RequireController();
  subject_->InnerView()->SetSubject(controller.GetSubject());
  screens::DisplayValues values;
  values.Units = controller.PageUnits();
  // A missing format text is passed on as an empty string.
  values.Format = controller.PageUnitContext().Text.value_or(std::string());
  // A page without a count of digits shows the settings' default one.
  if (controller.PageUnitContext().Code != 0) values.Digits = controller.PageUnitContext().Code;
  values.Flag = controller.UnitFlag();
  subject_->InnerView()->SetValues(values);
  RefreshSubjectPane();
}

}  // namespace ui::calculation
