/*
 * Shows the result pages for deflection, flexure, shear, tension and compression with one shared
 * page class driven by a table. Each table entry says where the page's strength or limit comes
 * from, which symbols and captions its cells carry, and how its limit states are read. Building a
 * page turns the entry into cells; showing a result then fills those cells from the result's
 * demands and check runs. Limit states are matched to cells by index, so the readers and the
 * caption lists must keep the same order. A page must be built before it shows a result.
 */
#include "ui/calculation/sections/CheckPages.h"

#include <utility>

#include "engine/checks/runners/CheckRunners.h"
#include "geometry/drawing/LabelLayout.h"
#include "geometry/drawing/LabelPair.h"
#include "numeric/QuantityKindTags.h"
#include "services/guard/Exceptions.h"
#include "ui/calculation/base/DiagramSectionBase.h"
#include "ui/results/lists/SpanFigureSection.h"
#include "ui/calculation/sections/PageContents.h"
#include "ui/framework/theme/Theme.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/results/curves/NumberFormatContext.h"
#include "ui/results/curves/ResultFormatter.h"
#include "ui/results/panels/ResultValueSections.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::calculation {

namespace {

using engine::analysis::GoverningValue;
using engine::records::SharedCheckResult;
using numeric::BoundedDouble;
using LimitItems = CheckPageKind::LimitItems;
using S = CellSymbols;

std::shared_ptr<geometry::ILabelContent> StrengthPair(std::string_view action, std::string_view factorMark) {
  return geometry::LabelPair::Create(std::string(action), std::string(S::kLimitMark), std::string(S::kFactor),
                                     std::string(factorMark));
}

// Hands out a pointer into the entry's block, or null when no checks were run. It must not be kept
// longer than the entry.
const engine::checks::CheckRunResults* RunsOf(const results::ResultEntry& entry) {
  const auto& runs = entry.Block().Checks();
  return runs ? &*runs : nullptr;
}

// The check of the block member, or null when the block or the check is absent.
const GoverningValue* CheckOf(const results::ResultEntry& entry, std::int32_t member) {
  const auto& demands = entry.Block().Demands();
  if (!demands) return nullptr;
  // Generic, so the checks need not share one type; a check without a value becomes null.
  const auto pick = [](const auto& check) -> const GoverningValue* { return check.Value ? &*check.Value : nullptr; };
  // These numbers are the second value of each table entry below; change both together.
  switch (member) {
    case 1:
      return pick(demands->Deflection);
    case 2:
      return pick(demands->Flexure);
    case 3:
      return pick(demands->Shear);
    case 4:
      return pick(demands->Tension);
    case 5:
      return pick(demands->Compression);
    default:
      return nullptr;
  }
}

// Deflection and flexure take their first cell from the governing check, the other pages from the
// check runs. A strength from the runs can therefore appear even when the block has no demand for
// that page.
std::optional<BoundedDouble> FirstValueOf(const results::ResultEntry& entry, const CheckPageKind& kind,
                                          const GoverningValue* check) {
  const engine::checks::CheckRunResults* runs = RunsOf(entry);
  switch (kind.First) {
    case FirstCellSource::CheckLimit:
      return check ? check->Capacity : std::nullopt;
    case FirstCellSource::ShearStrength:
      return runs && runs->Shear ? runs->Shear->DesignStrength : std::nullopt;
    case FirstCellSource::TensionStrength:
      if (!runs || !runs->Tension || !runs->Tension->DesignStrength) return std::nullopt;
      // Tension's strength is converted here, while the shear and compression strengths are
      // returned as they are stored.
      return BoundedDouble::FromDouble(*runs->Tension->DesignStrength);
    case FirstCellSource::CompressionStrength:
      return runs && runs->Compression ? runs->Compression->DesignStrength : std::nullopt;
  }
  // Reached only when the source matches none of the cases above.
  return std::nullopt;
}

std::optional<LimitItems> FlexureItems(const results::ResultEntry& entry) {
  const auto& demands = entry.Block().Demands();
  // Each level may be absent: the demands, the flexure value, and its segment case. Any gap means
  // no items, and ShowResult then hides all the limit cells.
  if (!demands || !demands->Flexure.Value || !demands->Flexure.Value->SegmentCase) return std::nullopt;
  const engine::records::FlexureResult& r = *demands->Flexure.Value->SegmentCase;
  // The first seven limit states, in their field order.
  return LimitItems{r.Yielding,          r.LateralTorsionalBuckling,       r.LocalBuckling, r.FlangeLocalBuckling,
                    r.CompressionFlangeLocalBuckling, r.WebLocalBuckling, r.StemLocalBuckling};
}

std::optional<LimitItems> ShearItems(const results::ResultEntry& entry) {
  const engine::checks::CheckRunResults* runs = RunsOf(entry);
  if (!runs || !runs->Shear || !runs->Shear->Limits) return std::nullopt;
  // Same order as the shear captions: without tension field action, then with it.
  return LimitItems{runs->Shear->Limits->WithoutTensionFieldAction, runs->Shear->Limits->WithTensionFieldAction};
}

std::optional<LimitItems> TensionItems(const results::ResultEntry& entry) {
  const engine::checks::CheckRunResults* runs = RunsOf(entry);
  if (!runs || !runs->Tension || !runs->Tension->Limits) return std::nullopt;
  // Yielding before rupture, as in the tension page's captions and its pair of limit symbols.
  return LimitItems{runs->Tension->Limits->Yielding, runs->Tension->Limits->Rupture};
}

std::optional<LimitItems> CompressionItems(const results::ResultEntry& entry) {
  const engine::checks::CheckRunResults* runs = RunsOf(entry);
  if (!runs || !runs->Compression || !runs->Compression->Limits) return std::nullopt;
  const engine::records::CompressionResult& r = *runs->Compression->Limits;
  // The X axis, the Y axis, then torsion, as in the compression captions.
  return LimitItems{r.FlexuralBucklingX, r.FlexuralBucklingY, r.TorsionalBuckling};
}

}  // namespace

