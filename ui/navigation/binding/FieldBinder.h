// FieldBinder: the edit handlers of the design-parameter rows of the input panels, and the
// member-model commits of the material panel. A handler refuses a value its rule rejects
// (nothing stored, scheduled or refreshed); otherwise it writes the value into a copy of the
// design's record inside the controller's gate and hands the copy to the design source, then,
// after the gate is released, stores the design, schedules the page's update and refreshes the
// panel. An unset value clears the row: the override is stored absent and the checks use the
// design code's default.
//
// The Ω and φ overrides and the further factors are stored as exact decimals of the entered
// number rounded to 15 significant digits, so an entered 1.67 reads back as exactly 1.67.
//
// The pages' other names: FieldBinder.AfterCommit (Commit) and FieldBinder.SetValue (the
// handlers); the binding slot's SetValue, SetPair and SetInteger (the handlers, by the kind of
// row).
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "numeric/Quantity.h"

namespace engine::records {
struct MemberModel;
}
namespace geometry {
struct SectionOutline;
}

namespace ui::navigation {

class IInputPanel;
class ISourcePanel;
class PageController;

class FieldBinder {
 public:
  using Value = std::optional<numeric::Quantity>;
  using ModelSetter = std::function<std::shared_ptr<const engine::records::MemberModel>(
      const std::shared_ptr<const engine::records::MemberModel>& model, const Value& value)>;

  // Shear: refreshes the positive-values panel.
  static void SetShearOmega(IInputPanel& panel, PageController& controller, const Value& value);
  static void SetShearPhi(IInputPanel& panel, PageController& controller, const Value& value);
  // Flexure, tension and compression factors: Commit.
  static void SetFlexureOmega(IInputPanel& panel, PageController& controller, const Value& value);
  static void SetFlexurePhi(IInputPanel& panel, PageController& controller, const Value& value);
  static void SetTensionYieldOmega(IInputPanel& panel, PageController& controller, const Value& value);
  static void SetTensionYieldPhi(IInputPanel& panel, PageController& controller, const Value& value);
  static void SetTensionRuptureOmega(IInputPanel& panel, PageController& controller, const Value& value);
  static void SetTensionRupturePhi(IInputPanel& panel, PageController& controller, const Value& value);
  static void SetCompressionOmega(IInputPanel& panel, PageController& controller, const Value& value);
  static void SetCompressionPhi(IInputPanel& panel, PageController& controller, const Value& value);
  // The ratio of effective net to gross area in tension rupture: 0 < value <= 1.
  static void SetTensionFactor(IInputPanel& panel, PageController& controller, const Value& value);
  // The effective-length factors about x, y and for torsion: 0 < value <= FactorLimit().
  static void SetCompressionFactorA(IInputPanel& panel, PageController& controller, const Value& value);
  static void SetCompressionFactorB(IInputPanel& panel, PageController& controller, const Value& value);
  static void SetCompressionFactorC(IInputPanel& panel, PageController& controller, const Value& value);
  // The unbraced length (Commit) and the stiffener spacing (refreshes the positive-values panel),
  // stored as entered.
  static void SetParameterQuantityA(IInputPanel& panel, PageController& controller, const Value& value);
  static void SetParameterQuantityB(IInputPanel& panel, PageController& controller, const Value& value);

  // Schedules the page's update, then refreshes the panel.
  static void Commit(IInputPanel& panel, PageController& controller);

  // The material panel's member-model edits: the elastic modulus, the unit weight (which also
  // makes the member's own weight a load) and a row whose setter the caller chooses. A value the
  // model's setter refuses (not positive or not finite) leaves the model as it is and changes
  // nothing else. The panel may be null.
  static void CommitA(PageController& controller, const numeric::Quantity& value, ISourcePanel* panel);
  static void CommitB(PageController& controller, const numeric::Quantity& value, ISourcePanel* panel);
  static void CommitC(PageController& controller, const Value& value, const ModelSetter& setter, ISourcePanel* panel);
  // After a member-model edit: schedules the update, refreshes the panel with the design as its
  // subject, then tells NotifyI.
  static void FinishMemberEdit(PageController& controller, ISourcePanel* panel);

  // The largest effective-length factor a user may enter: 2.5.
  [[nodiscard]] static numeric::Quantity FactorLimit();
};

struct StepCount {
  // The name of the member material whose sections are drawn with cut marks (the theme palette
  // knows the same name).
  [[nodiscard]] static const char* MarkedName();
  // The number of vertical cut marks of the member's section outline: 0 unless the model's
  // material kind is MarkedName(); otherwise the outline's highest point (0 without an outline or
  // points) in steps of 2 inches, rounded up and clamped to 3..7. Always present.
  [[nodiscard]] static std::optional<int> FromExtent(const geometry::SectionOutline* outline,
                                                     const engine::records::MemberModel& model);
};

}  // namespace ui::navigation
