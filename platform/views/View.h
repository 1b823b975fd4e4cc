// Views, their layers and the window of the platform stand-in.
//
// Views are held by std::shared_ptr (make them with std::make_shared); the superview, the window
// and a layer's view are weak. Geometry is in points: the frame is in the superview's bounds
// space, the bounds' origin is the offset of the view's own content (a scroll view's content
// offset). At the end of each main-loop turn the views that need it are laid out (parents first)
// and then drawn into their layers.
//
// Every member runs on the main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/kit/Color.h"
#include "platform/kit/Rect.h"
#include "platform/kit/Traits.h"
#include "platform/views/Responder.h"

namespace platform {

class Bitmap;
class GestureTracker;
class GraphicsContext;
class Picture;
class Window;

enum class ContentMode : int {
  ScaleToFill = 0,
  ScaleAspectFit = 1,
  ScaleAspectFill = 2,
  Redraw = 3,
  Center = 4,
  Top = 5,
  Bottom = 6,
  Left = 7,
  Right = 8,
  TopLeft = 9,
};

class Layer {
 public:
  [[nodiscard]] std::optional<Color> BackgroundColor() const { return background_; }
  void SetBackgroundColor(std::optional<Color> color) { background_ = color; }
  [[nodiscard]] std::optional<Color> BorderColor() const { return borderColor_; }
  void SetBorderColor(std::optional<Color> color) { borderColor_ = color; }
  [[nodiscard]] double BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(double width) { borderWidth_ = width; }
  [[nodiscard]] double CornerRadius() const { return cornerRadius_; }
  void SetCornerRadius(double radius) { cornerRadius_ = radius; }
  [[nodiscard]] bool MasksToBounds() const { return masksToBounds_; }
  void SetMasksToBounds(bool masks) { masksToBounds_ = masks; }
  // The layer shows one content: an image of the view's bounds at `ContentsScale` pixels per
  // point, or the picture its view drew in the display pass (recorded, so it stays sharp at any
  // scale and in an SVG). Setting one drops the other.
  [[nodiscard]] const std::shared_ptr<const Bitmap>& Contents() const { return contents_; }
  [[nodiscard]] double ContentsScale() const { return contentsScale_; }
  void SetContents(std::shared_ptr<const Bitmap> contents, double scale) {
    contents_ = std::move(contents);
    contentsScale_ = scale;
    drawing_.reset();
  }
  [[nodiscard]] const std::shared_ptr<const Picture>& Drawing() const { return drawing_; }
  void SetDrawing(std::shared_ptr<const Picture> drawing) {
    drawing_ = std::move(drawing);
    contents_.reset();
  }
  [[nodiscard]] std::shared_ptr<View> OwningView() const { return view_.lock(); }

 private:
  friend class View;
  std::optional<Color> background_;
  std::optional<Color> borderColor_;
  double borderWidth_ = 0;
  double cornerRadius_ = 0;
  bool masksToBounds_ = false;
  std::shared_ptr<const Bitmap> contents_;
  double contentsScale_ = 1;
  std::shared_ptr<const Picture> drawing_;
  std::weak_ptr<View> view_;
};

// A responder that owns a view as its root view (a view controller). It comes between the view
// and the view's superview in the responder chain, gets each change of traits before the view,
// and is told whenever the view's tree was given its window (none when it left).
class ViewOwner : public Responder {
 public:
  virtual void ApplyOwnerTraits(const Traits& traits) = 0;
  virtual void OwnedViewMovedToWindow(const std::shared_ptr<Window>& window) = 0;
};

class View : public Responder {
 public:
  View();
  explicit View(Rect frame);
  ~View() override;

  [[nodiscard]] std::shared_ptr<View> Self() { return std::static_pointer_cast<View>(shared_from_this()); }

  // The class name the tree dump shows: the registered name a native view sets, else "View" or
  // the stand-in class.
  [[nodiscard]] const std::string& ClassName() const { return className_; }
  void SetClassName(std::string name) { className_ = std::move(name); }
  // The look the compositor paints for the view: the stand-in control's own, which a native
  // subclass keeps when it sets its registered class name; the class name when none is set.
  [[nodiscard]] const std::string& LookName() const { return lookName_.empty() ? className_ : lookName_; }
  void SetLookName(std::string name) { lookName_ = std::move(name); }