// --- The table

const CheckPageKind& CheckPageKind::Deflection() {
  // Created on the first call and kept until the program ends, so the returned reference stays
  // valid for every page. The values are positional and must follow the field order. Captions and
  // symbols are functions, so their texts are looked up when a page is built, not when the table
  // is. Deflection has no limit states, hence the empty caption list and the null item reader.
  static const CheckPageKind kind{
      PageTitleKey::Deflection,
      1,
      FirstCellSource::CheckLimit,
      numeric::QuantityKindTags::SecondaryLength,
      []() -> std::shared_ptr<geometry::ILabelContent> {
        return CellSymbol(SectionText(SymbolTextKey::Deflection), S::kLimitMark);
      },
      []() -> std::shared_ptr<geometry::ILabelContent> {
        return CellSymbol(SectionText(SymbolTextKey::Deflection), S::kValueMark);
      },
      {nullptr, nullptr},
      [] { return SectionText(DeflectionCaptionKey::Limit); },
      [] { return SectionText(DeflectionCaptionKey::Value); },
      {},
      false,
      nullptr,
      &FormulaRowKinds::Deflection,
      false};
  return kind;
}

const CheckPageKind& CheckPageKind::Flexure() {
  // The seven captions match FlexureItems entry by entry; a limit state added to one must be added
  // to the other at the same place. The closing true makes the page lay out again after each
  // result, even when no cell was shown or hidden.
  static const CheckPageKind kind{
      PageTitleKey::Flexure,
      2,
      FirstCellSource::CheckLimit,
      numeric::QuantityKindTags::Moment,
      [] { return StrengthPair(S::kMoment, S::kFlexureFactorMark); },
      []() -> std::shared_ptr<geometry::ILabelContent> { return CellSymbol(S::kMoment, S::kValueMark); },
      {nullptr, nullptr},
      [] { return SectionText(FlexureCaptionKey::Strength); },
      [] { return SectionText(FlexureCaptionKey::Demand); },
      {[] { return SectionText(FlexureCaptionKey::Yielding); },
       [] { return SectionText(FlexureCaptionKey::LateralTorsionalBuckling); },
       [] { return SectionText(FlexureCaptionKey::LocalBuckling); },
       [] { return SectionText(FlexureCaptionKey::FlangeLocalBuckling); },
       [] { return SectionText(FlexureCaptionKey::CompressionFlangeLocalBuckling); },
       [] { return SectionText(FlexureCaptionKey::WebLocalBuckling); },
       [] { return SectionText(FlexureCaptionKey::StemLocalBuckling); }},
      false,
      &FlexureItems,
      &FormulaRowKinds::Moment,
      true};
  return kind;
}

