/*
 * Runs one element's panel in a load or support list: it draws the header band, places the value
 * cells, offers the menu and turns edits into model changes. ItemListView supplies the controller,
 * editor and entry; source_ and sourceKey_ then name the element that selection, menu and edits
 * act on. LayoutValueStrip has to run before DrawHeader, which maps positions from the stripLeft_
 * stored there. Rows leave MakeRow disconnected and accept values only after ConnectRow.
 * EditElement swaps the element for a changed copy and asks the controller for a refresh.
 */
#include "ui/results/lists/ItemPanel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "geometry/drawing/DrawingTargetExtensions.h"
#include "geometry/drawing/FontSpec.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "services/guard/Guard.h"
#include "ui/framework/theme/Theme.h"
#include "ui/results/lists/ElementKinds.h"
#include "ui/symbols/editor/SymbolTemplates.h"
#include "ui/symbols/scene/DrawingStyleSet.h"
#include "ui/symbols/theme/AppTheme.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/theme/LayoutMetrics.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/results/entry/TextKeys.h"
#include "ui/results/lists/ItemListView.h"
#include "ui/sketch/entry/ValueEditState.h"
#include "ui/sketch/values/ResultRow.h"
#include "ui/screens/routing/KeypadPresenter.h"
#include "ui/symbols/editor/SymbolEditing.h"
#include "ui/symbols/editor/SymbolModel.h"
#include "ui/symbols/editor/SymbolSceneEditor.h"
#include "ui/symbols/scene/IInputValue.h"
#include "ui/symbols/scene/SceneElement.h"
#include "ui/symbols/scene/SymbolScene.h"
#include "util/core/KeyedRegistry.h"
#include "util/core/TextRegistry.h"

namespace ui::results {

namespace {

// A new element over a copy of the element's record; null for an element without one.
std::shared_ptr<symbols::IInputValue> CopyOf(symbols::IInputValue& element) {
  if (const auto* point = element.AsInputValue()) return std::make_shared<symbols::InputValueElement>(*point);
  if (const auto* range = element.AsRangeInputValue()) return std::make_shared<symbols::InputValueElement>(*range);
  if (const auto* bound = element.AsBoundInputValue()) return std::make_shared<symbols::InputValueElement>(*bound);
  return nullptr;
}

}  // namespace

// Before snapping this is 30.8 + 14.67 = 45.47, which with the header of 44 makes a panel about
// 89.5 high. The list adds up these heights to place its stack.
double ItemPanel::PanelHeight() { return ItemGeometry::RowHeight() + ItemGeometry::SmallSpacing(); }

numeric::DoubleVector ItemPanel::Measure() const {
  return numeric::DoubleVector::CreateXY(0.0, ItemGeometry::HeaderHeight + PanelHeight());
}

double ItemPanel::MeasureHeight(double /*width*/) const { return Measure().Y(); }

// Both members change together: selection and removal go by the key, duplicating and editing by
// the element.
void ItemPanel::SetSourceElement(const ItemEntry& entry) {
  source_ = entry.Element;
  sourceKey_ = entry.Key;
}

void ItemPanel::BuildContent() {
  const auto theme = framework::Theme::Current();
  menuButton_ = theme ? framework::LabeledControl::Create(kMenuButtonCaption, theme->DefaultStyle(), std::nullopt)
                      : std::make_shared<framework::LabeledControl>();
  menuButton_->SetText(kMenuButtonCaption);
  menuButton_->SetHidden(isReadOnly_);
  AddChildren({menuButton_});
}

void ItemPanel::OnAttached() {
  // The callbacks hold a bare this, so OnDetached clears them. Rows reach OnEditStarted through
  // editStarted_, so a keypad opened on a detached panel's row selects and places nothing.
  editStarted_ = [this] { OnEditStarted(); };
  if (menuButton_) menuButton_->SetTapAction([this](framework::Element&) { ShowMenu(); });
}

void ItemPanel::OnDetached() {
  editStarted_ = nullptr;
  if (menuButton_) menuButton_->SetTapAction(nullptr);
}

void ItemPanel::LayoutChildren() {
  const double width = Bounds().Width();
  if (menuButton_) {
    // Bind can change the read-only flag after BuildContent, so it is applied again at each
    // layout. In a panel 400 wide the button takes x from 356 to 400.
    menuButton_->SetHidden(isReadOnly_);
    menuButton_->SetFrame(geometry::Box2D::Init(width - ItemGeometry::HeaderHeight, 0.0, ItemGeometry::HeaderHeight,
                                                ItemGeometry::HeaderHeight));
  }
}

void ItemPanel::OnPressChanged(bool pressed) {
  framework::PlainView::OnPressChanged(pressed);
  pressed_ = pressed;
  RequestRedraw();
}

void ItemPanel::LayoutValueStrip(std::span<const std::shared_ptr<framework::Element>> cells,
                                 std::span<const double> weights, double top) {
  const ItemGeometry::Strip strip = ItemGeometry::StripOf(Bounds().Width(), isCompact_);
  // Kept so that DrawHeader can line up its member line with these cells.
  stripLeft_ = strip.Left;
  std::vector<bool> visible(cells.size());
  // Null and hidden cells take no share of the strip, so the others widen. Their frames come back
  // absent, which also keeps the null ones from being used in the loop below.
  for (std::size_t i = 0; i < cells.size(); ++i) visible[i] = cells[i] && !cells[i]->IsHidden();
  const auto frames = ItemGeometry::PlaceCells(strip, visible, weights, top);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (frames[i]) cells[i]->SetFrame(*frames[i]);
  }
}

