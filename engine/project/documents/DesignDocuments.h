// The one pattern by which a stored design is changed: load it by (key, collection, name), fail
// when it is absent, change it, stamp it and write it back with the identity checks.
#pragma once
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/records/DesignInput.h"
#include "engine/records/DocumentPackage.h"
#include "engine/records/ShapeModel.h"
#include "services/store/DocumentKey.h"
#include "services/store/DocumentStoreService.h"

namespace engine::project {

using services::DocumentKey;

// Where a stored document is read: its collection, its name and, optionally, its revision.
struct DocumentReference {
  std::string Collection;
  std::optional<std::string> Name;
  std::optional<std::string> Extra;
};

using DesignAndShape = std::pair<std::shared_ptr<records::DesignInput>, std::shared_ptr<records::ShapeModel>>;

class DesignDocuments {
 public:
  // The text every failure of a missing design carries.
  static constexpr std::string_view kMissingDesign = "the design is not stored";

  // A design package over the stored design and its shape (both absent when nothing is
  // stored); AppInfo is the application's version text.
  [[nodiscard]] static records::DocumentPackage OpenEntry(const DocumentKey& key, const DocumentReference& reference);
  static std::shared_ptr<records::DesignInput> SetDesignCode(const DocumentKey& key, std::string_view collection,
                                                             std::string_view name, std::string code);
  // The settings block with the unit choices replaced, and the text, flag and count (the
  // significant digits) where given.
  static std::shared_ptr<records::DesignInput> UpdateSettings(const DocumentKey& key, std::string_view collection,
                                                              std::string_view name,
                                                              std::shared_ptr<numeric::UnitPreferenceMap> units,
                                                              const std::optional<std::string>& text,
                                                              std::optional<std::uint8_t> flag,
      std::optional<std::int32_t> code = std::nullopt);
  // Stamps and stores a new design in the design collection.
  static std::shared_ptr<records::DesignInput> SaveNew(std::shared_ptr<records::DesignInput> design,
                                                       const DocumentKey& key);
  // In the design collection, marks the stored design removed (failing when it is absent) before
  // the removal; elsewhere removes without loading.
  static bool Remove(std::string_view collection, std::string_view name, const DocumentKey& key);
  // A new identity for the design (the given id, else a new short id) and for its shape, with
  // UTC creation times; the design then names the shape's new id. Changes the given objects.
  static DesignAndShape CopyDesign(std::shared_ptr<records::DesignInput> design,
                                   std::shared_ptr<records::ShapeModel> shape, const std::optional<std::string>& id,
                                   std::optional<std::int64_t> now = std::nullopt);
  // The stored design and its shape, copied under new identities; (null, null) when absent.
  [[nodiscard]] static DesignAndShape LoadAndCopy(const DocumentKey& key, std::string_view collection,
                                                  std::string_view name, const std::optional<std::string>& extra,
                                                  const std::optional<std::string>& id);
  // LoadAndCopy stored into the target collection (its shape first); the original stays.
  static DesignAndShape Duplicate(const DocumentKey& key, std::string_view sourceCollection,
                                  std::string_view sourceName, std::string_view targetCollection,
                                  const std::optional<std::string>& extra, const std::optional<std::string>& id);

  // The explicit upload of a stored design: its custom shape first (when it has one), then the
  // design; gives the design's id. B uploads the same way and then gives the service's answer
  // for that id. Each reads the design on the calling thread and sends on one task of the
  // runtime's pool; every failure (service not configured, design not stored, malformed id, an
  // answer outside 2xx) completes the future, and nothing is sent unless every item can be.
  [[nodiscard]] static std::future<std::string> RunOperationAsyncA(std::string_view collection, std::string_view name,
                                                                   const std::optional<std::string>& extra,
                                                                   const DocumentKey& key);
  [[nodiscard]] static std::future<std::string> RunOperationAsyncB(std::string_view collection, std::string_view name,
                                                                   const std::optional<std::string>& extra,
                                                                   const DocumentKey& key);

  // The stamping every write of a changed design goes through.
  static records::DesignInput& Prepare(records::DesignInput& design);
  // The stored design; services::InvalidOperationError (kMissingDesign) when absent.
  [[nodiscard]] static std::shared_ptr<records::DesignInput> LoadOrFail(const DocumentKey& key,
                                                                        std::string_view collection,
                                                                        std::string_view name);
};

// The application's version text, as shared documents carry it; absent without a platform.
class PlatformInfo {
 public:
  [[nodiscard]] static std::optional<std::string> VersionText();
};

}  // namespace engine::project
