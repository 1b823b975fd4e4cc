/*
 * Lists the point and range loads of the page's scene and lets the user edit one load per panel.
 * The list view collects entries from the editor's model, and SetSource turns an entry into
 * limits, units, visibility and commit handlers for one shared set of rows. A commit from a row or
 * from the category control goes through EditElement into a copy of the element, never into the
 * listed one. SetSource needs the rows from BuildContent and connects handlers only while the
 * panel is attached, so OnAttached runs it again. The header is drawn from the rows' edit states
 * and the element's category.
 */
#include "ui/results/lists/LoadList.h"

#include "engine/codes/combinations/LoadCategory.h"
#include "engine/records/ElementKindTags.h"
#include "numeric/QuantityKindTags.h"
#include "ui/framework/theme/LayoutMetrics.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/screens/services/PageSubject.h"
#include "ui/results/entry/TextKeys.h"
#include "ui/results/panels/InputPanel.h"
#include "ui/sketch/entry/ValueEditState.h"
#include "ui/sketch/values/ResultRow.h"
#include "ui/symbols/editor/AngleEditing.h"
#include "ui/symbols/editor/SymbolEditing.h"
#include "ui/symbols/editor/SymbolModel.h"
#include "ui/symbols/editor/SymbolSceneEditor.h"
#include "ui/symbols/scene/IInputValue.h"
#include "ui/symbols/scene/SymbolScene.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/core/KeyedRegistry.h"
#include "util/core/TextRegistry.h"

