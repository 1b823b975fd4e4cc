// The material detail: its children, the guarded calculation of the selected material and the
// layout over the selection screen.
#include "ui/screens/materials/MaterialDetailScreen.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/records/MemberModel.h"
#include "platform/runtime/Runtime.h"
#include "services/core/ErrorSink.h"
#include "services/core/SafeInvoke.h"
#include "ui/screens/materials/MaterialMessages.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::screens {

namespace {

// Shows one material in two steps: Select fills the panel at once with the values the material's
// record holds, then submits a calculation whose outcome comes back to Show and replaces them. A
// generation counter shared with the submitted work marks older outcomes as stale, and Show also
// drops an outcome for a material no longer selected. Failures in either step are reported and
// shown as a message. The close and choose buttons act only between attach and detach, and pass
// the request to the owner's callbacks.
std::optional<numeric::Quantity> ThinnestBand(const std::optional<numeric::Quantity>& own,
                                              const engine::codes::StrengthBandList& bands) {
  // An own value wins over the bands. Otherwise the first band counts as the thinnest by its place
  // in the list; nothing here sorts or compares.
  if (own) return own;
  if (bands && !bands->empty()) return bands->front().BandStrength;
  return std::nullopt;
}

std::optional<engine::records::BandedStrength> OwnStress(const std::optional<numeric::Quantity>& value) {
  // An absent value stays absent, so it is not taken for a stress of zero.
  if (!value) return std::nullopt;
  return engine::records::BandedStrength{*value, true};
}

}  // namespace

MaterialDetailScreen::MaterialDetailScreen(RowCalculations::Calculate calculate)
    : calculations_(platform::Runtime::Pool(), platform::Runtime::Main(), 1, std::move(calculate),
                    [this](const RowCalculation& item, const RowOutcome& outcome) { Show(item, outcome); }) {}

// Puts the record's values in the shape a calculation returns, so the panel shows both through the
// same ShowMaterial call. Model is always set, which lets Select dereference it unchecked.
engine::analysis::ScreenRun MaterialDetailScreen::OwnValues(const engine::codes::MaterialRecord& material) {
  engine::records::MemberModel model;
  model.MaterialKind = material.Category;
  model.ElasticModulus = material.ElasticModulus;
  model.ShearModulus = material.ShearModulus;
  model.UnitWeight = material.UnitWeight;
  model.YieldStrength = ThinnestBand(material.YieldStrength, material.YieldStrengthBands);
  model.TensileStrength = ThinnestBand(material.TensileStrength, material.TensileStrengthBands);
  model.MemberStrength3 = material.ShearYieldStrength;
  engine::analysis::ScreenRun own;
  own.Model = std::make_shared<const engine::records::MemberModel>(std::move(model));
  // Stresses are set as soon as one of the three is known, and the others stay empty: with only
  // ExtraQuantity4 present, SourceStressB has a value while A and C have none.
  if (material.ExtraQuantity3 || material.ExtraQuantity4 || material.ExtraQuantity5) {
    engine::records::StressValues stresses;
    stresses.SourceStressA = OwnStress(material.ExtraQuantity3);
    stresses.SourceStressB = OwnStress(material.ExtraQuantity4);
    stresses.SourceStressC = OwnStress(material.ExtraQuantity5);
    own.Value.Stresses = stresses;
  }
  return own;
}

// The three children are made together, so the other methods test header_ alone to learn whether
// all of them exist.
void MaterialDetailScreen::BuildContent() {
  header_ = std::make_shared<TitledScreen>();
  header_->SetLeftCaption(LocalizedMaterialText(std::string(kCaptionKey)));
  header_->BuildHeader();
  panel_ = std::make_shared<MaterialPropertyPanel>();
  chooseButton_ = std::make_shared<framework::PaddedStyledControl>();
  chooseButton_->SetCaption(LocalizedMaterialText(std::string(kChooseKey)));
  chooseButton_->SetInset(0.0);
  chooseButton_->SetCenterCaption(true);
  AddChildrenInOrder({header_, panel_, chooseButton_});
}