const CheckPageKind& CheckPageKind::Shear() {
  // The limit is read from the shear run, while the demand and the ratio come from the governing
  // check.
  static const CheckPageKind kind{
      PageTitleKey::Shear,
      3,
      FirstCellSource::ShearStrength,
      numeric::QuantityKindTags::Force,
      [] { return StrengthPair(S::kShear, S::kShearFactorMark); },
      []() -> std::shared_ptr<geometry::ILabelContent> { return CellSymbol(S::kShear, S::kValueMark); },
      {nullptr, nullptr},
      [] { return SectionText(ShearCaptionKey::Strength); },
      [] { return SectionText(ShearCaptionKey::Demand); },
      {[] { return SectionText(ShearCaptionKey::WithoutTensionField); },
       [] { return SectionText(ShearCaptionKey::WithTensionField); }},
      false,
      &ShearItems,
      &FormulaRowKinds::Shear,
      false};
  return kind;
}

const CheckPageKind& CheckPageKind::Tension() {
  // The first cell has no symbol here, because yielding and rupture carry different factor marks;
  // each limit cell shows its own pair instead. The true after the captions places the limit cells
  // ahead of the value in the built order.
  static const CheckPageKind kind{
      PageTitleKey::Tension,
      4,
      FirstCellSource::TensionStrength,
      numeric::QuantityKindTags::Force,
      nullptr,
      []() -> std::shared_ptr<geometry::ILabelContent> { return CellSymbol(S::kAxial, S::kValueMark); },
      {[] { return StrengthPair(S::kAxial, S::kTensionYieldingFactorMark); },
       [] { return StrengthPair(S::kAxial, S::kTensionRuptureFactorMark); }},
      [] { return SectionText(AxialCaptionKey::TensionStrength); },
      [] { return SectionText(AxialCaptionKey::TensionDemand); },
      {[] { return SectionText(AxialCaptionKey::TensionYielding); },
       [] { return SectionText(AxialCaptionKey::TensionRupture); }},
      true,
      &TensionItems,
      &FormulaRowKinds::Axial,
      false};
  return kind;
}

const CheckPageKind& CheckPageKind::Compression() {
  // Has three limit states but no limit symbols, since the single factor mark already stands in
  // the first cell.
  static const CheckPageKind kind{
      PageTitleKey::Compression,
      5,
      FirstCellSource::CompressionStrength,
      numeric::QuantityKindTags::Force,
      [] { return StrengthPair(S::kAxial, S::kCompressionFactorMark); },
      []() -> std::shared_ptr<geometry::ILabelContent> { return CellSymbol(S::kAxial, S::kValueMark); },
      {nullptr, nullptr},
      [] { return SectionText(AxialCaptionKey::CompressionStrength); },
      [] { return SectionText(AxialCaptionKey::CompressionDemand); },
      {[] { return SectionText(AxialCaptionKey::FlexuralBucklingX); },
       [] { return SectionText(AxialCaptionKey::FlexuralBucklingY); },
       [] { return SectionText(AxialCaptionKey::TorsionalBuckling); }},
      false,
      &CompressionItems,
      &FormulaRowKinds::Axial,
      false};
  return kind;
}

// --- CheckPage

CheckPage::CheckPage(const CheckPageKind& kind, std::shared_ptr<results::SectionContent> content)
    : ListPageSection(std::move(content)), kind_(kind) {}

