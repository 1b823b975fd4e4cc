// The accepted-kind test of received packages.
#include "engine/records/DocumentKinds.h"

#include <algorithm>
#include <array>

namespace engine::records {

// Accepts a kind only when it is present and equals one of three texts; the presence test must
// precede the dereference.
bool DocumentKinds::IsAcceptedPackageKind(std::optional<std::string_view> kind) {
  static constexpr std::array<std::string_view, 3> accepted = {Project, Design, Package};
  return kind.has_value() && std::find(accepted.begin(), accepted.end(), *kind) != accepted.end();
}

}  // namespace engine::records