  // Geometry.
  [[nodiscard]] Rect Frame() const { return frame_; }
  void SetFrame(Rect frame);
  [[nodiscard]] Rect Bounds() const { return bounds_; }
  virtual void SetBounds(Rect bounds);

  // The tree. Adding a view to itself or to one of its own subviews is a std::logic_error; a view
  // that has a superview leaves it first.
  [[nodiscard]] std::shared_ptr<View> Superview() const { return superview_.lock(); }
  [[nodiscard]] const std::vector<std::shared_ptr<View>>& Subviews() const { return subviews_; }
  void AddSubview(const std::shared_ptr<View>& view);
  void InsertSubview(const std::shared_ptr<View>& view, std::size_t index);
  // Leaves the superview and, at once, the window; an active touch on it is cancelled.
  void RemoveFromSuperview();
  [[nodiscard]] std::shared_ptr<Window> GetWindow() const { return window_.lock(); }
  [[nodiscard]] bool IsDescendantOf(const View& ancestor) const;

  // The owner of this view as its root view; none for most views.
  [[nodiscard]] std::shared_ptr<ViewOwner> Owner() const { return owner_.lock(); }
  void SetOwner(const std::shared_ptr<ViewOwner>& owner) { owner_ = owner; }

  // Appearance.
  [[nodiscard]] double Alpha() const { return alpha_; }
  void SetAlpha(double alpha);
  [[nodiscard]] bool IsHidden() const { return hidden_; }
  void SetHidden(bool hidden);
  [[nodiscard]] std::optional<Color> BackgroundColor() const { return layer_->BackgroundColor(); }
  void SetBackgroundColor(std::optional<Color> color);
  [[nodiscard]] bool IsOpaque() const { return opaque_; }
  void SetOpaque(bool opaque) { opaque_ = opaque; }
  [[nodiscard]] bool ClipsToBounds() const { return layer_->MasksToBounds(); }
  void SetClipsToBounds(bool clips) { layer_->SetMasksToBounds(clips); }
  [[nodiscard]] ContentMode GetContentMode() const { return contentMode_; }
  void SetContentMode(ContentMode mode) { contentMode_ = mode; }
  [[nodiscard]] bool IsUserInteractionEnabled() const { return userInteraction_; }
  void SetUserInteractionEnabled(bool enabled) { userInteraction_ = enabled; }
  [[nodiscard]] std::optional<Color> TintColor() const;
  void SetTintColor(std::optional<Color> color) { tint_ = color; }
  [[nodiscard]] Layer& GetLayer() const { return *layer_; }

  // Traits: none until the view first appears in a window.
  [[nodiscard]] const std::optional<Traits>& TraitCollection() const { return traits_; }
  // Told after the traits changed, with the previous ones (none on the first appearance).
  virtual void TraitCollectionDidChange(const std::optional<Traits>& previous);

  // Passes.
  void SetNeedsLayout();
  [[nodiscard]] bool NeedsLayout() const { return needsLayout_; }
  void LayoutIfNeeded();
  virtual void LayoutSubviews() {}
  void SetNeedsDisplay();
  [[nodiscard]] bool NeedsDisplay() const { return needsDisplay_; }
  // Draws into the current context (GraphicsContextStack::Current()), in bounds space.
  virtual void DrawRect(Rect rect);

  // Hit testing: the deepest visible, interactive view containing the point, or none.
  [[nodiscard]] virtual std::shared_ptr<View> HitTest(Point point);
  [[nodiscard]] virtual bool PointInside(Point point) const;

  // Conversion between bounds spaces; a null view means the window.
  [[nodiscard]] Point ConvertPointTo(Point point, const View* view) const;
  [[nodiscard]] Point ConvertPointFrom(Point point, const View* view) const;
  [[nodiscard]] Rect ConvertRectTo(Rect rect, const View* view) const;
  [[nodiscard]] Rect ConvertRectFrom(Rect rect, const View* view) const;

  // Gesture trackers. Removing one that is not attached does nothing.
  void AddGestureTracker(const std::shared_ptr<GestureTracker>& tracker);
  void RemoveGestureTracker(const std::shared_ptr<GestureTracker>& tracker);
  [[nodiscard]] const std::vector<std::shared_ptr<GestureTracker>>& GestureTrackers() const { return trackers_; }

