/*
 * Shows the member's material inputs as editable rows and sends edits back to the model.
 * BuildContent makes the rows in one go, so a null modulusRow_ means that none exist yet;
 * RefreshFrom and StyleRows test that pointer before anything else. OnAttached ties the rows to
 * their commits and OnDetached releases the same rows. RefreshFrom fills the rows from the model
 * and sets the flags for a found material, a defaulted second stress and an included self weight.
 * The hide rules and StyleRows read those flags, so they must be set first.
 */
#include "ui/results/panels/MaterialPanel.h"

#include <string>

#include "engine/project/catalogue/MaterialCatalog.h"
#include "engine/records/MemberModel.h"
#include "geometry/drawing/LabelLayout.h"
#include "geometry/figures/ThemePalette.h"
#include "numeric/QuantityKindTags.h"
#include "ui/navigation/binding/FieldBinder.h"
#include "ui/framework/theme/Theme.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/results/entry/TextKeys.h"
#include "ui/results/panels/ShapeLabel.h"
#include "ui/screens/services/DesignSource.h"
#include "ui/sketch/entry/ValueEditState.h"

namespace ui::results {

namespace {

using engine::records::MemberModel;
using numeric::QuantityKind;
using numeric::QuantityKindTags;

// The decorators of the material rows, made once for the class.
struct MaterialDecorators {
  InputPanel::TextFilter Modulus;
  InputPanel::TextFilter ShearModulus;
  InputPanel::TextFilter UnitWeight;
  InputPanel::TextFilter TensionLimit;
  InputPanel::TextFilter CompressionLimit;
};

// The closure keeps the key, not the text: PanelText runs each time a row is decorated, so the
// label is not fixed when the shared decorators are made. The filter's second argument is ignored.
InputPanel::TextFilter LabelDecorator(LabelText key) {
  return [key](const std::string& text, bool) -> std::optional<std::string> {
    return InputPanel::Decorate(PanelText(key), text);
  };
}

// The decorators are built on the first call and live until the program ends, so BuildContent can
// pass pointers to them.
const MaterialDecorators& MaterialRowDecorators() {
  // The entries fill the struct by position and share one type, so a swapped pair would compile
  // and label the wrong rows. Keep both orders equal.
  static const MaterialDecorators kDecorators{
      LabelDecorator(LabelText::ElasticModulus), LabelDecorator(LabelText::ShearModulus),
      LabelDecorator(LabelText::UnitWeight), LabelDecorator(LabelText::TensionStressLimit),
      LabelDecorator(LabelText::CompressionStressLimit)};
  return kDecorators;
}

}  // namespace

// An empty value or a missing controller ends the commit before either is dereferenced, so
// clearing this required row leaves the stored modulus as it was.
void MaterialPanel::CommitModulus(const Value& value) {
  if (!value || !Controller()) return;
  navigation::FieldBinder::CommitA(*Controller(), *value, this);
}

void MaterialPanel::CommitUnitWeight(const Value& value) {
  if (!value || !Controller()) return;
  navigation::FieldBinder::CommitB(*Controller(), *value, this);
}

// Makes every row through one local helper, then sorts rows and headings into the three groups
// that Columns hands to the layout. Rows have no values until RefreshFrom runs.
void MaterialPanel::BuildContent() {
  ScreenSection::BuildContent();
  BuildHeader();
  // Read once for the disabled state, which RefreshFrom does not set again; that method reads the
  // mode anew for what it hides.
  const bool readOnly = IsReadOnly();
  // A null decorator or symbol means that the row goes without it. Each call below passes exactly
  // one of the two, so a row is named either by a text label or by a drawn symbol.
  const auto row = [&](std::string_view tag, const TextFilter* decorator, std::shared_ptr<geometry::LabelLayout> symbol,
                       bool allowsEmpty) {
    auto made = MakeRow();
    if (symbol) made->SetCaption(std::move(symbol));
    // RefreshFrom reads this tag back through UnitKind to convert the row's value, so a row
    // without it would be converted with an empty tag.
    made->SetUnitKind(std::string(tag));
    if (decorator) made->SetTextFilter(*decorator);
    // False for the modulus and the unit weight, whose commits ignore an empty value; true for the
    // rows that write through a record setter.
    made->SetOptionalEntry(allowsEmpty);
    made->SetDisabled(readOnly);
    return made;
  };
  const MaterialDecorators& decorators = MaterialRowDecorators();
  // The tag selects the unit shown, while RefreshFrom gives the moduli the quantity kind Stress.
  // Moduli and strengths can therefore appear in different units though both are stresses.
  modulusRow_ = row(QuantityKindTags::SecondaryStress, &decorators.Modulus, nullptr, false);
  shearModulusRow_ = row(QuantityKindTags::SecondaryStress, &decorators.ShearModulus, nullptr, true);
  unitWeightRow_ = row(QuantityKindTags::ForcePerVolume, &decorators.UnitWeight, nullptr, false);
  stressRow4_ = row(QuantityKindTags::Stress, nullptr, SymbolLabel(kStrengthSymbol, kYieldMark), true);
  stressRow5_ = row(QuantityKindTags::Stress, nullptr, SymbolLabel(kStrengthSymbol, kTensileMark), true);
  stressRow1_ = row(QuantityKindTags::Stress, &decorators.TensionLimit, nullptr, true);
  stressRow2_ = row(QuantityKindTags::Stress, &decorators.CompressionLimit, nullptr, true);
  stressRow3_ = row(QuantityKindTags::Stress, nullptr, SymbolLabel(kShearStressSymbol, kShearStressMark), true);
  headingA_ = MakeHeading(PanelText(SectionText::NormalStressHeading));
  headingB_ = MakeHeading(PanelText(SectionText::ShearStressHeading));
  headingC_ = MakeHeading(PanelText(SectionText::StrengthHeading));

  headerGroup_ = std::make_shared<PanelColumn>();
  headerGroup_->AddChildrenInOrder({Header()});
  mainRows_ = std::make_shared<PanelColumn>();
  mainRows_->AddChildrenInOrder({modulusRow_, shearModulusRow_, unitWeightRow_});
  detailRows_ = std::make_shared<PanelColumn>();
  detailRows_->AddChildrenInOrder(
      {headingC_, stressRow4_, stressRow5_, headingA_, stressRow1_, stressRow2_, headingB_, stressRow3_});
  // The button last: it lies over the header group's corner and must take its taps.
  AddChildrenInOrder({headerGroup_, mainRows_, detailRows_, HeaderButton()});
}

void MaterialPanel::OnAttached() {
  CatalogueItemPanel::OnAttached();
  // The required rows go through the panel's own commits. The closures hold a bare this pointer,
  // which is one reason why OnDetached has to unbind the rows.
  BindRow(modulusRow_.get(), [this](const Value& value) { CommitModulus(value); });
  BindRow(unitWeightRow_.get(), [this](const Value& value) { CommitUnitWeight(value); });
  using Setter = RowCommitClosure::RecordSetter;
  BindRow(shearModulusRow_.get(), Setter(&MemberModel::WithShearModulus));
  BindRow(stressRow4_.get(), Setter(&MemberModel::WithYieldStrength));
  BindRow(stressRow5_.get(), Setter(&MemberModel::WithTensileStrength));
  BindRow(stressRow1_.get(), Setter(&MemberModel::WithMemberStrength1));
  BindRow(stressRow2_.get(), Setter(&MemberModel::WithMemberStrength2));
  BindRow(stressRow3_.get(), Setter(&MemberModel::WithMemberStrength3));
}

// Undoes OnAttached in reverse: the rows are unbound first, then the base class detaches. A row
// bound there must also be listed here.
void MaterialPanel::OnDetached() {
  for (const auto& row : {modulusRow_, unitWeightRow_, shearModulusRow_, stressRow4_, stressRow5_, stressRow1_,
                          stressRow2_, stressRow3_}) {
    UnbindRow(row.get());
  }
  CatalogueItemPanel::OnDetached();
}

void MaterialPanel::RefreshFrom(screens::DesignSource& source) {
  if (!modulusRow_) return;
  const auto model = source.GetMemberModel();
  std::optional<engine::codes::MaterialRecord> material;
  // The model, its material and the material's id can each be absent. Any gap leaves the local
  // material empty, and the header then says that the values are the user's own.
  if (model && model->Material && model->Material->MaterialId) {
    material = engine::project::MaterialCatalog::FindOrDefault(*model->Material->MaterialId).Material;
  }
  materialFound_ = material.has_value();

  if (material) {
    auto [name, caption] = ShapeLabel::Build(*material, util::LanguageChoice{});
    SetHeaderTexts(std::move(name), std::move(caption), ShapeLabel::ShortText(material->Region),
                   geometry::figures::ThemePalette::ForName(material->Category).Base);
  } else {
    SetHeaderTexts(PanelText(SectionText::OwnMaterial), std::nullopt, std::nullopt,
                   geometry::figures::ThemePalette::ForName(std::nullopt).Base);
  }

  // Each row's value in the page's unit for the row's tag.
  const auto shown = [&](const Value& value, const sketch::ResultRow& row) {
    // Converting with the row's own tag keeps the number and the row's unit in step.
    return InPageUnit(value, row.UnitKind().value_or(std::string()));
  };
  // The member pointer picks the field, and without a model the row gets an empty value. It
  // accepts only fields declared as optional quantities.
  const auto input = [&](std::optional<numeric::Quantity> MemberModel::*field, const sketch::ResultRow& row) {
    return shown(model ? (*model).*field : std::nullopt, row);
  };
  const Value unitWeight = model ? shown(model->UnitWeight, *unitWeightRow_) : std::nullopt;
  const Value modulus = model ? shown(model->ElasticModulus, *modulusRow_) : std::nullopt;
  const Value firstStress = input(&MemberModel::MemberStrength1, *stressRow1_);
  const Value secondStress = input(&MemberModel::MemberStrength2, *stressRow2_);
  unitWeightRow_->SetEditState(NewEditState(*unitWeightRow_, unitWeight, QuantityKind::ForcePerVolume));
  modulusRow_->SetEditState(NewEditState(*modulusRow_, modulus, QuantityKind::Stress));
  shearModulusRow_->SetEditState(
      NewEditState(*shearModulusRow_, input(&MemberModel::ShearModulus, *shearModulusRow_), QuantityKind::Stress));
  stressRow4_->SetEditState(
      NewEditState(*stressRow4_, input(&MemberModel::YieldStrength, *stressRow4_), QuantityKind::Stress));
  stressRow5_->SetEditState(
      NewEditState(*stressRow5_, input(&MemberModel::TensileStrength, *stressRow5_), QuantityKind::Stress));
  stressRow1_->SetEditState(NewEditState(*stressRow1_, firstStress, QuantityKind::Stress));
  // Taken from the compression value alone, before the fallback. With tension 150 and no
  // compression, row 2 shows 150 and the flag is true; with compression 120 it shows 120 and the
  // flag is false. With neither, the flag is true and the row is empty. The fallback is display
  // only and is not stored here.
  secondStressDefaulted_ = !secondStress;
  stressRow2_->SetEditState(NewEditState(*stressRow2_, secondStress ? secondStress : firstStress, QuantityKind::Stress));
  stressRow3_->SetEditState(
      NewEditState(*stressRow3_, input(&MemberModel::MemberStrength3, *stressRow3_), QuantityKind::Stress));

  selfWeightIncluded_ = source.GetOption();
  const bool readOnly = IsReadOnly();
  HeaderButton()->SetHiddenOverride(readOnly);
  // Hiding needs both conditions: an editable panel shows its values even for a known material,
  // and a read-only one shows them when no material was found.
  const bool valuesHidden = readOnly && materialFound_;
  for (const auto& row : {modulusRow_, shearModulusRow_, stressRow4_, stressRow5_, stressRow1_, stressRow2_,
                          stressRow3_}) {
    row->SetHiddenOverride(valuesHidden);
  }
  for (const auto& heading : {headingA_, headingB_, headingC_}) heading->SetHiddenOverride(valuesHidden);
  // Kept out of the loop above because of its extra condition. Read-only without a found material,
  // the row shows while self weight is included and hides when it is not. While editable it stays
  // visible, and StyleRows mutes it instead.
  unitWeightRow_->SetHiddenOverride(readOnly && (materialFound_ || !selfWeightIncluded_));

  // The muted looks follow this refresh at once (a committed unit weight turns the member's own
  // weight on, and the row must stop looking unused).
  StyleRows();
  mainRows_->InvalidateLayout();
  detailRows_->InvalidateLayout();
  InvalidateLayout();
}

InputPanel::HeaderColumns MaterialPanel::Columns() const {
  return {headerGroup_, mainRows_, detailRows_, Header(), HeaderButton(), kFirstColumnDrop};
}

void MaterialPanel::StyleMaterialRow(sketch::ResultRow& row, const std::optional<util::VisualStyle>& override) {
  StyleRow(row, IsReadOnly(), override);
}

void MaterialPanel::StyleRows() {
  // The styles below come from the current theme, and the tree can change before the rows are
  // built, so either gap ends the call.
  if (!modulusRow_ || !framework::Theme::Current()) return;
  const util::VisualStyle rowStyle = IsReadOnly() ? RoundedRowStyle() : BorderedRowStyle();
  // Derived from the row style of the present mode, so a muted row starts from the same look as
  // its neighbours.
  const util::VisualStyle muted = util::VisualStyle::Blend(rowStyle, GetDefaultStyle().Muted, std::nullopt);
  StyleMaterialRow(*modulusRow_, std::nullopt);
  StyleMaterialRow(*shearModulusRow_, std::nullopt);
  // An explicit style is passed in both states, so the row returns to the ordinary look once self
  // weight is included.
  StyleMaterialRow(*unitWeightRow_, selfWeightIncluded_ ? rowStyle : muted);
  StyleMaterialRow(*stressRow4_, std::nullopt);
  StyleMaterialRow(*stressRow5_, std::nullopt);
  StyleMaterialRow(*stressRow3_, std::nullopt);
  StyleMaterialRow(*stressRow1_, std::nullopt);
  StyleMaterialRow(*stressRow2_, secondStressDefaulted_ ? muted : rowStyle);
}

void MaterialPanel::OnTreeChanged() {
  CatalogueItemPanel::OnTreeChanged();
  StyleRows();
  PostHeadingStyles({headingA_, headingB_, headingC_});
}

}  // namespace ui::results
