// The application's bundle: the information texts installed with it (its version and build).
//
// The texts are one JSON object in the resource "bundle-info.json", read on first use through
// the application's content source. Tests set the texts instead.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class AppBundle {
 public:
  static constexpr std::string_view kInfoResource = "bundle-info.json";
  // The keys of the application's version and build texts.
  static constexpr std::string_view kVersionKey = "version";
  static constexpr std::string_view kBuildKey = "build";

  AppBundle() = default;
  AppBundle(const AppBundle&) = delete;
  AppBundle& operator=(const AppBundle&) = delete;

  // The application's bundle.
  static AppBundle& Main();

  // The text under the key: a text value as it is, another value as its JSON text; absent for a
  // missing key, and for every key when the resource is missing. A resource that is not a JSON
  // object throws std::runtime_error naming it. Safe from any thread.
  [[nodiscard]] std::optional<std::string> InfoText(std::string_view key) const;

  // Replaces what the resource would give (tests).
  void SetInfoTexts(std::map<std::string, std::string, std::less<>> texts);

 private:
  mutable std::mutex mutex_;  // guards texts_
  mutable std::optional<std::map<std::string, std::string, std::less<>>> texts_;
};

}  // namespace platform
