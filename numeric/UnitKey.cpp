// Unit keys: canonical identity, registry look-ups and conversion.
#include "numeric/UnitKey.h"

#include <functional>
#include <limits>
#include <string>

#include "numeric/BaseUnitTable.h"
#include "numeric/UnitDefinition.h"
#include "numeric/UnitTables.h"
#include "numeric/detail/UnitRegistry.h"
#include "services/guard/Guard.h"

namespace numeric {

namespace {

// Mixes a value into a running hash. The result depends on the order of the calls, so terms have
// to be sorted before they are hashed. The unsigned arithmetic may wrap without harm.
std::size_t Combine(std::size_t seed, std::size_t value) {
  return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

std::size_t HashTerm(const UnitTerm& term) {
  // Hashes the same four fields that term equality compares. An absent code is hashed as an empty
  // text; a clash between the two costs only a comparison, since equality still separates them.
  std::size_t h = std::hash<std::string_view>{}(term.BaseCode ? std::string_view(*term.BaseCode) : std::string_view());
  h = Combine(h, std::hash<int>{}(term.Exponent));
  h = Combine(h, std::hash<int>{}(term.ScaleNumerator));
  return Combine(h, std::hash<int>{}(term.ScaleDenominator));
}

std::string KindText(const std::optional<QuantityKind>& kind) { return kind ? QuantityKindName(*kind) : "none"; }

std::string Describe(const UnitKey& key) {
  // The symbol comes first because it is the most useful name in a failure message; a key that has
  // only terms cannot be named.
  if (key.Symbol()) return "'" + *key.Symbol() + "'";
  if (key.Terms() || key.AlternateTerms()) return "a key without symbol";
  return "an empty key";
}

std::shared_ptr<const std::vector<UnitTerm>> Share(std::optional<std::vector<UnitTerm>> terms) {
  // An absent list becomes a null pointer, while a list that is present but empty gets a real
  // allocation. That difference matters later: absent means no formula, whereas empty fails in
  // NormalizedTerms.
  if (!terms) return nullptr;
  return std::make_shared<const std::vector<UnitTerm>>(std::move(*terms));
}

// Both ends of a conversion, checked: known units of one kind.
struct Ends {
  // Both pointers are borrowed from the registry, and neither is null in a result from
  // CheckedEnds.
  const detail::UnitEntry* from;
  const detail::UnitEntry* to;
};

// Checks the source, then the target, then the kinds, and reports only the first problem. Each
// Fail is followed by a return, so that a guard that comes back cannot let a null entry reach the
// lines below.
std::optional<Ends> CheckedEnds(const UnitKey& from, const UnitKey& to) {
  const detail::UnitEntry* f = detail::ResolveEntry(from);
  if (f == nullptr) {
    services::Guard::Fail(services::Guard::Strict(), "Cannot convert from the unknown unit " + Describe(from), nullptr, 1,
                          std::string("source"));
    return std::nullopt;
  }
  const detail::UnitEntry* t = detail::ResolveEntry(to);
  if (t == nullptr) {
    services::Guard::Fail(services::Guard::Strict(), "Cannot convert to the unknown unit " + Describe(to), nullptr, 1,
                          std::string("target"));
    return std::nullopt;
  }
  // Uses the kinds of the registered definitions, not those recorded in the keys. Two absent kinds
  // compare equal, so units without a kind convert among themselves.
  if (f->definition.Kind != t->definition.Kind) {
    services::Guard::Fail(services::Guard::Strict(), "Cannot convert between the quantity kinds " + KindText(f->definition.Kind) +
                                     " and " + KindText(t->definition.Kind));
    return std::nullopt;
  }
  return Ends{f, t};
}

}  // namespace

// The canonical identity of a key: a registry entry, else an unregistered symbol, else a
// normalised form, else nothing.
struct KeyIdentity {
  const detail::UnitEntry* entry = nullptr;
  // Points into the key's shared body, so an identity must not outlive the key it was made from.
  const std::string* symbol = nullptr;
  std::optional<NormalizedTermForm> form;

