// The checks a received document package passes before anything of it is stored: its problems
// with their field paths, and a copy whose identifiers that are already stored are replaced.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/records/DocumentPackage.h"

namespace engine::project {

struct PackageProblem {
  // The field as a path from the package, e.g. "ProjectDesigns[1].Design.Length".
  std::string Path;
  std::string Message;

  friend bool operator==(const PackageProblem&, const PackageProblem&) = default;
};

// The kinds of identifiers a package carries.
enum class PackageIdKind { Design, Shape, Project, Node, MemberDesign };

class PackageCheck {
 public:
  // Every problem: numbers that are not finite (or not positive where they are physical sizes:
  // lengths, section values, moduli), member node references that name no node of the project,
  // members without their design in the package, and identifiers that are not well-formed short
  // ids. An empty list for a sound package.
  [[nodiscard]] static std::vector<PackageProblem> Validate(const records::DocumentPackage& package);

  using IsStored = std::function<bool(PackageIdKind kind, std::string_view id)>;
  // A copy in which every identifier the test reports as stored has a new short id, with every
  // reference inside the package (member design ids, node references, a design's stored-shape
  // name) following it. The package itself is unchanged.
  [[nodiscard]] static records::DocumentPackage Reidentify(const records::DocumentPackage& package,
                                                           const IsStored& isStored);
};

}  // namespace engine::project