void MaterialDetailScreen::OnAttached() {
  Element::OnAttached();
  if (!header_) return;
  // The children keep these actions and the screen keeps the children; a strong reference here
  // would form a cycle and hold the screen alive.
  const std::weak_ptr<Element> weak = weak_from_this();
  header_->AttachHandler();
  header_->SetLeftAction([weak] {
    if (const auto self = std::static_pointer_cast<MaterialDetailScreen>(weak.lock())) self->RequestClose();
  });
  chooseButton_->SetTapAction([weak](framework::Element&) {
    if (const auto self = std::static_pointer_cast<MaterialDetailScreen>(weak.lock())) self->RequestChoose();
  });
  header_->ApplyStyle();
  header_->LeftButton()->Refresh();
  ApplyStyle();
}

// Takes back what OnAttached set, before the base class detaches.
void MaterialDetailScreen::OnDetached() {
  if (header_) {
    header_->DetachHandler();
    header_->SetLeftAction(nullptr);
    chooseButton_->SetTapAction(nullptr);
  }
  Element::OnDetached();
}

// Styles the header and the button again as OnAttached does, and the panel as well.
void MaterialDetailScreen::OnTreeChanged() {
  Element::OnTreeChanged();
  if (!header_) return;
  header_->ApplyStyle();
  header_->LeftButton()->Refresh();
  panel_->ApplyStyle();
  ApplyStyle();
}

void MaterialDetailScreen::ApplyStyle() {
  if (!chooseButton_) return;
  const auto theme = symbols::AppTheme::Current();
  // Without a theme the button keeps the style it has.
  if (!theme) return;
  const framework::ControlStyle entry = theme->CreateEntryStyle();
  // A copy of the entry style's base in which only the corner radius differs.
  util::VisualStyle rounded = entry.Base;
  rounded.CornerRadius = kButtonRadius;
  framework::ThemeStyleOptions options;
  options.Override = rounded;
  options.Accent = entry.Background;
  options.AsItem = true;
  chooseButton_->ApplyTheme(entry, options);
}

void MaterialDetailScreen::LayoutChildren() {
  if (!header_) return;
  const geometry::Box2D bounds = Bounds();
  const double w = bounds.Width();
  const double h = bounds.Height();
  // In embedded mode the host's bottom inset is left out, so the button sits just kButtonMargin
  // above the lower edge.
  const double bottom = embeddedMode_ ? 0.0 : TitledScreen::HostInsets().Bottom;
  const double headerHeight = TitledScreen::ContentTop().Y();
  header_->SetFrame(geometry::Box2D::Init(0.0, 0.0, w, headerHeight));
  // The panel runs on beneath the button. Its bottom padding equals the distance from the button's
  // top to the screen's lower edge, so the last content can clear the button; change this sum and
  // the button's frame together.
  panel_->SetPadding(framework::Margins(kPanelTop, bottom + kButtonMargin + kButtonHeight, 0.0, 0.0));
  // A screen lower than the header gives a height of 0, not a negative one.
  panel_->SetFrame(geometry::Box2D::Init(0.0, headerHeight, w, std::max(0.0, h - headerHeight)));
  chooseButton_->SetFrame(geometry::Box2D::Init(0.0, h - kButtonHeight - (bottom + kButtonMargin), w, kButtonHeight)
                              .Deflate(kButtonMargin, 0.0));
}

void MaterialDetailScreen::Select(const MaterialListItem& item) {
  // Stored first, because Show compares each outcome with the selected item.
  selectedItem_ = item;
  // The material's own values until its calculation comes back.
  calculatedKey_.reset();
  if (panel_) {
    const engine::analysis::ScreenRun own = OwnValues(item.Material);
    const UnitContext units = source_.MakeUnitContext();
    // A failure while the own values are shown is reported but does not stop the selection: the
    // title and the calculation still follow.
    services::SafeInvoke::TryRun(
        services::ErrorSink::Default(), [&] { panel_->ShowMaterial(item.Material, own.Value, *own.Model, units); },
        "material detail", item.Key().value_or(std::string()),
        [this](const std::exception_ptr& failure) { ShowFailure(failure); });
  }
  ShowTitle(item);
  Calculate(item);
}

