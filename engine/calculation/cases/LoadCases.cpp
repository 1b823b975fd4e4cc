#include "engine/calculation/cases/LoadCases.h"

#include <variant>

#include "engine/codes/combinations/LoadCategory.h"
#include "engine/records/CalculationRequest.h"

namespace engine::calculation {

CategoryTable LoadCases::Categories(const records::CalculationInputBlock& inputs) {
  CategoryTable table;
  if (inputs.PointLoads) {
    for (const auto& p : *inputs.PointLoads) {
      if (p && p->Id) table.insert_or_assign(*p->Id, p->Category);
    }
  }
  if (inputs.DistributedLoads) {
    for (const auto& d : *inputs.DistributedLoads) {
      if (d && d->Id) table.insert_or_assign(*d->Id, d->Category);
    }
  }
  return table;
}

codes::CategorizedLoad LoadCases::CategoryOf(const records::LoadRecord& load, const CategoryTable& table,
                                             const std::optional<std::string>& ownWeightKey) {
  const std::string key = std::visit([](const auto& l) { return l.Id.value_or(""); }, load);
  if (ownWeightKey && key == *ownWeightKey) return codes::CategorizedLoad(key, 0);
  const auto found = table.find(key);
  const std::optional<std::string> text = found == table.end() ? std::nullopt : found->second;
  return codes::CategorizedLoad(key, codes::CombinationRules::ResolveCategory(text));
}

}  // namespace engine::calculation
