// DrawingTouchController: turns the touches on a result diagram into actions on its content:
// dragging the position marker (through the marker handle), tapping one of the two distance
// labels to type a position on the keypad, and marking what lies under the finger. It holds the
// member range (length and origin) that the content's position mapping uses and builds the two
// value layers of the marker strip. The element that shows the content forwards its four touch
// phases here and binds the callbacks; the controller never draws.
//
// It never hands the handle a drag step the content cannot map (a member of no length or a chart
// of no width): the page's shared position stays a finite number.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "geometry/drawing/Box2D.h"
#include "numeric/DoubleVector.h"
#include "numeric/Quantity.h"

namespace ui::framework {
struct PointerInput;
}

namespace ui::sketch {

class DiagramSection;
class DiagramValueLayer;
class IDiagramPage;
class IMarkerHandle;

// What a touch can find on the content: one of the two value layers, the marker handle, or
// nothing.
class DiagramElement {
 public:
  DiagramElement() = default;
  [[nodiscard]] static DiagramElement OfLayer(std::shared_ptr<DiagramValueLayer> layer);
  [[nodiscard]] static DiagramElement OfHandle(std::shared_ptr<IMarkerHandle> handle);

  [[nodiscard]] DiagramValueLayer* Layer() const { return layer_.get(); }
  [[nodiscard]] const std::shared_ptr<DiagramValueLayer>& LayerPtr() const { return layer_; }
  [[nodiscard]] IMarkerHandle* Handle() const { return handle_.get(); }
  [[nodiscard]] bool IsNone() const { return !layer_ && !handle_; }
  friend bool operator==(const DiagramElement& a, const DiagramElement& b) {
    return a.layer_ == b.layer_ && a.handle_ == b.handle_;
  }

 private:
  std::shared_ptr<DiagramValueLayer> layer_;
  std::shared_ptr<IMarkerHandle> handle_;
};

class DrawingTouchController {
 public:
  using Callback = std::function<void()>;
  // Asks the page to open the keypad for the layer at the anchor (in the content's coordinates).
  using EditRequest = std::function<void(const std::shared_ptr<DiagramValueLayer>& layer, const geometry::Box2D& anchor)>;
  // Told the page's position when a keypad edit of a value layer ends.
  using CommitCallback = std::function<void(const numeric::Quantity& position)>;

  static constexpr std::size_t PendingCapacity = 10;
  // How far the edit anchor reaches beyond the label on every side (half a row).
  static constexpr double kAnchorMargin = 22.0;

  // Do-nothing Changed, EditRequested and PositionChanged; no page, handle or section.
  DrawingTouchController();
  // Unhooks the section and its layers, which the keypad may still hold.
  ~DrawingTouchController();
  DrawingTouchController(const DrawingTouchController&) = delete;
  DrawingTouchController& operator=(const DrawingTouchController&) = delete;

  [[nodiscard]] const std::shared_ptr<IDiagramPage>& Page() const { return page_; }
  void SetPage(std::shared_ptr<IDiagramPage> page) { page_ = std::move(page); }
  [[nodiscard]] const std::shared_ptr<IMarkerHandle>& Handle() const { return handle_; }
  void SetHandle(std::shared_ptr<IMarkerHandle> handle) { handle_ = std::move(handle); }
  [[nodiscard]] const std::shared_ptr<DiagramSection>& Section() const { return section_; }
  void SetSection(std::shared_ptr<DiagramSection> section) { section_ = std::move(section); }