// Leaves the panel and calculatedKey_ as they are until the new outcome arrives; without a
// selection nothing happens.
void MaterialDetailScreen::Recalculate() {
  if (selectedItem_) Calculate(*selectedItem_);
}

void MaterialDetailScreen::Calculate(const MaterialListItem& item) {
  // A new generation even without a design: an outcome still on its way is then stale.
  const std::uint64_t generation = generation_->Value.fetch_add(1, std::memory_order_acq_rel) + 1;
  // Without a subject nothing is submitted, and after Select the panel stays with the material's
  // own values.
  if (source_.Subject == nullptr) return;
  // The work takes both the shared counter and its own number, so a later request can be told from
  // this one by comparing them.
  calculations_.Submit(source_.WorkFor(item.Material, generation_, generation, weak_from_this()));
}

void MaterialDetailScreen::Show(const RowCalculation& item, const RowOutcome& outcome) {
  // The selection may have moved on while the calculation ran; an outcome under another name is
  // dropped without a message.
  if (!selectedItem_ || item.Material.Name != selectedItem_->Key()) return;
  if (outcome.Failure) {
    services::SafeInvoke::Report(services::ErrorSink::Default(), "material detail calculation",
                                 item.Material.Name.value_or(std::string()), outcome.Failure);
    // The panel is not touched on this path, so the values shown before remain.
    ShowFailure(outcome.Failure);
    return;
  }
  const bool shown = services::SafeInvoke::TryRun(
      services::ErrorSink::Default(),
      [&] {
        if (!outcome.Run || outcome.Run->Model == nullptr) {
          // Thrown inside the guarded call so that a missing model takes the same path as a
          // failure in the panel: reported, then shown as a message.
          throw std::runtime_error("the calculation gave no member model");
        }
        // Uses the units that travelled with the request, not those in force when the outcome
        // arrives.
        if (panel_) panel_->ShowMaterial(item.Material, outcome.Run->Value, *outcome.Run->Model, item.Units);
      },
      "material detail", item.Material.Name.value_or(std::string()),
      [this](const std::exception_ptr& failure) { ShowFailure(failure); });
  if (!shown) return;
  // Reached only after the guarded call succeeded, so a failed outcome never marks the material as
  // calculated.
  calculatedKey_ = item.Material.Name;
  ShowTitle(*selectedItem_);
}

void MaterialDetailScreen::ShowFailure(const std::exception_ptr& failure) const {
  ShowMaterialMessage(kFailedTitleKey, kFailedKey, failure);
}

void MaterialDetailScreen::ShowTitle(const MaterialListItem& item) {
  // The title changes on a later turn of the main loop, after the panel's own layout.
  const auto host = framework::DispatcherAccess::Current();
  if (!host) return;
  const std::weak_ptr<Element> weak = weak_from_this();
  // The title is copied into the task, as the item may be gone when it runs; the weak reference
  // lets the screen go in the meantime.
  host->RunOnMainThread([weak, title = item.KindText] {
    const auto self = std::static_pointer_cast<MaterialDetailScreen>(weak.lock());
    if (self && self->header_) self->header_->SetTitle(title);
  });
}

void MaterialDetailScreen::RequestClose() {
  if (closeRequested_) closeRequested_();
}

// Needs a selection but does not wait for its calculation, so a material can be chosen while only
// its own values are shown.
void MaterialDetailScreen::RequestChoose() {
  if (chooseRequested_ && selectedItem_) chooseRequested_(*selectedItem_);
}

}  // namespace ui::screens
