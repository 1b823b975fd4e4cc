// CombinationCell and CombinationStrip: the load combinations of the design as scaled-load cards.
#include "ui/results/lists/CombinationStrip.h"

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/records/DesignInput.h"
#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/DrawingTargetExtensions.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "services/core/Log.h"
#include "services/core/TextRecord.h"
#include "ui/calculation/styles/ViewBounds.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/theme/LayoutMetrics.h"
#include "ui/framework/theme/Theme.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/symbols/scene/DrawingStyleSet.h"
#include "ui/symbols/scene/SymbolScene.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::results {

namespace {

using engine::codes::LoadCombination;
using framework::LayoutMetrics;

// A card's scene: inset fixed (not derived from the card's width), no editing handles, no dimmed
// items, small symbols.
constexpr double kSceneInset = 72.6;
constexpr double kSymbolSize = 13.2;
// The member's axis on a card whose scene has no section figure.
constexpr double kAxisWidth = 2.0;
// The scene's number format: two significant digits on the small cards.
constexpr std::int32_t kCardDigits = 2;

// 44/3 is about 14.67 before snapping. The caption's left offset, the gap between groups of cards
// and the strip's smallest side inset all use it.
double SmallSpacing() { return LayoutMetrics::Snap(44.0 / 3.0); }

// The factor of every load the combination has a term for, by the load's key.
std::unordered_map<std::string, double> FactorsOf(const LoadCombination& combination) {
  std::unordered_map<std::string, double> factors;
  if (combination.Terms) {
    // A later term for the same load replaces the earlier one and is not added to it: factors 1.2
    // and then 0.5 leave 0.5.
    for (const auto& term : *combination.Terms) factors.insert_or_assign(term.Load.Key, term.EffectiveFactor());
  }
  return factors;
}

}  // namespace

// --- CombinationCell ---

CombinationCell::CombinationCell() {
  // The scene is set up before it is moved into the editing object; from then on it is reached
  // through Scene().
  auto scene = symbols::SymbolScene::Create();
  scene->SetMarginOverride(kSceneInset);
  scene->SetShowPrimaryHandles(false);
  scene->SetDimUnselected(false);
  editing_ = std::make_unique<symbols::SymbolEditing>(std::move(scene));
}

CombinationCell::~CombinationCell() = default;

const std::shared_ptr<symbols::SymbolScene>& CombinationCell::Scene() const { return editing_->Scene(); }

std::string CombinationCell::CaptionText(const LoadCombination& combination) {
  const auto kind = static_cast<std::int32_t>(combination.Label.Kind);
  // Guards the index into kCategoryPrefixes. Kinds 0 to 3 have a prefix; any other value is logged
  // and the card shows the bare label text.
  if (kind < 0 || kind > 3) {
    services::Log::Level2("a load combination of unknown kind " + std::to_string(kind) +
                               " is shown without its prefix");
    return combination.Label.Text;
  }
  return std::string(kCategoryPrefixes[kind]) + std::string(kSeparator) + combination.Label.Text;
}

// Compares the descriptions, not the pointers, so a combination that was rebuilt with the same
// text still counts as current. Two cards with equal descriptions would both be drawn as current.
bool CombinationCell::IsCurrent() const {
  if (controller_ == nullptr || !combination_) return false;
  const auto& current = controller_->SelectedCombination();
  return current && current->Describe() == combination_->Describe();
}

void CombinationCell::OnTreeChanged() {
  Element::OnTreeChanged();
  Scene()->SetSymbolSize(kSymbolSize);
  Scene()->SetStyle(symbols::DrawingStyleSet::CreateCompact());
}

void CombinationCell::BuildContent() {
  Element::BuildContent();
  AttachTap();
}

void CombinationCell::OnAttached() {
  Element::OnAttached();
  AttachTap();
}

// Called from both BuildContent and OnAttached, because OnDetached clears the action and a cell
// that is attached again needs it back.
void CombinationCell::AttachTap() {
  SetTapAction([this](framework::Element&) {
    // A tap on a cell that has no controller or has not been bound yet does nothing.
    if (controller_ == nullptr || !combination_) return;
    controller_->SelectCombination(combination_);
    Refresh();
  });
}

void CombinationCell::OnDetached() {
  // The action captures this cell, so it is dropped when the cell leaves the tree.
  SetTapAction({});
  Element::OnDetached();
}

