// The unit registry: entries by symbol and by normalised terms, the families and base units.
#include "numeric/UnitTables.h"

#include <array>
#include <deque>
#include <mutex>
#include <shared_mutex>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "numeric/BaseUnitTable.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/detail/UnitRegistry.h"

namespace numeric {

namespace {

using detail::UnitEntry;

struct FormHash {
  std::size_t operator()(const NormalizedTermForm& form) const { return form.Hash(); }
};

struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

bool SameTerms(std::optional<std::span<const UnitTerm>> a, std::optional<std::span<const UnitTerm>> b) {
  if (!a || !b) return !a && !b;
  return std::equal(a->begin(), a->end(), b->begin(), b->end());
}

bool SameDefinition(const UnitDefinition& a, const UnitDefinition& b) {
  return a.Symbol == b.Symbol && a.Kind == b.Kind && a.System == b.System && a.DisplayText == b.DisplayText &&
         a.Factor == b.Factor && a.AlternateText == b.AlternateText && a.Key.Symbol() == b.Key.Symbol() &&
         a.Key.RecordedKind() == b.Key.RecordedKind() && SameTerms(a.Key.Terms(), b.Key.Terms()) &&
         SameTerms(a.Key.AlternateTerms(), b.Key.AlternateTerms());
}

class Registry {
 public:
  Registry() : baseUnits_(BaseUnitTable::CreateDefault()) {
    constexpr std::array<QuantityKind, kQuantityKindCount> kOrder = {
        QuantityKind::Angle,          QuantityKind::Area,         QuantityKind::ForcePerLength, QuantityKind::Force,
        QuantityKind::SecondMoment,   QuantityKind::WarpingConstant, QuantityKind::Length,      QuantityKind::Moment,
        QuantityKind::Stress,         QuantityKind::SectionModulus, QuantityKind::Dimensionless,
        QuantityKind::ForcePerVolume};
    for (const QuantityKind kind : kOrder) {
      UnitFamily family{kind, {}};
      for (UnitDefinition& definition : UnitDefinitions::FamilyOf(kind)) {
        family.Units.push_back(&Add(std::move(definition)).definition);
      }
      families_.push_back(std::move(family));
    }
    // A base unit may come after other units of its kind (the millimetre before the metre), so
    // the entries meet their bases once all are in.
    for (UnitEntry& entry : entries_) entry.base = BaseOf(entry);
  }

  [[nodiscard]] const BaseUnitTable& BaseUnits() const { return baseUnits_; }
  [[nodiscard]] std::span<const UnitFamily> Families() const { return families_; }

  [[nodiscard]] const UnitEntry* BySymbol(std::string_view symbol) const {
    const std::shared_lock reading(lock_);
    return FindSymbol(symbol);
  }

  [[nodiscard]] const UnitEntry* ByForm(const NormalizedTermForm& form) const {
    const std::shared_lock reading(lock_);
    const auto it = byForm_.find(form);
    return it == byForm_.end() ? nullptr : it->second;
  }

  void RegisterCustom(const UnitDefinition& definition) {
    const auto form = definition.Key.NormalizedTerms();
    const auto& symbol = definition.Key.Symbol();
    const std::unique_lock writing(lock_);
    const UnitEntry* existing = nullptr;
    if (symbol) {
      existing = FindSymbol(*symbol);
    } else if (form) {
      const auto it = byForm_.find(*form);
      existing = it == byForm_.end() ? nullptr : it->second;
    }
    if (existing != nullptr) {
      if (SameDefinition(existing->definition, definition)) return;
      throw std::invalid_argument("The unit '" + definition.Symbol + "' is already registered with another definition");
    }
    if (!symbol && !form) throw std::invalid_argument("A unit without symbol and terms cannot be registered");
    // Every base unit is a family unit, so the new entry links to its base and no existing
    // entry changes: entries are read without the lock once a key has resolved to them.
    UnitEntry& added = Add(definition);
    added.base = BaseOf(added);
  }

 private:
  // The look-ups below run with lock_ held (or before the registry is published).
  [[nodiscard]] const UnitEntry* FindSymbol(std::string_view symbol) const {
    const auto it = bySymbol_.find(symbol);
    return it == bySymbol_.end() ? nullptr : it->second;
  }

