/*
 * Lays a single member out from its inputs as plain base values, with the loads and supports that
 * lie on it. Each load passes through one gate that either keeps it or raises a flag, and nodes
 * are sorted in the same manner, so nothing is dropped without a trace in the result. The axial
 * flag is worked out last, from the kept loads only.
 */
#include "engine/calculation/cases/SingleMemberModel.h"

#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include "engine/project/frame/FrameAssembly.h"
#include "engine/records/CalculationInputs.h"
#include "engine/records/ElementKindTags.h"
#include "engine/records/MemberModel.h"
#include "engine/records/MemberSummary.h"
#include "services/guard/Exceptions.h"

namespace engine::calculation {

namespace {

using records::LoadRecord;

// Looks at the A components alone. For a distributed load either end is enough, and a load that is
// neither a point nor a distributed load, such as a point moment, never counts.
bool HasAxialComponent(const LoadRecord& load) {
  if (const auto* p = std::get_if<records::PointLoad>(&load)) return !p->ComponentA().IsZero();
  if (const auto* d = std::get_if<records::DistributedLoad>(&load)) {
    return !d->StartComponentA().IsZero() || !d->EndComponentA().IsZero();
  }
  return false;
}

}  // namespace

records::MemberDiagram SingleMemberModel::Build(const records::CalculationInputBlock& inputs) {
  if (!inputs.MemberModel || !inputs.MemberSummary) {
    throw services::NullReferenceError("the member's inputs have no member model or section summary");
  }
  records::MemberDiagram out;
  out.Length = inputs.MemberLength.BaseValue();
  out.Modulus = inputs.MemberModel->ElasticModulus.BaseValue();
  out.Inertia = inputs.MemberSummary->SecondMoment.BaseValue();
  out.Area = inputs.MemberSummary->Area.BaseValue();
  const double length = out.Length;
  // Both ends are included and there is no tolerance: on a length of 6, positions 0 and 6 pass
  // while 6.001 does not. A position that is not a number fails both comparisons and counts as off
  // the member.
  auto on = [length](double x) { return x >= 0 && x <= length; };

  auto loads = std::make_shared<std::vector<LoadRecord>>();
  bool rejectedLoad = false;
  auto keep = [&](LoadRecord load, bool onMember) {
    if (onMember) {
      loads->push_back(std::move(load));
    } else {
      rejectedLoad = true;
    }
  };
  if (inputs.PointLoads) {
    for (const auto& p : *inputs.PointLoads) {
      const bool force = p->Kind == records::ElementKindTags::Force;
      keep(force ? project::FrameAssembly::ToPointLoad(*p) : project::FrameAssembly::ToPointMoment(*p),
           on(p->Position.BaseValue()));
    }
  }
  // A distributed load is kept or dropped whole, never trimmed: on a length of 6, one from 4 to 7
  // is left out and raises the flag.
  auto keepRange = [&](const records::RangeInputValue& d) {
    keep(project::FrameAssembly::ToDistributedLoad(d),
         on(d.StartPosition.BaseValue()) && on(d.EndPosition.BaseValue()));
  };
  if (inputs.DistributedLoads) {
    for (const auto& d : *inputs.DistributedLoads) keepRange(*d);
  }
  if (auto own = records::SelfWeightLoad::FromInput(inputs, nullptr)) {
    // The design's Id marks this load as the own weight; LoadCases::CategoryOf recognises it by
    // that key alone.
    own->Id = inputs.DesignId;
    keepRange(*own);
  }

  auto supports = std::make_shared<std::vector<std::shared_ptr<const records::SpanSupport>>>();
  bool rejectedSupport = false;
  if (inputs.Nodes) {
    for (const auto& n : *inputs.Nodes) {
      const double x = n->Position.BaseValue();
      if (!on(x)) {
        rejectedSupport = true;
        continue;
      }
      records::SpanSupport s;
      s.Source = n->Id;
      // A node without a kind is taken as a free end. The spring test below reads this settled
      // kind, so a stiffness entered on such a node is ignored.
      s.Kind = n->Kind.value_or(std::string(records::ElementKindTags::FreeEnd));
      s.Position = x;
      if (n->SettlementY) s.Settlement = n->SettlementY->BaseValue();
      if (n->SpringStiffness && s.Kind == records::ElementKindTags::Spring) {
        s.Spring = n->SpringStiffness->BaseValue();
      }
      supports->push_back(std::make_shared<const records::SpanSupport>(std::move(s)));
    }
  }

  bool axial = false;
  // Has to run before the list is moved into the result, since the pointer is null afterwards.
  for (const auto& l : *loads) axial = axial || HasAxialComponent(l);
  out.Loads = std::move(loads);
  out.Supports = std::move(supports);
  out.HasRejectedLoad = rejectedLoad;
  out.HasRejectedSupport = rejectedSupport;
  out.HasAxialLoad = axial;
  return out;
}

}  // namespace engine::calculation
