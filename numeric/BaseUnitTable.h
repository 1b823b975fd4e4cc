// The base (SI) unit of each quantity kind: the unit every engine computes in.
#pragma once

#include <map>
#include <optional>

#include "numeric/QuantityKind.h"
#include "numeric/UnitKey.h"

namespace numeric {

class BaseUnitTable {
 public:
  // An empty table.
  BaseUnitTable() = default;

  // Metre, square metre, cubic metre, metre^6, newton, newton per metre, newton metre, pascal,
  // metre^4, radian, unitless and newton per cubic metre for kinds 0 to 11.
  [[nodiscard]] static BaseUnitTable CreateDefault();

  // Sets the base unit of a kind, replacing an earlier one.
  void Set(QuantityKind kind, UnitKey key);

  // The base unit of the kind; std::out_of_range naming the kind when the table has none.
  [[nodiscard]] const UnitKey& Get(QuantityKind kind) const;
  [[nodiscard]] std::optional<UnitKey> TryGet(QuantityKind kind) const;
  // The base unit of the key's kind (UnitKey::Kind); the key itself when its kind is unknown or
  // has no entry. Never fails.
  [[nodiscard]] UnitKey BaseUnitFor(const UnitKey& key) const;

 private:
  std::map<QuantityKind, UnitKey> keys_;
};

}  // namespace numeric
