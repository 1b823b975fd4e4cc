/*
 * Keeps a stack of panels in step with the entries a derived list supplies, lays them out and
 * draws the line at the view's top. Bind makes or reuses panels at once; Apply, posted to the main
 * thread when there is a dispatcher, drops the old panels and fills the shown ones. panels_ holds
 * what was made, entries_ what is shown and attached_ what has been attached, while generation_
 * lets a newer Bind cancel an older Apply. Controller, editor and read-only flag reach the panels
 * in Bind, so they must be set before it.
 */
#include "ui/results/lists/ItemListView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/Pen.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/elements/NodeTree.h"
#include "ui/framework/theme/Theme.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/screens/routing/KeypadPresenter.h"
#include "ui/symbols/editor/SymbolSceneEditor.h"
#include "ui/symbols/scene/IInputValue.h"
#include "ui/symbols/scene/SceneElement.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::results {

std::string ItemListView::KeyOf(symbols::IInputValue& element) {
  const engine::records::IKeyedItem* keyed = element.AsInputValue();
  if (keyed == nullptr) keyed = element.AsRangeInputValue();
  if (keyed == nullptr) keyed = element.AsBoundInputValue();
  if (keyed != nullptr && keyed->ItemKey()) return *keyed->ItemKey();
  char text[32];
  std::snprintf(text, sizeof text, "@%p", static_cast<const void*>(&element));
  return text;
}

std::vector<ItemEntry> ItemListView::SortedByPosition(std::vector<ItemEntry> entries) {
  const auto position = [](const ItemEntry& entry) {
    // An entry without an element counts as -1 and so sorts before positions from 0 up: 3, none, 0
    // becomes none, 0, 3.
    return entry.Element ? entry.Element->Position().BaseValue() : -1.0;
  };
  std::stable_sort(entries.begin(), entries.end(),
                   [&](const ItemEntry& a, const ItemEntry& b) { return position(a) < position(b); });
  return entries;
}

std::optional<std::string> ItemListView::SelectedKey() const {
  if (!editor_) return std::nullopt;
  const auto selected = editor_->Selection();
  if (!selected || !selected->Item()) return std::nullopt;
  return KeyOf(*selected->Item());
}

void ItemListView::BuildContent() {
  title_ = std::make_shared<framework::PeerControlC>();
  title_->ForwardObject(Title());
  AddChildren({title_});
}

void ItemListView::OnTreeChanged() {
  framework::PlainView::OnTreeChanged();
  const auto theme = symbols::AppTheme::Current();
  if (!theme || !title_) return;
  title_->ForwardObjectB(theme->FontB14());
  title_->ForwardPair(theme->DefaultStyleForeground());
}

void ItemListView::OnAttached() {
  framework::PlainView::OnAttached();
  // The tree attached the view with its children: the shown panels are attached now too.
  for (const auto& [key, panel] : entries_) attached_.insert(panel.get());
}

void ItemListView::OnDetached() {
  framework::PlainView::OnDetached();
  // While the view is detached the set must stay empty, or Apply would send a dropped panel a
  // detach notice it is not due.
  attached_.clear();
}

void ItemListView::Bind(Handler handler) {
  const std::uint64_t generation = ++generation_;
  std::vector<Shown> shown;
  for (ItemEntry& item : Items()) {
    // The search also covers panels whose Apply has not run yet and those added earlier in this
    // loop. Two entries with one key would therefore share a panel, so the keys from Items() must
    // be unique.
    const auto known = std::find_if(panels_.begin(), panels_.end(), [&](const Entry& e) { return e.first == item.Key; });
    std::shared_ptr<ItemPanel> panel;
    if (known != panels_.end()) {
      panel = known->second;
    } else {
      panel = CreatePanel();
      panels_.emplace_back(item.Key, panel);
    }
    panel->SetController(controller_);
    panel->SetEditor(editor_);
    panel->SetReadOnly(isReadOnly_);
    panel->SetOwnerList(this);
    shown.push_back(Shown{item.Key, std::move(panel), std::move(item)});
  }
  // The step holds the view weakly and does nothing once it is gone, but it holds the panels
  // strongly, so they outlast the wait.
  const std::weak_ptr<framework::Element> weak = weak_from_this();
  auto apply = [weak, generation, shown = std::move(shown), handler = std::move(handler)] {
    if (const auto self = std::dynamic_pointer_cast<ItemListView>(weak.lock())) self->Apply(generation, shown, handler);
  };
  if (const auto host = framework::DispatcherAccess::Current()) {
    host->RunOnMainThread(std::move(apply));
  } else {
    apply();
  }
}