  static KeyIdentity Of(const UnitKey& key) {
    // A key that is already resolved needs no further look-up, and its term list is not normalised
    // again.
    if (const auto* cached = key.Cached()) return {cached, nullptr, std::nullopt};
    // Runs before the registry look-up so that an unresolved key with a bad term list is reported
    // even when its symbol is registered.
    std::optional<NormalizedTermForm> form = key.NormalizedTerms();  // fails for a bad term list
    if (const auto* entry = detail::ResolveEntry(key)) return {entry, nullptr, std::nullopt};
    const auto& symbol = key.Symbol();
    // A symbol hides the form: two keys with the same unregistered symbol are one unit even if
    // their terms differ.
    return {nullptr, symbol ? &*symbol : nullptr, symbol ? std::nullopt : std::move(form)};
  }
};

NormalizedTermForm::NormalizedTermForm(UnitTerm a, UnitTerm b) : count_(2) {
  const std::string_view ta = a.BaseCode ? std::string_view(*a.BaseCode) : std::string_view();
  const std::string_view tb = b.BaseCode ? std::string_view(*b.BaseCode) : std::string_view();
  // The views look into a and b, so the comparison has to finish before either term is moved.
  // Terms with the codes m and kg are stored as kg, m whichever way round they arrive.
  if (ta < tb) {
    terms_ = {std::move(a), std::move(b)};
  } else {
    terms_ = {std::move(b), std::move(a)};
  }
}

std::size_t NormalizedTermForm::Hash() const {
  std::size_t h = HashTerm(terms_[0]);
  // With one term the second array slot is only filler. Equality skips it too, so the hash must
  // not include it.
  return count_ == 1 ? h : Combine(h, HashTerm(terms_[1]));
}

// The accessors return references, so an empty key needs lasting objects to refer to. A temporary
// in their place would dangle.
const std::optional<QuantityKind> UnitKey::kNoKind;
const std::optional<std::string> UnitKey::kNoSymbol;
const std::shared_ptr<const std::vector<UnitTerm>> UnitKey::kNoTerms;

std::shared_ptr<const UnitKey::Body> UnitKey::MakeBody(std::optional<QuantityKind> recordedKind,
                                                       std::optional<std::string> symbol,
                                                       std::shared_ptr<const std::vector<UnitTerm>> terms,
                                                       std::shared_ptr<const std::vector<UnitTerm>> alternateTerms) {
  // An empty key therefore allocates nothing, and it has nowhere to cache a registry entry.
  if (!recordedKind && !symbol && !terms && !alternateTerms) return nullptr;
  // A new body starts with an empty cache. The setters rely on this: contents that have changed
  // must not keep the entry the old ones resolved to.
  auto body = std::make_shared<Body>();
  body->recordedKind = recordedKind;
  body->symbol = std::move(symbol);
  body->terms = std::move(terms);
  body->alternateTerms = std::move(alternateTerms);
  return body;
}

UnitKey::UnitKey(std::optional<QuantityKind> recordedKind, std::optional<std::string> symbol,
                 std::optional<std::vector<UnitTerm>> terms, std::optional<std::vector<UnitTerm>> alternateTerms)
    : body_(MakeBody(recordedKind, std::move(symbol), Share(std::move(terms)), Share(std::move(alternateTerms)))) {}

UnitKey::~UnitKey() = default;

void UnitKey::SetSymbol(std::optional<std::string> symbol) {
  // Replaces this key's body and leaves the old one to its other copies. Both term lists are
  // passed on by pointer, so spans into them stay valid.
  body_ = MakeBody(RecordedKind(), std::move(symbol), TermList(), AlternateTermList());
}

std::optional<std::span<const UnitTerm>> UnitKey::Terms() const {
  const auto& terms = TermList();
  if (!terms) return std::nullopt;
  return std::span<const UnitTerm>(*terms);
}

std::optional<std::span<const UnitTerm>> UnitKey::AlternateTerms() const {
  const auto& terms = AlternateTermList();
  if (!terms) return std::nullopt;
  return std::span<const UnitTerm>(*terms);
}

void UnitKey::SetAlternateTerms(std::optional<std::vector<UnitTerm>> terms) {
  body_ = MakeBody(RecordedKind(), Symbol(), TermList(), Share(std::move(terms)));
}

std::optional<NormalizedTermForm> UnitKey::NormalizedTerms() const {
  // An alternate list wins as soon as it is present. If it is empty, the key fails below and does
  // not fall back to the main terms.
  const auto& terms = AlternateTermList() ? AlternateTermList() : TermList();
  if (!terms) return std::nullopt;
  // Scales are kept as written and not reduced, so 1/1000 and 10/10000 give different forms.
  if (terms->size() == 1) return NormalizedTermForm((*terms)[0]);
  if (terms->size() == 2) return NormalizedTermForm((*terms)[0], (*terms)[1]);
  services::Guard::Fail(services::Guard::Strict(),
                        "A unit key's term list must hold one or two terms, not " + std::to_string(terms->size()),
                        nullptr, 1, "unit " + Describe(*this));
  return std::nullopt;
}

const UnitDefinition* UnitKey::Definition() const { return UnitTables::TryFind(*this); }

std::optional<QuantityKind> UnitKey::Kind() const {
  // The recorded kind is trusted without a look-up, so it is returned even for a unit that is not
  // registered.
  if (const auto& recordedKind = RecordedKind()) return recordedKind;
  if (const UnitDefinition* definition = Definition()) return definition->Kind;
  return std::nullopt;
}

std::string_view UnitKey::Text() const {
  const UnitDefinition* definition = Definition();
  if (definition == nullptr || !definition->DisplayText) return kDefaultText;
  // The view refers to the registered definition's text, not to this key, so destroying the key
  // does not invalidate it.
  return *definition->DisplayText;
}

UnitKey UnitKey::BaseUnit() const { return UnitTables::BaseUnits().BaseUnitFor(*this); }

ExactRatio UnitKey::ConversionRatio(const UnitKey& from, const UnitKey& to) {
  const auto ends = CheckedEnds(from, to);
  // NaN carries the failure through later arithmetic, where a zero or a one would pass for a real
  // ratio.
  if (!ends) return ExactRatio(std::numeric_limits<double>::quiet_NaN(), 1.0);
  // Inch to millimetre is 0.0254 over 0.001, which gives 25.4.
  return ends->from->definition.Factor / ends->to->definition.Factor;
}

double UnitKey::Convert(const UnitKey& from, const UnitKey& to, double value) {
  // Two registered units are equal exactly when they are one entry.
  const detail::UnitEntry* f = detail::ResolveEntry(from);
  const detail::UnitEntry* t = detail::ResolveEntry(to);
  // When either unit is unregistered, full key equality decides. Equal unknown keys thus return
  // the value unchanged, while unequal ones go on to CheckedEnds and fail there.
  if (f != nullptr && t != nullptr) {
    if (f == t) return value;
  } else if (from == to) {
    return value;
  }
  const auto ends = CheckedEnds(from, to);
  if (!ends) return std::numeric_limits<double>::quiet_NaN();
  return detail::ConvertBetween(*ends->from, *ends->to, value);
}

bool operator==(const UnitKey& a, const UnitKey& b) {
  const auto* resolvedA = a.Cached();
  const auto* resolvedB = b.Cached();
  // Two resolved keys are settled by comparing pointers, without building any identity.
  if (resolvedA != nullptr && resolvedB != nullptr) return resolvedA == resolvedB;
  const KeyIdentity x = KeyIdentity::Of(a);
  const KeyIdentity y = KeyIdentity::Of(b);
  // From here each pair of tests gives unequal for identities of different sorts: a registered
  // unit never equals an unregistered symbol, nor a symbol a bare form.
  if (x.entry != nullptr || y.entry != nullptr) return x.entry == y.entry;
  if (x.symbol != nullptr || y.symbol != nullptr) return x.symbol != nullptr && y.symbol != nullptr && *x.symbol == *y.symbol;
  if (x.form || y.form) return x.form && y.form && *x.form == *y.form;
  // Keys left without an entry, symbol or form are equal, whatever kind they record.
  return true;
}

std::size_t UnitKey::GetHashCode() const {
  const KeyIdentity identity = KeyIdentity::Of(*this);
  // Follows the same order of precedence as equality: entry, symbol, form, nothing. Changing one
  // without the other would let equal keys hash differently and get lost in hash tables.
  if (identity.entry != nullptr) return identity.entry->hash;
  if (identity.symbol != nullptr) return std::hash<std::string_view>{}(*identity.symbol);
  if (identity.form) return identity.form->Hash();
  return 0;
}

}  // namespace numeric
