/*
 * Links a page's node tree to its native controller: page events arrive here and are passed down
 * to the nodes, while requests to show content or to close go up to the controller. The controller
 * is locked afresh for each call, so a request made after it is gone does nothing. Closed drops
 * both ends, and later events then find no content to visit.
 */
#include "ui/framework/pages/PageBase.h"

#include "services/core/ErrorSink.h"
#include "services/core/SafeInvoke.h"
#include "ui/framework/elements/NodeTree.h"

namespace ui::framework {

std::shared_ptr<FrameworkObject> PageBase::Controller() const { return controller_.lock(); }

void PageBase::SetController(const std::shared_ptr<FrameworkObject>& controller) {
  // An object that is not an INativePageController casts to null, which leaves the page without a
  // controller.
  controller_ = std::dynamic_pointer_cast<INativePageController>(controller);
}

void PageBase::Prepare() {
  // shared_from_this throws std::bad_weak_ptr unless a shared_ptr already owns the page, so this
  // cannot run from a constructor.
  if (auto controller = controller_.lock()) controller->SetPage(shared_from_this());
}

std::shared_ptr<FrameworkObject> PageBase::Open(const std::shared_ptr<FrameworkObject>& argument) {
  // The any holds a std::shared_ptr<FrameworkObject>, so reading it back takes exactly that type.
  // Attaching comes first, so the controller receives content that already has the child.
  NodeTree::AttachChild(content_, std::any(argument));
  if (auto controller = controller_.lock()) controller->SetContent(content_);
  return nullptr;
}

void PageBase::WillAppearStep1() {
  if (content_) NodeTree::VisitAndNotifyA(*content_);
}

void PageBase::WillAppearStep2() {
  static const NodeTree::Visitor appearing = [](INode& node) { node.OnPageAppearing(); };
  if (content_) NodeTree::Visit(*content_, appearing);
}

void PageBase::DidDisappear() {
  if (content_) NodeTree::VisitAndNotifyB(*content_);
}

void PageBase::Closed() {
  // Release is called explicitly because resetting the pointer would not release content that
  // someone else still shares.
  if (content_) content_->Release();
  content_.reset();
  controller_.reset();
}

bool PageBase::KeyPressed(const std::string& /*keyText*/, std::optional<KeyKind> /*kind*/) { return false; }

void PageBase::GoBack() {
  // The captured pointer keeps the page alive until the guarded action has run.
  auto self = shared_from_this();
  (void)services::SafeInvoke::TryRunAsync(services::ErrorSink::Default(), [self] { return self->GoBackAsync(); },
                                          "back action");
}

void PageBase::HandleValue(const std::any& value) {
  if (!content_) return;
  NodeTree::Visit(*content_, [&value](INode& node) { node.HandleValue(value); });
}

void PageBase::Close(const std::any& result) {
  if (auto controller = controller_.lock()) controller->Close(result);
}

platform::AsyncTask<bool> PageBase::CanGoBackAsync() { return platform::AsyncTask<bool>::FromResult(true); }

platform::AsyncTask<void> PageBase::GoBackAsync() {
  platform::AsyncTask<bool> asked;
  try {
    // An override may throw before it returns a task; the catch turns that into a failed task, so
    // callers meet failures in one form.
    asked = CanGoBackAsync();
  } catch (...) {
    return platform::AsyncTask<void>::FromFailure(std::current_exception());
  }
  auto self = shared_from_this();
  return asked.Then([self](const platform::AsyncTask<bool>& done) {
    if (done.Result()) self->Close(std::any());
  });
}

}  // namespace ui::framework
