/*
 * Keeps a stack of child controllers and shows the top one's view beneath a bar. Push, Pop and
 * SetControllers change stack_ first and then hand the old and new top to Transition, which swaps
 * the views and sends the appearance callbacks. The views are made on first use, so changes before
 * that touch just the stack and the parent links. Layout runs from the root view's LayoutSubviews
 * back into LayoutStack, and the bar reads the current top whenever it draws.
 */
#include "platform/controllers/NavigationStack.h"

#include <algorithm>
#include <stdexcept>

#include "platform/controllers/BarButton.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextDrawing.h"
#include "platform/kit/AttributedText.h"
#include "platform/kit/Screen.h"
#include "platform/runtime/MainLoop.h"
#include "platform/runtime/MainThread.h"
#include "platform/runtime/Runtime.h"

namespace platform {
namespace {

// The stack's root view: lays out the bar and the top controller's view.
class StackView : public View {
 public:
  StackView(Rect frame, std::weak_ptr<NavigationStack> stack) : View(frame), stack_(std::move(stack)) {}
  void LayoutSubviews() override {
    if (auto stack = stack_.lock()) stack->LayoutStack();
  }

 private:
  // Weak, because the stack owns this view and a strong reference back would keep both alive.
  std::weak_ptr<NavigationStack> stack_;
};

// The bar: shows the top controller's left bar button.
class NavigationBarView : public View {
 public:
  explicit NavigationBarView(std::weak_ptr<NavigationStack> stack) : stack_(std::move(stack)) {
    SetClassName("NavigationBar");
    SetBackgroundColor(Color{0.97, 0.97, 0.98, 1});
  }
  // The top controller's title in the middle, its left button's title at the left in the
  // button's attributes for the normal state (the tint at the body size by default), a rule
  // along the foot.
  void DrawRect(Rect) override {
    auto stack = stack_.lock();
    auto top = stack ? stack->TopController() : nullptr;
    auto g = GraphicsContextStack::Current();
    const Rect b = Bounds();
    g->SetFillColor(Color{0.75, 0.75, 0.78, 1});
    g->FillRect({0, b.height - 0.5, b.width, 0.5});
    // The rule is already drawn at this point, so a bar over an empty stack still has its foot
    // line.
    if (!top) return;
    if (!top->Title().empty()) {
      TextAttributes attributes;
      attributes.font = FontDescriptor{"DejaVu Sans", 17, true};
      attributes.foreground = Color{0, 0, 0, 1};
      const AttributedText title(top->Title(), attributes);
      const Size size = TextDrawing::Measure(title);
      // Centred both ways: in a 320 by 44 bar, a title measuring 100 by 20 is drawn at (110, 12).
      TextDrawing::DrawAt(title, *g, {(b.width - size.width) / 2, (b.height - size.height) / 2});
    }
    const auto& left = top->GetNavigationItem().LeftBarButton();
    if (!left || left->Title().empty()) return;
    const auto given = left->TitleTextAttributesFor(ControlState::Normal);
    TextAttributes attributes;
    // Font and colour fall back separately, so a button that sets just a colour keeps the default
    // font.
    attributes.font = given.font ? given.font->Descriptor() : FontDescriptor{"DejaVu Sans", 17, false};
    attributes.foreground = given.color.value_or(Color{0, 0.42, 0.9, 1});
    const AttributedText text(left->Title(), attributes);
    TextDrawing::DrawAt(text, *g, {16, (b.height - TextDrawing::Measure(text).height) / 2});
  }
  [[nodiscard]] std::optional<std::string> DumpText() const override {
    auto stack = stack_.lock();
    auto top = stack ? stack->TopController() : nullptr;
    if (!top) return std::nullopt;
    const auto& left = top->GetNavigationItem().LeftBarButton();
    if (!left || left->Title().empty()) return std::nullopt;
    return left->Title();
  }

