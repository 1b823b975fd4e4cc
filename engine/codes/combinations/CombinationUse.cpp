/*
 * Decides which checks read each combination of a list: Of first scans the whole list for a
 * strength-level kind, then hands that answer to UseOf for every kind, keeping the input order.
 */
#include "engine/codes/combinations/CombinationUse.h"

namespace engine::codes {

bool CombinationUses::IsStrengthLevel(CombinationKind kind) {
  return kind == CombinationKind::Strength || kind == CombinationKind::Ultimate;
}

CombinationUse CombinationUses::UseOf(CombinationKind kind, bool listHasStrengthLevel) {
  switch (kind) {
    case CombinationKind::Strength:
    case CombinationKind::Ultimate:
      return CombinationUse::Strength;
    case CombinationKind::Serviceability:
      return CombinationUse::Service;
    case CombinationKind::AllowableStress:
      // Kinds AllowableStress and Strength together give Service and Strength; AllowableStress
      // alone gives StrengthAndService, so strength checks still have something to read.
      return listHasStrengthLevel ? CombinationUse::Service : CombinationUse::StrengthAndService;
  }
  return CombinationUse::StrengthAndService;
}

std::vector<CombinationUse> CombinationUses::Of(std::span<const CombinationKind> kinds) {
  bool strengthLevel = false;
  for (const CombinationKind kind : kinds) strengthLevel = strengthLevel || IsStrengthLevel(kind);
  std::vector<CombinationUse> uses;
  uses.reserve(kinds.size());
  for (const CombinationKind kind : kinds) uses.push_back(UseOf(kind, strengthLevel));
  return uses;
}

}  // namespace engine::codes
