// The project's sketch frame turned into the solver's frame model: nodes in SI coordinates with
// their restraints and node loads, one element per member with its end releases and stiffness,
// and per element the member's loads that lie on it (its own weight last), with every load's
// combination category.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/codes/combinations/LoadCombination.h"
#include "engine/records/CalculationRequest.h"
#include "engine/records/FrameModel.h"
#include "engine/records/InputValues.h"
#include "engine/records/ProjectDocument.h"

namespace engine::project {

struct ElementAssembly {
  bool AnyLoadOffMember = false;
  records::FrameElement Element;
  std::vector<records::LoadRecord> Loads;
  // The loads' category texts, in the order of Loads (the identity is the load's Id).
  std::vector<std::optional<std::string>> CategoryTexts;
};

struct FrameAssemblyResult {
  // Some member has a load off it (the frame's flag).
  bool LoadOffMember = false;
  // Per element, in member order: that member has a load off it, left out of the model.
  std::vector<bool> ElementLoadOffMember;
  records::FrameModel Model;
  std::vector<std::pair<std::optional<std::string>, records::FrameNode>> NodeEntries;
  // Every kept load with its category (CombinationRules::ResolveCategory: a missing or unreadable
  // text is a live load), member by member in load order.
  std::vector<codes::CategorizedLoad> CategorisedLoads;
};

using MemberInputs = std::vector<std::pair<std::string, records::CalculationInputBlock>>;

class FrameAssembly {
 public:
  // A member whose node id is not a node, that has no input block, or whose ends coincide fails
  // with std::invalid_argument naming the member (and the id).
  [[nodiscard]] static FrameAssemblyResult Build(const records::ProjectDocument& project, const MemberInputs& inputs);
  [[nodiscard]] static records::FrameNode ToNode(const records::SketchNode& node);
  [[nodiscard]] static records::LoadRecord ToPointLoad(const records::InputValue& input);
  [[nodiscard]] static records::LoadRecord ToPointMoment(const records::InputValue& input);
  // Entered from its far end (start position after end position): stored with its ends swapped.
  [[nodiscard]] static records::LoadRecord ToDistributedLoad(const records::RangeInputValue& input);
};

}  // namespace engine::project
