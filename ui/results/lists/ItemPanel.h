// ItemPanel: the base of the panels of the load and support lists. A panel shows one element of the
// page's symbol scene (a load or support record): a 44-point header band with the element's symbol
// and a short label and, at its top right, a menu button (duplicate or remove the element); below it
// one line of value rows placed side by side by column weights (LayoutValueStrip).
//
// How a derived panel is made and used (its list does this, see ItemListView):
//   - the list gives it the page's controller and editor and the read-only flag, then attaches it;
//   - BuildContent: the base member first (the menu button), then the panel's rows;
//   - OnAttached / OnDetached: the base members first; they connect and disconnect every handler,
//     the derived panel's too (a detached panel holds nothing that reaches the page);
//   - SetSource(entry) each time the list is bound: the derived panel binds its rows to the element;
//   - LayoutChildren: the base member first (the menu button), then LayoutValueStrip;
//   - DrawContent: DrawHeader with the panel's two values and label.
//
// Edits never write into the listed element: a panel commits through EditElement, which replaces the
// element in the page's scene by an edited copy under the page's gate and asks for a refresh.
//
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "numeric/Quantity.h"
#include "ui/framework/controls/LabeledControl.h"
#include "ui/framework/controls/PlainViews.h"
#include "ui/results/lists/ItemGeometry.h"

namespace geometry {
class IDrawingTarget;
}

namespace ui::navigation {
class PageController;
}

namespace ui::sketch {
class ResultRow;
class ValueEditState;
}  // namespace ui::sketch

namespace ui::symbols {
class IInputValue;
class SymbolSceneEditor;
}  // namespace ui::symbols

namespace ui::results {

class ItemListView;

// One entry of a list: a title (always empty), the element's key (its record's Id) and the element.
struct ItemEntry {
  std::string Title;
  std::string Key;
  std::shared_ptr<symbols::IInputValue> Element;
};

// The two choices of a panel's menu, in the order shown.
enum class ItemMenuChoice : std::size_t { Duplicate = 0, Remove = 1 };

class ItemPanel : public framework::PlainView {
 public:
  // The caption of the menu button.
  static constexpr std::string_view kMenuButtonCaption = "...";

  // --- Set by the owning list before the panel is attached.
  [[nodiscard]] navigation::PageController* Controller() const { return controller_; }
  void SetController(navigation::PageController* controller) { controller_ = controller; }
  [[nodiscard]] const std::shared_ptr<symbols::SymbolSceneEditor>& Editor() const { return editor_; }
  void SetEditor(std::shared_ptr<symbols::SymbolSceneEditor> editor) { editor_ = std::move(editor); }
  // The list that shows the panel; null once the list dropped it. The keypad is placed beside it.
  [[nodiscard]] ItemListView* OwnerList() const { return ownerList_; }
  void SetOwnerList(ItemListView* list) { ownerList_ = list; }
  // Read-only presentation: the menu button hidden, rows accept no entry.
  [[nodiscard]] bool IsReadOnly() const { return isReadOnly_; }
  void SetReadOnly(bool value) { isReadOnly_ = value; }
  // Narrow outer margins (4 instead of 2 x S(44/3)), 5-point padding and a rounded highlight.
  [[nodiscard]] bool IsCompact() const { return isCompact_; }
  void SetCompact(bool value) { isCompact_ = value; }
  // No dashed separator at the top (the list's first panel).
  [[nodiscard]] bool HidesSeparator() const { return hidesSeparator_; }
  void SetHidesSeparator(bool value) { hidesSeparator_ = value; }

  // The element shown and its key; null and empty before the first SetSource.
  [[nodiscard]] const std::shared_ptr<symbols::IInputValue>& Source() const { return source_; }
  [[nodiscard]] const std::string& SourceKey() const { return sourceKey_; }
  // Binds the panel to the entry's element (the derived panel's rows first take it from here).
  virtual void SetSource(const ItemEntry& entry) = 0;
  // True while one of the panel's editable rows has the keypad open.
  [[nodiscard]] virtual bool IsEditing() const = 0;

  // Left edge of the value strip, written by LayoutValueStrip.
  [[nodiscard]] double StripLeft() const { return stripLeft_; }
  [[nodiscard]] const std::shared_ptr<framework::LabeledControl>& MenuButton() const { return menuButton_; }
  // Run by the derived panels' rows when they open the keypad; empty while detached.
  [[nodiscard]] const std::function<void()>& EditStarted() const { return editStarted_; }