  // The registered entry of the base unit of the entry's kind; nullptr when there is none.
  [[nodiscard]] const UnitEntry* BaseOf(const UnitEntry& entry) const {
    if (!entry.definition.Kind) return nullptr;
    const auto baseKey = baseUnits_.TryGet(*entry.definition.Kind);
    return baseKey && baseKey->Symbol() ? FindSymbol(*baseKey->Symbol()) : nullptr;
  }

  UnitEntry& Add(UnitDefinition definition) {
    UnitEntry entry;
    entry.form = definition.Key.NormalizedTerms();
    const auto& symbol = definition.Key.Symbol();
    entry.hash = symbol ? std::hash<std::string_view>{}(*symbol) : entry.form ? entry.form->Hash() : 0;
    const ExactRatio& f = definition.Factor;
    entry.value = detail::Divide(detail::Normalize(f.Numerator(), f.NumeratorRemainder()),
                                 detail::Normalize(f.Denominator(), f.DenominatorRemainder()));
    entry.inverse = detail::Divide({1.0, 0.0}, entry.value);
    if (symbol && bySymbol_.contains(*symbol)) {
      throw std::invalid_argument("Duplicate unit symbol '" + *symbol + "'");
    }
    entry.definition = std::move(definition);
    UnitEntry& added = entries_.emplace_back(std::move(entry));
    if (symbol) bySymbol_.emplace(*added.definition.Key.Symbol(), &added);
    if (added.form) byForm_.try_emplace(*added.form, &added);
    return added;
  }

  // Fixed once the constructor has run.
  BaseUnitTable baseUnits_;
  std::vector<UnitFamily> families_;
  // Guards the look-up maps and the entry list, which RegisterCustom grows while other threads
  // look units up. An entry itself never moves (a deque keeps its elements in place) and, once
  // a key has resolved to it, is read without the lock.
  mutable std::shared_mutex lock_;
  std::deque<UnitEntry> entries_;
  std::unordered_map<std::string, const UnitEntry*, StringHash, std::equal_to<>> bySymbol_;
  std::unordered_map<NormalizedTermForm, const UnitEntry*, FormHash> byForm_;
};

Registry& Instance() {
  static Registry registry;
  return registry;
}

}  // namespace

namespace detail {

const UnitEntry* ResolveEntry(const UnitKey& key) {
  if (const auto* cached = key.Cached()) return cached;
  const Registry& registry = Instance();
  const UnitEntry* entry = nullptr;
  if (const auto& symbol = key.Symbol()) {
    entry = registry.BySymbol(*symbol);
  } else if (const auto form = key.NormalizedTerms()) {
    entry = registry.ByForm(*form);
  }
  // A key whose term list cannot be normalised is not cached, so that comparing it still fails.
  const auto& terms = key.AlternateTermList() ? key.AlternateTermList() : key.TermList();
  const bool wellFormed = !terms || terms->size() == 1 || terms->size() == 2;
  if (entry != nullptr && wellFormed) key.Cache(entry);
  return entry;
}

}  // namespace detail

const BaseUnitTable& UnitTables::BaseUnits() { return Instance().BaseUnits(); }

std::span<const UnitFamily> UnitTables::FamiliesByKind() { return Instance().Families(); }

const UnitDefinition* UnitTables::TryFind(const UnitKey& key) {
  const UnitEntry* entry = detail::ResolveEntry(key);
  return entry == nullptr ? nullptr : &entry->definition;
}

std::optional<UnitKey> UnitTables::FindByText(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  const auto families = FamiliesByKind();
  for (const UnitFamily& family : families) {
    for (const UnitDefinition* unit : family.Units) {
      if (unit->Symbol == *text) return unit->Key;
    }
  }
  for (const UnitFamily& family : families) {
    for (const UnitDefinition* unit : family.Units) {
      if (unit->AlternateText && *unit->AlternateText == *text) return unit->Key;
    }
  }
  return std::nullopt;
}

void UnitTables::RegisterCustom(const UnitDefinition& definition) { Instance().RegisterCustom(definition); }

}  // namespace numeric
