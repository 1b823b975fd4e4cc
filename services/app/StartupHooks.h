// StartupHooks: what the service root asks of the subsystems above it while the application
// starts. The product fills the record before it makes the root; tests fill it with recording
// fakes. An empty hook is skipped, except LoadTexts, which then loads the built-in texts.
#pragma once

#include <functional>
#include <memory>

namespace util {
class IDisplayMetrics;
}  // namespace util

namespace services {

struct StartupHooks {
  // Makes the application theme over the platform's display metrics and publishes it as the
  // current application theme and theme (one object). Called by the root's constructor.
  std::function<void(const std::shared_ptr<util::IDisplayMetrics>& metrics)> CreateTheme;
  // Loads the application's texts into the default text registry. Called first by UseTexts.
  std::function<void()> LoadTexts;
  // Has the material catalogue recompute its visible materials with every material admitted.
  // Called first by Start.
  std::function<void()> RefilterMaterials;
  // The start work, posted to a worker by Start: the current section catalogue, then the stored
  // materials through the catalogue's filter. Nothing waits for it.
  std::function<void()> StartWork;

  // The default of LoadTexts: the built-in texts of the current content source.
  static void LoadBuiltInTexts();
};

}  // namespace services