  // Selects the panel's element on the page (a tap on the panel outside its rows and button).
  void Select();
  // The menu (duplicate, remove) at the menu button; nothing without a platform host.
  void ShowMenu();
  // The element duplicated or removed through the page's editor; another index is reported
  // through the soft guard, never thrown (it arrives inside the dialog's callback).
  void OnMenuChoice(std::size_t index);

  [[nodiscard]] numeric::DoubleVector Measure() const override;
  [[nodiscard]] double MeasureHeight(double width) const override;

 protected:
  ItemPanel() = default;

  void SetSourceElement(const ItemEntry& entry);

  void BuildContent() override;
  void OnAttached() override;
  void OnDetached() override;
  void LayoutChildren() override;
  void OnPressChanged(bool pressed) override;

  // The derived panel's height below the header band: one value row and the small spacing.
  [[nodiscard]] static double PanelHeight();

  // Places the visible cells of the strip by their weights at `top` (see ItemGeometry::PlaceCells)
  // and stores StripLeft first, whatever follows. Null cells count as hidden.
  void LayoutValueStrip(std::span<const std::shared_ptr<framework::Element>> cells, std::span<const double> weights,
                        double top);

  // Draws the header band: the dashed separator (unless HidesSeparator), the highlight while
  // pressed or selected, the element's symbol at its position on the member line (turned by the
  // signs of the two values; -1 without a value) and the label (labelText, else the caption of the
  // element's kind). Nothing of the symbol or label without a member length above 0.
  void DrawHeader(geometry::IDrawingTarget& target, const std::optional<double>& firstValue,
                  const std::optional<double>& secondValue, const std::optional<std::string>& labelText);

  // The member's length in SI units from the page's scene; 0 without an editor or a length.
  [[nodiscard]] double MemberLength() const;

  // Selects the panel's element in the page's scene editor (the list marks the panel of the
  // editor's selection); nothing when it is selected already.
  void SelectInScene() const;

  // Selects the element with the keypad about to open and places the keypad beside the panel.
  void OnEditStarted();

  // A new value row of the quantity kind with the page's keypad presenter.
  [[nodiscard]] std::shared_ptr<sketch::ResultRow> MakeRow(std::string_view kindTag) const;
  // Connects an editable row while the panel is attached: its keypad forwards to EditStarted, its
  // commits (present values only) go to the handler, and the end of its edit runs the page's binding
  // under the page's lock. DisconnectRow leaves nothing of the panel in the row.
  void ConnectRow(sketch::ResultRow& row, std::function<void(const numeric::Quantity&)> commit);
  static void DisconnectRow(sketch::ResultRow& row);
  // Hides or shows the row; a shown row takes the panel's read-only flag.
  void ShowRow(sketch::ResultRow& row, bool shown) const;
  // A new edit state showing the value, with the row's kind and optional limits.
  [[nodiscard]] static std::shared_ptr<sketch::ValueEditState> EditStateOf(
      const sketch::ResultRow& row, const std::optional<numeric::Quantity>& value,
      const std::optional<numeric::Quantity>& lower = std::nullopt,
      const std::optional<numeric::Quantity>& upper = std::nullopt);

  // Replaces the element in the page's scene with the edited copy (the edit runs on a copy of the
  // record, under the page's gate), then asks the page for a refresh. Nothing without a controller,
  // an editor or a source. Returns whether the copy replaced the element.
  bool EditElement(const std::function<void(symbols::IInputValue& copy)>& edit);

 private:
  navigation::PageController* controller_ = nullptr;
  std::shared_ptr<symbols::SymbolSceneEditor> editor_;
  ItemListView* ownerList_ = nullptr;
  bool isReadOnly_ = false;
  bool isCompact_ = false;
  bool hidesSeparator_ = false;
  bool pressed_ = false;
  double stripLeft_ = 0.0;
  std::shared_ptr<symbols::IInputValue> source_;
  std::string sourceKey_;
  std::shared_ptr<framework::LabeledControl> menuButton_;
  std::function<void()> editStarted_;
};

}  // namespace ui::results
