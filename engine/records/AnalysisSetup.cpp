// The shared empty sample array of the analysis set-up.
#include "engine/records/AnalysisSetup.h"

namespace engine::records {

const std::shared_ptr<const AnalysisSetup::SampleArray>& AnalysisSetup::EmptySampleValues() {
  static const std::shared_ptr<const SampleArray> empty = std::make_shared<const SampleArray>();
  return empty;
}

}  // namespace engine::records
