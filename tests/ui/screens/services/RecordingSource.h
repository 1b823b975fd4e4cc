// A design source for the facade's tests: it holds one member summary and counts how often the
// summary was replaced.
#pragma once

#include <memory>
#include <utility>

#include "engine/records/MemberSummary.h"
#include "ui/screens/services/DesignSource.h"

namespace ui::screens::servicestest {

class RecordingSource final : public DesignSource {
 public:
  explicit RecordingSource(std::shared_ptr<const engine::records::MemberSummary> summary)
      : summary_(std::move(summary)) {}

  [[nodiscard]] std::shared_ptr<const engine::records::MemberSummary> GetMemberSummary() const override {
    return summary_;
  }
  void SetMemberSummary(std::shared_ptr<const engine::records::MemberSummary> summary) override {
    summary_ = std::move(summary);
    ++Replacements;
  }

  int Replacements = 0;

 private:
  std::shared_ptr<const engine::records::MemberSummary> summary_;
};

}  // namespace ui::screens::servicestest