 private:
  std::weak_ptr<NavigationStack> stack_;
};

std::string Quoted(const ViewController& controller) { return "\"" + controller.Title() + "\""; }

bool Contains(const std::vector<std::shared_ptr<ViewController>>& list, const std::shared_ptr<ViewController>& c) {
  return std::find(list.begin(), list.end(), c) != list.end();
}

}  // namespace

NavigationStack::~NavigationStack() = default;

void NavigationStack::LoadView() {
  auto self = std::static_pointer_cast<NavigationStack>(Self());
  auto view = std::make_shared<StackView>(Screen::Main().Bounds(), self);
  bar_ = std::make_shared<NavigationBarView>(self);
  bar_->SetHidden(barHidden_);
  view->AddSubview(bar_);
  // The view is set before the top's view is loaded, because GetView on a stack without a view
  // would start LoadView again. The bar exists by then too, as LayoutStack uses it once the view
  // is loaded.
  SetView(view);
  if (auto top = TopController()) view->InsertSubview(top->GetView(), 0);
}

// Loading the stack's view is what creates the bar, so it is forced here; bar_ is null before
// that.
std::shared_ptr<View> NavigationStack::BarView() {
  (void)GetView();
  return bar_;
}

void NavigationStack::LayoutStack() {
  // Without this check GetView would load the view merely to lay it out.
  if (!IsViewLoaded()) return;
  auto view = GetView();
  const Rect b = view->Bounds();
  const double top = view->GetWindow() ? view->GetWindow()->SafeAreaInsets().top : Screen::Main().SafeAreaInsets().top;
  bar_->SetFrame({0, top, b.width, kBarHeight});
  bar_->SetNeedsDisplay();
  // With a top inset of 20 the bar sits at 20 and the content starts at 64; with the bar hidden
  // the content starts at 0 and runs under the inset.
  const double contentTop = barHidden_ ? 0 : top + kBarHeight;
  const Rect content{0, contentTop, b.width, b.height - contentTop};
  // During an animated change the old and the new top are both shown, and both get the content
  // frame.
  for (const auto& child : ShownChildren()) child->GetView()->SetFrame(content);
}

std::shared_ptr<ViewController> NavigationStack::TopController() const {
  return stack_.empty() ? nullptr : stack_.back();
}

std::shared_ptr<ViewController> NavigationStack::VisibleController() const {
  if (auto presented = PresentedController()) return presented;
  auto top = TopController();
  if (top)
    if (auto presented = top->PresentedController()) return presented;
  return top;
}

void NavigationStack::SetBarHidden(bool hidden, bool animated) {
  PLATFORM_ASSERT_MAIN("NavigationStack::SetBarHidden");
  (void)animated;
  // Kept even when no bar exists yet; LoadView applies it later. A loaded view needs a new layout
  // because the content's top edge moves.
  barHidden_ = hidden;
  if (bar_) bar_->SetHidden(hidden);
  if (IsViewLoaded()) GetView()->SetNeedsLayout();
}

void NavigationStack::Push(const std::shared_ptr<ViewController>& controller, bool animated) {
  PLATFORM_ASSERT_MAIN("NavigationStack::Push");
  if (Contains(stack_, controller))
    throw std::invalid_argument("NavigationStack::Push: the controller " + Quoted(*controller) + " is in the stack already");
  auto from = TopController();
  // AddChild throws if the controller is this stack or one of its ancestors; coming before
  // push_back, it leaves stack_ unchanged then.
  AddChild(controller);
  stack_.push_back(controller);
  Transition(from, controller, animated);
}

std::shared_ptr<ViewController> NavigationStack::Pop(bool animated) {
  PLATFORM_ASSERT_MAIN("NavigationStack::Pop");
  if (stack_.size() < 2) return nullptr;
  auto from = stack_.back();
  // The popped controller leaves stack_ now but stays a child until Transition drops it, which
  // with animation is when the transition ends.
  stack_.pop_back();
  Transition(from, TopController(), animated);
  return from;
}

void NavigationStack::SetControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated) {
  PLATFORM_ASSERT_MAIN("NavigationStack::SetControllers");
  // Checked before anything changes, so a duplicate leaves the old stack whole.
  for (std::size_t i = 0; i < controllers.size(); ++i)
    if (std::find(controllers.begin() + static_cast<std::ptrdiff_t>(i) + 1, controllers.end(), controllers[i]) != controllers.end())
      throw std::invalid_argument("NavigationStack::SetControllers: the controller " + Quoted(*controllers[i]) + " is listed twice");
  auto from = TopController();
  const auto old = stack_;
  // Going from A, B, C to A, D, B is removed by the loop below, while C, the old top, is left for
  // Transition to take out with its callbacks.
  stack_ = std::move(controllers);
  // Those that left below the top go quietly.
  for (const auto& c : old)
    if (c != from && !Contains(stack_, c)) {
      // The view goes while the parent link still stands: OwnedViewMovedToWindow ignores a
      // controller with a parent, so no disappearance is sent.
      if (c->IsViewLoaded()) c->GetView()->RemoveFromSuperview();
      c->RemoveFromParent();
    }
  // Does nothing for controllers that stayed, as AddChild returns early for an existing child.
  for (const auto& c : stack_) AddChild(c);
  auto to = TopController();
  if (to == from) return;
  Transition(from, to, animated);
}