std::string CheckPage::Title() const { return SectionText(kind_.Title); }

namespace {

std::shared_ptr<ValueCell> MakeCheckCell(CheckPageKind::SymbolFactory symbol, const std::string& caption) {
  // A null factory is allowed and gives a cell with a caption but no symbol.
  return MakeValueCell(symbol ? symbol() : nullptr, caption);
}

}  // namespace

// Creates the cells once and arranges them in three separate orders: the built order, the order in
// which they become children, and the order in which they are stacked. A new cell has to be placed
// in each of them.
void CheckPage::BuildContent() {
  ListPageSection::BuildContent();
  first_ = MakeCheckCell(kind_.FirstSymbol, kind_.FirstCaption());
  first_->SetShowSeparator(true);
  value_ = MakeCheckCell(kind_.ValueSymbol, kind_.ValueCaption());
  ratio_ = MakeCheckCell(nullptr, SectionText(CommonCaptionKey::Ratio));
  // Emptied first so that a second build does not add to the old cells.
  limits_.clear();
  for (std::size_t i = 0; i < kind_.LimitCaptions.size(); ++i) {
    // The table holds only two limit symbols, so from the third cell on there is none; the test
    // also keeps the index in range.
    limits_.push_back(MakeCheckCell(i < 2 ? kind_.LimitSymbol[i] : nullptr, kind_.LimitCaptions[i]()));
  }
  // Tension gives first, yielding, rupture, value, ratio. Shear gives first, value, ratio, then
  // its two limit states.
  built_ = {first_};
  if (kind_.LimitsBeforeValue) built_.insert(built_.end(), limits_.begin(), limits_.end());
  built_.push_back(value_);
  built_.push_back(ratio_);
  if (!kind_.LimitsBeforeValue) built_.insert(built_.end(), limits_.begin(), limits_.end());

  // The value and the first cell lead, and the rest keep their built order without being added
  // twice. For tension that is value, first, yielding, rupture, ratio.
  ElementList handed{value_, first_};
  for (const auto& cell : built_) {
    if (cell != value_ && cell != first_) handed.push_back(cell);
  }
  AddChildrenInOrder(handed);

  // The stacking order ignores the table's flag: on each page it is value, ratio, first, limit
  // states, then the body and the list.
  ElementList stacked{value_, ratio_, first_};
  stacked.insert(stacked.end(), limits_.begin(), limits_.end());
  stacked.push_back(Body());
  stacked.push_back(List());
  SetStackedChildren(std::move(stacked));
}

std::string CheckPage::FormatValue(const std::optional<BoundedDouble>& value,
                                   std::optional<std::string_view> fallback) const {
  const navigation::PageController& page = RequiredPage();
  const navigation::PageUnitContext& context = page.PageUnitContext();
  // Put together on each call, so a change of the page's units or number format shows the next
  // time a result is written.
  const results::NumberFormatContext format{page.PageUnits(), context.Text.value_or(std::string()), context.Code};
  return results::ResultFormatter::FormatQuantity(format, value, kind_.KindTag, fallback);
}

// Fills one limit cell and tells whether its hidden setting changed, which ShowResult uses to
// decide on a new layout. A null item still gets the unavailable text, but its cell is hidden.
bool CheckPage::ShowLimitState(ValueCell& cell, const SharedCheckResult& item,
                               const framework::ControlStyle& style) const {
  // A value wins over the not-applicable mark: an item that has both shows its number. An item
  // with neither falls through to the unavailable text.
  if (item && !item->Value && item->NotApplicable) {
    cell.SetValueText(SectionText(CommonCaptionKey::NotApplicable));
  } else {
    const std::optional<BoundedDouble> value =
        item && item->Value ? std::optional<BoundedDouble>(BoundedDouble::FromDouble(*item->Value)) : std::nullopt;
    // The fallback is passed as a view, so this string must live until the formatting is done.
    const std::string unavailable = SectionText(CommonCaptionKey::Unavailable);
    cell.SetValueText(FormatValue(value, unavailable));
  }
  // Read before it is overwritten. An override that was never set differs from false as well as
  // from true, so setting it for the first time counts as a change.
  const std::optional<bool> before = cell.HiddenOverride();
  cell.SetHiddenOverride(item == nullptr);
  util::VisualStyle secondary;
  secondary.TextColor = style.TextSecondary.Main;
  secondary.ExtraColor = style.TextSecondary.Main;
  cell.SetNormalStyle(std::move(secondary));
  cell.Refresh();
  return before != cell.HiddenOverride();
}

