// The row binder: the captured work item, the outcome on the row, one report per failing material.
#include "ui/screens/materials/MaterialRowBinder.h"

#include "engine/records/DesignInput.h"
#include "services/core/ErrorSink.h"
#include "services/core/SafeInvoke.h"
#include "ui/screens/materials/MaterialRowControl.h"
#include "ui/screens/services/DesignServices.h"

namespace ui::screens {

UnitContext CalculationSource::MakeUnitContext() const {
  if (Settings) return DesignServices::MakeUnitContext(*Settings);
  if (Subject != nullptr && Subject->Settings) return DesignServices::MakeUnitContext(*Subject->Settings);
  return DesignServices::MakeUnitContext(engine::records::DesignSettingsBlock{});
}

RowCalculation CalculationSource::WorkFor(const engine::codes::MaterialRecord& material,
                                          std::shared_ptr<RowGeneration> row, std::uint64_t generation,
                                          std::weak_ptr<void> target) const {
  RowCalculation work;
  work.Row = std::move(row);
  work.Generation = generation;
  work.Design = Subject;
  work.Shape = Shape;
  work.Structure = Structure;
  work.Material = material;
  work.Units = MakeUnitContext();
  work.Run = !ModelOnly;
  work.Target = std::move(target);
  return work;
}

MaterialRowBinder::MaterialRowBinder(std::shared_ptr<platform::TaskPool> pool, std::shared_ptr<platform::MainLoop> main,
                                     int limit, RowCalculations::Calculate calculate)
    : calculations_(std::move(pool), std::move(main), limit, std::move(calculate),
                    [this](const RowCalculation& item, const RowOutcome& outcome) { Show(item, outcome); }) {}

bool MaterialRowBinder::BindRow(const std::shared_ptr<MaterialRowControl>& row, const MaterialListItem& item) {
  const bool selected = selectedKey_.has_value() && item.Key() == selectedKey_;
  const std::uint64_t generation = row->Bind(item.Key(), item.Title, selected, item.CatalogFlag);
  if (source_.Subject == nullptr) return selected;
  calculations_.Submit(source_.WorkFor(item.Material, row->Generation(), generation, row));
  return selected;
}

void MaterialRowBinder::Show(const RowCalculation& item, const RowOutcome& outcome) {
  const auto row = std::static_pointer_cast<MaterialRowControl>(item.Target.lock());
  std::exception_ptr failure = outcome.Failure;
  if (!failure && row != nullptr && outcome.Run && outcome.Run->Model != nullptr) {
    // Writing the texts can fail too (a unit the preferences cannot give): that is reported like
    // a failed calculation instead of escaping into the main loop.
    try {
      const std::optional<double> ratio = item.Run ? GoverningRatio(outcome.Run->Run) : std::nullopt;
      row->ShowResult(MaterialDetailText(*outcome.Run->Model, outcome.Run->Value, item.Units), ratio);
    } catch (...) {
      failure = std::current_exception();
    }
  }
  if (!failure) return;
  // The row keeps what its bind showed (no detail, no ratio); each material is reported once.
  const std::string key = item.Material.Name.value_or(std::string());
  if (reported_.insert(key).second) {
    services::SafeInvoke::Report(services::ErrorSink::Default(), "material row calculation", key, failure);
  }
}

}  // namespace ui::screens
