// SketchTables: the look-up tables of the sketch's drawings.
#include "ui/sketch/frame/SketchState.h"

#include <stdexcept>

#include "services/guard/Exceptions.h"

namespace ui::sketch {

// Copies each node, so the table stays usable after the model changes, though it then shows the
// old positions.
NodeTable SketchTables::Nodes(const SketchModel& model) {
  if (!model.Project) throw services::NullReferenceError("the sketch model has no project");
  NodeTable table;
  for (const auto& node : *model.Project->Nodes) table.emplace(node.Id, node);
  return table;
}

// The reference points into the table and lasts only as long as the table keeps that node.
const engine::records::SketchNode& SketchTables::EndNode(const NodeTable& nodes,
                                                        const std::optional<std::string>& id) {
  const auto found = nodes.find(id);
  if (found == nodes.end()) throw std::out_of_range("a member end names a node that is not in the sketch");
  return found->second;
}

NodeResultTable SketchTables::NodeResults(const SketchState& state) {
  NodeResultTable table;
  if (!state.Results) return table;
  // With keys A, B, A the second A is dropped, because emplace leaves an existing entry alone.
  for (const auto& result : state.Results->NodeResults) table.emplace(result.Key, result);
  return table;
}

}  // namespace ui::sketch
