// BindingSlot: binds a design to a page and keeps the stored design in step with its edits. Both
// operations change the bound records inside the controller's gate and tell the page (channels
// and callbacks) only after the gate is released: a handler may schedule a run-now update or
// store again without waiting on the gate it would otherwise still hold.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "numeric/Quantity.h"
#include "services/store/DocumentKey.h"
#include "ui/screens/services/PageSubject.h"

namespace engine::codes {
class ParametricShape;
struct MaterialRecord;
struct PropertySet;
}  // namespace engine::codes
namespace engine::records {
class ShapeModel;
}
namespace numeric {
class UnitPreferences;
}
namespace ui::screens {
class DesignSource;
}

namespace ui::navigation {

class PageController;
class PageSelection;

// What storing a design gave back; either part may be null (nothing new to take).
struct SavedDesign {
  std::shared_ptr<screens::DesignSource> Source;
  std::shared_ptr<const engine::records::ShapeModel> Companion;
};

// The member's two end quantities the editor is set up with.
struct MemberEndQuantities {
  std::optional<numeric::Quantity> First;
  std::optional<numeric::Quantity> Second;
};

// The document code a page's design goes through. May throw.
class IPageDocuments {
 public:
  virtual ~IPageDocuments() = default;
  // Stores the design (its subject kind, the design, its companion shape) under the key.
  virtual SavedDesign Save(const std::shared_ptr<const screens::PageSubject>& kind,
                           const std::shared_ptr<screens::DesignSource>& source,
                           const std::shared_ptr<const engine::records::ShapeModel>& companion,
                           const services::DocumentKey& key) = 0;
  // The companion shape of a design newly bound: made from the kind's template for the design,
  // under the key, with the design's member summary.
  virtual std::shared_ptr<const engine::records::ShapeModel> MakeCompanion(const std::shared_ptr<const screens::PageSubject>& kind,
                                                    const std::shared_ptr<screens::DesignSource>& source,
                                                    const services::DocumentKey& key) = 0;
  // A new design with the application's defaults.
  virtual std::shared_ptr<screens::DesignSource> CreateDefaultDesign() = 0;
  // The member's end quantities: resolved from the selection's document when a selection is
  // given and names the member, else the design's own.
  virtual MemberEndQuantities EndsOf(const std::shared_ptr<const PageSelection>& selection,
                                     const std::shared_ptr<screens::DesignSource>& source) = 0;

 protected:
  IPageDocuments() = default;
  IPageDocuments(const IPageDocuments&) = default;
  IPageDocuments& operator=(const IPageDocuments&) = default;
};

class BindingSlot {
 public:
  // The owner outlives the slot (the controller owns it).
  BindingSlot(PageController& owner, std::shared_ptr<IPageDocuments> documents)
      : owner_(&owner), documents_(std::move(documents)) {}

  // Makes the source the page's design inside the gate: the result state cleared, the companion
  // made, the unit context applied; a self-updating page also resets its editor with the
  // member's ends and its two position quantities to 0 in the user's units. Then NotifyN gets
  // (no argument, the design); a self-updating page's CallbackB (none), NotifyI, NotifyH,
  // CallbackF and CallbackE follow; CallbackD ends it. services::NullReferenceError without the
  // document code; a failure inside the gate releases it and tells no one.
  void Apply(std::shared_ptr<screens::DesignSource> source);
  // A new default design from the document code, bound as Apply binds.
  void ApplyDefaultDesign();

  // Stores the bound design inside the gate; the stored design and companion replace the bound
  // ones where the store gave them. When it gave a design, the page's history (when it has one)
  // records it as its current entry, dropping the forward path; then CallbackG, CallbackJ (design,
  // companion) when set, then CallbackE, all after the gate is released. A failing store
  // (services::NullReferenceError without the document code) releases the gate, tells no one and
  // reaches the caller.
  void RunUnderLock();

  // --- The binder operations the side panes hand their chosen values to. Each is the page's value
  // binder for that value (see ValueBinder), so a choice is written, stored once, scheduled and
  // told exactly as the same edit made on the page itself.

  // The units the design's settings show its quantities in (SetRoutePage).
  void SetValue(const numeric::UnitPreferences& units);
  // The number-format text and its count of significant digits (SetRouteArgument).
  void SetPair(std::optional<std::string> text, std::int32_t code);
  // The settings' flag, 0 to 255 (SetRouteIndex).
  void SetInteger(std::int32_t value);
  // A material chosen from the catalogue (SetMember).
  void SetStoredValue(const engine::codes::MaterialRecord& material);
  // A catalogue section at its rotation in whole degrees (SetItem).
  void SetValueAndInteger(const engine::codes::PropertySet& section, std::int32_t rotation);
  // A section made from a parametric shape, placed upright and stored (SetDefinition).
  void SetSecondValue(const engine::codes::ParametricShape& shape);

 private:
  IPageDocuments& Documents() const;

  PageController* owner_;
  std::shared_ptr<IPageDocuments> documents_;
};

}  // namespace ui::navigation
