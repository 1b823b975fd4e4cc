// The material property panel: its rows, their values and the stacked layout.
#include "ui/screens/materials/MaterialPropertyPanel.h"

#include <algorithm>
#include <cctype>

#include "engine/codes/materials/MaterialRecord.h"
#include "engine/records/MemberModel.h"
#include "engine/records/MemberStrengths.h"
#include "geometry/drawing/GraphicsPlatform.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/LabelLayout.h"
#include "geometry/figures/ThemePalette.h"
#include "numeric/QuantityKindTags.h"
#include "ui/framework/elements/StackLayout.h"
#include "ui/results/panels/ShapeLabel.h"
#include "ui/screens/materials/MaterialItems.h"
#include "ui/screens/services/UnitContext.h"

namespace ui::screens {

namespace {

using numeric::QuantityKindTags;

// The property texts of the rows (members of the property key set).
constexpr int kModulusText = 3;
constexpr int kShearModulusText = 23;
constexpr int kUnitWeightText = 4;
constexpr int kYieldText = 21;
constexpr int kTensileText = 22;
constexpr int kShearStressText = 19;
constexpr int kBendingText = 24;
// These run parallel to kBendingAxes: index 0 pairs text 25 with the mark x, and index 2 pairs
// text 27 with f. Reordering one array without the other would put the wrong axis name under a
// symbol.
constexpr std::array<int, 3> kBendingAxisTexts{25, 26, 27};
// The unit weight's symbol (a member of the symbol key set).
constexpr int kUnitWeightSymbol = 8;

// An empty mark sets no script at all, so E stays a bare letter, while F with b and x carries both
// a subscript and a superscript.
std::shared_ptr<geometry::LabelLayout> RowSymbol(std::string_view text, std::string_view lower = {},
                                              std::string_view upper = {}) {
  auto label = geometry::LabelLayout::InitWithContent(std::string(text));
  if (!lower.empty()) label->SetSubscript(std::string(lower));
  if (!upper.empty()) label->SetSuperscript(std::string(upper));
  return label;
}

// For axis 0 this joins text 24, an opening bracket, text 25 and a closing bracket. An axis above
// 2 makes at() throw std::out_of_range.
std::string BendingSubtitle(std::size_t axis) {
  return MaterialPropertyPanel::PropertyText(kBendingText) + std::string(MaterialPropertyPanel::kAxisOpen) +
         MaterialPropertyPanel::PropertyText(kBendingAxisTexts.at(axis)) + std::string(MaterialPropertyPanel::kAxisClose);
}

// An absent entry stays absent rather than becoming zero, because SetRowValue hides a row only
// when it gets no value.
std::optional<numeric::Quantity> StressOf(const std::optional<engine::records::BandedStrength>& entry) {
  if (!entry) return std::nullopt;
  return entry->Strength;
}

// Works byte by byte. The lambda takes an unsigned char because std::toupper is undefined for
// negative values other than EOF, which a plain char can hold for non-ASCII text.
std::optional<std::string> UpperCased(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  std::string upper = *text;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper;
}

}  // namespace

// Member 21 is looked up as "PropertyText.21". A key without a text gives an empty string, so a
// missing translation leaves a blank subtitle instead of failing.
std::string MaterialPropertyPanel::PropertyText(int member) {
  return LocalizedMaterialText("PropertyText." + std::to_string(member)).value_or(std::string());
}

std::string MaterialPropertyPanel::SymbolText(int member) {
  return LocalizedMaterialText("SymbolText." + std::to_string(member)).value_or(std::string());
}

// Creates the rows that the other methods only rewrite. Until it has run, nameRow_ is null, and
// that one pointer is what they test before touching any row.
void MaterialPropertyPanel::BuildContent() {
  nameRow_ = std::make_shared<TallValueControl>();
  nameRow_->BoldCaption = true;
  struct RowSetup {
    std::shared_ptr<geometry::LabelLayout> Label;
    std::string Subtitle;
    bool Bold;
  };
  // The position in this table is the row's index in valueRows_, and ShowMaterial writes its
  // values by the same index: entry 3 is F with y and receives the yield strength. Moving an entry
  // means changing ShowMaterial too, or a value appears beside the wrong symbol.
  const std::array<RowSetup, kValueRows> setups{{
      {RowSymbol(kModulusSymbol), PropertyText(kModulusText), true},
      {RowSymbol(kShearModulusSymbol), PropertyText(kShearModulusText), false},
      {RowSymbol(SymbolText(kUnitWeightSymbol)), PropertyText(kUnitWeightText), false},
      {RowSymbol(kStrengthSymbol, kYieldMark), PropertyText(kYieldText), true},
      {RowSymbol(kStrengthSymbol, kTensileMark), PropertyText(kTensileText), false},
      {RowSymbol(kShearStressSymbol, kShearStressMark), PropertyText(kShearStressText), false},
      {RowSymbol(kStrengthSymbol, kBendingMark, kBendingAxes[0]), BendingSubtitle(0), false},
      {RowSymbol(kStrengthSymbol, kBendingMark, kBendingAxes[1]), BendingSubtitle(1), false},
      {RowSymbol(kStrengthSymbol, kBendingMark, kBendingAxes[2]), BendingSubtitle(2), false},
  }};
  std::vector<std::shared_ptr<framework::Element>> rows{nameRow_};
  for (std::size_t i = 0; i < kValueRows; ++i) {
    auto row = std::make_shared<TallLabeledControl>();
    row->SetLeadingLabel(setups[i].Label);
    row->SetSubtitle(setups[i].Subtitle);
    row->BoldCaption = setups[i].Bold;
    valueRows_[i] = row;
    rows.push_back(row);
  }
  AddChildrenInOrder(rows);
}

void MaterialPropertyPanel::OnTreeChanged() {
  PeerControlG::OnTreeChanged();
  ApplyStyle();
}

void MaterialPropertyPanel::ApplyStyle() {
  // A tree change can reach this before the rows exist. The value rows are filled in the same
  // BuildContent call as the name row, so this check covers them as well.
  if (!nameRow_) return;
  nameRow_->TakeThemeColors();
  nameRow_->Refresh();
  for (const auto& row : valueRows_) {
    row->TakeThemeColors();
    row->Refresh();
  }
}

void MaterialPropertyPanel::SetRowValue(TallLabeledControl& row, const std::optional<numeric::Quantity>& value,
                                        std::string_view tag, const UnitContext& units) {
  row.SetHiddenOverride(!value.has_value());
  // The caption is emptied as well as the row hidden, so a reused row does not keep the previous
  // material's value.
  row.SetCaption(value ? FormatMaterialQuantity(value, tag, units) : std::optional<std::string>(std::string()));
  row.Refresh();
}

// Rewrites every row on each call, since the rows still hold what the previous material left in
// them. Visibility is settled first and the layout comes last, because hidden rows change the
// height of the stack.
void MaterialPropertyPanel::ShowMaterial(const engine::codes::MaterialRecord& material,
                                         const engine::records::MemberStrengths& values,
                                         const engine::records::MemberModel& model, const UnitContext& units) {
  if (!nameRow_) return;
  SetRowValue(*valueRows_[0], model.ElasticModulus, QuantityKindTags::Stress, units);
  SetRowValue(*valueRows_[1], model.ShearModulus, QuantityKindTags::Stress, units);
  SetRowValue(*valueRows_[2], model.UnitWeight, QuantityKindTags::ForcePerVolume, units);
  SetRowValue(*valueRows_[3], model.YieldStrength, QuantityKindTags::Stress, units);
  SetRowValue(*valueRows_[4], model.TensileStrength, QuantityKindTags::Stress, units);
  SetRowValue(*valueRows_[5], model.MemberStrength3, QuantityKindTags::Stress, units);
  const auto& stresses = values.Stresses;
  // Without a stress group all three entries are absent, which hides all three bending rows.
  const std::array<std::optional<numeric::Quantity>, 3> bending{
      stresses ? StressOf(stresses->SourceStressA) : std::nullopt,
      stresses ? StressOf(stresses->SourceStressB) : std::nullopt,
      stresses ? StressOf(stresses->SourceStressC) : std::nullopt};
  for (std::size_t i = 0; i < bending.size(); ++i) {
    // The bending rows follow the six single values, so i from 0 to 2 reaches indices 6 to 8, the
    // last of the nine.
    SetRowValue(*valueRows_[6 + i], bending[i], QuantityKindTags::Stress, units);
  }
  // A single bending stress has no axis to name.
  auto& first = *valueRows_[6];
  // The second stress alone decides this. With only the first present, row 6 reads F with b and
  // the plain text 24; with a second, it gains the superscript x and the bracketed axis name. Both
  // cases are written out because the row may still show the other form from an earlier material.
  const bool byAxis = bending[1].has_value();
  first.SetSubtitle(byAxis ? BendingSubtitle(0) : PropertyText(kBendingText));
  if (const auto& label = first.LeadingLabel()) label->SetSuperscript(byAxis ? std::string(kBendingAxes[0]) : std::string());

  const auto [caption, subtitle] = results::ShapeLabel::Build(material, util::LanguageChoice{});
  nameRow_->SetCaption(caption);
  nameRow_->SetSubtitle(subtitle);
  nameRow_->SetValueText(UpperCased(material.Region));
  nameRow_->SetBadgeColor(geometry::figures::ThemePalette::ForName(material.Category).Base);
  nameRow_->Refresh();
  LayoutChildren();
}

void MaterialPropertyPanel::LayoutChildren() {
  if (!nameRow_) return;
  const double width = Frame().Width();
  const framework::Margins& padding = Padding();
  // The stack gets the width left between the paddings: a 320 wide frame with 16 on either side
  // gives the rows 288.
  const numeric::DoubleVector used = framework::StackLayout::Arrange(
      *this, numeric::DoubleVector::CreateXY(padding.Left, padding.Top), width - padding.Left - padding.Right, 0.0);
  // Needs a current graphics platform, whose measuring target lets the badge be laid out outside a
  // drawing pass.
  nameRow_->LayoutBadge(*geometry::GraphicsPlatform::RequireCurrent()->MeasuringTarget());
  // The height adds both vertical paddings to what the stack used: 8 above, 400 of rows and 8
  // below give 416.
  ForwardObject(numeric::DoubleVector::CreateXY(width, padding.Top + used[1] + padding.Bottom));
}

}  // namespace ui::screens
