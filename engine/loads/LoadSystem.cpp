// The direct stiffness solve: element states, global assembly, supports, elimination, then end
// forces, node sums and results.
#include "engine/loads/LoadSystem.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/loads/ElementStiffness.h"
#include "engine/loads/KernelMemo.h"
#include "engine/loads/LoadKernels.h"
#include "engine/loads/detail/EndValueProducts.h"
#include "engine/loads/detail/Rejection.h"
#include "numeric/BoundedMatrix.h"
#include "numeric/BoundedVector.h"
#include "services/guard/Exceptions.h"

namespace engine::loads {

using numeric::BoundedDouble;
using numeric::BoundedMatrix;
using numeric::BoundedVector;
using records::FrameElement;
using records::FrameModel;
using records::FrameNode;

namespace {

std::size_t Index(int64_t i) { return static_cast<std::size_t>(i); }

using detail::NumberText;
using detail::Reject;

template <class T>
const std::vector<T>& ArrayOf(const records::SharedArray<T>& array, const char* name) {
  if (!array) throw services::NullReferenceError(std::string("the frame model has no ") + name + " array");
  return *array;
}

// "Nodes", "Elements" and "ElementLoads" of a model whose arrays are present.
struct ModelArrays {
  const std::vector<FrameNode>& Nodes;
  const std::vector<FrameElement>& Elements;
  const std::vector<std::vector<records::LoadRecord>>& Loads;
};

ModelArrays ArraysOf(const FrameModel& model) {
  return {ArrayOf(model.Nodes, "Nodes"), ArrayOf(model.Elements, "Elements"),
          ArrayOf(model.ElementLoads, "ElementLoads")};
}

void RequirePositive(std::size_t index, const char* what, BoundedDouble value) {
  if (!(std::isfinite(value.Value()) && value.Value() > 0)) {
    Reject("element " + std::to_string(index) + " has " + what + " " + NumberText(value.Value()) +
           "; it must be finite and greater than 0");
  }
}

void RequireSpring(std::size_t index, const char* what, const std::optional<BoundedDouble>& spring) {
  if (spring && !(std::isfinite(spring->Value()) && spring->Value() >= 0)) {
    Reject("element " + std::to_string(index) + " has " + what + " " + NumberText(spring->Value()) +
           "; it must be finite and at least 0");
  }
}

BoundedDouble LoadOrZero(const std::optional<double>& load) {
  return load ? BoundedDouble::FromDouble(*load) : BoundedDouble();
}

using Triple = std::array<BoundedDouble, 3>;

// A node's running sum of element halves (x, y and rotation part), absent until an element
// adds to it; the first half is taken as it is, later ones are added.
struct NodeSum {
  bool present = false;
  Triple values{};

