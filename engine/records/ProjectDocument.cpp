// The shared empty sketch arrays of new projects.
#include "engine/records/ProjectDocument.h"

namespace engine::records {

const SketchNodeArray& ProjectDocument::EmptyNodes() {
  static const SketchNodeArray empty = std::make_shared<const std::vector<SketchNode>>();
  return empty;
}

const SketchMemberArray& ProjectDocument::EmptyMembers() {
  static const SketchMemberArray empty = std::make_shared<const std::vector<SketchMember>>();
  return empty;
}

}  // namespace engine::records
