// What a usage event carries besides its name: payloads that write themselves as JSON when the
// event is built, on the tracker's flush, never on the reporting thread.
//
// Only these are ever written: the five detail texts an object offers through IUsageDetails,
// quantities (as QuantityUsage), integers, flags, texts, the payload records of the screens'
// usage tracker, link payloads and JSON made by the core services' reporters. Nothing reads an
// object's members by name: an object that does not offer its details reports an empty payload.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace services {

class IEventPayload {
 public:
  virtual ~IEventPayload() = default;
  // The payload as JSON text. Runs on the tracker's flush.
  [[nodiscard]] virtual std::string ToJson() const = 0;
};

using EventPayload = std::shared_ptr<const IEventPayload>;

// The five detail texts of an object, in the order of their member names (name, kind, group,
// source, detail).
struct UsageDetails {
  std::array<std::optional<std::string>, 5> Texts;
  friend bool operator==(const UsageDetails&, const UsageDetails&) = default;
};

// What an object offers to usage events about itself.
class IUsageDetails {
 public:
  virtual ~IUsageDetails() = default;
  [[nodiscard]] virtual UsageDetails Details() const = 0;
};

// The payload of an object: its details when it offers them, else none. Reads the details now,
// so the object need not outlive the call.
[[nodiscard]] EventPayload DetailsPayload(const IUsageDetails* object);

// JSON text made elsewhere (the failure reporters'); written as the value it holds.
[[nodiscard]] EventPayload JsonPayload(std::string json);
[[nodiscard]] EventPayload IntegerPayload(std::int32_t value);
[[nodiscard]] EventPayload FlagPayload(bool value);
[[nodiscard]] EventPayload TextPayload(std::optional<std::string> value);

// A quantity as usage reports it: its value in its display unit with that unit's symbol, and its
// SI value; all three absent for an absent quantity.
struct QuantityUsage : IEventPayload {
  std::optional<double> DisplayValue;
  std::optional<std::string> UnitSymbol;
  std::optional<double> BaseValue;

  // {"displayValue", "unitSymbol", "baseValue"}.
  [[nodiscard]] std::string ToJson() const override;
  friend bool operator==(const QuantityUsage& a, const QuantityUsage& b) {
    return a.DisplayValue == b.DisplayValue && a.UnitSymbol == b.UnitSymbol && a.BaseValue == b.BaseValue;
  }
};

// A record holding one payload: {"item": ...}.
struct UsageItem : IEventPayload {
  EventPayload Item;
  [[nodiscard]] std::string ToJson() const override;
};

// A record holding two payloads: {"first": ..., "second": ...}.
struct UsagePair : IEventPayload {
  EventPayload First;
  EventPayload Second;
  [[nodiscard]] std::string ToJson() const override;
};

}  // namespace services
