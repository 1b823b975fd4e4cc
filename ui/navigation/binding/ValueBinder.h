// ValueBinder: the road from an input panel to the page's design. A binder refuses a value that
// cannot be meant (nothing stored, scheduled or refreshed), otherwise writes it into the design
// through the design source inside the controller's gate; after the gate is released it stores
// the design (BindingSlot::RunUnderLock), refreshes the section extent where the section changed,
// schedules the page's update, tells NotifyI where stored input changed, and refreshes the calling
// panel, in that order. Every accepted edit is stored: an edit the page only held in memory would
// be lost with the page.
//
// The static binders take the controller; the object (the controller's Values()) serves one
// controller for the controller's life. All run on the main thread. A failure inside a gated
// write releases the gate and skips the later steps.
//
// Usage events (a pick of a catalogue section, of a shape kind, of a material) are reported after
// the gate is released and never fail the binder.
//
// The pages' other names for these binders: ToggleSelfWeight (ToggleOption), the section
// binder's SetLimitRatio (SetRatioValue), CommitSecondMoment and CommitArea (SetSecondMoment,
// SetArea); the binding slot's PushShape and PushRotation (PushQuantity, PushAngle),
// RebuildAndSchedule (RebuildModel), SetPageText (SetText1 to SetText3).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/records/DesignSettingsBlock.h"
#include "numeric/Quantity.h"

namespace engine::codes {
class ParametricShape;
struct MaterialRecord;
struct PropertySet;
}  // namespace engine::codes

namespace ui::screens {
class DesignSource;
}

namespace ui::navigation {

class IInputPanel;
class ISourcePanel;
class PageController;

// A member definition resolved to its section: the parametric section, the catalogue section
// (null for a section made from a shape) and the placement angle in whole degrees.
struct ResolvedDefinition {
  std::shared_ptr<const engine::codes::ParametricShape> Definition;
  std::shared_ptr<const engine::codes::PropertySet> Section;
  std::int32_t AngleDegrees = 0;
};

class ValueBinder {
 public:
  // The owner outlives the binder (the controller owns it).
  explicit ValueBinder(PageController& owner) : owner_(&owner) {}

  [[nodiscard]] PageController& Owner() const { return *owner_; }
  void SetOwner(PageController& owner) { owner_ = &owner; }

  // --- The static binders. A panel may be null.

  // The member length: refused when its SI value is not positive or not finite, or when, rounded
  // to 8 significant digits, it lies below the editor's lower limit rounded the same way (equal
  // passes). Stored with the model rebuilt for it.
  static void PushQuantity(const numeric::Quantity& quantity, PageController& controller, IInputPanel* panel);
  // The member's inclination, clamped to [-pi/2, pi/2] in its own unit; none clears it. A set
  // angle whose SI value is not finite is refused. The model is not rebuilt.
  static void PushAngle(const std::optional<numeric::Quantity>& angle, PageController& controller,
                        IInputPanel* panel);
  // Flips whether the member's own weight is a load.
  static void ToggleOption(PageController& controller, IInputPanel* panel);
  // A whole-number setting of the design's model.
  static void SetModelOption(PageController& controller, std::int32_t value);
  // Inside the caller's gated write: the member model rebuilt with its catalogue material for the
  // page's member length; kept as it is when nothing was built; nothing without a model.
  static void RebuildModel(PageController& controller);

  // Inside the caller's gated write: the shape model of the definition becomes the page's
  // companion, and the design's member summary is made from the definition's outline turned by
  // the angle (reduced modulo 360). The previous companion is replaced: the new shape describes
  // the whole section.
  static void ApplyDefinition(PageController& controller, const engine::codes::ParametricShape& definition,
                              std::int32_t angleDegrees);

  // --- The members.