  // Run after every touch phase that may change what is shown.
  [[nodiscard]] const Callback& Changed() const { return changed_; }
  void SetChanged(Callback callback);
  // Run just before an edit of a value layer is requested; optional.
  [[nodiscard]] const Callback& EditStarting() const { return editStarting_; }
  void SetEditStarting(Callback callback) { editStarting_ = std::move(callback); }
  [[nodiscard]] const EditRequest& EditRequested() const { return editRequested_; }
  void SetEditRequested(EditRequest callback);
  // Run by the marker handle after each change of the position.
  [[nodiscard]] const Callback& PositionChanged() const { return positionChanged_; }
  void SetPositionChanged(Callback callback);
  // Run after each drag step; optional.
  [[nodiscard]] const Callback& Moved() const { return moved_; }
  void SetMoved(Callback callback) { moved_ = std::move(callback); }
  // Run once when a keypad edit of a value layer ends, with the page's position; optional.
  [[nodiscard]] const CommitCallback& EditCommitted() const { return editCommitted_; }
  void SetEditCommitted(CommitCallback callback) { editCommitted_ = std::move(callback); }

  [[nodiscard]] const std::vector<std::shared_ptr<void>>& PendingItems() const { return pendingItems_; }
  [[nodiscard]] const std::shared_ptr<void>& PendingItem() const { return pendingItem_; }
  void SetPendingItem(std::shared_ptr<void> item) { pendingItem_ = std::move(item); }
  [[nodiscard]] const std::shared_ptr<DiagramValueLayer>& Selected() const { return selected_; }
  void SetSelected(std::shared_ptr<DiagramValueLayer> layer) { selected_ = std::move(layer); }
  [[nodiscard]] const DiagramElement& Active() const { return active_; }
  void SetActive(DiagramElement element) { active_ = std::move(element); }
  [[nodiscard]] const DiagramElement& UnderFinger() const { return underFinger_; }
  void SetUnderFinger(DiagramElement element) { underFinger_ = std::move(element); }
  [[nodiscard]] const numeric::Quantity& MemberLength() const { return memberLength_; }
  void SetMemberLength(numeric::Quantity length) { memberLength_ = std::move(length); }
  [[nodiscard]] double Origin() const { return origin_; }
  void SetOrigin(double origin) { origin_ = origin; }
  void SetMemberRange(double origin, numeric::Quantity length);
  [[nodiscard]] bool Pressed() const { return pressed_; }
  [[nodiscard]] bool PressedAtBegin() const { return pressedAtBegin_; }
  // The page's style variant: while set, the value layers cannot be edited.
  [[nodiscard]] bool EditingLocked() const;
  // The value the page's keypad shows now; none without a page, a presenter or a number.
  [[nodiscard]] std::optional<numeric::Quantity> KeypadValue() const;

  // Connects the handle to this controller and the section's marker strip, and makes the strip's
  // two value layers (the start's and, from the end, the end's). Needs Section and Handle.
  void CreateLayers();

  void TouchesBegan(const framework::PointerInput& input);
  void TouchesMoved(const framework::PointerInput& input);
  void TouchesEnded(const framework::PointerInput& input);
  void TouchesCancelled();

  // A value layer whose label holds the point, else the handle when the point lies within the
  // marker's touch box (edges included), else nothing.
  [[nodiscard]] DiagramElement HitTest(const numeric::DoubleVector& point) const;
  [[nodiscard]] bool IsOverElement(const numeric::DoubleVector& point) const { return !HitTest(point).IsNone(); }
  // Clears the press state; true when something was set.
  bool ResetPressState();
  void ResetAndNotify();
  void NotifyChanged();
  void AppendPending();
  // Closes whatever the page shows over its content: a popover, and the page's keypad when open.
  void CloseOverlays();

 private:

  std::shared_ptr<IDiagramPage> page_;
  std::shared_ptr<IMarkerHandle> handle_;
  std::shared_ptr<DiagramSection> section_;
  Callback changed_;
  Callback editStarting_;
  EditRequest editRequested_;
  Callback positionChanged_;
  Callback moved_;
  CommitCallback editCommitted_;
  std::vector<std::shared_ptr<void>> pendingItems_;
  std::shared_ptr<void> pendingItem_;
  std::shared_ptr<DiagramValueLayer> selected_;
  DiagramElement active_;
  DiagramElement underFinger_;
  numeric::Quantity memberLength_;
  bool pressed_ = false;
  bool pressedAtBegin_ = false;
  double origin_ = 0.0;
};

}  // namespace ui::sketch
