// The identity of a unit: the value every quantity carries and every unit table is keyed by.
//
// A key may hold a symbol, a dimensional formula (terms) or both. Its identity is canonical so
// that equality and hashing always agree: a key whose symbol is registered, or whose terms are
// those of a registered unit, is that unit; a key with an unregistered symbol is identified by
// that symbol; a key with terms only, by its normalised terms. A resolved key caches its
// registry entry, so converting with it again looks nothing up.
//
// A key is one pointer to an immutable body that all its copies share (an empty key holds no
// body), so that copying a key, or a quantity, copies no text; the setters give the key a new
// body.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "numeric/ExactRatio.h"
#include "numeric/QuantityKind.h"

namespace numeric {

class Quantity;
class UnitKey;
struct UnitDefinition;
struct KeyIdentity;

namespace detail {
struct UnitEntry;
// The registry entry of a key (cached in the key after the first look-up); nullptr when the
// unit is not registered.
const UnitEntry* ResolveEntry(const UnitKey& key);
}  // namespace detail

// One factor of a unit's formula: (base unit x ScaleNumerator / ScaleDenominator) ^ Exponent.
struct UnitTerm {
  std::optional<std::string> BaseCode;  // BaseUnitCodeName of the base unit
  int Exponent = 1;
  int ScaleNumerator = 1;
  int ScaleDenominator = 1;

  friend bool operator==(const UnitTerm&, const UnitTerm&) = default;
};

// The order-free form of a key's terms: one term, or two terms sorted by base code text, so
// that N*m and m*N have one form.
class NormalizedTermForm {
 public:
  explicit NormalizedTermForm(UnitTerm only) : terms_{std::move(only), UnitTerm{}}, count_(1) {}
  // Sorts the two terms by their base code texts (ordinal order; an absent code first).
  NormalizedTermForm(UnitTerm a, UnitTerm b);

  [[nodiscard]] std::size_t Count() const { return count_; }
  [[nodiscard]] const UnitTerm& operator[](std::size_t i) const { return terms_[i]; }
  [[nodiscard]] std::size_t Hash() const;

  friend bool operator==(const NormalizedTermForm& a, const NormalizedTermForm& b) {
    return a.count_ == b.count_ && a.terms_[0] == b.terms_[0] && (a.count_ == 1 || a.terms_[1] == b.terms_[1]);
  }

 private:
  std::array<UnitTerm, 2> terms_;
  std::size_t count_;
};

class UnitKey {
 public:
  // A key with no kind, symbol or terms.
  UnitKey() = default;
  UnitKey(std::optional<QuantityKind> recordedKind, std::optional<std::string> symbol,
          std::optional<std::vector<UnitTerm>> terms,
          std::optional<std::vector<UnitTerm>> alternateTerms = std::nullopt);

  UnitKey(const UnitKey&) = default;
  UnitKey(UnitKey&&) noexcept = default;
  UnitKey& operator=(const UnitKey&) = default;
  UnitKey& operator=(UnitKey&&) noexcept = default;
  // Out of line: inlined into std::optional<UnitKey>, the release of the body trips a false
  // maybe-uninitialized warning of GCC 12.
  ~UnitKey();

  [[nodiscard]] const std::optional<QuantityKind>& RecordedKind() const {
    return body_ ? body_->recordedKind : kNoKind;
  }
  [[nodiscard]] const std::optional<std::string>& Symbol() const { return body_ ? body_->symbol : kNoSymbol; }
  void SetSymbol(std::optional<std::string> symbol);
  // Absent when the key has no term list. The span is valid while this key, or a copy of it,
  // lives (copies share one immutable list).
  [[nodiscard]] std::optional<std::span<const UnitTerm>> Terms() const;
  [[nodiscard]] std::optional<std::span<const UnitTerm>> AlternateTerms() const;
  // When present, replaces Terms() in the normalised form.
  void SetAlternateTerms(std::optional<std::vector<UnitTerm>> terms);

  // The form of AlternateTerms(), else of Terms(); absent with neither. A list of no terms or of
  // more than two fails through the strict guard.
  [[nodiscard]] std::optional<NormalizedTermForm> NormalizedTerms() const;

