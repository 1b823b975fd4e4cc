// The user's unit for each kind tag, falling back to the base (SI) unit of the tag's kind.
//
// The preferences wrap a map that may be shared (the settings record keeps one): preferences
// made over one map see each other's choices. No locking: choices are made on the main thread
// and must not change while another thread reads them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "numeric/UnitKey.h"

namespace numeric {

class Quantity;

// Tag text -> the unit chosen for it.
using UnitPreferenceMap = std::map<std::string, UnitKey, std::less<>>;

class UnitPreferences {
 public:
  // Preferences over a new empty map.
  UnitPreferences();
  [[nodiscard]] static UnitPreferences Create() { return UnitPreferences(); }
  // Preferences over the given map, shared, not copied; NullReferenceError for no map.
  [[nodiscard]] static UnitPreferences FromMap(std::shared_ptr<UnitPreferenceMap> map);

  [[nodiscard]] const std::shared_ptr<UnitPreferenceMap>& Map() const { return map_; }
  // Replaces the map; NullReferenceError for no map.
  void SetMap(std::shared_ptr<UnitPreferenceMap> map);

  // The choice for exactly this tag, else the base unit of its kind. An unknown tag without a
  // choice fails with std::out_of_range.
  [[nodiscard]] std::optional<UnitKey> TryGetUnit(std::string_view tag) const;
  // TryGetUnit; services::InvalidOperationError when there is no unit at all.
  [[nodiscard]] UnitKey GetUnit(std::string_view tag) const;
  [[nodiscard]] UnitKey GetUnitOr(const UnitKey& fallback, std::string_view tag) const;
  // Stores the choice for the tag, replacing an earlier one; the unit's kind is not checked.
  void SetUnit(std::string_view tag, UnitKey unit);

  // Whether the unit of the Length tag is a registered metric unit.
  [[nodiscard]] bool IsLengthMetric() const;
  // Whether the unit of the SectionLength tag (cross-section dimensions) is.
  [[nodiscard]] bool IsOtherLengthMetric() const;

  // {value, the unit for the tag, no display unit}.
  [[nodiscard]] Quantity CreateQuantity(std::string_view tag, double value) const;

 private:
  explicit UnitPreferences(std::shared_ptr<UnitPreferenceMap> map);
  [[nodiscard]] bool IsMetric(std::string_view tag) const;

  std::shared_ptr<UnitPreferenceMap> map_;
};

}  // namespace numeric
