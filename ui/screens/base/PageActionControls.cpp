// The page action controls: their guarded runs of the page actions.
#include "ui/screens/base/PageActionControls.h"

#include <exception>
#include <optional>
#include <utility>

#include "services/core/ErrorSink.h"
#include "services/core/SafeInvoke.h"
#include "ui/framework/theme/Theme.h"
#include "ui/screens/base/MainLoopAction.h"
#include "ui/navigation/binding/PageActions.h"
#include "util/core/KeyedRegistry.h"
#include "util/core/TextRegistry.h"

namespace ui::screens {

// Call this once the control is fully constructed: FixedCaption is pure virtual here, so a base
// constructor could not reach the derived caption.
void PageActionControlBase::Setup() {
  SetText(FixedCaption());
  SetShrinkCaptionToFit(true);
}

void PageActionControlBase::ApplyStyle() { ApplyThemeStyles(framework::Theme::Current()->DefaultStyle(), std::nullopt); }

platform::AsyncTask<void> PageActionControlBase::RunGuarded(std::function<platform::AsyncTask<void>()> action,
                                                            std::string_view source,
                                                            std::function<std::pair<std::string, std::string>()> texts) {
  // The callback holds the control weakly, so a running action does not keep it alive. If the
  // control is gone when the failure arrives, nothing is shown.
  const std::weak_ptr<Element> weak = weak_from_this();
  const services::SafeInvoke::OnError onError = [weak, texts = std::move(texts)](const std::exception_ptr&) {
    // The failure may surface on another thread, so the lock, the handler check and the text
    // lookup all wait for the main loop. The handler used is thus the one set at that moment, not
    // at the start.
    RunOnMainLoop([weak, texts] {
      const auto self = std::static_pointer_cast<PageActionControlBase>(weak.lock());
      if (!self || !self->failureHandler_) return;
      const auto [title, message] = texts();
      self->failureHandler_(title, message);
    });
  };
  // With Rethrow::No the failure ends in the sink and onError. The closing Then drops the bool
  // result, so callers get a plain task.
  return services::SafeInvoke::TryRunAsync(services::ErrorSink::Application(), action, source, onError,
                                           services::PostToReporter::Yes, services::Rethrow::No)
      .Then([](const platform::AsyncTask<bool>&) {});
}

platform::AsyncTask<void> PageActionControl::RunAsync(const PageAddress& address, Anchor anchor) {
  // The address, anchor and document key are copied into the action, so a later SetDocumentKey
  // does not affect a run already started.
  return RunGuarded(
      [address, anchor = std::move(anchor), key = DocumentKey()] {
        return navigation::PageActions::RunAndReport(address, anchor, key);
      },
      kSource,
      [] {
        const auto& texts = util::TextRegistry::Default();
        return std::pair{util::GetLocalizedText(texts, std::string(kFailureTitleKey)),
                         util::GetLocalizedText(texts, std::string(kFailureMessageKey))};
      });
}

platform::AsyncTask<void> PageActionControlB::RunAsync(const PageAddress& address) {
  // NativePeer is read here, at the time of the call, and the closure keeps that view for the
  // action.
  return RunGuarded(
      [address, anchor = NativePeer(), key = DocumentKey()] {
        return navigation::PageActions::RunAndShare(address, anchor, key);
      },
      kSource,
      [] {
        // A text the registry lacks shows as empty here.
        const auto& texts = util::TextRegistry::Default();
        return std::pair{util::LocalizedText::GetText(texts.GetOrEmpty(std::string(kFailureTitleKey))),
                         util::LocalizedText::GetText(texts.GetOrEmpty(std::string(kFailureMessageKey)))};
      });
}

}  // namespace ui::screens