void ItemPanel::Select() {
  SetMarked(true);
  SelectInScene();
  if (controller_) controller_->SelectElement(source_);
}

void ItemPanel::SelectInScene() const {
  if (!editor_ || sourceKey_.empty()) return;
  const auto selected = editor_->Selection();
  // Compared by element and not by key, so an element that is already selected is not selected
  // again.
  if (selected && selected->Item() == source_) return;
  editor_->SelectById(sourceKey_, false);
}

void ItemPanel::OnEditStarted() {
  if (!controller_) return;
  SelectInScene();
  controller_->SelectElementCore(source_, true);
  // The frame is in the list's coordinates, which is why the list goes along with it. A dropped
  // panel has no owner and leaves the keypad where it is.
  if (ownerList_) {
    const geometry::Box2D frame = Frame();
    controller_->Keypad().PlaceAt(*ownerList_, frame);
  }
}

void ItemPanel::ShowMenu() {
  const auto host = framework::DispatcherAccess::Current();
  if (!host) return;
  const auto& registry = util::TextRegistry::Default();
  // The index that comes back is compared with ItemMenuChoice values, so the order of the titles
  // must match that enum.
  std::vector<std::string> titles = {util::GetLocalizedText(registry, CommonText::Duplicate),
                                     util::GetLocalizedText(registry, CommonText::Remove)};
  // The answer can arrive after the panel has gone, so the callback holds it weakly.
  const std::weak_ptr<framework::Element> weak = weak_from_this();
  host->ShowChoices(std::nullopt, std::nullopt, titles, framework::ChoiceCancel::Offer,
                    menuButton_ ? menuButton_->NativePeer() : nullptr, [weak](std::size_t index) {
                      if (const auto self = std::dynamic_pointer_cast<ItemPanel>(weak.lock())) self->OnMenuChoice(index);
                    });
}

void ItemPanel::OnMenuChoice(std::size_t index) {
  if (index != static_cast<std::size_t>(ItemMenuChoice::Duplicate) &&
      index != static_cast<std::size_t>(ItemMenuChoice::Remove)) {
    services::Guard::Fail(services::Guard::Soft(), "a list panel's menu has no choice " + std::to_string(index),
                          nullptr, 2);
    return;
  }
  if (!editor_ || !source_) return;
  if (index == static_cast<std::size_t>(ItemMenuChoice::Remove)) {
    editor_->RemoveById(sourceKey_);
  } else {
    editor_->DuplicateItem(*source_);
  }
  if (controller_) controller_->RequestRefresh();
}

std::shared_ptr<sketch::ResultRow> ItemPanel::MakeRow(std::string_view kindTag) const {
  auto row = std::make_shared<sketch::ResultRow>();
  if (controller_) row->SetPresenter(controller_->SharedKeypad());
  row->SetUnitKind(std::string(kindTag));
  // A new row starts disconnected and refuses values until ConnectRow gives it a commit function.
  DisconnectRow(*row);
  return row;
}