void ItemListView::Apply(std::uint64_t generation, const std::vector<Shown>& shown, const Handler& handler) {
  // A later Bind has read the model since: its own steps follow and do this one's work.
  if (generation != generation_) return;
  const auto isShown = [&](const ItemPanel* panel) {
    return std::any_of(shown.begin(), shown.end(), [&](const Shown& s) { return s.Panel.get() == panel; });
  };
  // Drop: every panel the view made that this binding does not show, whether an earlier binding
  // showed it or only made it.
  std::vector<std::shared_ptr<ItemPanel>> dropped;
  for (const auto& [key, panel] : panels_) {
    if (!isShown(panel.get())) dropped.push_back(panel);
  }
  // The owner goes first, so a dropped panel no longer places the keypad over this list. Only a
  // panel recorded in attached_ gets the detach notice; one that was made but not yet shown has no
  // attachment to undo.
  for (const auto& panel : dropped) {
    panel->SetOwnerList(nullptr);
    if (attached_.erase(panel.get()) > 0) framework::NodeTree::VisitAndNotifyB(*panel);
  }

  std::vector<Entry> next;
  ElementList children{title_};
  for (const Shown& s : shown) {
    next.emplace_back(s.Key, s.Panel);
    children.push_back(s.Panel);
  }
  SetChildren(children);
  const std::vector<Entry> previous = std::move(entries_);
  entries_ = next;
  panels_ = std::move(next);
  isPopulated_ = true;

  // Read here and not in Bind, because the selection may have moved while the step waited.
  const std::optional<std::string> selected = SelectedKey();
  for (const Shown& s : shown) {
    // The insertion succeeds only for a panel not yet recorded, so one that stays shown is not
    // attached twice. The notice comes after SetChildren and before the panel gets its entry.
    if (IsAttached() && attached_.insert(s.Panel.get()).second) framework::NodeTree::VisitAndNotifyA(*s.Panel);
    s.Panel->SetSource(s.Item);
    s.Panel->SetMarked(selected && *selected == s.Key);
  }
  // Keys, panels and their order are compared, so A, B becoming B, A counts as a change although
  // the number stays at two.
  const bool changed = previous != entries_;
  if (changed) InvalidateLayout();
  if (handler) handler(changed);
}

numeric::DoubleVector ItemListView::Measure() const {
  double height = kTitleHeight + Padding().Top + Padding().Bottom;
  for (const auto& [key, panel] : entries_) height += panel->Measure().Y();
  return numeric::DoubleVector::CreateXY(0.0, height);
}

double ItemListView::MeasureHeight(double /*width*/) const { return Measure().Y(); }

void ItemListView::LayoutChildren() {
  const geometry::Box2D bounds = Bounds();
  const double width = bounds.Width();
  const ItemGeometry::Strip strip = ItemGeometry::StripOf(width, isCompact_);
  // The stack rests on the bottom padding when the view is taller than it needs.
  double y = Padding().Top + (bounds.Height() - Measure().Y());
  // With a height of 300, paddings of 10 and one panel of 90, Measure gives 143, so the title
  // starts at 10 + 157 = 167 and the panel runs from 200 to 290. The title keeps to the strip,
  // while the panels take the full width.
  if (title_) title_->SetFrame(geometry::Box2D::Init(strip.Left, y, strip.Width, kTitleHeight));
  y += kTitleHeight;
  bool moved = false;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const auto& panel = entries_[i].second;
    const geometry::Box2D before = panel->Frame();
    const double height = panel->Measure().Y();
    panel->SetHidesSeparator(i == 0);
    panel->SetCompact(isCompact_);
    panel->SetFrame(geometry::Box2D::Init(0.0, y, width, height));
    y += height;
    // Only a vertical shift of more than 0.1 counts, so tiny differences do not send the keypad
    // after a panel that stayed put.
    if (std::abs(panel->Frame().Y() - before.Y()) > 0.1) moved = true;
  }
  if (!moved || !controller_) return;
  const std::optional<std::string> selected = SelectedKey();
  if (!selected) return;
  const auto found =
      std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.first == *selected; });
  if (found == entries_.end() || !found->second->IsEditing()) return;
  // The keypad follows the edited panel once this layout has settled.
  const std::weak_ptr<framework::Element> weak = weak_from_this();
  const std::weak_ptr<framework::Element> panel = found->second;
  auto follow = [weak, panel] {
    const auto self = std::dynamic_pointer_cast<ItemListView>(weak.lock());
    const auto edited = panel.lock();
    if (self && edited && self->controller_) self->controller_->Keypad().PlaceAt(*self, edited->Frame());
  };
  // Unlike in Bind, nothing runs in place here: without a dispatcher this layout does not move the
  // keypad.
  if (const auto host = framework::DispatcherAccess::Current()) host->RunOnMainThread(std::move(follow));
}

void ItemListView::DrawContent(geometry::IDrawingTarget& target) {
  const auto theme = symbols::AppTheme::Current();
  if (!theme) return;
  const auto pen = theme->CreateGroupFill();
  if (!pen) return;
  const double pad = isCompact_ ? 0.0 : ItemGeometry::SmallSpacing();
  // Half the pen's width puts the stroke's upper edge at 0, so the whole stroke lies inside the
  // view.
  const double y = pen->Width() / 2.0;
  target.DrawLine(pen.get(), pad, y, Bounds().Width() - pad, y);
}

}  // namespace ui::results
