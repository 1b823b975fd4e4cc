/*
 * Shows a member's cross-section as a header, two editable rows and two columns of calculated
 * properties. Data arrives by two separate paths: RefreshFrom reads the member summary for the
 * header, the editable rows and the visibility of every row, while ShowSectionProperties fills the
 * calculated rows. Edits travel the other way, from a bound row through a commit method to the
 * page controller's value binder. The rows are created in BuildContent, so both filling paths
 * return early until it has run. Styling depends on the muted flag that a refresh sets, and is
 * applied again when the tree changes.
 */
#include "ui/results/panels/ShapePanel.h"

#include <ranges>
#include <string>
#include <vector>

#include "engine/codes/catalogue/PropertySet.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "engine/records/MemberSummary.h"
#include "engine/records/SectionProperties.h"
#include "geometry/drawing/LabelLayout.h"
#include "geometry/figures/ThemePalette.h"
#include "numeric/QuantityKindTags.h"
#include "ui/framework/theme/Theme.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/navigation/binding/ValueBinder.h"
#include "ui/results/entry/TextKeys.h"
#include "ui/results/panels/ShapeLabel.h"
#include "ui/screens/services/DesignServices.h"
#include "ui/screens/services/DesignSource.h"
#include "ui/screens/services/InputState.h"
#include "ui/sketch/entry/ValueEditState.h"