// Puts the row's already scaled loads into a new DesignInput, so the scene works on a design of
// its own and not on the page's. Reused cells come through here again on every update, so
// everything that depends on the combination has to be set here.
void CombinationCell::Bind(std::shared_ptr<const LoadCombination> combination, const CombinationRow& row,
                           const CombinationSource& source, const navigation::PageController& page) {
  combination_ = std::move(combination);
  auto design = std::make_shared<engine::records::DesignInput>();
  design->Length = row.MemberLength;
  design->Inclination = row.Inclination;
  design->Summary = row.Summary;
  design->Model = row.Model;
  for (const auto& load : row.PointLoads) design->PointLoads->Add(load);
  for (const auto& load : row.DistributedLoads) design->DistributedLoads->Add(load);

  const auto& scene = Scene();
  scene->SetUnitPreferences(std::make_shared<const numeric::UnitPreferences>(page.PageUnits()));
  scene->SetNumberFormat(services::TextRecord(page.PageUnitContext().Text.value_or(std::string()), kCardDigits));
  // The source's elements come first and its extra ones after them, joined in a local list so that
  // the source is not changed.
  symbols::InputList extra = source.Elements;
  extra.insert(extra.end(), source.Extra.begin(), source.Extra.end());
  editing_->BindElementEditor(design, row.MemberLength, row.Inclination, &extra, nullptr);
  // A reused cell may still have a selection from its previous binding.
  scene->SetSelected(nullptr);
  Refresh();
}

// Paints from back to front: the card, the scene, the axis line if needed, and the caption last so
// that nothing here covers it.
void CombinationCell::DrawContent(geometry::IDrawingTarget& target) {
  const geometry::Box2D box = Bounds();
  const double w = box.Width();
  const double h = box.Height();
  const auto theme = symbols::AppTheme::Current();
  const framework::ControlStyle style = theme->DefaultStyle();
  // The current card takes the faint selected fill, under which the load symbols stay legible.
  const geometry::ColorRgba fill =
      IsCurrent() ? style.SelectedFaint.Second.value_or(style.SelectedFaint.Main)
                  : (alternateBackground_ ? theme->TertiaryBackground() : theme->SecondaryBackground());
  // The card, 4 narrower than the cell and centred in it.
  const geometry::SolidBrush brush(fill);
  // For a cell 200 wide the card starts at 2 and is 196 wide; below a width of 4 the result is
  // held at 0 instead of going negative.
  target.FillRoundedRectangle(&brush, 2.0, 0.0, std::max(0.0, w - 4.0), h, kCornerRadius);
  const auto& scene = Scene();
  scene->Render(target, box, std::nullopt, std::nullopt, true);
  // Without the page's section figure the member is its axis line.
  if (!scene->DesignEntry() && scene->Length()) {
    const geometry::Pen pen(style.TextSecondary.Main, kAxisWidth);
    const numeric::DoubleVector start = scene->AxisStart();
    const numeric::DoubleVector end = scene->AxisEnd();
    target.DrawLine(&pen, start.X(), start.Y(), end.X(), end.Y());
  }
  if (combination_) {
    const geometry::SolidBrush text(style.TextSecondary.Main);
    target.DrawText(CaptionText(*combination_), framework::Theme::Current()->Font12(), &text, SmallSpacing(), 22.0);
  }
}

// --- CombinationStrip ---

CombinationRow CombinationStrip::BuildRow(const CombinationSubject& subject, const LoadCombination& combination) {
  // Only loads with a term in the combination reach the row. A load without one is left out, not
  // shown with factor 1.
  const auto factors = FactorsOf(combination);
  CombinationRow row;
  row.MemberLength = subject.Request.MemberLength;
  row.Inclination = subject.Request.Inclination;
  row.Summary = subject.Request.MemberSummary;
  row.Model = subject.Request.MemberModel;
  for (const auto& load : subject.PointLoads) {
    // A missing load, or one without an id, cannot be matched to a factor.
    if (!load || !load->Id) continue;
    const auto found = factors.find(*load->Id);
    if (found == factors.end()) continue;
    // The scaling is done on a copy, so the subject's load keeps its value for the next
    // combination: 10 with factor 1.5 gives 15 in this row only.
    engine::records::InputValue scaled = *load;
    scaled.Value = load->Value.WithValue(load->Value.Value() * found->second);
    row.PointLoads.push_back(std::move(scaled));
  }
  for (const auto& load : subject.DistributedLoads) {
    if (!load || !load->Id) continue;
    const auto found = factors.find(*load->Id);
    if (found == factors.end()) continue;
    engine::records::RangeInputValue scaled = *load;
    // Both ends take the same factor, which keeps the load's shape: 4 to 8 with factor 1.5 becomes
    // 6 to 12.
    scaled.StartValue = load->StartValue.WithValue(load->StartValue.Value() * found->second);
    scaled.EndValue = load->EndValue.WithValue(load->EndValue.Value() * found->second);
    row.DistributedLoads.push_back(std::move(scaled));
  }
  // HasLeadingFactor asks only whether the combination has a term for the leading load.
  // LeadingLoadValue also needs a distributed load with that id in the row, and takes the start
  // value after scaling from the first one found.
  if (combination.LeadingKey) {
    row.HasLeadingFactor = factors.contains(*combination.LeadingKey);
    for (const auto& load : row.DistributedLoads) {
      if (load.Id == combination.LeadingKey) {
        row.LeadingLoadValue = load.StartValue.BaseValue();
        break;
      }
    }
  }
  return row;
}

