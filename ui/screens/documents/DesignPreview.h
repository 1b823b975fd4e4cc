// What the document tile and the template cards share: a symbol scene that only shows a design
// (no handles, nothing dimmed) and the binding of a design to it in the design's own units and
// number format. Main thread only.
#pragma once

#include <memory>

#include "engine/records/DesignInput.h"
#include "ui/symbols/editor/SymbolEditing.h"

namespace ui::screens::preview {

// A scene over a new showing-only symbol scene at the scene metric.
[[nodiscard]] std::unique_ptr<symbols::SymbolEditing> MakeDesignPreview(double sceneMetric);
// Rebuilds the scene's elements from the design, with nothing selected.
void ShowDesign(symbols::SymbolEditing& editing, const std::shared_ptr<const engine::records::DesignInput>& design);

}  // namespace ui::screens::preview
