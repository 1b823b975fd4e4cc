// What the settings sections report about a choice: its texts as the five usage details (the
// first is the text, the others absent).
#pragma once

#include <string>
#include <utility>

#include "services/usage/EventPayload.h"

namespace ui::screens {

class ChoiceUsage : public services::IUsageDetails {
 public:
  explicit ChoiceUsage(std::string text) : text_(std::move(text)) {}
  [[nodiscard]] services::UsageDetails Details() const override { return {{text_}}; }

 private:
  std::string text_;
};

}  // namespace ui::screens