void ItemPanel::ConnectRow(sketch::ResultRow& row, std::function<void(const numeric::Quantity&)> commit) {
  // The handler holds a bare this, so a row that may outlive the panel must go through
  // DisconnectRow first.
  row.SetKeypadOpened([this] {
    if (editStarted_) editStarted_();
  });
  row.SetValueCommitted([commit = std::move(commit)](const std::optional<numeric::Quantity>& value) {
    if (!value) return false;
    commit(*value);
    return true;
  });
  // The pointer is taken now, so a controller set later reaches the row only through another
  // ConnectRow. The lambda is wrapped in a std::function because a std::any gives its content back
  // only under the exact stored type.
  navigation::PageController* controller = controller_;
  row.SetKeypadArgument(std::function<void()>([controller] {
    if (controller) controller->Binding().RunUnderLock();
  }));
}

void ItemPanel::DisconnectRow(sketch::ResultRow& row) {
  // Functions that do nothing replace the old handlers, so the row no longer refers to the panel
  // and answers each committed value with false.
  row.SetKeypadOpened([] {});
  row.SetValueCommitted([](const std::optional<numeric::Quantity>&) { return false; });
  row.SetKeypadArgument(std::any());
}

void ItemPanel::ShowRow(sketch::ResultRow& row, bool shown) const {
  row.SetHidden(!shown);
  // A hidden row keeps its old disabled state, which is brought up to date when it is shown again.
  if (shown) row.SetDisabled(isReadOnly_);
}

std::shared_ptr<sketch::ValueEditState> ItemPanel::EditStateOf(const sketch::ResultRow& row,
                                                               const std::optional<numeric::Quantity>& value,
                                                               const std::optional<numeric::Quantity>& lower,
                                                               const std::optional<numeric::Quantity>& upper) {
  auto state = std::make_shared<sketch::ValueEditState>();
  state->SetQuantity(value);
  state->SetKindTag(row.UnitKind());
  state->SetLowerLimit(lower);
  state->SetUpperLimit(upper);
  return state;
}

double ItemPanel::MemberLength() const {
  // Zero stands for an unknown length: MapPosition then gives nothing, and DrawHeader draws
  // neither symbol nor label.
  if (!editor_ || !editor_->Scene()) return 0.0;
  const auto& length = editor_->Scene()->Length();
  return length ? length->BaseValue() : 0.0;
}

namespace {

// The kind name of an element's record; empty for an element without one.
std::string KindNameOf(symbols::IInputValue& element) {
  if (const auto* point = element.AsInputValue()) return point->Kind.value_or(std::string());
  if (const auto* range = element.AsRangeInputValue()) return range->Kind.value_or(std::string());
  if (const auto* bound = element.AsBoundInputValue()) return bound->Kind.value_or(std::string());
  return {};
}

}  // namespace

