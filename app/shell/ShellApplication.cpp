/*
 * Holds the first-page factory in one process-wide slot: registration fills or clears it, and each
 * request for a first page loads it and calls it. Registration must therefore come before the
 * launch asks for its page.
 */
#include "app/shell/ShellApplication.h"

#include <utility>

#include "services/guard/Exceptions.h"
#include "services/guard/SharedSlot.h"
#include "platform/views/View.h"

namespace app::shell {

namespace {

services::SharedSlot<const ShellApplication::PageFactory>& FactorySlot() {
  static services::SharedSlot<const ShellApplication::PageFactory> slot;
  return slot;
}

}  // namespace

void ShellApplication::RegisterFirstPage(PageFactory factory) {
  // An empty function is stored as null, so FirstPage needs only one test and never calls an empty
  // std::function.
  FactorySlot().Store(factory ? std::make_shared<const PageFactory>(std::move(factory)) : nullptr);
}

std::shared_ptr<ui::framework::PageBase> ShellApplication::FirstPage() {
  // The loaded pointer keeps this factory alive through the call below, even if another thread
  // replaces it meanwhile.
  const auto factory = FactorySlot().Load();
  if (!factory) {
    throw services::InvalidOperationError(
        "the application has no first page: no page factory is registered with ShellApplication::RegisterFirstPage");
  }
  auto page = (*factory)();
  if (!page) throw services::NullReferenceError("the registered first-page factory made no page");
  return page;
}

void ShellApplication::ReleaseShownPages() {
  const auto window = platform::Window::KeyWindow();
  if (!window) return;
  window->SetRootView(nullptr);
  // Iterates over a local list because each removal changes the window's own.
  const auto shown = window->Subviews();
  for (const auto& view : shown) view->RemoveFromSuperview();
}

}  // namespace app::shell
