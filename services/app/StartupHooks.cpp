// The default text loading of the start-up hooks.
#include "services/app/StartupHooks.h"

#include "util/core/ContentSource.h"
#include "util/core/TextRegistry.h"

namespace services {

void StartupHooks::LoadBuiltInTexts() {
  (void)util::TextRegistry::LoadDocuments(util::TextRegistry::Default(), *util::ContentSource::Current());
}

}  // namespace services
