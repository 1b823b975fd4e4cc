#include "app/shell/AppDelegate.h"

#include <string>
#include <utility>

#include "app/shell/ShellApplication.h"
#include "engine/project/catalogue/FigureStyles.h"
#include "engine/project/catalogue/MaterialCatalog.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "engine/project/documents/DesignUpload.h"
#include "numeric/Culture.h"
#include "platform/kit/ClassRegistry.h"
#include "platform/kit/UserLocale.h"
#include "services/app/ApplicationContext.h"
#include "services/app/ServiceRoot.h"
#include "services/store/DocumentStoreService.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/theme/DisplayEnvironment.h"
#include "ui/framework/theme/Theme.h"
#include "ui/ios/host/IosPlatform.h"
#include "ui/results/lists/AppTexts.h"
#include "ui/screens/root/IosRootViewController.h"
#include "ui/symbols/theme/AppTheme.h"
#include "ui/symbols/theme/CurrentThemeFigureColors.h"
#include "util/core/ProductDescriptor.h"
#include "util/core/SettingsStore.h"
#include "util/launch/LaunchOptions.h"

namespace app::shell {

namespace {

std::optional<std::filesystem::path>& DataFolder() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

}  // namespace

void AppDelegate::SetDataFolder(std::optional<std::filesystem::path> folder) { DataFolder() = std::move(folder); }

void AppDelegate::Register() {
  IosAppDelegate::Register();
  ui::screens::IosRootViewController::Register();
  static const bool done = [] {
    auto& registry = platform::ClassRegistry::Shared();
    if (!registry.IsRegistered(kClassName)) {
      registry.Register(kClassName, IosAppDelegate::kClassName, [] { return std::make_shared<AppDelegate>(); });
    }
    return true;
  }();
  (void)done;
}

std::shared_ptr<ui::ios::ApplicationObject> AppDelegate::CreateApplication(
    const std::shared_ptr<platform::Window>& window) {
  auto product = std::make_shared<util::ProductDescriptor>();
  product->ProductText = std::string(kProductText);
  (void)ui::ios::IosPlatform::Initialize(window, std::move(product));
  // The upload service's addresses are settings of the deployment: read them from the store the
  // platform has just published. An address the sender refuses ends the launch naming it.
  engine::project::DesignUpload::ConfigureFromSettings(*util::SettingsStore::Current());
  // The application's one setting of the process culture: every number text from here on is
  // written the user's way.
  numeric::Culture::SetDefault(UserCulture());
  // The service root's theme reads the platform's display metrics, so the platform comes first.
  const std::optional<std::filesystem::path>& data = DataFolder();
  auto root = data ? services::ServiceRoot::CreateIn(util::LaunchOptions::Build(), MakeStartupHooks(), *data)
                   : services::ServiceRoot::Create(util::LaunchOptions::Build(), MakeStartupHooks());
  // Install publishes the root as the current context; nothing else makes a context current.
  services::ApplicationContext::Install(root);
  return std::make_shared<ShellApplication>();
}

std::shared_ptr<const numeric::Culture> AppDelegate::UserCulture() {
  const auto& invariant = numeric::Culture::Invariant();
  const auto languages = platform::UserLocale::PreferredLanguages();
  return std::make_shared<const numeric::Culture>(
      languages.empty() ? std::string() : languages.front(), std::string(1, platform::UserLocale::DecimalSeparator()),
      invariant.NegativeSign(), invariant.NaNSymbol(), invariant.PositiveInfinitySymbol(),
      invariant.NegativeInfinitySymbol());
}

services::StartupHooks AppDelegate::MakeStartupHooks() {
  services::StartupHooks hooks;
  hooks.CreateTheme = [](const std::shared_ptr<util::IDisplayMetrics>& metrics) {
    auto environment = std::dynamic_pointer_cast<ui::framework::DisplayEnvironment>(metrics);
    if (!environment) throw services::InvalidCastError("the platform's display metrics give the theme no display environment");
    auto theme = std::make_shared<ui::symbols::AppTheme>(std::move(environment));
    ui::symbols::AppTheme::SetCurrent(theme);
    ui::framework::Theme::SetCurrent(std::move(theme));
    engine::project::FigureThemeColors::Install(std::make_shared<ui::symbols::CurrentThemeFigureColors>());
  };
  // The local store of the root's own data folder is readied, then the shipped texts are loaded.
  hooks.LoadTexts = [] {
    const std::optional<std::filesystem::path>& data = DataFolder();
    ui::results::AppTexts::Load(data ? services::DocumentStoreService::RootIn(*data)
                                     : services::DocumentStoreService::DefaultRoot());
  };
  hooks.RefilterMaterials = [] { (void)engine::project::MaterialCatalog::Refilter(); };
  hooks.StartWork = [] {
    (void)engine::project::SectionCatalog::CreateCurrent();
    (void)engine::project::MaterialCatalog::AppendLibrary();
  };
  return hooks;
}

}  // namespace app::shell
