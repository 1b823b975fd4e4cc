// The search bar of the platform stand-in.
#include "platform/views/SearchField.h"

#include <algorithm>
#include <utility>

#include "platform/graphics/GraphicsContext.h"
#include "platform/kit/Traits.h"
#include "platform/runtime/MainThread.h"
#include "platform/views/Compositor.h"
#include "platform/views/TextField.h"
#include "platform/views/detail/TextLook.h"

namespace platform {

namespace {

// The inner field's inset inside the bar, in points.
constexpr double kFieldInset = 8;
// The room between the box's left edge and the text.
constexpr double kTextPadding = 8;
constexpr Color kPlaceholderColor{0.55, 0.55, 0.58, 1};

constexpr Color kBarColor{0.97, 0.97, 0.98, 1};
constexpr Color kBoxColor{0.9, 0.9, 0.92, 1};
// The box in the dark style: a translucent grey over the dark background, so that light search
// text stays readable.
constexpr Color kDarkBoxColor{0.46, 0.46, 0.5, 0.24};
constexpr Color kCancelColor{0.0, 0.45, 0.9, 1};
constexpr double kBoxRadius = 10;

void AddRoundedRect(GraphicsContext& g, Rect r, double radius) {
  constexpr double kQuarter = 1.5707963267948966;
  g.BeginPath();
  g.AddArc({r.x + r.width - radius, r.y + radius}, radius, -kQuarter, 0, ArcDirection::Counterclockwise);
  g.AddArc({r.x + r.width - radius, r.y + r.height - radius}, radius, 0, kQuarter, ArcDirection::Counterclockwise);
  g.AddArc({r.x + radius, r.y + r.height - radius}, radius, kQuarter, 2 * kQuarter, ArcDirection::Counterclockwise);
  g.AddArc({r.x + radius, r.y + radius}, radius, 2 * kQuarter, 3 * kQuarter, ArcDirection::Counterclockwise);
  g.ClosePath();
}

// The bar (none in the minimal style), the rounded box behind the inner field (which paints its
// own text or placeholder) and the cancel title while the button is shown.
void PaintSearchField(const View& view, GraphicsContext& g) {
  const auto& bar = static_cast<const SearchField&>(view);
  const Rect b{0, 0, bar.Bounds().width, bar.Bounds().height};
  if (bar.BarStyle() != SearchBarStyle::Minimal) {
    g.SetFillColor(bar.BarTintColor().value_or(kBarColor));
    g.FillRect(b);
  }
  const Rect field = bar.SearchTextField()->Frame();
  const Rect box{field.x - kTextPadding, field.y, field.width + kTextPadding, field.height};
  g.SetFillColor(Traits::Current().Style() == InterfaceStyle::Dark ? kDarkBoxColor : kBoxColor);
  AddRoundedRect(g, box, std::min(kBoxRadius, std::min(box.width, box.height) / 2));
  g.FillPath();
  if (bar.ShowsCancelButton()) {
    TextAttributes attributes;
    attributes.foreground = kCancelColor;
    const Rect cancel = bar.CancelButtonFrame();
    detail::DrawLineInBox(g, AttributedText("Cancel", attributes),
                          {cancel.x - bar.Bounds().x, cancel.y - bar.Bounds().y, cancel.width, cancel.height},
                          detail::LineAlignment::Center);
  }
}

void RegisterSearchFieldLookOnce() {
  static const bool registered = [] {
    Compositor::RegisterLook("SearchField", &PaintSearchField);
    return true;
  }();
  (void)registered;
}

std::optional<Color>& LabelAppearance() {
  static std::optional<Color> color;
  return color;
}

}  // namespace

// The bar's text field: return ends editing, and its events become the bar's. It holds its bar
// by a plain pointer that the bar clears when it goes, so a field kept beyond its bar stays safe.
class SearchField::InnerField : public TextField {
 public:
  explicit InnerField(SearchField* owner) : owner_(owner) { SetClassName("SearchTextField"); }
  void Detach() { owner_ = nullptr; }