void CheckPage::ShowResult(const results::ResultEntry& entry) {
  PageSection::ShowResult(entry);
  // The build creates all three main cells together, so testing one covers the other two.
  if (!value_) throw services::NullReferenceError("a check page shows a result before it is built");
  const GoverningValue* check = CheckOf(entry, kind_.BlockMember);
  // Without a governing check, the value and the ratio are still written, from empty input, so
  // nothing from the previous result remains.
  value_->SetValueText(FormatValue(check ? std::optional<BoundedDouble>(check->Demand) : std::nullopt));
  first_->SetValueText(FormatValue(FirstValueOf(entry, kind_, check)));
  ratio_->SetValueText(results::ResultFormatter::FormatPercent(check ? check->Ratio : std::nullopt));
  for (const auto& cell : {first_, value_, ratio_}) cell->Refresh();

  bool hiddenChanged = false;
  // The theme is needed only for the limit cells, so a page without limit states, such as
  // deflection, can show a result without one.
  if (!limits_.empty()) {
    const std::shared_ptr<framework::Theme> theme = framework::Theme::Current();
    if (!theme) throw services::NullReferenceError("a check page shows its limit states without a theme");
    const framework::ControlStyle style = theme->DefaultStyle();
    const std::optional<LimitItems> items = kind_.Items ? kind_.Items(entry) : std::nullopt;
    for (std::size_t i = 0; i < limits_.size(); ++i) {
      // No items, or fewer items than cells, gives a null item, and ShowLimitState hides that
      // cell.
      const SharedCheckResult item = items && i < items->size() ? (*items)[i] : nullptr;
      // The call stands on the left of the || on purpose: the other way round, the first change
      // would short-circuit the rest and leave the later cells with old values.
      hiddenChanged = ShowLimitState(*limits_[i], item, style) || hiddenChanged;
    }
  }
  // Cells that only change their text keep their places, so a new layout is requested only when a
  // cell appears or disappears, or when the table demands it.
  if (hiddenChanged || kind_.AlwaysLayout) InvalidateLayout();
}

std::optional<PageRow> CheckPage::CreateRow(const std::shared_ptr<const engine::records::ResolvedPiece>& piece,
                                            engine::analysis::FormulaPositions positions,
                                            const numeric::UnitPreferences& units, const services::TextRecord& format,
                                            std::string_view variable, const PiecesValue& options) const {
  // The table's row kinds are the only page-specific input; an empty result means there is no row
  // for this piece.
  return MakeFormulaRow(kind_.Rows(), piece, positions, units, format, variable, options);
}

// Each constructor pairs a table entry with the matching content object. The entries are function
// statics, so they exist by the time the base class receives them.
DeflectionPage::DeflectionPage() : CheckPage(CheckPageKind::Deflection(), std::make_shared<DeflectionPageContent>()) {}
FlexurePage::FlexurePage() : CheckPage(CheckPageKind::Flexure(), std::make_shared<FlexurePageContent>()) {}
ShearPage::ShearPage() : CheckPage(CheckPageKind::Shear(), std::make_shared<ShearPageContent>()) {}
TensionPage::TensionPage() : CheckPage(CheckPageKind::Tension(), std::make_shared<TensionPageContent>()) {}
CompressionPage::CompressionPage()
    : CheckPage(CheckPageKind::Compression(), std::make_shared<CompressionPageContent>()) {}

}  // namespace ui::calculation
