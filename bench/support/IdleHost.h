// A platform host that does nothing and is asked for nothing that matters: for benchmarks of code
// that only closes or hands content to its host.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/framework/pages/ApplicationHost.h"

namespace benchsupport {

// Answers host calls with fixed values or not at all and holds no state, so nothing a benchmark
// hands over changes what it gets back later. Actions, handlers and result callbacks are dropped
// without being run, so code that waits for one of them to fire never gets past that point with
// this host.
class IdleHost final : public ui::framework::IApplicationHost {
 public:
  void RunOnMainThread(Action) override {}
  void InvokeOnMainThread(const Action&) override {}
  // The answer is null for every request, so the elements under test have to manage without a
  // native view.
  std::shared_ptr<ui::framework::INativeView> CreateNativeView(const ui::framework::PeerRequest&) override {
    return nullptr;
  }
  void DismissKeyboard() override {}
  [[nodiscard]] double DisplayScale() const override { return 1.0; }
  // The callback is dropped, so the caller sees neither a choice nor a cancel.
  void ShowChoices(const std::optional<std::string>&, const std::optional<std::string>&,
                   const std::vector<std::string>&, ui::framework::ChoiceCancel,
                   const std::shared_ptr<ui::framework::INativeView>&, ChoiceCallback) override {}
  void PushPage(const std::shared_ptr<ui::framework::PageBase>&, const std::any&, const std::optional<std::string>&,
                std::uint8_t, ResultCallback) override {}
  void ShowContent(const std::shared_ptr<ui::framework::FrameworkObject>&) override {}
  void CloseContent() override {}
  void AddLifecycleHandler(LifecycleHandler) override {}
  void Animate(Action, Action, double) override {}
  [[nodiscard]] ui::framework::SafeInsets SafeAreaInsets() const override { return {}; }
  void OpenUrl(const std::string&) override {}
  [[nodiscard]] bool CanOpenUrl(const std::string&) const override { return false; }
  bool InvokeGuarded(const std::any&) override { return false; }
  void RunAfterPause() override {}
};

}  // namespace benchsupport
