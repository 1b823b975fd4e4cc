// A frame of 50 members for the sketch editor's benchmarks: 25 bays of 3 m with columns 4 m high
// (26 fixed feet, 26 knees), every member designed under its own key.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/records/DesignInput.h"
#include "engine/records/DocumentPackage.h"
#include "numeric/UnitDefinitions.h"

namespace benchsupport {

inline engine::records::QuantityTriple FramePoint(double x, double y) {
  engine::records::QuantityTriple point;
  point.X = numeric::Quantity::Of(numeric::UnitDefinitions::Metre().Key, x);
  point.Y = numeric::Quantity::Of(numeric::UnitDefinitions::Metre().Key, y);
  return point;
}

// 26 feet and 26 knees; a column on every foot but the last and a beam between neighbouring knees.
inline std::shared_ptr<const engine::records::NavigationState> FiftyMembers(double shift = 0.0) {
  auto nodes = std::make_shared<std::vector<engine::records::SketchNode>>();
  for (int i = 0; i <= 25; ++i) {
    engine::records::SketchNode foot;
    foot.Id = "f" + std::to_string(i);
    foot.Position = FramePoint(3.0 * i, 0.0);
    foot.Flag1 = foot.Flag2 = true;
    nodes->push_back(foot);
    engine::records::SketchNode knee;
    knee.Id = "k" + std::to_string(i);
    knee.Position = FramePoint(3.0 * i + (i == 12 ? shift : 0.0), 4.0);
    nodes->push_back(knee);
  }
  auto members = std::make_shared<std::vector<engine::records::SketchMember>>();
  auto designs = std::make_shared<std::vector<engine::records::DesignWithShape>>();
  const auto add = [&](const std::string& id, const std::string& start, const std::string& end) {
    engine::records::SketchMember member;
    member.Id = id;
    member.StartNodeId = start;
    member.EndNodeId = end;
    members->push_back(member);
    auto design = std::make_shared<engine::records::DesignInput>();
    design->Id = id;
    designs->push_back(engine::records::DesignWithShape::Create(design, nullptr));
  };
  for (int i = 0; i < 25; ++i) {
    add("c" + std::to_string(i), "f" + std::to_string(i), "k" + std::to_string(i));
    add("b" + std::to_string(i), "k" + std::to_string(i), "k" + std::to_string(i + 1));
  }
  auto page = std::make_shared<engine::records::ProjectDocument>();
  page->Id = "frame";
  page->Nodes = nodes;
  page->Members = members;
  page->Settings.Units = std::make_shared<numeric::UnitPreferenceMap>();
  auto state = std::make_shared<engine::records::NavigationState>();
  state->Project = page;
  state->Items = designs;
  return state;
}

}  // namespace benchsupport