  // A catalogue section picked for the member, placed at the rotation (whole degrees): the
  // companion shape is dropped and the section's summary and model are written together for the
  // page's member length (an explicitly chosen material of the section's family is kept). Then
  // stored, the extent refreshed, the update scheduled, NotifyI told and the pick reported.
  void SetItem(const engine::codes::PropertySet& section, std::int32_t rotation);
  // A new section of the shape kind with its default dimensions in the page's units, upright: the
  // shape becomes the companion and the member's section, and the model is rebuilt. Then as
  // SetItem. std::invalid_argument for a name that is no shape kind's, before anything changes.
  void SetShapeItem(std::string_view kindName);
  // The catalogue section placed at the angle: its summary written and the model rebuilt under
  // the gate; then stored, the extent refreshed and the update scheduled.
  void SetSection(const engine::codes::PropertySet& section, std::int32_t angleDegrees);
  // The member's current section turned to the angle: a section made from a shape is applied
  // again as a definition (and stored), a catalogue section through SetSection. Nothing when the
  // section does not resolve.
  void ApplyCurrentDefinition(std::int32_t angleDegrees);
  // The member's material: the model built from it for the member's section and the page's
  // member length, the material chosen explicitly. Then stored, the update scheduled, NotifyI
  // told and the choice reported. services::NullReferenceError without a member summary.
  void SetMember(const engine::codes::MaterialRecord& material);

  // The route settings the design carries (its units, its text option and count, its flag),
  // merged part by part into the design's settings under the gate; then stored and the page's
  // unit context applied, the update scheduled and NotifyI told (not for the index). The design
  // must be the page's own design class (services::InvalidCastError otherwise).
  void SetRoutePage(const numeric::UnitPreferences& units);
  void SetRouteArgument(const std::optional<engine::records::DesignSettingsBlock::TextAndCode>& argument);
  // The flag is one byte: an index outside 0 to 255 is std::out_of_range, before anything changes.
  void SetRouteIndex(std::int32_t index);

  // Removes every load and position from the member: the content presented over the page is
  // closed, the three element lists are emptied under the gate, the design is stored, the
  // editor's scene is rebuilt, the extent refreshed and the update run now.
  void ClearElements();

  // A new section for the member: the definition applied at the angle and the model rebuilt for
  // it under the gate; then the design is stored when asked (restore), the extent refreshed, the
  // update scheduled with the argument, and NotifyI told.
  void SetDefinition(std::shared_ptr<const void> argument, const engine::codes::ParametricShape& definition,
                     std::int32_t angleDegrees, bool restore);

  // A hand-entered second moment or area of the section (a value whose SI value is not positive
  // or not finite is refused). The area also makes the member's own weight a load. Both drop the
  // companion shape, whose section no longer describes the member.
  void SetSecondMoment(ISourcePanel* panel, const numeric::Quantity& secondMoment);
  void SetArea(ISourcePanel* panel, const numeric::Quantity& area);
  // The deflection-limit divisor n of L/n: refused below 10 or not finite; none clears it (the
  // checks then apply no deflection limit).
  void SetRatioValue(std::optional<double> ratio, ISourcePanel* panel);
  // The design's name, description and third text; an empty text is stored as none.
  void SetText1(const std::optional<std::string>& text);
  void SetText2(const std::optional<std::string>& text);
  void SetText3(const std::optional<std::string>& text);

  // Writes the section extent of the page's result state inside the gate: twice the height of
  // the bounding box of the member's section turned by its placement angle, as an SI length (0
  // when the section does not resolve). The editor takes it as the lower limit of lengths with
  // the next result copy.
  void RefreshSectionExtent();
  // The member's definition resolved to its section; absent without a design or a member
  // summary, or when the definition does not resolve.
  [[nodiscard]] std::optional<ResolvedDefinition> ResolveDefinition() const;
  // The size of the bounding box of the section turned by the angle (width, height), in the
  // section's length unit.
  [[nodiscard]] static std::vector<double> RotatedBoxSize(const engine::codes::ParametricShape& section,
                                                          std::int32_t angleDegrees);

  [[nodiscard]] static std::optional<std::string> NullIfEmpty(const std::optional<std::string>& text);

  // The design bound to the controller's page; services::NullReferenceError without one.
  [[nodiscard]] static screens::DesignSource& RequireSource(PageController& controller);

 private:
  // The steps after a new section was written: store, extent, schedule, and NotifyI when asked.
  void AfterSectionChange(bool notify);
  void SetRoute(const std::optional<numeric::UnitPreferences>& units,
                const std::optional<engine::records::DesignSettingsBlock::TextAndCode>& argument,
                std::optional<std::uint8_t> flag, bool notify);
  void SetSummaryValue(ISourcePanel* panel, const numeric::Quantity& value, bool isArea);

  PageController* owner_;
};

}  // namespace ui::navigation
