// ItemListView: the base of the load and support lists. It shows a title row and below it one
// ItemPanel per element of the page's scene, stacked from the top and resting on the bottom padding
// when the view is taller than it needs; it keeps the panels in step with the scene.
//
// How a list is made and used (the main calculation screen does this; the tests do the same):
//   auto list = std::make_shared<LoadListView>();
//   list->SetController(&controller);   // the page's controller
//   list->SetEditor(editor);            // the page's symbol scene editor
//   list->SetReadOnly(screenIsReadOnly);
//   ... attach it to the tree ...
//   list->Bind(handler);                // whenever the page's model may have changed
//
// Bind reads the derived list's entries at once and finds or makes a panel for every key (a panel is
// matched by its element's key, and stays with it while the key is listed), then posts two steps to
// the main thread: the drop step (panels of keys no longer listed lose their list and are detached)
// and the apply step (the panels become the children in entry order, get their elements, the
// selected one is marked, and the handler hears whether the number of panels changed). Both steps
// run only for the latest Bind: a Bind that runs before an earlier one's steps makes them stale, and
// what is dropped is worked out when the latest steps run, against the panels attached then, so two
// binds in one main-loop turn make one panel per key and leave no panel attached that is not shown.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ui/framework/controls/PeerControls.h"
#include "ui/framework/controls/PlainViews.h"
#include "ui/results/lists/ItemPanel.h"

namespace ui::results {

class ItemListView : public framework::PlainView {
 public:
  using Handler = std::function<void(bool countChanged)>;
  using Entry = std::pair<std::string, std::shared_ptr<ItemPanel>>;

  // The height of the title row.
  static constexpr double kTitleHeight = 33.0;

  [[nodiscard]] navigation::PageController* Controller() const { return controller_; }
  void SetController(navigation::PageController* controller) { controller_ = controller; }
  [[nodiscard]] const std::shared_ptr<symbols::SymbolSceneEditor>& Editor() const { return editor_; }
  void SetEditor(std::shared_ptr<symbols::SymbolSceneEditor> editor) { editor_ = std::move(editor); }
  [[nodiscard]] bool IsReadOnly() const { return isReadOnly_; }
  void SetReadOnly(bool value) { isReadOnly_ = value; }
  // Narrow margins; passed to every panel when the view is arranged.
  [[nodiscard]] bool IsCompact() const { return isCompact_; }
  void SetCompact(bool value) { isCompact_ = value; }
  // False until the first binding was applied.
  [[nodiscard]] bool IsPopulated() const { return isPopulated_; }
  // The (key, panel) pairs shown, in display order.
  [[nodiscard]] const std::vector<Entry>& Entries() const { return entries_; }
  [[nodiscard]] const std::shared_ptr<framework::PeerControlC>& TitleControl() const { return title_; }

  // The key of the element selected in the page's editor; absent when nothing (or nothing with a
  // key) is selected.
  [[nodiscard]] std::optional<std::string> SelectedKey() const;

  // See above. The handler may be empty.
  void Bind(Handler handler);

  [[nodiscard]] numeric::DoubleVector Measure() const override;
  [[nodiscard]] double MeasureHeight(double width) const override;

  // --- What the derived list gives.
  [[nodiscard]] virtual std::string Title() const = 0;
  [[nodiscard]] virtual std::shared_ptr<ItemPanel> CreatePanel() const = 0;
  // The list's entries in display order, read from the page's editor.
  [[nodiscard]] virtual std::vector<ItemEntry> Items() const = 0;

  // The entries ordered by position (the SI value of the element's position, -1 without an
  // element) with a stable sort: equal positions keep their order.
  [[nodiscard]] static std::vector<ItemEntry> SortedByPosition(std::vector<ItemEntry> entries);
  // The key of an element: its record's Id; for a record without one, a text of the element's
  // address (such a record is listed while its element lives).
  [[nodiscard]] static std::string KeyOf(symbols::IInputValue& element);

 protected:
  ItemListView() = default;

  void BuildContent() override;
  void OnTreeChanged() override;
  void OnAttached() override;
  void OnDetached() override;
  void LayoutChildren() override;
  void DrawContent(geometry::IDrawingTarget& target) override;

 private:
  struct Shown {
    std::string Key;
    std::shared_ptr<ItemPanel> Panel;
    ItemEntry Item;
  };
  void Apply(std::uint64_t generation, const std::vector<Shown>& shown, const Handler& handler);

  navigation::PageController* controller_ = nullptr;
  std::shared_ptr<symbols::SymbolSceneEditor> editor_;
  std::shared_ptr<framework::PeerControlC> title_;
  std::vector<Entry> entries_;
  // Every panel the view made and has not dropped: those shown and those of binds not yet applied.
  std::vector<Entry> panels_;
  // The panels the view has attached (OnAttached run) and not yet detached.
  std::unordered_set<ItemPanel*> attached_;
  std::uint64_t generation_ = 0;
  bool isReadOnly_ = false;
  bool isCompact_ = false;
  bool isPopulated_ = false;
};

}  // namespace ui::results