namespace ui::results {

namespace {

using numeric::Quantity;
using UnitTags = numeric::QuantityKindTags;

// Zero in the unit of the given value, so that a row's lower limit is shown in the same unit as
// its value.
Quantity ZeroIn(const Quantity& like) { return Quantity::FromBaseValueShownIn(like.Unit(), 0.0); }

// The category text a record holds, from the code chosen.
std::optional<std::string> CategoryTextOf(const std::optional<int>& code) {
  // Code 7 becomes the text "7"; no code becomes no text, which CategoryValue reads back as no
  // category.
  return code ? std::optional<std::string>(std::to_string(*code)) : std::nullopt;
}

// The result points into the element and is valid only while the element lives. Null means the
// element is neither a point nor a range load; a pointer to an empty optional means a load without
// a category. Callers must keep the two apart.
const std::optional<std::string>* CategoryOf(symbols::IInputValue& element) {
  if (const auto* point = element.AsInputValue()) return &point->Category;
  if (const auto* range = element.AsRangeInputValue()) return &range->Category;
  return nullptr;
}

}  // namespace

// --- LoadCategoryCatalog ---

const std::vector<LoadCategoryEntry>& LoadCategoryCatalog::Entries() {
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid.
  static const std::vector<LoadCategoryEntry> entries = [] {
    std::vector<LoadCategoryEntry> made;
    // Codes 1 to 21, both included. CategoryChoices casts the same number to the text and note
    // enums, so a code added here needs an entry in both.
    for (int code = 1; code <= 21; ++code) {
      made.push_back(LoadCategoryEntry{code, [](const screens::PageSubject&) { return true; }});
    }
    return made;
  }();
  return entries;
}

// --- LoadPanel ---

std::vector<std::shared_ptr<sketch::ResultRow>> LoadPanel::Rows() const {
  // The pointers are null until BuildContent has run, so callers that can run earlier test each
  // one.
  return {position_, endPosition_, angle_, value_, endValue_};
}

// The first choice carries no code and is enabled for every subject. A catalogue entry is enabled
// when there is no subject, when it has no AppliesTo, or when AppliesTo accepts the subject.
std::vector<LoadCategoryChoice> LoadPanel::CategoryChoices(const screens::PageSubject* subject,
                                                           const std::vector<LoadCategoryEntry>& catalogue) {
  const auto& registry = util::TextRegistry::Default();
  const std::string none(sketch::ResultRow::kDefaultEmptyText);
  std::vector<LoadCategoryChoice> choices{LoadCategoryChoice{std::nullopt, none, none, true}};
  for (const LoadCategoryEntry& entry : catalogue) {
    choices.push_back(LoadCategoryChoice{
        entry.Code, util::GetLocalizedText(registry, static_cast<LoadCategoryText>(entry.Code)),
        util::GetLocalizedText(registry, static_cast<LoadCategoryNote>(entry.Code)),
        subject == nullptr || !entry.AppliesTo || entry.AppliesTo(*subject)});
  }
  return choices;
}

std::optional<int> LoadPanel::CategoryValue(const std::optional<std::string>& category) {
  if (!category) return std::nullopt;
  return engine::codes::CombinationRules::ParseCategory(*category);
}

// The rows are created together, so SetSource takes a non-null position_ as proof that the others
// exist. The force kind of value_ is only a start: SetSource sets the kind that fits the load.
void LoadPanel::BuildContent() {
  ItemPanel::BuildContent();
  position_ = MakeRow(UnitTags::Length);
  endPosition_ = MakeRow(UnitTags::Length);
  angle_ = MakeRow(UnitTags::Angle);
  value_ = MakeRow(UnitTags::Force);
  endValue_ = MakeRow(UnitTags::ForcePerLength);
  category_ = std::make_shared<CategoryControl>();
  category_->SetReadOnly(IsReadOnly());
  AddChildren({position_, endPosition_, angle_, value_, endValue_, category_});
}

void LoadPanel::OnAttached() {
  ItemPanel::OnAttached();
  if (category_) {
    category_->SetReadOnly(IsReadOnly());
    category_->EnableTap();
    category_->SetSelectionChanged([this](const std::optional<int>& value) { CommitCategory(value); });
  }
  // A SetSource made before attaching filled the rows but connected no commits, because
  // EditStarted was still empty. Binding the same element again, after the base member has run,
  // connects them.
  if (Source()) SetSource(ItemEntry{{}, SourceKey(), Source()});
}

void LoadPanel::OnDetached() {
  ItemPanel::OnDetached();
  for (const auto& row : Rows()) {
    if (row) DisconnectRow(*row);
  }
  if (category_) {
    category_->DisableTap();
    // The handler captures this panel; clearing it keeps a control that outlives the panel from
    // calling into it.
    category_->SetSelectionChanged(nullptr);
  }
}

void LoadPanel::OnTreeChanged() {
  ItemPanel::OnTreeChanged();
  for (const auto& row : Rows()) {
    if (row) InputPanel::StyleRow(*row, IsReadOnly(), std::nullopt);
  }
  const auto theme = symbols::AppTheme::Current();
  if (category_ && theme) {
    // Editable, the control lies on the faint overlay the rows use; read-only, on the panel itself.
    category_->ApplyThemeStyles(theme->DefaultStyle(),
                                IsReadOnly() ? std::nullopt : std::optional<geometry::ColorRgba>(theme->FaintOverlay()));
  }
}

// Writes into whichever form the copy has; a choice without a code clears the category.
void LoadPanel::CommitCategory(const std::optional<int>& value) {
  (void)EditElement([&](symbols::IInputValue& copy) {
    if (auto* point = copy.AsInputValue()) point->Category = CategoryTextOf(value);
    if (auto* range = copy.AsRangeInputValue()) range->Category = CategoryTextOf(value);
  });
}

bool LoadPanel::IsEditing() const {
  for (const auto& row : Rows()) {
    if (row && row->Layer() && row->Layer()->IsEditing()) return true;
  }
  return false;
}

void LoadPanel::SetSource(const ItemEntry& entry) {
  // Kept before subject_ is overwritten, for the comparison that decides on a redraw below.
  const auto previousSubject = subject_;
  SetSourceElement(entry);
  subject_ = Controller() ? Controller()->GetSubject() : nullptr;
  // Element and subject are stored by now, so a bind that comes before BuildContent is not lost:
  // OnAttached repeats it from Source().
  if (!position_ || !entry.Element) return;
  symbols::IInputValue& element = *entry.Element;
  if (category_) {
    std::vector<CategoryControl::Entry> items;
    for (const LoadCategoryChoice& choice : CategoryChoices(subject_.get())) {
      items.push_back(CategoryControl::Entry{choice.Value, choice.SecondText, choice.Text, choice.IsEnabled});
    }
    category_->SetItems(std::move(items));
    const auto* category = CategoryOf(element);
    category_->SetSelectedValue(category ? CategoryValue(*category) : std::nullopt);
    category_->SetHidden(!subject_);
  }
  // Subjects are compared by content: two separate but equal objects cause no redraw, while
  // gaining or losing the subject does.
  const bool subjectChanged = (previousSubject == nullptr) != (subject_ == nullptr) ||
                              (previousSubject && subject_ && !(*previousSubject == *subject_));
  if (subjectChanged) RequestRedraw();
  const double length = MemberLength();
  // The member length as upper limit, in the row's own unit: a 6 m member limits a position shown
  // in millimetres to 6000. Without a positive length there is no limit, since a limit of 0 would
  // leave no room for any position but 0.
  const auto upper = [&](const Quantity& like) -> std::optional<Quantity> {
    if (!(length > 0.0)) return std::nullopt;
    return Quantity::FromBaseValueShownIn(like.Unit(), length);
  };
  const bool attached = static_cast<bool>(EditStarted());
  // The write function receives the copy made by EditElement and must change only that, not the
  // element bound here.
  const auto connect = [&](sketch::ResultRow& row, std::function<void(symbols::IInputValue&, const Quantity&)> write) {
    if (!attached) return;
    ConnectRow(row, [this, write = std::move(write)](const Quantity& value) {
      (void)EditElement([&](symbols::IInputValue& copy) { write(copy, value); });
    });
  };
  if (const auto* point = element.AsInputValue()) {
    // A point load without a kind counts as a moment: its value takes the moment unit and its
    // angle row is hidden.
    const bool force = point->Kind.value_or(std::string()) == UnitTags::Force;
    ShowRow(*position_, true);
    position_->SetEditState(EditStateOf(*position_, point->Position, ZeroIn(point->Position), upper(point->Position)));
    connect(*position_, [](symbols::IInputValue& copy, const Quantity& q) { copy.AsInputValue()->Position = q; });
    ShowRow(*endPosition_, false);
    ShowRow(*endValue_, false);
    // The panel may have shown a range load before. Its commit handlers use AsRangeInputValue()
    // without a null test, so they must not stay connected for a point load.
    DisconnectRow(*endPosition_);
    DisconnectRow(*endValue_);
    ShowRow(*value_, true);
    // The kind is set before the edit state is made, because EditStateOf takes the kind from the
    // row.
    value_->SetUnitKind(std::string(force ? UnitTags::Force : UnitTags::Moment));
    value_->SetEditState(EditStateOf(*value_, point->Value));
    connect(*value_, [](symbols::IInputValue& copy, const Quantity& q) { copy.AsInputValue()->Value = q; });
    ShowRow(*angle_, force);
  } else if (const auto* range = element.AsRangeInputValue()) {
    ShowRow(*position_, true);
    position_->SetEditState(
        EditStateOf(*position_, range->StartPosition, ZeroIn(range->StartPosition), upper(range->StartPosition)));
    connect(*position_, [](symbols::IInputValue& copy, const Quantity& q) { copy.AsRangeInputValue()->StartPosition = q; });
    // An end before the start would turn the load round: the start is the end's lower limit.
    ShowRow(*endPosition_, true);
    // The start is converted to the end's display unit first: a start of 2 m under an end shown in
    // centimetres gives a lower limit of 200.
    endPosition_->SetEditState(EditStateOf(*endPosition_, range->EndPosition,
                                           range->StartPosition.WithDisplayUnitChecked(range->EndPosition.Unit()),
                                           upper(range->EndPosition)));
    connect(*endPosition_, [](symbols::IInputValue& copy, const Quantity& q) { copy.AsRangeInputValue()->EndPosition = q; });
    ShowRow(*value_, true);
    value_->SetUnitKind(std::string(UnitTags::ForcePerLength));
    value_->SetEditState(EditStateOf(*value_, range->StartValue));
    connect(*value_, [](symbols::IInputValue& copy, const Quantity& q) { copy.AsRangeInputValue()->StartValue = q; });
    ShowRow(*endValue_, true);
    endValue_->SetEditState(EditStateOf(*endValue_, range->EndValue));
    connect(*endValue_, [](symbols::IInputValue& copy, const Quantity& q) { copy.AsRangeInputValue()->EndValue = q; });
    ShowRow(*angle_, true);
  } else {
    return;
  }
  // Relies on the ShowRow calls above, which have already decided whether this load shows an
  // angle.
  if (!angle_->Hidden()) {
    angle_->SetEditState(symbols::AngleEditing::CreateAngleRow(element));
    connect(*angle_, [](symbols::IInputValue& copy, const Quantity& q) { symbols::AngleEditing::SetAngle(copy, q); });
  } else {
    DisconnectRow(*angle_);
  }
  for (const auto& row : Rows()) row->Refresh();
  // Rows may have been shown or hidden, which changes how the strip's width is shared out.
  InvalidateLayout();
}

void LoadPanel::LayoutChildren() {
  ItemPanel::LayoutChildren();
  // Cells pair with kWeights by index. The angle comes last here but third in Rows(), so the two
  // orders must not be swapped.
  const std::array<std::shared_ptr<framework::Element>, 5> cells = {position_, endPosition_, value_, endValue_,
                                                                    angle_};
  LayoutValueStrip(cells, kWeights, ItemGeometry::HeaderHeight);
  // Placed after LayoutValueStrip, which writes StripLeft. The control is centred in the header
  // band: with a row height of 24 in the 44-point band its top is (44 - 24) * 0.5 = 10.
  if (category_) {
    const double rowHeight = ItemGeometry::RowHeight();
    category_->SetFrame(geometry::Box2D::Init(
        StripLeft(), framework::LayoutMetrics::Snap((ItemGeometry::HeaderHeight - rowHeight) * 0.5),
        ItemGeometry::HeaderHeight, rowHeight));
    category_->SetHidden(!subject_);
  }
}

// A hidden row gives no value, so a point load passes none for the end value and DrawHeader uses
// its -1 for it.
void LoadPanel::DrawContent(geometry::IDrawingTarget& target) {
  const auto entered = [](const std::shared_ptr<sketch::ResultRow>& row) -> std::optional<double> {
    if (!row || row->Hidden()) return std::nullopt;
    const auto state = row->CurrentEditState();
    if (!state) return std::nullopt;
    const auto quantity = state->GetQuantity();
    return quantity ? std::optional<double>(quantity->BaseValue()) : std::nullopt;
  };
  // The label is the caption of the load's category; the no-category choice stands for a load
  // without one, and a code no choice has leaves the kind's caption.
  std::optional<std::string> label;
  if (const auto* category = Source() ? CategoryOf(*Source()) : nullptr) {
    const std::optional<int> value = CategoryValue(*category);
    // An absent category has no value and matches the first choice. Text that yields no code also
    // has no value, and without this test it would wrongly get that same label. A code such as 99
    // passes but matches no choice, so the label stays empty.
    if (!*category || value) {
      for (const LoadCategoryChoice& choice : CategoryChoices(nullptr)) {
        if (choice.Value == value) {
          label = choice.Text;
          break;
        }
      }
    }
  }
  DrawHeader(target, entered(value_), entered(endValue_), label);
}

// --- LoadListView ---

std::string LoadListView::Title() const {
  return util::GetLocalizedText(util::TextRegistry::Default(), SectionText::LoadListTitle);
}

std::shared_ptr<ItemPanel> LoadListView::CreatePanel() const { return std::make_shared<LoadPanel>(); }

// Without an editor the list is empty. Point loads are gathered before range loads, then
// SortedByPosition sets the final order; entries share the model's elements instead of copying
// them.
std::vector<ItemEntry> LoadListView::Items() const {
  std::vector<ItemEntry> entries;
  if (!Editor()) return entries;
  const auto& model = Editor()->Editing().Model();
  for (const auto& element : model->InputValues()) {
    if (element) entries.push_back(ItemEntry{{}, KeyOf(*element), element});
  }
  for (const auto& element : model->RangeInputValues()) {
    const auto* range = element ? element->AsRangeInputValue() : nullptr;
    // Self-weight loads are left out, so they get no panel and cannot be edited from this list.
    if (range && !range->IsSelfWeight) entries.push_back(ItemEntry{{}, KeyOf(*element), element});
  }
  return SortedByPosition(std::move(entries));
}

}  // namespace ui::results
