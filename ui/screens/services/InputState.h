// InputState: whether a member summary names a section a page can show.
#pragma once

namespace engine::records {
struct MemberSummary;
}

namespace ui::screens {

class InputState {
 public:
  // True when the summary's placement names a shape (Reference2 set); otherwise whether it has a
  // shape kind. A summary whose values were entered by hand has neither.
  [[nodiscard]] static bool HasValue(const engine::records::MemberSummary& summary);
};

}  // namespace ui::screens
