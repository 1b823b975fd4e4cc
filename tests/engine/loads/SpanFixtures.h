#pragma once

// One span of an IPE 300 member (strong axis: E = 210 GPa, I = 8356 cm^4, A = 53.8 cm^2) between
// two supports, for the load-model tests.

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/loads/LoadModel.h"

namespace engine::loads::fixtures {

inline SpanLoads Span(std::shared_ptr<const records::SpanSupport> start, std::shared_ptr<const records::SpanSupport> end,
                      bool isLast, std::vector<std::optional<records::LoadRecord>> loads = {}) {
  SpanLoads item;
  item.Span.IsLast = isLast;
  item.Span.Modulus = 210e9;
  item.Span.Inertia = 8356e-8;
  item.Span.Area = 53.8e-4;
  item.Span.StartPosition = start->Position;
  item.Span.EndPosition = end->Position;
  item.Span.StartSupport = std::move(start);
  item.Span.EndSupport = std::move(end);
  item.Loads = std::move(loads);
  return item;
}

}  // namespace engine::loads::fixtures
