#include "ui/results/lists/AppTexts.h"

#include <stdexcept>
#include <string>

#include "util/core/ContentSource.h"
#include "util/core/TextRegistry.h"

namespace ui::results {

void AppTexts::PrepareStore(const std::filesystem::path& storeRoot) {
  services::DocumentStoreService::CheckIdentifier(kApplicationIdentifier, "application identifier");
  // The store's root is "<data>/<application folder>/documents": a root elsewhere would put the
  // documents of this application where another one keeps its files.
  if (storeRoot.parent_path().filename() != std::filesystem::path(kApplicationIdentifier)) {
    throw std::invalid_argument("the document store's root '" + storeRoot.string() +
                                "' is not in the application folder '" + std::string(kApplicationIdentifier) + "'");
  }
  std::filesystem::create_directories(storeRoot);
}

void AppTexts::Load(const std::filesystem::path& storeRoot) {
  PrepareStore(storeRoot);
  const auto source = util::ContentSource::Current();
  if (!source) throw std::logic_error("the texts are loaded before a content source is installed");
  (void)util::TextRegistry::LoadDocuments(util::TextRegistry::Default(), *source);
}

}  // namespace ui::results
