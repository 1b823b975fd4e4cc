// What the calculation pages share when they open a picker on their design and when they scroll
// their body after the keypad opened.
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/project/documents/DocumentAccess.h"
#include "numeric/DoubleVector.h"
#include "services/store/DocumentKey.h"
#include "ui/framework/elements/Element.h"
#include "ui/screens/materials/MaterialPageArgument.h"
#include "ui/screens/sections/SectionPickerPage.h"

namespace engine::records {
struct DesignInput;
}
namespace ui::navigation {
class PageController;
}

namespace ui::calculation {

// The stored design behind the controller's source: the pickers find it again in the store by its
// collection and name, so a design that was never stored (no name) has none and no picker opens.
[[nodiscard]] std::shared_ptr<const engine::records::DesignInput> StoredPickerDesign(
    const navigation::PageController& controller);
// The pickers' arguments for the stored design under the key: the collection the design is kept
// in (the user's designs unless given) and the design's name, its material or shape kind selected.
[[nodiscard]] screens::MaterialPageArgument MaterialPickerArgument(
    const engine::records::DesignInput& design, const services::DocumentKey& key,
    std::string_view collection = engine::project::DocumentCollections::Designs);
[[nodiscard]] screens::SectionPageArgument SectionPickerArgument(
    const engine::records::DesignInput& design, const services::DocumentKey& key,
    std::string_view collection = engine::project::DocumentCollections::Designs);
// Opens the page registered for the argument; a page that is not registered (a build of the
// application without it) leaves the tap without effect rather than failing the page.
// True when a page was opened.
bool OpenIfRegistered(const std::any& argument);

// The delayed scroll's wait in milliseconds: the integer part of the factor times the framework's
// base delay.
[[nodiscard]] int ScrollDelayMsFor(double factor);
// After the wait the body's content offset is set, animated, on the main thread; nothing when the
// body is gone by then. No earlier pending scroll is cancelled.
void ScrollBodyLater(const std::weak_ptr<framework::Element>& body, const numeric::DoubleVector& offset, int delayMs);

}  // namespace ui::calculation