void CombinationStrip::Post(const std::shared_ptr<CombinationStrip>& strip, CombinationSubject subject) {
  // The queued task holds the strip weakly, so it does not keep the strip alive and does nothing
  // if the strip is gone by then. The subject is moved into the task, which therefore owns its
  // data.
  const std::weak_ptr<CombinationStrip> weak = strip;
  framework::DispatcherAccess::Required()->RunOnMainThread([weak, subject = std::move(subject)] {
    if (const auto target = weak.lock()) target->Update(subject);
  });
}

// Runs in two passes: the first reuses or creates cells and puts them in order, the second binds
// them. Matching by description lets a card keep its cell when combinations are added, removed or
// moved.
void CombinationStrip::Update(const CombinationSubject& subject) {
  // The cells there are, by (text, occurrence of the text).
  std::map<std::pair<std::string, int>, std::shared_ptr<CombinationCell>> old;
  {
    std::map<std::string, int> seen;
    for (const auto& cell : cells_) {
      const std::string text = cell->Combination() ? cell->Combination()->Describe() : std::string();
      // The counter keeps equal texts apart: two cells described as "A" get the keys ("A", 0) and
      // ("A", 1).
      old.emplace(std::make_pair(text, seen[text]++), cell);
    }
  }
  std::vector<std::shared_ptr<CombinationCell>> cells;
  std::map<std::string, int> seen;
  for (const auto& [combination, source] : subject.Combinations) {
    if (!combination) continue;
    const std::string text = combination->Describe();
    const auto key = std::make_pair(text, seen[text]++);
    std::shared_ptr<CombinationCell> cell;
    if (const auto found = old.find(key); found != old.end()) {
      cell = found->second;
      // Taking a reused cell out of the map leaves exactly the cells to be released at the end.
      old.erase(found);
    } else {
      cell = std::make_shared<CombinationCell>();
      cell->SetController(controller_);
      cell->SetAlternateBackground(alternateBackground_);
    }
    cells.push_back(std::move(cell));
  }
  // Compares the cell pointers and their order, so it must come before cells_ is replaced. New
  // values in the same cells do not count as a change.
  const bool changed = cells != cells_;
  // The cells left over leave the strip (and the tree) with their views.
  cells_ = cells;
  // The new child list is set before the leftover cells are released, so they are no longer the
  // strip's children at that point.
  SetChildrenInOrder(ElementList(cells.begin(), cells.end()));
  for (const auto& [cell, leftOver] : old) {
    static_cast<void>(cell);
    leftOver->Release();
  }
  std::size_t i = 0;
  for (const auto& [combination, source] : subject.Combinations) {
    // Must skip the same entries as the first loop: i counts only real combinations, and a
    // different test would bind them to the wrong cells.
    if (!combination) continue;
    // Without a controller the cells are still laid out but stay unbound.
    if (controller_ != nullptr) cells_[i]->Bind(combination, BuildRow(subject, *combination), source, *controller_);
    ++i;
  }
  if (changed) InvalidateLayout();
}

numeric::DoubleVector CombinationStrip::Measure() const { return numeric::DoubleVector::CreateXY(0.0, Height); }

double CombinationStrip::MeasureHeight(double) const { return Height; }

// Sets each cell's width and group gap first, then measures them together, since the centring
// inset depends on the total.
void CombinationStrip::LayoutChildren() {
  const geometry::Box2D box = Bounds();
  const double width = box.Width();
  const double cellWidth = std::min(width, MaxCellWidth);
  const LoadCombination* previous = nullptr;
  for (const auto& cell : cells_) {
    cell->SetRequestedSize(numeric::DoubleVector::CreateXY(cellWidth, 0.0));
    double gap = 0.0;
    const LoadCombination* current = cell->Combination().get();
    if (previous != nullptr && current != nullptr &&
        (previous->Label.Text != current->Label.Text || previous->Label.Kind != current->Label.Kind)) {
      // Opens a gap where the label's text or kind differs from the previous cell's; the first
      // cell gets none.
      gap = SmallSpacing();
    }
    cell->SetMargins(framework::Margins(0.0, 0.0, gap, 0.0));
    previous = current;
  }
  const ElementList children(cells_.begin(), cells_.end());
  const double total = calculation::ViewBounds::Measure(children, box.Height()).X();
  // Centres the cells when there is room: width 1000 and total 800 give 100 before snapping. A
  // total of 990 would give 5, and one above the width a negative value, so the small spacing
  // applies there.
  const double inset = std::max(SmallSpacing(), LayoutMetrics::Snap((width - total) / 2.0));
  const numeric::DoubleVector extent =
      calculation::ViewBounds::Union(children, numeric::DoubleVector::CreateXY(inset, 0.0), box.Height());
  ForwardObject(numeric::DoubleVector::CreateXY(2.0 * inset + extent.X(), extent.Y()));
}

}  // namespace ui::results
