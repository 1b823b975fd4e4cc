#include "app/cli/CommandStartUp.h"

#include <cstdlib>
#include <mutex>

#include "engine/project/catalogue/MaterialCatalog.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "numeric/UnitDefinitions.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/ThreadMainLoop.h"
#include "platform/runtime/ThreadPool.h"
#include "services/app/ApplicationContext.h"
#include "services/core/DiagnosticsSetup.h"
#include "util/core/ContentSource.h"
#include "util/core/TextRegistry.h"

namespace app::cli {

namespace {

// Two workers: the command calculates one design on the main thread; the pool serves only
// the services' background work, and its threads start only when a service hands it some (a
// batch run usually hands it none).
constexpr int kWorkerCount = 2;

// The text registry is filled once per process (a second load would add every entry again).
void LoadTextsOnce(const util::IContentSource& source) {
  static std::once_flag loaded;
  std::call_once(loaded, [&source] { util::TextRegistry::LoadDocuments(util::TextRegistry::Default(), source); });
}

}  // namespace

std::optional<std::filesystem::path> CommandStartUp::ResourceRootFromEnvironment() {
  const char* value = std::getenv(kResourceVariable);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::filesystem::path(value);
}

CommandStartUp::CommandStartUp(const std::optional<std::filesystem::path>& resourceRoot) {
  if (resourceRoot) {
    util::ContentSource::SetResourceRootSetting(*resourceRoot);
    util::ContentSource::SetCurrent(std::make_shared<util::ContentSource>(*resourceRoot));
  }
  pool_ = std::make_shared<platform::ThreadPool>(kWorkerCount, platform::ThreadStart::WithFirstWork);
  main_ = std::make_shared<platform::ThreadMainLoop>();
  platform::Runtime::Install(pool_, main_);
  try {
    services::DiagnosticsSetup::Install();
    numeric::UnitDefinitions::RegisterExtras();
    const auto source = util::ContentSource::Current();
    LoadTextsOnce(*source);
    engine::project::MaterialCatalog::Refilter();
    engine::project::SectionCatalog::CreateCurrent(source);
    engine::project::MaterialCatalog::AppendLibrary(source);
    services::ApplicationContext::Publish(std::make_shared<services::ApplicationContext>());
  } catch (...) {
    platform::Runtime::Install(nullptr, nullptr);
    pool_->Shutdown();
    throw;
  }
}

CommandStartUp::~CommandStartUp() {
  platform::Runtime::Install(nullptr, nullptr);
  pool_->Shutdown();
}

}  // namespace app::cli
