/*
 * Turns a project's sketched nodes and members, with each member's calculation inputs, into the
 * numeric frame model that is solved. Nodes come first, because members refer to them by Id and
 * the elements need their indices; each member then yields one element, one load list and the
 * categories of its loads. Quantities are read in base units. A load that reaches beyond its
 * member is left out and flagged, while a member that can't be built throws std::invalid_argument
 * with its Id.
 */
#include "engine/project/frame/FrameAssembly.h"

#include <map>
#include <memory>
#include <numbers>
#include <stdexcept>

#include "engine/analysis/member/MemberEnds.h"
#include "engine/codes/combinations/LoadCategory.h"
#include "engine/records/CalculationInputs.h"
#include "engine/records/ElementKindTags.h"
#include "engine/records/MemberModel.h"
#include "engine/records/MemberSummary.h"
#include "numeric/UnitPreferences.h"

namespace engine::project {

using numeric::BoundedDouble;
using records::LoadRecord;

namespace {

BoundedDouble B(double v) { return BoundedDouble::FromDouble(v); }

std::string Named(const std::optional<std::string>& id) { return "\"" + id.value_or("") + "\""; }

// An absent angle means a quarter turn (pi / 2), so the result always holds a value.
std::optional<BoundedDouble> AngleOf(const std::optional<numeric::Quantity>& angle) {
  return angle ? B(angle->BaseValue()) : B(std::numbers::pi / 2);
}

// Keeps a load, its category text and the on-member verdict together until the final filter, so
// the two output lists can't drift apart.
struct Placed {
  LoadRecord Load;
  std::optional<std::string> Category;
  bool OnMember = false;
};

ElementAssembly BuildElement(const records::SketchMember& member, const records::ProjectDocument& project,
                             const std::map<std::string, std::int32_t, std::less<>>& nodeIndex,
                             const std::map<std::string, const records::CalculationInputBlock*, std::less<>>& blocks) {
  auto indexOf = [&](const std::optional<std::string>& id) {
    // A member with no node Id fails just like one that names an unknown node.
    const auto found = id ? nodeIndex.find(*id) : nodeIndex.end();
    if (found == nodeIndex.end()) {
      throw std::invalid_argument("member " + Named(member.Id) + " names node " + Named(id) +
                                  ", which is not a node of the frame");
    }
    return found->second;
  };
  ElementAssembly out;
  out.Element.StartNode = indexOf(member.StartNodeId);
  out.Element.EndNode = indexOf(member.EndNodeId);
  const auto block = member.Id ? blocks.find(*member.Id) : blocks.end();
  if (block == blocks.end()) throw std::invalid_argument("member " + Named(member.Id) + " has no calculation inputs");
  const auto& c = *block->second;
  const auto geometry = analysis::MemberEnds::ResolvePair(project, member);
  const double length = geometry ? geometry->Length.BaseValue() : 0.0;
  // Geometry that could not be resolved counts as length 0 and ends here too, and the negated test
  // also catches NaN. Past this point geometry is sure to hold a value, which the own weight below
  // relies on.
  if (!(length > 0)) {
    throw std::invalid_argument("member " + Named(member.Id) + " has zero length: its end nodes coincide");
  }
  std::vector<Placed> placed;
  // Both ends belong to the member and there is no tolerance: on a length of 6, positions 0 and 6
  // are on it and 6.01 is not.
  auto on = [length](double x) { return x >= 0 && x <= length; };
  // Two passes put all forces ahead of all moments, whatever their order in the input. Entries of
  // another kind are passed over.
  if (c.PointLoads) {
    for (const auto& p : *c.PointLoads) {
      if (p->Kind == records::ElementKindTags::Force) {
        placed.push_back({FrameAssembly::ToPointLoad(*p), p->Category, on(p->Position.BaseValue())});
      }
    }
    for (const auto& p : *c.PointLoads) {
      if (p->Kind == records::ElementKindTags::Moment) {
        placed.push_back({FrameAssembly::ToPointMoment(*p), p->Category, on(p->Position.BaseValue())});
      }
    }
  }
  auto placeRange = [&](const records::RangeInputValue& d) {
    // A range must lie on the member with both ends. One from 4 to 7 on a length of 6 is dropped
    // whole, not cut at 6.
    const bool inside = on(d.StartPosition.BaseValue()) && on(d.EndPosition.BaseValue());
    placed.push_back({FrameAssembly::ToDistributedLoad(d), d.Category, inside});
  };
  if (c.DistributedLoads) {
    for (const auto& d : *c.DistributedLoads) placeRange(*d);
  }
  const auto units = project.Settings.Units ? numeric::UnitPreferences::FromMap(project.Settings.Units)
                                            : numeric::UnitPreferences::Create();
  // The own weight spans the member as the frame places it, whatever length and angle the
  // design holds.
  auto framed = c;
  framed.MemberLength = geometry->Length;
  framed.Inclination = geometry->Angle;
  if (auto own = records::SelfWeightLoad::FromInput(framed, &units)) {
    // The own weight takes the member's Id as its load identity, which is how a combination's term
    // can find and scale it.
    own->Id = member.Id;
    placeRange(*own);
  }
  for (auto& p : placed) {
    if (!p.OnMember) {
      out.AnyLoadOffMember = true;
      continue;
    }
    out.Loads.push_back(std::move(p.Load));
    out.CategoryTexts.push_back(std::move(p.Category));
  }
  out.Element.StartReleased = member.Flag1;
  out.Element.EndReleased = member.Flag2;
  if (!c.MemberModel || !c.MemberSummary) {
    throw std::invalid_argument("member " + Named(member.Id) + " has no member model or section summary");
  }
  out.Element.Modulus = B(c.MemberModel->ElasticModulus.BaseValue());
  out.Element.Area = B(c.MemberSummary->Area.BaseValue());
  out.Element.Inertia = B(c.MemberSummary->SecondMoment.BaseValue());
  return out;
}

}  // namespace

// Node loads are passed on as stored, without a unit conversion; an absent one stays absent.
records::FrameNode FrameAssembly::ToNode(const records::SketchNode& node) {
  records::FrameNode n;
  n.X = node.Position.X.BaseValue();
  n.Y = node.Position.Y.BaseValue();
  n.FixedX = node.Flag1;
  n.FixedY = node.Flag2;
  n.FixedRotation = node.Flag3;
  n.LoadX = node.Value1;
  n.LoadY = node.Value2;
  n.Moment = node.Value3;
  return n;
}

LoadRecord FrameAssembly::ToPointLoad(const records::InputValue& input) {
  records::PointLoad l;
  l.Id = input.Id;
  l.Value = B(input.Value.BaseValue());
  l.Position = B(input.Position.BaseValue());
  l.Angle = AngleOf(input.Angle);
  return l;
}

LoadRecord FrameAssembly::ToPointMoment(const records::InputValue& input) {
  records::PointMoment l;
  l.Id = input.Id;
  l.Value = B(input.Value.BaseValue());
  l.Position = B(input.Position.BaseValue());
  return l;
}

LoadRecord FrameAssembly::ToDistributedLoad(const records::RangeInputValue& input) {
  double a = input.StartPosition.BaseValue(), p = input.StartValue.BaseValue();
  double b = input.EndPosition.BaseValue(), q = input.EndValue.BaseValue();
  // Puts the start before the end, and each intensity moves with its position: 10 at 5 to 20 at 2
  // becomes 20 at 2 to 10 at 5.
  if (a > b) {
    std::swap(a, b);
    std::swap(p, q);
  }
  records::DistributedLoad l;
  l.Id = input.Id;
  l.StartPosition = B(a);
  l.StartValue = B(p);
  l.EndPosition = B(b);
  l.EndValue = B(q);
  l.Angle = AngleOf(input.Angle);
  return l;
}

FrameAssemblyResult FrameAssembly::Build(const records::ProjectDocument& project, const MemberInputs& inputs) {
  FrameAssemblyResult result;
  auto nodes = std::make_shared<std::vector<records::FrameNode>>();
  std::map<std::string, std::int32_t, std::less<>> nodeIndex;
  if (project.Nodes) {
    for (const auto& n : *project.Nodes) {
      const auto index = static_cast<std::int32_t>(nodes->size());
      nodes->push_back(ToNode(n));
      // If two nodes share an Id, members attach to the first; the later one still enters the
      // model under its own index.
      if (n.Id) nodeIndex.try_emplace(*n.Id, index);
      result.NodeEntries.emplace_back(n.Id, nodes->back());
    }
  }
  std::map<std::string, const records::CalculationInputBlock*, std::less<>> blocks;
  // The map holds pointers into inputs, which must outlive this call. For a repeated key the last
  // block counts.
  for (const auto& [key, block] : inputs) blocks.insert_or_assign(key, &block);

  auto elements = std::make_shared<std::vector<records::FrameElement>>();
  auto loads = std::make_shared<std::vector<std::vector<LoadRecord>>>();
  if (project.Members) {
    for (const auto& m : *project.Members) {
      auto e = BuildElement(m, project, nodeIndex, blocks);
      result.LoadOffMember = result.LoadOffMember || e.AnyLoadOffMember;
      result.ElementLoadOffMember.push_back(e.AnyLoadOffMember);
      // CategorisedLoads is one flat list in member order. It must be filled before e.Loads is
      // moved below, because the Ids are read from there; a load without an Id is listed under an
      // empty one.
      for (std::size_t k = 0; k < e.Loads.size(); ++k) {
        const auto& id = std::visit([](const auto& l) -> const std::optional<std::string>& { return l.Id; }, e.Loads[k]);
        result.CategorisedLoads.emplace_back(id.value_or(""), codes::CombinationRules::ResolveCategory(e.CategoryTexts[k]));
      }
      elements->push_back(e.Element);
      loads->push_back(std::move(e.Loads));
    }
  }
  result.Model.Nodes = std::move(nodes);
  result.Model.Elements = std::move(elements);
  result.Model.ElementLoads = std::move(loads);
  return result;
}

}  // namespace engine::project
