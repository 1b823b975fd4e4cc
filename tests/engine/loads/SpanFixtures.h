#pragma once

// The supports of a member and one span of an IPE 300 member (strong axis: E = 210 GPa, I = 8356
// cm^4, A = 53.8 cm^2) between two of them, for the load-model tests.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/loads/LoadModel.h"

namespace engine::loads::fixtures {

// A support of the given kind (ElementKindTags) at a position along the member, with `source`
// as the name its messages give it.
inline std::shared_ptr<records::SpanSupport> Support(std::string source, std::string_view kind, double position,
                                                     double spring = 0,
                                                     std::optional<double> settlement = std::nullopt) {
  auto s = std::make_shared<records::SpanSupport>();
  s->Source = std::move(source);
  s->Kind = std::string(kind);
  s->Position = position;
  s->Spring = spring;
  s->Settlement = settlement;
  return s;
}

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