  // Adds the start half (offset 0) or the end half (offset 3) of six element values.
  void Add(const EndValues& element, std::size_t offset) {
    for (std::size_t f = 0; f < 3; ++f) values[f] = present ? values[f] + element[offset + f] : element[offset + f];
    present = true;
  }
};

Triple NodalLoad(const FrameNode& node) {
  return {LoadOrZero(node.LoadX), LoadOrZero(node.LoadY), LoadOrZero(node.Moment)};
}

EndValues ValuesOf(const std::vector<BoundedDouble>& array) {
  EndValues result;
  for (std::size_t i = 0; i < result.size(); ++i) result[i] = array.at(i);
  return result;
}

EndValues ValuesOf(const BoundedVector& vector) {
  EndValues result;
  for (std::size_t i = 0; i < result.size(); ++i) result[i] = vector.Checked(static_cast<int64_t>(i));
  return result;
}

EndValues Sum(const EndValues& a, const EndValues& b) {
  EndValues result;
  for (std::size_t i = 0; i < result.size(); ++i) result[i] = a[i] + b[i];
  return result;
}

// True for every node whose rotation no element holds: no element end meets it unreleased.
std::vector<bool> RotationFree(const ModelArrays& arrays) {
  std::vector<bool> free(arrays.Nodes.size(), true);
  for (const FrameElement& element : arrays.Elements) {
    if (!element.StartReleased) free[Index(element.StartNode)] = false;
    if (!element.EndReleased) free[Index(element.EndNode)] = false;
  }
  return free;
}

// Zeroes row and column j of K and puts an exact 1 on the diagonal; the freedom's right-hand
// value is held at 0 (RightHandSide).
void Restrain(records::JaggedMatrix& k, std::size_t j) {
  for (std::size_t c = 0; c < k.size(); ++c) {
    if (c == j) {
      k[j][j] = BoundedDouble::Exact(1.0);
    } else {
      k[j][c] = BoundedDouble();
      k[c][j] = BoundedDouble();
    }
  }
}

// The value alone, with one unit of relative bound: the elimination's accumulated bounds are
// dropped.
BoundedDouble Rebased(BoundedDouble x) { return BoundedDouble::FromDouble(x.Value()); }

}  // namespace

int32_t LoadSystem::DegreeCount(const FrameModel& model) {
  return model.Nodes ? static_cast<int32_t>(3 * model.Nodes->size()) : 0;
}

namespace {

void ValidateLoadCount(const ModelArrays& arrays) {
  if (arrays.Loads.size() < arrays.Elements.size()) {
    Reject("the frame model has " + std::to_string(arrays.Elements.size()) + " elements but loads for only " +
           std::to_string(arrays.Loads.size()));
  }
}

void ValidateElementLoads(const ModelArrays& arrays, std::size_t i) {
  const auto& loads = arrays.Loads[i];
  for (std::size_t j = 0; j < loads.size(); ++j) {
    if (loads[j].valueless_by_exception()) {
      Reject("load " + std::to_string(j) + " of element " + std::to_string(i) +
             " is none of a point load, a point moment and a distributed load");
    }
  }
}

// The checks of LoadSystem::Validate; hands back each element's geometry, which they compute.
std::vector<records::ElementGeometry> ValidatedGeometries(const ModelArrays& arrays) {
  std::vector<records::ElementGeometry> geometries;
  geometries.reserve(arrays.Elements.size());
  const std::size_t nodeCount = arrays.Nodes.size();
  ValidateLoadCount(arrays);
  for (std::size_t i = 0; i < arrays.Elements.size(); ++i) {
    const FrameElement& element = arrays.Elements[i];
    for (const int32_t node : {element.StartNode, element.EndNode}) {
      if (node < 0 || Index(node) >= nodeCount) {
        Reject("element " + std::to_string(i) + " refers to node " + std::to_string(node) + ", outside the " +
               std::to_string(nodeCount) + " nodes of the model");
      }
    }
    const FrameNode& start = arrays.Nodes[Index(element.StartNode)];
    const FrameNode& end = arrays.Nodes[Index(element.EndNode)];
    const records::ElementGeometry& geometry = geometries.emplace_back(LoadKernels::Geometry(start, end));
    const double length = geometry.Length.Value();
    if (!(std::isfinite(length) && length > 0)) {
      Reject("element " + std::to_string(i) + " from node " + std::to_string(element.StartNode) + " at (" +
             NumberText(start.X) + ", " + NumberText(start.Y) + ") to node " + std::to_string(element.EndNode) +
             " at (" + NumberText(end.X) + ", " + NumberText(end.Y) + ") has no finite length greater than 0");
    }
    RequirePositive(i, "modulus E", element.Modulus);
    RequirePositive(i, "area A", element.Area);
    RequirePositive(i, "second moment I", element.Inertia);
    if (element.ShearModulus) RequirePositive(i, "shear modulus G", *element.ShearModulus);
    if (element.ShearArea) RequirePositive(i, "shear area As", *element.ShearArea);
    RequireSpring(i, "start spring", element.StartSpring);
    RequireSpring(i, "end spring", element.EndSpring);
    ValidateElementLoads(arrays, i);
  }
  return geometries;
}

}  // namespace

void LoadSystem::Validate(const FrameModel& model) { (void)ValidatedGeometries(ArraysOf(model)); }

namespace {

// Whether freedom 3 * node + f is held: fixed, or a rotation no element holds.
bool Restrained(const FrameNode& node, std::size_t f, bool rotationFree) {
  return f == 0 ? node.FixedX : f == 1 ? node.FixedY : node.FixedRotation || rotationFree;
}

// What the nodes and elements alone make of a system: the geometries, each element state's
// matrices and the supported stiffness.
void AssembleStiffness(const ModelArrays& arrays, const std::vector<records::ElementGeometry>& geometries,
                       LoadSystem::System& system) {
  const auto n = static_cast<int32_t>(arrays.Nodes.size());
  const std::size_t elementCount = arrays.Elements.size();
  system.States.reserve(elementCount);
  for (std::size_t i = 0; i < elementCount; ++i) {
    const FrameElement& element = arrays.Elements[i];
    const records::ElementGeometry& geometry = geometries[i];
    ElementState state;
    state.Stiffness = ElementStiffness::Local(element, geometry);
    state.SpringStiffness = ElementStiffness::Springs(element, i + 1 == elementCount);
    state.Transform = LoadKernels::Rotation(geometry.Sin, geometry.Cos);
    system.States.push_back(std::move(state));
  }

  // Global stiffness: (T^T . (K + S)) . T of every element added at its freedoms.
  system.Stiffness = BoundedMatrix::CreateJagged(3 * n, 3 * n);
  records::JaggedMatrix& k = *system.Stiffness;
  for (std::size_t i = 0; i < elementCount; ++i) {
    const ElementState& state = system.States[i];
    const detail::Matrix6 global =
        detail::ToGlobalStiffness(state.Transform, state.Stiffness, state.SpringStiffness);
    const std::size_t s = Index(3 * int64_t{arrays.Elements[i].StartNode});
    const std::size_t t = Index(3 * int64_t{arrays.Elements[i].EndNode});
    const std::size_t freedoms[6] = {s, s + 1, s + 2, t, t + 1, t + 2};
    for (std::size_t r = 0; r < 6; ++r) {
      for (std::size_t c = 0; c < 6; ++c) {
        k[freedoms[r]][freedoms[c]] = k[freedoms[r]][freedoms[c]] + global[r][c];
      }
    }
  }

  const std::vector<bool> rotationFree = RotationFree(arrays);
  for (std::size_t node = 0; node < arrays.Nodes.size(); ++node) {
    for (std::size_t f = 0; f < 3; ++f) {
      if (Restrained(arrays.Nodes[node], f, rotationFree[node])) Restrain(k, 3 * node + f);
    }
  }
}

// What the loads add to a system whose stiffness is assembled: each element's fixed-end forces
// (its loads' and its ends' settlements'), in local and global axes, the right-hand side and the
// prescribed settlements.
void AssembleLoads(const ModelArrays& arrays, const std::vector<records::ElementGeometry>& geometries,
                   LoadSystem::System& system, std::vector<FixedEndMemo>* memos = nullptr) {
  const std::size_t elementCount = arrays.Elements.size();
  for (std::size_t i = 0; i < elementCount; ++i) {
    const FrameElement& element = arrays.Elements[i];
    ElementState& state = system.States[i];
    const EndValues fixedEnd = Sum(
        LoadKernels::FixedEndActions(element, arrays.Loads[i], geometries[i],
                                     memos != nullptr ? &(*memos)[i] : nullptr),
        LoadKernels::SettlementForces(arrays.Nodes[Index(element.StartNode)], arrays.Nodes[Index(element.EndNode)],
                                      state.Stiffness, state.Transform));
    state.FixedEndForces = std::make_shared<std::vector<BoundedDouble>>(fixedEnd.begin(), fixedEnd.end());
  }

  // Element loads in global axes, summed per node (absent where no element meets a node).
  std::vector<NodeSum> elementLoads(arrays.Nodes.size());
  system.GlobalFixedEndForces.clear();
  system.GlobalFixedEndForces.reserve(elementCount);
  for (std::size_t i = 0; i < elementCount; ++i) {
    const ElementState& state = system.States[i];
    const EndValues& y =
        system.GlobalFixedEndForces.emplace_back(detail::TransposedTimes(state.Transform, ValuesOf(*state.FixedEndForces)));
    elementLoads[Index(arrays.Elements[i].StartNode)].Add(y, 0);
    elementLoads[Index(arrays.Elements[i].EndNode)].Add(y, 3);
  }

  // Right-hand side: nodal loads minus element loads, 0 at the supports.
  const std::size_t freedoms = 3 * arrays.Nodes.size();
  system.RightHandSide = std::make_shared<std::vector<BoundedDouble>>(freedoms);
  system.Prescribed = std::make_shared<std::vector<BoundedDouble>>(freedoms);
  std::vector<BoundedDouble>& rhs = *system.RightHandSide;
  const std::vector<bool> rotationFree = RotationFree(arrays);
  for (std::size_t node = 0; node < arrays.Nodes.size(); ++node) {
    const FrameNode& frameNode = arrays.Nodes[node];
    const Triple nodal = NodalLoad(frameNode);
    const NodeSum& element = elementLoads[node];
    const std::size_t j = 3 * node;
    // A node that no element touches has no element loads: they count as zero.
    for (std::size_t f = 0; f < 3; ++f) {
      if (Restrained(frameNode, f, rotationFree[node])) {
        rhs[j + f] = BoundedDouble();
      } else {
        rhs[j + f] = element.present ? nodal[f] - element.values[f] : nodal[f];
      }
    }
    (*system.Prescribed)[j] = LoadOrZero(frameNode.SettlementX);
    (*system.Prescribed)[j + 1] = LoadOrZero(frameNode.SettlementY);
  }
}

// The node reactions and displacements and the element end actions of an assembled system for
// its solved freedoms.
records::FrameSolution Results(const ModelArrays& arrays, const std::vector<records::ElementGeometry>& geometries,
                               LoadSystem::System& system, const std::vector<BoundedDouble>& solved) {
  std::vector<BoundedDouble> x(solved.size());
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = Rebased(solved[i]);

  // Element end forces from the solved displacements.
  const std::size_t elementCount = arrays.Elements.size();
  std::vector<records::ElementDeformation> deformations;
  deformations.reserve(elementCount);
  for (std::size_t i = 0; i < elementCount; ++i) {
    deformations.push_back(LoadKernels::SolveEndForces(arrays.Elements[i], system.States[i], x, *system.Prescribed));
  }

  // Each node's sum of the element end forces in global axes. Only these totals are read (by
  // the reactions); the local and partial sums of a full force summary are not formed.
  std::vector<NodeSum> globalTotals(arrays.Nodes.size());
  std::vector<EndValues> totals(elementCount);
  for (std::size_t i = 0; i < elementCount; ++i) {
    const ElementState& state = system.States[i];
    totals[i] = Sum(ValuesOf(*state.FixedEndForces), ValuesOf(state.EndForces));
    const EndValues globalTotal = detail::TransposedTimes(state.Transform, totals[i]);
    globalTotals[Index(arrays.Elements[i].StartNode)].Add(globalTotal, 0);
    globalTotals[Index(arrays.Elements[i].EndNode)].Add(globalTotal, 3);
  }

  records::FrameSolution solution;
  solution.NodeResults.reserve(arrays.Nodes.size());
  const std::vector<BoundedDouble>& prescribed = *system.Prescribed;
  for (std::size_t node = 0; node < arrays.Nodes.size(); ++node) {
    const Triple nodal = NodalLoad(arrays.Nodes[node]);
    const NodeSum& total = globalTotals[node];
    // The reaction is the global total less the nodal load; a node no element touches carries
    // no element forces, so its reaction is minus its load.
    Triple reaction;
    for (std::size_t f = 0; f < 3; ++f) {
      reaction[f] = total.present ? total.values[f] - nodal[f] : BoundedDouble() - nodal[f];
    }
    const std::size_t j = 3 * node;
    records::SixValueRecord result;
    result.ReactionX = reaction[0];
    result.ReactionY = reaction[1];
    result.ReactionMoment = -reaction[2];
    result.DisplacementX = x[j] + prescribed[j];
    result.DisplacementY = x[j + 1] + prescribed[j + 1];
    result.Rotation = x[j + 2];
    solution.NodeResults.push_back(result);
  }

  solution.ElementResults.reserve(elementCount);
  for (std::size_t i = 0; i < elementCount; ++i) {
    const EndValues& a = totals[i];
    records::ElementResult result;
    result.EndActions = {{a[0], a[1], -a[2]}, {a[3], a[4], -a[5]}};
    result.Length = geometries[i].Length;
    result.Deformation = std::make_shared<const records::ElementDeformation>(std::move(deformations[i]));
    solution.ElementResults.push_back(std::move(result));
  }
  return solution;
}

// The checks of ValidatedGeometries that read the loads alone, in its order.
void ValidateLoads(const ModelArrays& arrays) {
  ValidateLoadCount(arrays);
  for (std::size_t i = 0; i < arrays.Elements.size(); ++i) ValidateElementLoads(arrays, i);
}

}  // namespace

LoadSystem::System LoadSystem::Assemble(const FrameModel& model) {
  const ModelArrays arrays = ArraysOf(model);
  System system;
  system.Geometries = ValidatedGeometries(arrays);
  AssembleStiffness(arrays, system.Geometries, system);
  AssembleLoads(arrays, system.Geometries, system);
  return system;
}

std::optional<records::FrameSolution> LoadSystem::Solve(const FrameModel& model) {
  System system = Assemble(model);
  const ModelArrays arrays = ArraysOf(model);
  if (arrays.Nodes.empty()) return std::nullopt;
  const records::SharedArray<BoundedDouble> solved = BoundedMatrix::Solve(system.Stiffness, system.RightHandSide);
  if (!solved) return std::nullopt;
  return Results(arrays, system.Geometries, system, *solved);
}

std::vector<std::optional<records::FrameSolution>> LoadSystem::SolveEach(std::span<const FrameModel* const> models) {
  std::vector<std::optional<records::FrameSolution>> solutions(models.size());
  if (models.empty()) return solutions;
  const FrameModel& first = *models.front();
  for (const FrameModel* model : models) {
    if (model->Nodes != first.Nodes || model->Elements != first.Elements) {
      throw std::invalid_argument("the frame models solved together must share their Nodes and Elements arrays");
    }
  }
  // One stiffness for all; each model's loads are checked and assembled on a copy of its states.
  System shared;
  shared.Geometries = ValidatedGeometries(ArraysOf(first));
  AssembleStiffness(ArraysOf(first), shared.Geometries, shared);
  std::vector<System> systems(models.size());
  // The models share their elements and geometry, and a distributed load that several of them
  // hold with the same factor has its fixed-end actions worked out once.
  std::vector<FixedEndMemo> memos(ArraysOf(first).Elements.size());
  std::vector<records::SharedArray<BoundedDouble>> rightHandSides;
  rightHandSides.reserve(models.size());
  for (std::size_t m = 0; m < models.size(); ++m) {
    const ModelArrays arrays = ArraysOf(*models[m]);
    if (m > 0) ValidateLoads(arrays);
    System& system = systems[m];
    system.States = shared.States;
    system.Stiffness = shared.Stiffness;
    AssembleLoads(arrays, shared.Geometries, system, &memos);
    rightHandSides.push_back(system.RightHandSide);
  }
  if (first.Nodes->empty()) return solutions;

  const std::vector<records::SharedArray<BoundedDouble>> solved =
      BoundedMatrix::SolveEach(shared.Stiffness, rightHandSides);
  for (std::size_t m = 0; m < models.size(); ++m) {
    if (solved[m]) solutions[m] = Results(ArraysOf(*models[m]), shared.Geometries, systems[m], *solved[m]);
  }
  return solutions;
}

}  // namespace engine::loads
