// Small frames for the tests: nodes, elements of one steel section, loads by identity.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/records/FrameModel.h"
#include "numeric/BoundedDouble.h"

namespace frametest {

using engine::records::DistributedLoad;
using engine::records::FrameElement;
using engine::records::FrameModel;
using engine::records::FrameNode;
using engine::records::LoadRecord;
using engine::records::PointLoad;
using numeric::BoundedDouble;

// Every element from Element() gets these three values as Modulus, Inertia and Area, so all
// members share the bending stiffness 200e9 x 8e-5 = 1.6e7 and the axial stiffness 200e9 x 5e-3 =
// 1e9.
inline constexpr double E = 200e9;
inline constexpr double I = 8e-5;
inline constexpr double A = 5e-3;

inline BoundedDouble F(double v) { return BoundedDouble::FromDouble(v); }

inline FrameNode Node(double x, double y, bool fixedX = false, bool fixedY = false, bool fixedRotation = false) {
  FrameNode n;
  n.X = x;
  n.Y = y;
  n.FixedX = fixedX;
  n.FixedY = fixedY;
  n.FixedRotation = fixedRotation;
  return n;
}
// Holds both translations and leaves the rotation free, so the support itself takes no moment;
// Fixed holds the rotation as well.
inline FrameNode Pinned(double x, double y) { return Node(x, y, true, true); }
inline FrameNode Fixed(double x, double y) { return Node(x, y, true, true, true); }

// start and end are positions in the node list handed to Model, counted from 0.
inline FrameElement Element(int start, int end, bool releaseStart = false, bool releaseEnd = false) {
  FrameElement e;
  e.StartNode = start;
  e.EndNode = end;
  e.StartReleased = releaseStart;
  e.EndReleased = releaseEnd;
  e.Modulus = F(E);
  e.Inertia = F(I);
  e.Area = F(A);
  return e;
}

// A uniform load of w (N/m, positive along the element's local y) over [0, length].
inline LoadRecord Uniform(std::string id, double w, double length, std::optional<double> angle = std::nullopt) {
  DistributedLoad d;
  // The id ties the load to a combination entry: a solve names the same id in its CategorizedLoad.
  d.Id = std::move(id);
  d.StartValue = F(w);
  d.EndValue = F(w);
  d.StartPosition = BoundedDouble::Exact(0);
  d.EndPosition = F(length);
  // Without an argument Angle stays absent, which is not the same as an angle of 0.
  if (angle) d.Angle = F(*angle);
  return d;
}

inline LoadRecord Point(std::string id, double p, double at, std::optional<double> angle = std::nullopt) {
  PointLoad l;
  l.Id = std::move(id);
  l.Value = F(p);
  l.Position = F(at);
  if (angle) l.Angle = F(*angle);
  return l;
}

inline FrameModel Model(std::vector<FrameNode> nodes, std::vector<FrameElement> elements,
                        std::vector<std::vector<LoadRecord>> loads = {}) {
  // Pads with empty lists so that ElementLoads has one entry per element: three elements and no
  // loads give three empty lists. Surplus lists are cut off. It has to run before elements is
  // moved from below, because it reads their count.
  loads.resize(elements.size());
  FrameModel model;
  model.Nodes = std::make_shared<std::vector<FrameNode>>(std::move(nodes));
  model.Elements = std::make_shared<std::vector<FrameElement>>(std::move(elements));
  model.ElementLoads = std::make_shared<std::vector<std::vector<LoadRecord>>>(std::move(loads));
  return model;
}

}  // namespace frametest
