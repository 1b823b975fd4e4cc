// DesignSource: the design a page edits, as the screen operations reach it. Its records are read
// and replaced whole (a record is never changed in place), so a replacement is one step.
#pragma once

#include <memory>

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

 protected:
  DesignSource() = default;
  DesignSource(const DesignSource&) = default;
  DesignSource& operator=(const DesignSource&) = default;
};

}  // namespace ui::screens
