// The published platform with another platform kind: the stand-in's display metrics always answer
// a touch device, and the wide layouts need the web or embedded kind. Everything else is the
// wrapped platform's. Used by the tests and the benchmarks of the wide screens.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "util/core/Platform.h"

namespace testsupport {

class KindMetrics final : public util::IDisplayMetrics {
 public:
  KindMetrics(std::shared_ptr<util::IDisplayMetrics> inner, util::PlatformKind kind)
      : inner_(std::move(inner)), kind_(kind) {}
  [[nodiscard]] std::vector<std::string> PreferredLanguages() const override { return inner_->PreferredLanguages(); }
  [[nodiscard]] util::PlatformInfoRecord PlatformInfo() const override { return inner_->PlatformInfo(); }
  [[nodiscard]] std::optional<std::pair<double, double>> DisplayNumbers() const override {
    return inner_->DisplayNumbers();
  }
  [[nodiscard]] float ShorterSide() const override { return inner_->ShorterSide(); }
  [[nodiscard]] float LongerSide() const override { return inner_->LongerSide(); }
  [[nodiscard]] float Scale() const override { return inner_->Scale(); }
  [[nodiscard]] util::PlatformKind Kind() const override { return kind_; }
  [[nodiscard]] bool SecondaryFlag() const override { return inner_->SecondaryFlag(); }
  [[nodiscard]] bool IsDarkStyle() const override { return inner_->IsDarkStyle(); }

 private:
  std::shared_ptr<util::IDisplayMetrics> inner_;
  util::PlatformKind kind_;
};

class KindPlatform final : public util::IPlatform {
 public:
  KindPlatform(std::shared_ptr<util::IPlatform> inner, util::PlatformKind kind)
      : inner_(std::move(inner)), metrics_(std::make_shared<KindMetrics>(inner_->DisplayMetrics(), kind)) {}
  [[nodiscard]] std::optional<std::string> BundleText() const override { return inner_->BundleText(); }
  [[nodiscard]] std::shared_ptr<util::IDisplayMetrics> DisplayMetrics() const override { return metrics_; }
  [[nodiscard]] std::shared_ptr<util::SettingsStore> Settings() const override { return inner_->Settings(); }
  void PrepareHost() override { inner_->PrepareHost(); }

 private:
  std::shared_ptr<util::IPlatform> inner_;
  std::shared_ptr<KindMetrics> metrics_;
};

}  // namespace testsupport
