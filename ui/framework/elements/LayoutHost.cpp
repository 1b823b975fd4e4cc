/*
 * Collects actions and posts them as one batch to the main thread after a layout pass. The flush
 * is its own guarded call, so it still runs when the pass failed.
 */
#include "ui/framework/elements/LayoutHost.h"

#include <utility>

#include "services/core/ErrorSink.h"
#include "services/core/SafeInvoke.h"
#include "ui/framework/elements/IPlatformHost.h"

namespace ui::framework {

namespace {
constexpr std::string_view kLayoutSource = "framework layout";
}  // namespace

void LayoutHost::Add(Action action) { pending_.push_back(std::move(action)); }

void LayoutHost::RunGuarded(const Action& layout) {
  auto& sink = services::ErrorSink::Default();
  services::SafeInvoke::TryRun(sink, layout, kLayoutSource, "layout pass");
  services::SafeInvoke::TryRun(sink, [this] { Flush(); }, kLayoutSource, "layout queue flush");
}

void LayoutHost::Flush() {
  std::vector<Action> batch;
  // Emptying the queue first means an action that calls Add gets a fresh vector, not the one being
  // iterated.
  batch.swap(pending_);
  if (batch.empty()) return;
  // The closure owns the batch and does not capture this, so it does not need the LayoutHost to
  // outlive the post.
  DispatcherAccess::Required()->RunOnMainThread([batch = std::move(batch)] {
    for (const auto& action : batch) {
      services::SafeInvoke::TryRun(services::ErrorSink::Default(), action, kLayoutSource, "action after layout");
    }
  });
}

}  // namespace ui::framework