namespace ui::results {

namespace {

using numeric::QuantityKind;
using numeric::QuantityKindTags;

// The shape panel's decorator and the text of one entry of a section's header detail, made once
// for the class.
struct ShapeLambdas {
  InputPanel::TextFilter Area;
  std::function<std::string(const std::string&)> EntryText;
};

// The static is built on the first call and then shared by every panel. The label text is looked
// up inside the lambda, so it is fetched anew each time a text is decorated instead of being fixed
// at that first call.
const ShapeLambdas& ShapeRowLambdas() {
  static const ShapeLambdas kLambdas{
      [](const std::string& text, bool) -> std::optional<std::string> {
        return InputPanel::Decorate(PanelText(LabelText::SectionArea), text);
      },
      [](const std::string& entry) { return ShapeLabel::ValueText(entry); }};
  return kLambdas;
}

// Between the entries of the header's detail text.
constexpr const char* kDetailSeparator = "/";

// The catalogue section the summary names; null without a name, without a current catalogue or
// when the catalogue does not know the name.
std::shared_ptr<const engine::codes::PropertySet> NamedSection(const engine::records::MemberSummary* summary) {
  if (!summary || !summary->Section || !summary->Section->Reference1) return nullptr;
  // The lookup is made only with a current catalogue; otherwise the panel treats the section as
  // not found and shows the header of the user's own values.
  if (!engine::project::SectionCatalog::Current()) return nullptr;
  return screens::DesignServices::LookupCatalogEntry(*summary->Section->Reference1);
}

// The regions after the first, each as its text, joined; none when there are none.
std::optional<std::string> DetailText(const engine::codes::PropertySet& section) {
  if (!section.Regions) return std::nullopt;
  std::optional<std::string> joined;
  // Regions "A", "B", "C" give "B/C", while a single region gives none. An empty list is fine too,
  // as dropping from an empty range yields an empty range.
  for (const auto& entry : *section.Regions | std::views::drop(1)) {
    const std::string text = ShapeRowLambdas().EntryText(entry);
    joined = joined ? *joined + kDetailSeparator + text : text;
  }
  return joined;
}

}  // namespace

void ShapePanel::CommitSecondMoment(const Value& value) {
  // An absent value is ignored, so emptying the row does not erase the stored second moment.
  if (!value || !Controller()) return;
  Controller()->Values().SetSecondMoment(this, *value);
}

void ShapePanel::CommitArea(const Value& value) {
  // As with the second moment, an absent value leaves the stored area alone.
  if (!value || !Controller()) return;
  Controller()->Values().SetArea(this, *value);
}

void ShapePanel::BuildContent() {
  ScreenSection::BuildContent();
  BuildHeader();
  const bool readOnly = IsReadOnly();
  // Both editable rows take their unit from the kind tag set here and do not accept an empty
  // entry. Whether they are disabled is set afterwards, as it depends on the presentation.
  const auto editable = [&](std::string_view tag) {
    auto row = MakeRow();
    row->SetUnitKind(std::string(tag));
    row->SetOptionalEntry(false);
    return row;
  };
  // Display rows are disabled whatever the presentation. They get no unit kind here, because
  // ShowSectionProperties picks the unit together with each value.
  const auto display = [&](const char* symbol, const char* mark) {
    auto row = MakeRow();
    row->SetCaption(SymbolLabel(symbol, mark));
    row->SetFixedDigits(false);
    row->SetDisabled(true);
    return row;
  };
  secondMomentRow_ = editable(QuantityKindTags::SecondMoment);
  secondMomentRow_->SetCaption(SymbolLabel(kSecondMomentSymbol, nullptr));
  secondMomentRow_->SetDisabled(readOnly);
  areaRow_ = editable(QuantityKindTags::Area);
  areaRow_->SetTextFilter(ShapeRowLambdas().Area);
  areaRow_->SetDisabled(readOnly);
  // The creation order has no effect on the screen; the order in which the rows are added to their
  // columns below decides it.
  axisA1_ = display(kSecondMomentSymbol, kFirstAxis);
  axisB1_ = display(kSecondMomentSymbol, kSecondAxis);
  axisA4_ = display(kRadiusSymbol, kFirstAxis);
  axisB4_ = display(kRadiusSymbol, kSecondAxis);
  axisA3_ = display(kPlasticModulusSymbol, kFirstAxis);
  axisB3_ = display(kPlasticModulusSymbol, kSecondAxis);
  axisA2_ = display(kElasticModulusSymbol, kFirstAxis);
  axisB2_ = display(kElasticModulusSymbol, kSecondAxis);

  headerGroup_ = std::make_shared<PanelColumn>();
  // Header() is used as a child here, which is why BuildHeader has to run before this point.
  headerGroup_->AddChildrenInOrder({Header(), secondMomentRow_, areaRow_});
  firstAxisRows_ = std::make_shared<PanelColumn>();
  firstAxisRows_->AddChildrenInOrder({axisA1_, axisA2_, axisA3_, axisA4_});
  secondAxisRows_ = std::make_shared<PanelColumn>();
  secondAxisRows_->AddChildrenInOrder({axisB1_, axisB2_, axisB3_, axisB4_});
  AddChildrenInOrder({headerGroup_, firstAxisRows_, secondAxisRows_, HeaderButton()});
}

void ShapePanel::OnAttached() {
  CatalogueItemPanel::OnAttached();
  // Binding follows the base class's attach, and OnDetached undoes the two in reverse order. The
  // callbacks capture this, so each row bound here needs its matching unbind there.
  BindRow(secondMomentRow_.get(), [this](const Value& value) { CommitSecondMoment(value); });
  BindRow(areaRow_.get(), [this](const Value& value) { CommitArea(value); });
}

void ShapePanel::OnDetached() {
  UnbindRow(secondMomentRow_.get());
  UnbindRow(areaRow_.get());
  CatalogueItemPanel::OnDetached();
}

void ShapePanel::RefreshFrom(screens::DesignSource& source) {
  // A refresh can come before the content exists. BuildContent creates all rows together, so
  // testing one row covers the others.
  if (!secondMomentRow_) return;
  const auto summary = source.GetMemberSummary();
  const Value secondMoment = summary ? InPageUnit(summary->SecondMoment, QuantityKindTags::SecondMoment) : std::nullopt;
  const Value area = summary ? InPageUnit(summary->Area, QuantityKindTags::Area) : std::nullopt;
  // Each refresh gives the row a new edit state. Without a summary the value is none and the row
  // ends up empty.
  secondMomentRow_->SetEditState(NewEditState(*secondMomentRow_, secondMoment, QuantityKind::SecondMoment));
  areaRow_->SetEditState(NewEditState(*areaRow_, area, QuantityKind::Area));

  const auto section = NamedSection(summary.get());
  // Without a controller there are no page units to ask, and the metric name is put first.
  const bool metric = Controller() ? Controller()->PageUnits().IsOtherLengthMetric() : true;
  std::optional<std::string> name;
  std::optional<std::string> caption;
  if (section) std::tie(name, caption) = ShapeLabel::BuildDimensions(*section, metric);
  // This covers both a member without a catalogue section and a section that has no name to show.
  if (!name) name = PanelText(SectionText::OwnSection);
  const std::optional<std::string> owner =
      section ? std::optional<std::string>(section->GetMaterialCategory()) : std::nullopt;
  SetHeaderTexts(std::move(name), std::move(caption), section ? DetailText(*section) : std::nullopt,
                 geometry::figures::ThemePalette::ForName(owner).Base);

  // This must be set before StyleRows below, which reads it to choose the area row's style.
  selfWeightMuted_ = !source.GetOption();
  const bool readOnly = IsReadOnly();
  const bool namesSection = summary && screens::InputState::HasValue(*summary);
  secondMomentRow_->SetHiddenOverride(readOnly && namesSection);
  areaRow_->SetHiddenOverride(readOnly && namesSection);
  for (const auto& row : {axisA1_, axisA2_, axisA3_, axisA4_, axisB1_, axisB2_, axisB3_, axisB4_}) {
    row->SetHiddenOverride(readOnly || !namesSection);
  }
  StyleRows();
  // The set of hidden rows may have changed, so the three columns are laid out again as well as
  // the panel that holds them.
  headerGroup_->InvalidateLayout();
  firstAxisRows_->InvalidateLayout();
  secondAxisRows_->InvalidateLayout();
  InvalidateLayout();
}

void ShapePanel::ShowSectionProperties(const std::optional<engine::records::SectionProperties>& properties) {
  if (!axisA1_) return;
  const numeric::UnitPreferences units = Controller() ? Controller()->PageUnits() : numeric::UnitPreferences::Create();
  // A fresh state replaces the old one even without a value, which is how a row is cleared. The
  // quantity is created from the base value first and then given the page's unit for display; if
  // the page has none for the tag, it stays as created.
  const auto show = [&](sketch::ResultRow& row, std::optional<double> value, QuantityKind kind, std::string_view tag) {
    auto state = std::make_shared<sketch::ValueEditState>();
    if (value) {
      const numeric::Quantity quantity = numeric::Quantity::FromBaseValue(kind, *value);
      const auto unit = units.TryGetUnit(tag);
      state->SetQuantity(unit ? quantity.WithDisplayUnit(*unit) : quantity);
    }
    row.SetEditState(std::move(state));
    row.Refresh();
  };
  // Without properties every field reads as none, so the calls below clear all eight rows without
  // a separate branch.
  const auto field = [&](double engine::records::SectionProperties::*member) -> std::optional<double> {
    return properties ? std::optional<double>((*properties).*member) : std::nullopt;
  };
  using P = engine::records::SectionProperties;
  // The angle kinds give their principal radii in place of the radii about x and y.
  const bool principal = properties && properties->IsAngleSection;
  std::optional<double> radius1 = field(&P::RadiusOfGyrationX);
  std::optional<double> radius2 = field(&P::RadiusOfGyrationY);
  if (principal) {
    radius1 = properties->PrincipalRadiusZ;
    radius2 = properties->PrincipalRadiusW;
  }
  // The captions are set on every call, not just for angles: after an angle section has shown rz
  // and rw, the next ordinary section must get rx and ry back.
  axisA4_->SetCaption(SymbolLabel(kRadiusSymbol, principal ? kFirstPrincipalAxis : kFirstAxis));
  axisB4_->SetCaption(SymbolLabel(kRadiusSymbol, principal ? kSecondPrincipalAxis : kSecondAxis));

  show(*axisA1_, field(&P::InertiaX), QuantityKind::SecondMoment, QuantityKindTags::SecondMoment);
  show(*axisB1_, field(&P::InertiaY), QuantityKind::SecondMoment, QuantityKindTags::SecondMoment);
  show(*axisA4_, radius1, QuantityKind::Length, QuantityKindTags::SectionLength);
  show(*axisB4_, radius2, QuantityKind::Length, QuantityKindTags::SectionLength);
  // The plastic moduli Z and the elastic moduli S.
  show(*axisA3_, field(&P::PlasticModulusX), QuantityKind::SectionModulus, QuantityKindTags::SectionModulus);
  show(*axisB3_, field(&P::PlasticModulusY), QuantityKind::SectionModulus, QuantityKindTags::SectionModulus);
  show(*axisA2_, field(&P::SectionModulusX), QuantityKind::SectionModulus, QuantityKindTags::SectionModulus);
  show(*axisB2_, field(&P::SectionModulusY), QuantityKind::SectionModulus, QuantityKindTags::SectionModulus);
}

// These are the same groups that BuildContent adds as children, and they are null until it has
// run.
InputPanel::HeaderColumns ShapePanel::Columns() const {
  return {headerGroup_, firstAxisRows_, secondAxisRows_, Header(), HeaderButton(), 0.0};
}

void ShapePanel::StyleRows() {
  // A tree change can reach this method before the rows are built or while no theme is current;
  // the styles below need both.
  if (!areaRow_ || !framework::Theme::Current()) return;
  const util::VisualStyle rowStyle = IsReadOnly() ? RoundedRowStyle() : BorderedRowStyle();
  StyleRow(*areaRow_, IsReadOnly(),
           selfWeightMuted_ ? util::VisualStyle::Blend(rowStyle, GetDefaultStyle().Muted, std::nullopt) : rowStyle);
  StyleRow(*secondMomentRow_, IsReadOnly(), std::nullopt);
  const util::VisualStyle property = RoundedRowStyle();
  for (const auto& row : {axisA1_, axisB1_, axisA4_, axisB4_, axisA3_, axisB3_, axisA2_, axisB2_}) {
    StyleRow(*row, IsReadOnly(), property);
  }
}

void ShapePanel::OnTreeChanged() {
  CatalogueItemPanel::OnTreeChanged();
  StyleRows();
}

}  // namespace ui::results
