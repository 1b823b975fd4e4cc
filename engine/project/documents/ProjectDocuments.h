// A project kept in the store with its members' designs at recorded revisions: the project view,
// its own design, revisions, settings, duplication and the import of a received package.
#pragma once
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/project/documents/DesignDocuments.h"
#include "engine/project/documents/PackageCheck.h"
#include "engine/records/DocumentPackage.h"
#include "engine/records/ProjectDocument.h"

namespace engine::project {

class ProjectDocumentOps {
 public:
  // The collection of the member designs, and of the project's own design, of project `id`.
  [[nodiscard]] static std::string MemberDesigns(std::string_view collection, std::string_view id);
  [[nodiscard]] static std::string ProjectDesign(std::string_view collection, std::string_view id);

  // Null when the project, or any member's design at its recorded revision, is not stored.
  // The project with one (design, shape) pair per member, in member order.
  [[nodiscard]] static std::shared_ptr<const records::NavigationState> BuildView(std::string_view collection,
                                                                    std::string_view id,
                                                                    const std::optional<std::string>& extra,
                                                                    const DocumentKey& key);
  // The project's own design; made once (named like the project, in its units, stored with the
  // send flag clear) and read back afterwards. InvalidOperationError when the project is absent.
  static DesignAndShape LoadOrCreateDesign(std::string_view collection, std::string_view id, const DocumentKey& key);
  // A design without length, loads or supports: the default summary and the default steel.
  [[nodiscard]] static std::shared_ptr<records::DesignInput> NewProjectDesign(
      std::string id, const std::shared_ptr<numeric::UnitPreferenceMap>& units);
  // The project package: the project, its member designs and its own design.
  [[nodiscard]] static records::DocumentPackage CreateWithView(const DocumentKey& key, const DocumentReference& ref);
  static std::shared_ptr<const records::ProjectDocument> SetDesignCode(const DocumentKey& key,
                                                                       std::string_view collection,
                                                                       std::string_view id, std::string code);
  // A clone of the project in which the member of that design id records the revision; an
  // unknown member key writes an unchanged clone.
  static std::shared_ptr<const records::ProjectDocument> RecordRevision(const DocumentKey& key,
                                                                        const DocumentReference& ref,
                                                                        std::string_view memberKey,
                                                                        const std::optional<std::string>& revision);
  static std::shared_ptr<const records::ProjectDocument> UpdateSettings(
      const DocumentKey& key, std::string_view collection, std::string_view id,
      std::shared_ptr<numeric::UnitPreferenceMap> units, const std::optional<std::string>& text,
      std::optional<std::uint8_t> flag,
      std::optional<std::int32_t> code = std::nullopt);
  // A new project whose settings take their units and text from the current settings.
  [[nodiscard]] static std::shared_ptr<records::ProjectDocument> CreateNew();
  // The one-entry template table: the key of the default design and a factory of new projects.
  struct ProjectTemplate {
    std::string_view Key;
    std::shared_ptr<records::ProjectDocument> (*Factory)();
  };
  [[nodiscard]] static std::vector<ProjectTemplate> CreateTemplateTable();
  // A copy under a new identity, with every member design copied under a new identity into the
  // copy's member collection; the original and its designs stay as they are.
  static std::shared_ptr<const records::ProjectDocument> Duplicate(std::string_view collection, std::string_view id,
                                                                   const DocumentKey& key,
                                                                   std::optional<std::int64_t> now = std::nullopt);
  // The explicit upload of a project: every member's custom shape and design, in member order,
  // then the project; gives the project's id. The fetch form then gives the service's answer
  // for that id. Fails (through the future, nothing sent) when the project or any of its member
  // designs is not stored, and as DesignDocuments::RunOperationAsyncA does.
  [[nodiscard]] static std::future<std::string> UploadAsync(std::string_view collection, std::string_view id,
                                                            const std::optional<std::string>& extra,
                                                            const DocumentKey& key);
  [[nodiscard]] static std::future<std::string> UploadAndFetchAsync(std::string_view collection, std::string_view id,
                                                                    const std::optional<std::string>& extra,
                                                                    const DocumentKey& key);
  // The failure message of a project whose view cannot be built.
  static constexpr std::string_view kIncompleteProject = "the project or one of its member designs is not stored";
  // The failure message of a missing project.
  static constexpr std::string_view kMissingProject = "the project is not stored";
  [[nodiscard]] static std::shared_ptr<records::ProjectDocument> LoadOrFail(std::string_view collection,
                                                                            std::string_view id,
                                                                            const DocumentKey& key);
};

// What an import did: the package (the one read, null when the text held none; once stored, the
// stored one with the identifiers it was given), whether anything was stored, and the problems
// that refused it.
struct ImportResult {
  std::shared_ptr<const records::DocumentPackage> Package;
  bool Imported = false;
  std::vector<PackageProblem> Problems;
};

class ProjectDocuments {
 public:
  static constexpr std::string_view ImportedDesigns = "imported-designs";
  static constexpr std::string_view ImportedProjects = "imported-projects";

  // Reads the received text strictly, refuses a package with any problem as a whole, gives
  // stored identifiers new ones, and stores a design package (its design only when it also
  // holds a project) or a project package with the send flag clear.
  static ImportResult ImportBundle(const DocumentKey& key, std::string_view data);
};

}  // namespace engine::project