 protected:
  void HandleReturn() override { ResignFirstResponder(); }
  void TextDidChange() override {
    TextField::TextDidChange();
    if (owner_) owner_->TextChanged.Raise(*owner_, Text());
  }
  void DidBeginEditing() override {
    TextField::DidBeginEditing();
    if (owner_) owner_->EditingBegan.Raise(*owner_);
  }
  void DidEndEditing() override {
    TextField::DidEndEditing();
    if (owner_) owner_->EditingEnded.Raise(*owner_);
  }

 private:
  SearchField* owner_;
};

SearchField::SearchField() : SearchField(Rect{}) {}

SearchField::SearchField(Rect frame) : View(frame), field_(std::make_shared<InnerField>(this)) {
  SetClassName("SearchField");
  SetLookName("SearchField");
  RegisterSearchFieldLookOnce();
  LayoutSubviews();
}

void SearchField::DidMoveToWindow() {
  // Adding a subview needs the bar's shared pointer, which the constructor does not have.
  if (GetWindow() && field_->Superview() == nullptr) AddSubview(field_);
}

SearchField::~SearchField() { field_->Detach(); }

std::string SearchField::Text() const { return field_->Text(); }

void SearchField::SetText(std::string text) { field_->SetText(std::move(text)); }

void SearchField::SetPlaceholder(std::string placeholder) {
  placeholder_ = std::move(placeholder);
  TextAttributes attributes;
  attributes.foreground = kPlaceholderColor;
  field_->SetAttributedPlaceholder(AttributedText(placeholder_, attributes));
}

void SearchField::SetBarStyle(SearchBarStyle style) {
  style_ = style;
  SetNeedsDisplay();
}

void SearchField::SetBarTintColor(std::optional<Color> color) {
  barTint_ = color;
  SetNeedsDisplay();
}

void SearchField::SetShowsCancelButton(bool shows, bool) {
  showsCancel_ = shows;
  SetNeedsLayout();
  SetNeedsDisplay();
}

Rect SearchField::CancelButtonFrame() const {
  if (!showsCancel_) return {};
  const Rect b = Bounds();
  return {b.x + b.width - kCancelWidth, b.y, kCancelWidth, b.height};
}

std::shared_ptr<TextField> SearchField::SearchTextField() const { return field_; }

std::shared_ptr<TextField> SearchField::TextFieldForKey(std::string_view key) const {
  return key == kTextFieldKey ? std::shared_ptr<TextField>(field_) : nullptr;
}

std::optional<Color> SearchField::LabelAppearanceTextColor() {
  PLATFORM_ASSERT_MAIN("SearchField::LabelAppearanceTextColor");
  return LabelAppearance();
}

void SearchField::SetLabelAppearanceTextColor(std::optional<Color> color) {
  PLATFORM_ASSERT_MAIN("SearchField::SetLabelAppearanceTextColor");
  LabelAppearance() = color;
}

void SearchField::LayoutSubviews() {
  const Rect b = Bounds();
  const double right = showsCancel_ ? kCancelWidth : kFieldInset;
  field_->SetFrame({kFieldInset + kTextPadding, kFieldInset, std::max(0.0, b.width - kFieldInset - kTextPadding - right),
                    std::max(0.0, b.height - 2 * kFieldInset)});
}

void SearchField::TouchesEnded(const TouchSet& touches, const TouchEvent&) {
  auto touch = touches.AnyObject();
  if (!touch) return;
  const Point at = touch->LocationIn(this);
  const Rect cancel = CancelButtonFrame();
  if (showsCancel_ && at.x >= cancel.x && at.x < cancel.x + cancel.width && at.y >= cancel.y &&
      at.y < cancel.y + cancel.height) {
    CancelClicked.Raise(*this);
    return;
  }
  field_->BecomeFirstResponder();
}

}  // namespace platform
