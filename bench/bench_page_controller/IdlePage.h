// The do-nothing editor, platform host and document code the page controller benchmarks build
// their pages on, and the handlers that bind every channel of a page.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/IdleApplicationHost.h"
#include "ui/framework/elements/Node.h"
#include "ui/framework/pages/ApplicationHost.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/navigation/binding/BindingSlot.h"
#include "ui/navigation/binding/IPageEditor.h"
#include "ui/navigation/binding/PageController.h"

namespace bench_page {

using ui::navigation::IPageEditor;

// Each override does nothing or gives back an empty value, so the time a benchmark measures
// belongs to the controller and not to an editor. The one piece of state is the gesture-ended
// handler.
class IdleEditor final : public IPageEditor {
 public:
  std::shared_ptr<ui::framework::FrameworkObject> HostContent() override { return nullptr; }
  // Kept, so that a benchmark can end a gesture as the user does.
  void SetGestureEnded(Event handler) override { gestureEnded = std::move(handler); }
  // The handlers given to this and the next five setters are dropped, so this editor can never
  // report an edit, a change or a view switch; the end of a gesture is the one event a benchmark
  // can raise.
  void SetEdited(Event) override {}
  void SetChanged(Event) override {}
  void SetValueFilter(Event) override {}
  void SetFirstViewChanged(Event) override {}
  void SetSecondViewChanged(Event) override {}
  void SetInteraction(Event) override {}
  void SetValueSource(ValueSource) override {}
  void SetStyleVariant(std::uint8_t) override {}
  void SetStyleSet(const ui::symbols::DrawingStyleSet&) override {}
  void SetSceneUnits(const numeric::UnitPreferences&, const std::optional<std::string>&, std::int32_t) override {}
  void ApplyPresentation(const ui::navigation::EditorPresentation&) override {}
  // An empty optional, not a quantity of zero: this editor sets no lower limit.
  [[nodiscard]] std::optional<numeric::Quantity> LowerLimit() const override { return std::nullopt; }
  void ApplyQuantities(const std::shared_ptr<ui::screens::DesignSource>&, const numeric::Quantity&,
                       const std::optional<numeric::Quantity>&, const std::optional<std::vector<double>>&) override {}
  void ResetForDesign(const std::shared_ptr<ui::screens::DesignSource>&, const std::optional<numeric::Quantity>&,
                      const std::optional<numeric::Quantity>&) override {}
  void RebuildScene() override {}
  void SelectMatching(const std::shared_ptr<const void>&, bool) override {}
  [[nodiscard]] std::optional<ui::navigation::EditorElement> SelectedElementKind() const override { return {}; }
  [[nodiscard]] std::optional<ui::navigation::EditorElement> ValidSelectedElement() const override { return {}; }
  // False for each key, and for an empty one: this editor takes no command.
  bool HandleCommand(std::optional<ui::framework::KeyKind>) override { return false; }
  bool CancelInteraction() override { return false; }
  void SetHighlight(bool) override {}
  void SetEnabled(bool) override {}
  void Refresh() override {}

  // Public because the benchmark calls it directly. It holds a default Event until SetGestureEnded
  // runs, so the controller has to install its handler before the first call.
  Event gestureEnded;
};

// The controller only hands its host the editor; nothing here asks it to.
using IdleHost = benchsupport::IdleApplicationHost;

// Stores nothing and gives nothing back.
class KeepNothing final : public ui::navigation::IPageDocuments {
 public:
  // Gives a default SavedDesign whatever the subject, design or key, so a store costs the call and
  // no writing or serialising.
  ui::navigation::SavedDesign Save(const std::shared_ptr<const ui::screens::PageSubject>&,
                                   const std::shared_ptr<ui::screens::DesignSource>&,
                                   const std::shared_ptr<const engine::records::ShapeModel>&,
                                   const services::DocumentKey&) override {
    return {};
  }
  std::shared_ptr<const engine::records::ShapeModel> MakeCompanion(
      const std::shared_ptr<const ui::screens::PageSubject>&, const std::shared_ptr<ui::screens::DesignSource>&,
      const services::DocumentKey&) override {
    return nullptr;
  }
  // Null, so a page on these documents has no design until a benchmark sets a source itself, as
  // BoundPage does through the gate.
  std::shared_ptr<ui::screens::DesignSource> CreateDefaultDesign() override { return nullptr; }
  ui::navigation::MemberEndQuantities EndsOf(const std::shared_ptr<const ui::navigation::PageSelection>&,
                                             const std::shared_ptr<ui::screens::DesignSource>&) override {
    return {};
  }
};

// A self-updating page controller over the idle editor, host and documents, with the phone's
// display metrics and no section presentation.
inline std::unique_ptr<ui::navigation::PageController> MakeIdleController() {
  // The members are filled by position: display metrics, editor factory, host, section builder,
  // documents. A change of their order in the struct has to be followed here. The editor comes
  // from a factory, so each controller gets its own, while the builder answers each request with
  // an empty presentation.
  ui::navigation::PageControllerServices services{
      std::make_shared<ui::ios::IosDisplayMetrics>(),
      [](const ui::navigation::PageEditorOptions&) { return std::make_unique<IdleEditor>(); },
      std::make_shared<IdleHost>(),
      [](const ui::navigation::SectionBuildRequest&) { return ui::navigation::SectionPresentation{}; },
      std::make_shared<KeepNothing>()};
  return std::make_unique<ui::navigation::PageController>(
      ui::navigation::PageControllerOptions{.SelfUpdating = true}, services);
}

// Every one of the page's fourteen channels counts its deliveries.
inline void BindAllChannels(ui::navigation::PageController& controller, long& delivered) {
  // The parameter is auto because the channels deliver different types, for example a ChannelValue
  // on NotifyK and a RangeLabel on NotifyG. The counter is captured by reference, so it has to
  // stay alive for as long as a channel may still deliver.
  const auto count = [&delivered](auto) { ++delivered; };
  // Each channel gets its own copy of the handler, but the copies add to the same counter. A flush
  // that delivers on three channels raises it by three, so the total does not tell which channel
  // delivered.
  controller.NotifyA.SetHandler(count);
  controller.NotifyB.SetHandler(count);
  controller.NotifyC.SetHandler(count);
  controller.NotifyD.SetHandler(count);
  controller.NotifyE.SetHandler(count);
  controller.NotifyF.SetHandler(count);
  controller.NotifyG.SetHandler(count);
  controller.NotifyH.SetHandler(count);
  controller.NotifyI.SetHandler(count);
  controller.NotifyJ.SetHandler(count);
  controller.NotifyK.SetHandler(count);
  controller.NotifyL.SetHandler(count);
  controller.NotifyM.SetHandler(count);
  controller.NotifyN.SetHandler(count);
}

}  // namespace bench_page
