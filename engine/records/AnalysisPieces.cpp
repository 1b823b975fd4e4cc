// The source comparison of the analysis pieces' load terms.
#include "engine/records/AnalysisPieces.h"

namespace engine::records {

bool TermSource::Same(const std::shared_ptr<const TermSource>& a, const std::shared_ptr<const TermSource>& b) {
  if (!a || !b) return !a && !b;
  return a == b || a->SameSourceAs(*b);
}

}  // namespace engine::records