  // The registered definition (UnitTables::TryFind); nullptr for an unknown unit.
  [[nodiscard]] const UnitDefinition* Definition() const;
  // The recorded kind, else the registered definition's kind, else absent.
  [[nodiscard]] std::optional<QuantityKind> Kind() const;
  // The display text of the registered unit; DefaultText for an unknown unit or one without.
  [[nodiscard]] std::string_view Text() const;
  [[nodiscard]] std::string ToString() const { return std::string(Text()); }
  static constexpr std::string_view kDefaultText = "?";

  // The base unit of the key's kind; the key itself when its kind is unknown.
  [[nodiscard]] UnitKey BaseUnit() const;

  // The ratio that turns a value in `from` into one in `to`: from's factor over to's. Fails
  // through the strict guard for an unknown unit or for two different kinds.
  [[nodiscard]] static ExactRatio ConversionRatio(const UnitKey& from, const UnitKey& to);
  [[nodiscard]] ExactRatio RatioTo(const UnitKey& other) const { return ConversionRatio(*this, other); }
  [[nodiscard]] ExactRatio RatioFrom(const UnitKey& other) const { return ConversionRatio(other, *this); }

  // `value` in `from` expressed in `to`: the value itself (bit for bit) when the keys are
  // equal, else value x ratio rounded once. Fails as ConversionRatio does.
  [[nodiscard]] static double Convert(const UnitKey& from, const UnitKey& to, double value);

  // {value, this unit, no display unit}.
  [[nodiscard]] Quantity ToQuantity(double value) const;
  // A base value shown in this unit; {value, this unit} when the kind is unknown.
  [[nodiscard]] Quantity QuantityFromBaseValue(double value) const;

  // Canonical identity, see the file comment. Fails through the strict guard for a key whose
  // term list cannot be normalised.
  friend bool operator==(const UnitKey& a, const UnitKey& b);
  [[nodiscard]] std::size_t GetHashCode() const;

 private:
  friend const detail::UnitEntry* detail::ResolveEntry(const UnitKey& key);
  friend struct KeyIdentity;

  // Never changed once shared, except for the cache. The term lists are shared on their own so
  // that a setter keeps spans into the other list valid.
  struct Body {
    std::optional<QuantityKind> recordedKind;
    std::optional<std::string> symbol;
    std::shared_ptr<const std::vector<UnitTerm>> terms;
    std::shared_ptr<const std::vector<UnitTerm>> alternateTerms;
    // The registry entry these contents resolve to; written once (every writer stores the same
    // entry), read without locks.
    mutable std::atomic<const detail::UnitEntry*> resolved{nullptr};
  };

  // A body for the contents; none when they are all absent.
  static std::shared_ptr<const Body> MakeBody(std::optional<QuantityKind> recordedKind, std::optional<std::string> symbol,
                                              std::shared_ptr<const std::vector<UnitTerm>> terms,
                                              std::shared_ptr<const std::vector<UnitTerm>> alternateTerms);
  [[nodiscard]] const std::shared_ptr<const std::vector<UnitTerm>>& TermList() const {
    return body_ ? body_->terms : kNoTerms;
  }
  [[nodiscard]] const std::shared_ptr<const std::vector<UnitTerm>>& AlternateTermList() const {
    return body_ ? body_->alternateTerms : kNoTerms;
  }
  [[nodiscard]] const detail::UnitEntry* Cached() const {
    return body_ ? body_->resolved.load(std::memory_order_acquire) : nullptr;
  }
  void Cache(const detail::UnitEntry* entry) const {
    if (body_) body_->resolved.store(entry, std::memory_order_release);
  }

  static const std::optional<QuantityKind> kNoKind;
  static const std::optional<std::string> kNoSymbol;
  static const std::shared_ptr<const std::vector<UnitTerm>> kNoTerms;

  std::shared_ptr<const Body> body_;
};

}  // namespace numeric

template <>
struct std::hash<numeric::UnitKey> {
  std::size_t operator()(const numeric::UnitKey& key) const { return key.GetHashCode(); }
};
