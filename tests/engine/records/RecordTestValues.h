#pragma once

// Small records the span and load-case tests build their spans from.

#include <memory>
#include <string>
#include <string_view>

#include "engine/records/SpanRecords.h"

namespace engine::records::testvalues {

// A support of the given kind (ElementKindTags) at a position along the member, without a source.
inline std::shared_ptr<SpanSupport> Support(std::string_view kind, double position) {
  auto s = std::make_shared<SpanSupport>();
  s->Kind = std::string(kind);
  s->Position = position;
  return s;
}

}  // namespace engine::records::testvalues