  // Resigns the first responder of this view or any view below it; answers whether one did.
  bool EndEditing(bool force);

  // Responder.
  [[nodiscard]] Responder* NextResponder() const override;
  bool BecomeFirstResponder() override;
  bool ResignFirstResponder() override;
  [[nodiscard]] bool IsFirstResponder() const override;

  // What the tree dump shows beyond the class and frame: the text of a text-bearing control and
  // the owner element's type, when the view reports them.
  [[nodiscard]] virtual std::optional<std::string> DumpText() const { return std::nullopt; }
  [[nodiscard]] virtual std::optional<std::string> OwnerTypeName() const { return std::nullopt; }

  // The views' own bookkeeping (the passes and the window).
  void SetWindowRecursive(const std::shared_ptr<Window>& window);
  void ClearNeedsLayout() { needsLayout_ = false; }
  void ClearNeedsDisplay() { needsDisplay_ = false; }
  void SetTraitsRecursive(const Traits& traits);

 protected:
  // Told after the view entered or left a window.
  virtual void DidMoveToWindow() {}

 private:
  void Init();

  std::string className_ = "View";
  std::string lookName_;
  Rect frame_;
  Rect bounds_;
  std::weak_ptr<View> superview_;
  std::vector<std::shared_ptr<View>> subviews_;
  std::weak_ptr<Window> window_;
  std::weak_ptr<ViewOwner> owner_;
  double alpha_ = 1;
  bool hidden_ = false;
  bool opaque_ = true;
  ContentMode contentMode_ = ContentMode::ScaleToFill;
  bool userInteraction_ = true;
  std::optional<Color> tint_;
  std::shared_ptr<Layer> layer_;
  std::optional<Traits> traits_;
  bool needsLayout_ = true;
  bool needsDisplay_ = false;
  std::vector<std::shared_ptr<GestureTracker>> trackers_;
};

// A view at the top of a tree, over the whole screen.
class Window : public View {
 public:
  // A window over the main screen, its own window.
  [[nodiscard]] static std::shared_ptr<Window> Create();
  explicit Window(Rect frame);
  ~Window() override;

  // The root view fills the window.
  [[nodiscard]] std::shared_ptr<View> RootView() const { return root_; }
  void SetRootView(const std::shared_ptr<View>& view);
  void MakeKeyAndVisible();
  [[nodiscard]] bool IsKeyWindow() const { return key_; }
  [[nodiscard]] bool IsVisible() const { return visible_; }
  // The screen's safe-area insets.
  [[nodiscard]] Insets SafeAreaInsets() const;
  // The main loop's post and invoke.
  void Post(Action action) const;
  void Invoke(const Action& action) const;

  [[nodiscard]] std::shared_ptr<View> FirstResponder() const {
    return std::dynamic_pointer_cast<View>(firstResponder_.lock());
  }
  void SetFirstResponder(const std::shared_ptr<View>& view) { firstResponder_ = view; }
  // The first responder whether it is a view or not (a view controller can be one).
  [[nodiscard]] std::shared_ptr<Responder> FirstResponderObject() const { return firstResponder_.lock(); }
  void SetFirstResponderObject(const std::shared_ptr<Responder>& responder) { firstResponder_ = responder; }
  [[nodiscard]] Responder* NextResponder() const override { return nullptr; }
  void LayoutSubviews() override;
  // Presses that no responder below the window took end here, where nothing takes them: counted,
  // so that a harness can tell a key that went nowhere.
  void PressesBegan(const PressSet& presses) override;
  [[nodiscard]] std::uint64_t DroppedPresses() const { return droppedPresses_; }

  // The visible windows, in the order they became visible.
  [[nodiscard]] static std::vector<std::shared_ptr<Window>> VisibleWindows();
  [[nodiscard]] static std::shared_ptr<Window> KeyWindow();

 private:
  std::shared_ptr<View> root_;
  std::weak_ptr<Responder> firstResponder_;
  bool key_ = false;
  bool visible_ = false;
  std::uint64_t droppedPresses_ = 0;
};

// Installs the application's resign-first-responder hook and the interface-style hook; the
// harness and the start-up call it once.
void InstallViewHooks();
void RemoveViewHooks();

}  // namespace platform
