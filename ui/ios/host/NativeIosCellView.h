// NativeIosCellView: the row view of the framework's list and the native peer of the list cell
// element (PeerControlA): a subtitle-style table cell whose title and detail lines show the
// element's texts, colours and fonts, and which hands drawing, layout, appearance changes and
// touches to the element.
//
// The platform's own selection highlight is never shown (the selected background is an empty clear
// view): the list shows selection through the element's SetSelected. A cell keeps its element
// while the table reuses it for other rows; the list binds the element anew each time. Touches
// always reach the platform's own handling first (the table selects and scrolls through it), then
// the element. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "geometry/drawing/FontSpec.h"
#include "platform/views/TableCell.h"
#include "ui/framework/elements/ControlPeers.h"
#include "ui/ios/host/NativePeerView.h"
#include "ui/ios/host/PointerPhase.h"

namespace ui::framework {
class PeerControlA;
}

namespace ui::ios {

class NativeIosCellView : public NativePeerView<platform::TableCell>, public framework::ICellPeer {
 public:
  static constexpr std::string_view kClassName = "tovmar_view_NativeIosCellView";
  // The subtitle style: title above detail.
  static constexpr platform::CellStyle kCellStyle = platform::CellStyle::Subtitle;
  // The base reuse identifier of every cell the list makes.
  static constexpr std::string_view kReuseIdentifier = "tovmar.list.cell";

  explicit NativeIosCellView(std::string reuseIdentifier);
  ~NativeIosCellView() override;

  // --- Owner ---
  [[nodiscard]] std::shared_ptr<framework::PeerControlA> CellOwner() const { return owner_.lock(); }
  void SetCellOwner(const std::shared_ptr<framework::PeerControlA>& owner) { owner_ = owner; }
  [[nodiscard]] std::shared_ptr<framework::FrameworkObject> Owner() const override;
  // Stored when it is a PeerControlA; anything else leaves the cell without an owner.
  void SetOwner(const std::shared_ptr<framework::FrameworkObject>& owner) override;

  // --- The cell's lines ---
  [[nodiscard]] std::string Title() const;
  void SetTitle(const std::string& text) override;
  [[nodiscard]] std::string Detail() const;
  void SetDetail(const std::string& text) override;
  // Both lines, title first; a later SetDetailColor recolours the detail line alone.
  void SetTitleColor(const geometry::ColorRgba& color) override;
  void SetDetailColor(const geometry::ColorRgba& color) override;
  // The title line's font; the platform's default when none was set.
  [[nodiscard]] geometry::FontSpec TitleFont() const;
  void SetTitleFont(const geometry::FontSpec& font) override;
  void SetDetailFont(const geometry::FontSpec& font) override;
  // Both lines shrink their text to fit their width while set, title first.
  void SetCellFlag(bool value) override;
  // The framework's order (top, bottom, left, right) handed to the platform's (top, left,
  // bottom, right).
  void SetSeparatorInsets(double top, double bottom, double left, double right);

  // --- Peer contract ---
  // Drops the owner, then the selected-background view.
  void Release() override;
  // Always true: the table's selection and scrolling run through the platform's handling.
  [[nodiscard]] static bool ShouldPassTouchesToBase() { return true; }

  // --- The platform's callbacks ---
  // The owner's OnTreeChanged on every trait change (the style need not have changed).
  void TraitCollectionDidChange(const std::optional<platform::Traits>& previous) override;
  void DrawRect(platform::Rect rect) override;
  // The platform's layout (with the detail line between the separator insets), then the owner's
  // LayoutChildren.
  void LayoutSubviews() override;
  void TouchesBegan(const platform::TouchSet& touches, const platform::TouchEvent& event) override;
  void TouchesMoved(const platform::TouchSet& touches, const platform::TouchEvent& event) override;
  void TouchesEnded(const platform::TouchSet& touches, const platform::TouchEvent& event) override;
  void TouchesCancelled(const platform::TouchSet& touches, const platform::TouchEvent& event) override;

 protected:
  // The detail line spans the cell between the separator insets, whatever the platform chose.
  void AdjustDetailFrame(platform::Rect& frame) const override;

 private:
  void HandleTouches(PointerPhase phase, const platform::TouchSet& touches);

  std::weak_ptr<framework::PeerControlA> owner_;
};

}  // namespace ui::ios