// Swaps the views with no callbacks, for a stack that is loaded but not on show. ShownChildren
// returns a copy, so views can be removed during the loop.
void NavigationStack::ShowOnly(const std::shared_ptr<ViewController>& top) {
  auto view = GetView();
  for (const auto& child : ShownChildren())
    if (child != top) child->GetView()->RemoveFromSuperview();
  if (top && !top->GetView()->IsDescendantOf(*view)) view->InsertSubview(top->GetView(), 0);
  view->SetNeedsLayout();
}

// Expects stack_ to hold the new state already. Either controller may be null, as when the first
// one is pushed or the stack is emptied.
void NavigationStack::Transition(const std::shared_ptr<ViewController>& from, const std::shared_ptr<ViewController>& to,
                                 bool animated) {
  // Holds both controllers strongly, so a popped one lives until its did-disappear; the stack is
  // held weakly, and if it has gone the closing callbacks are dropped.
  auto finish = [weak = std::weak_ptr<NavigationStack>(std::static_pointer_cast<NavigationStack>(Self())),
                 from, to] {
    auto self = weak.lock();
    if (!self) return;
    // The current top is asked for again because the stack may change during the delay. If B is
    // pushed over A and popped at once, A is the top again when the push finishes, and its view
    // must stay.
    if (from && from != self->TopController()) {
      if (from->IsViewLoaded() && from->GetView()->IsDescendantOf(*self->GetView())) from->GetView()->RemoveFromSuperview();
      if (!Contains(self->stack_, from)) from->RemoveFromParent();
    }
    if (from) from->EndAppearanceTransition();
    if (to) to->EndAppearanceTransition();
  };
  if (!IsViewLoaded()) {
    if (from && !Contains(stack_, from)) from->RemoveFromParent();
    return;
  }
  const bool shown = Appearance() == AppearanceState::Appeared || Appearance() == AppearanceState::Appearing;
  if (!shown) {
    ShowOnly(to);
    if (from && !Contains(stack_, from)) from->RemoveFromParent();
    return;
  }
  if (from) from->BeginAppearanceTransition(false, animated);
  if (to) {
    auto view = GetView();
    if (!to->GetView()->IsDescendantOf(*view)) view->InsertSubview(to->GetView(), 0);
    view->SetNeedsLayout();
    // Comes after the old top's will-disappear, and finish ends the two in the same order.
    to->BeginAppearanceTransition(true, animated);
  }
  if (animated)
    Runtime::Main()->PostAfter(kTransition, finish);
  else
    finish();
}

}  // namespace platform
