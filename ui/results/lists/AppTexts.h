// AppTexts: the start-up step that readies the application's local document store and fills the
// default text registry from the shipped text documents. The product's shell installs Load as the
// service root's text hook (services::StartupHooks::LoadTexts), which ServiceRoot::UseTexts runs
// first, before any screen is built. The theme's font families are not set here: UseTexts copies
// the platform's two families into the framework options right after the hook returns.
//
// Main thread, once at start-up; a second run changes nothing (the folder exists, and a key loaded
// again keeps its first entry).
#pragma once

#include <filesystem>
#include <string_view>

#include "services/store/DocumentStoreService.h"

namespace ui::results {

struct AppTexts {
  // The application's fixed identifier: a plain public name, the folder the local store lives in.
  static constexpr std::string_view kApplicationIdentifier = services::DocumentStoreService::kApplicationFolder;

  // 1. The local document store made ready for the identifier: its root folder (which must lie in
  //    the identifier's application folder) is created when missing; nothing is read, sent or
  //    registered, and the service root still makes and publishes the store object itself.
  // 2. Every text document of the content source's list loaded into the default text registry, in
  //    list order (util::TextRegistry::LoadDocuments).
  // std::invalid_argument for a root outside the application folder; a folder that cannot be made
  // or a missing text document throws (a start-up failure).
  static void Load(const std::filesystem::path& storeRoot);

  // Step 1 alone.
  static void PrepareStore(const std::filesystem::path& storeRoot);
};

}  // namespace ui::results