// Paints from back to front: the separator, the fill of a pressed or marked panel, the symbol and
// the label. Without a theme nothing is painted, and without an element the symbol and label are
// left out.
void ItemPanel::DrawHeader(geometry::IDrawingTarget& target, const std::optional<double>& firstValue,
                           const std::optional<double>& secondValue, const std::optional<std::string>& labelText) {
  const auto theme = symbols::AppTheme::Current();
  if (!theme) return;
  const geometry::Box2D bounds = Bounds();
  const double width = bounds.Width();
  const double pad = isCompact_ ? 5.0 : ItemGeometry::SmallSpacing();
  if (const auto group = theme->CreateGroupFill()) {
    geometry::Pen separator = *group;
    separator.SetDashStyle(geometry::Pen::kDashed);
    const auto dashes = framework::Theme::HalfRowInset();
    separator.SetDashPattern(std::make_shared<std::vector<float>>(dashes.begin(), dashes.end()));
    if (!hidesSeparator_) target.DrawLine(&separator, pad, separator.Width() / 2.0, width - pad, separator.Width() / 2.0);
  }
  const framework::ControlStyle style = theme->DefaultStyle();
  if (pressed_ || IsMarked()) {
    const geometry::SolidBrush fill(style.Accent.Main);
    geometry::DrawingTargetExtensions::DrawBox(target, &fill, bounds, isCompact_ ? 5.0 : 0.0);
  }
  if (!source_) return;
  // A bound record marks a support, drawn in the ink colour; the other elements take the accent
  // colour.
  const bool isSupport = source_->AsBoundInputValue() != nullptr;
  const symbols::DrawingStyleSet styles = symbols::DrawingStyleSet::CreateStandard();
  const geometry::ColorRgba marker = isSupport ? styles.InkColor : styles.AccentColor;
  const auto pen = std::make_shared<geometry::Pen>(marker, 4.0);
  const ItemGeometry::MemberLine line = ItemGeometry::LineOf(width, stripLeft_);
  const double length = MemberLength();
  const double first = ItemGeometry::DirectionSign(firstValue);
  const double second = ItemGeometry::DirectionSign(secondValue);
  const std::string kind = KindNameOf(*source_);
  const auto symbol = ElementKinds::SymbolOf(kind);
  std::optional<ItemGeometry::Label> label;
  if (const auto* range = source_->AsRangeInputValue()) {
    // With a line that starts at 100 and is 400 wide, and a length of 10, positions 2 and 6 map to
    // 180 and 340. The box then starts at 180 and is 160 wide; min and max give the same box when
    // the ends are reversed.
    const auto u = ItemGeometry::MapPosition(line, range->StartPosition.BaseValue(), length);
    const auto t = ItemGeometry::MapPosition(line, range->EndPosition.BaseValue(), length);
    if (u && t) {
      // Drawn as the palette draws the kind, from the middle of the box's left side to its right;
      // at full scale with half the symbol size, so that the span keeps its length on the line.
      const double from = std::min(*u, *t);
      symbols::SymbolStamp::Draw(symbols::SymbolKind::RangeLoad, target, numeric::DoubleVector::CreateXY(from, 0.0),
                                 numeric::DoubleVector::CreateXY(std::max(*u, *t) - from, 44.0), 1.0, 22.0, 0.0, pen,
                                 first, second);
      label = ItemGeometry::SpanLabel(*u, *t, width);
    }
  } else if (const auto x = ItemGeometry::MapPosition(line, source_->Position().BaseValue(), length)) {
    // A kind without a symbol still gets its label. Otherwise the box of 44 is centred on x: at x
    // = 200 it runs from 178 to 222.
    if (symbol) {
      symbols::SymbolStamp::Draw(*symbol, target, numeric::DoubleVector::CreateXY(*x - 22.0, 0.0), numeric::DoubleVector::CreateXY(44.0, 44.0),
                                 0.5, 44.0, 0.0, pen, first, second);
    }
    label = ItemGeometry::PointLabel(*x, width);
  }
  if (!label) return;
  const std::string text = labelText ? *labelText : ElementKinds::KindCaption(kind);
  const double available = ItemGeometry::LabelWidth(*label, line, width);
  const geometry::FontSpec font = theme->Font12().ShrinkToFit(text, numeric::DoubleVector::CreateXY(available, 44.0));
  const numeric::DoubleVector size = target.MeasureText(text, font);
  const geometry::SolidBrush brush(style.Text.Main);
  // A text 14 high gives 44 - 15 = 29, the lower edge of a text centred in the band of 44. On side
  // 1 the text ends at X, so it extends away from the symbol.
  geometry::DrawingTargetExtensions::DrawTextAligned(
      target, text, font, &brush, label->X, 44.0 - (44.0 - size.Y()) / 2.0,
      label->Side == 1 ? geometry::TextAlignment::End : geometry::TextAlignment::Start);
}

bool ItemPanel::EditElement(const std::function<void(symbols::IInputValue& copy)>& edit) {
  if (!controller_ || !editor_ || !source_) return false;
  const auto old = source_;
  const auto copy = CopyOf(*old);
  if (!copy) return false;
  // The edit runs before the gate is entered, on a copy that is not yet in the model, so the gated
  // part stays short.
  edit(*copy);
  // The old record may sit in sets a calculation reads on a worker: it is replaced, never changed.
  controller_->Gate().Run([&] {
    // Remove comes before Add, so this swap does not leave both elements in the model at once.
    const auto& model = editor_->Editing().Model();
    (void)model->Remove(*old);
    (void)model->Add(copy);
    // Scene elements that held the old element take the copy, so the scene and its selection refer
    // to what the model now holds.
    for (const auto& element : editor_->Scene()->Elements()) {
      if (element && element->Item() == old) element->SetItem(copy);
    }
  });
  // The next edit must start from the copy, since the old element has been taken out of the model.
  // sourceKey_ stays as it is.
  source_ = copy;
  controller_->RequestRefresh();
  InvalidateLayout();
  return true;
}

}  // namespace ui::results
