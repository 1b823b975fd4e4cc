// DesignSource: the design a page edits, as the screen operations reach it. Its records are read
// and replaced whole (a record is never changed in place), so a replacement is one step.
#pragma once

#include <memory>
#include <optional>

#include "engine/records/DesignSettingsBlock.h"
#include "ui/screens/services/PageSubject.h"

namespace engine::records {
struct MemberSummary;
}

namespace ui::screens {

class DesignSource {
 public:
  virtual ~DesignSource() = default;

  // The design's member summary; null when the design has none.
  [[nodiscard]] virtual std::shared_ptr<const engine::records::MemberSummary> GetMemberSummary() const = 0;
  // Makes the summary the design's member summary.
  virtual void SetMemberSummary(std::shared_ptr<const engine::records::MemberSummary> summary) = 0;
  // The kind of member the design describes; null when the design does not say.
  [[nodiscard]] virtual std::shared_ptr<const PageSubject> Subject() const { return nullptr; }
  // The unit settings the design carries; absent when it carries none.
  [[nodiscard]] virtual std::optional<engine::records::DesignSettingsBlock> UnitSettings() const {
    return std::nullopt;
  }

 protected:
  DesignSource() = default;
  DesignSource(const DesignSource&) = default;
  DesignSource& operator=(const DesignSource&) = default;
};

}  // namespace ui::screens
