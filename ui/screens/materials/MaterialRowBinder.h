// Binding the material list's rows: each bind shows the item at once and queues the calculation
// of the current design with the item's material; its outcome reaches the row through the main
// thread and only while the row still shows that bind.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/records/DesignSettingsBlock.h"
#include "ui/screens/materials/MaterialItems.h"
#include "ui/screens/materials/RowCalculations.h"

namespace ui::screens {

class MaterialRowControl;

// What the rows are calculated with: the design snapshot, its shape and structure, and the unit
// settings the texts are written with (the page's own, else the design's). Written on the main
// thread by the screen that owns the list whenever it refreshes; every bind copies what it needs.
struct CalculationSource {
  std::shared_ptr<const engine::records::DesignInput> Subject;
  std::shared_ptr<const engine::records::ShapeModel> Shape;
  std::shared_ptr<const engine::calculation::FrameInput> Structure;
  // The page's unit settings; the design's are used when absent.
  std::optional<engine::records::DesignSettingsBlock> Settings;
  // Only the model is built: no check, so no ratio.
  bool ModelOnly = false;

  // The unit context of the page's settings, else of the design's, else the empty settings'.
  [[nodiscard]] UnitContext MakeUnitContext() const;
  // The calculation of the design with the material, for the bind `generation` of `row`, shown on
  // `target`.
  [[nodiscard]] RowCalculation WorkFor(const engine::codes::MaterialRecord& material,
                                       std::shared_ptr<RowGeneration> row, std::uint64_t generation,
                                       std::weak_ptr<void> target) const;
};

class MaterialRowBinder {
 public:
  MaterialRowBinder(std::shared_ptr<platform::TaskPool> pool, std::shared_ptr<platform::MainLoop> main, int limit,
                    RowCalculations::Calculate calculate = &RowCalculations::RunOnCopy);

  [[nodiscard]] CalculationSource& Source() { return source_; }
  [[nodiscard]] const std::optional<std::string>& SelectedKey() const { return selectedKey_; }
  void SetSelectedKey(std::optional<std::string> key) { selectedKey_ = std::move(key); }

  // Binds the row to the item (main thread) and queues its calculation when there is a design.
  // True when the item is the selected material (an absent selection matches nothing).
  bool BindRow(const std::shared_ptr<MaterialRowControl>& row, const MaterialListItem& item);

  [[nodiscard]] const RowCalculations& Calculations() const { return calculations_; }
  // How many materials' failures were reported.
  [[nodiscard]] int ReportedFailures() const { return static_cast<int>(reported_.size()); }

 private:
  void Show(const RowCalculation& item, const RowOutcome& outcome);

  CalculationSource source_;
  std::optional<std::string> selectedKey_;
  // The materials whose calculation failure was reported: each is reported once.
  std::set<std::string> reported_;
  RowCalculations calculations_;
};

}  // namespace ui::screens
