#include "engine/calculation/driver/MemberResolution.h"

namespace engine::calculation {

bool operator==(const MemberResolution& a, const MemberResolution& b) {
  const project::ResolvedMember& x = a.Definition;
  const project::ResolvedMember& y = b.Definition;
  return x.Resolved == y.Resolved && x.Section == y.Section && x.Item == y.Item && x.Rotation == y.Rotation &&
         a.Section == b.Section && a.SectionDiagram == b.SectionDiagram;
}

}  // namespace engine::calculation
