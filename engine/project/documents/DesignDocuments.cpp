/*
 * Loads, changes, saves, removes and copies stored designs, together with the shape that may
 * belong to one. The editing methods share one path: LoadOrFail fetches the design or throws, the
 * fields are changed in memory, Prepare refreshes the stamp, and DesignStore::SaveChecked writes
 * the result. Copying is split in three: CopyDesign gives new identities to objects in memory,
 * LoadAndCopy feeds it copies of stored ones, and Duplicate also saves the result. No state is
 * kept between calls; the document key is handed to the store each time.
 */
#include "engine/project/documents/DesignDocuments.h"

#include "engine/project/documents/DocumentAccess.h"
#include "engine/records/DocumentKinds.h"
#include "services/app/ApplicationContext.h"
#include "services/guard/Exceptions.h"
#include "util/base/GuidText.h"
#include "util/core/Platform.h"

namespace engine::project {

// Without a current platform the text is absent, not an error, so a package can still be opened.
std::optional<std::string> PlatformInfo::VersionText() {
  const auto platform = util::Platform::TryCurrent();
  return platform ? platform->BundleText() : std::nullopt;
}

// Refreshes the design in place and returns the same reference, which lets callers stamp it inside
// the SaveChecked call, just before it is written.
records::DesignInput& DesignDocuments::Prepare(records::DesignInput& design) {
  DocumentStamping::Refresh(design);
  return design;
}

// The editing methods rely on the result being non-null and dereference it without a check of
// their own.
std::shared_ptr<records::DesignInput> DesignDocuments::LoadOrFail(const DocumentKey& key, std::string_view collection,
                                                                  std::string_view name) {
  auto design = DesignStore::Load(key, collection, std::string(name), std::nullopt);
  if (!design) throw services::InvalidOperationError(std::string(kMissingDesign) + ": " + std::string(name));
  return design;
}

records::DocumentPackage DesignDocuments::OpenEntry(const DocumentKey& key, const DocumentReference& reference) {
  // Unlike LoadOrFail, a missing entry does not throw here: the caller gets a package with its
  // kind and version text but without design or shape.
  const auto loaded = DesignStore::LoadWithShape(reference.Collection, reference.Name, reference.Extra, key);
  records::DocumentPackage package;
  package.Kind = std::string(records::DocumentKinds::Package);
  package.AppInfo = PlatformInfo::VersionText();
  if (loaded) {
    package.Design = loaded->Design;
    package.Shape = loaded->Shape;
  }
  return package;
}

std::shared_ptr<records::DesignInput> DesignDocuments::SetDesignCode(const DocumentKey& key,
                                                                     std::string_view collection,
                                                                     std::string_view name, std::string code) {
  auto design = LoadOrFail(key, collection, name);
  design->DesignCodeKey = std::move(code);
  DesignStore::SaveChecked(collection, Prepare(*design), key);
  return design;
}

std::shared_ptr<records::DesignInput> DesignDocuments::UpdateSettings(
    const DocumentKey& key, std::string_view collection, std::string_view name,
    std::shared_ptr<numeric::UnitPreferenceMap> units, const std::optional<std::string>& text,
    std::optional<std::uint8_t> flag, std::optional<std::int32_t> code) {
  auto design = LoadOrFail(key, collection, name);
  // Starts from the existing block, or a fresh one if the design has none, so that values the
  // caller leaves out survive.
  records::DesignSettingsBlock block = design->Settings.value_or(records::DesignSettingsBlock{});
  // Units are replaced on every call, even by a null map, whereas text, flag and code change only
  // when given. A caller who wants to change just the flag must pass the present units along.
  block.Units = std::move(units);
  if (text) block.Text = text;
  if (flag) block.Flag = flag;
  if (code) block.Code = code;
  design->Settings = std::move(block);
  DesignStore::SaveChecked(collection, Prepare(*design), key);
  return design;
}

std::shared_ptr<records::DesignInput> DesignDocuments::SaveNew(std::shared_ptr<records::DesignInput> design,
                                                               const DocumentKey& key) {
  if (!design) throw services::NullReferenceError("no design to save");
  DesignStore::SaveChecked(DocumentCollections::Designs, Prepare(*design), key);
  return design;
}

bool DesignDocuments::Remove(std::string_view collection, std::string_view name, const DocumentKey& key) {
  // Entries of the designs collection are saved with the mark before they are removed, so the
  // order matters: saving after the removal would write the entry again. If the design is missing
  // or the save throws, the removal is not reached. Other collections go straight to the store.
  if (collection == DocumentCollections::Designs) {
    auto design = LoadOrFail(key, collection, name);
    design->Imported = true;  // the slot that marks a removed design
    DesignStore::SaveChecked(collection, Prepare(*design), key);
  }
  return DesignStore::Remove(collection, name, key);
}

// Changes the objects it is given instead of cloning them, so a caller who needs the originals
// must pass copies, as LoadAndCopy does. Nothing is saved here.
DesignAndShape DesignDocuments::CopyDesign(std::shared_ptr<records::DesignInput> design,
                                           std::shared_ptr<records::ShapeModel> shape,
                                           const std::optional<std::string>& id, std::optional<std::int64_t> now) {
  if (!design) throw services::NullReferenceError("no design to copy");
  // Read once so that design and shape get the same creation time; a caller can supply it for a
  // fixed result.
  const std::int64_t time = now.value_or(services::ApplicationContext::NowUnixMs());
  design->Id = id.value_or(util::GuidText::NewShortId());
  design->CreatedAt = time;
  if (shape) {
    shape->SetId(util::GuidText::NewShortId());
    shape->SetCreatedAt(time);
    // The summary may be shared with the design this one was copied from, so a new summary is
    // changed and swapped in, leaving the other design's references alone.
    auto summary = std::make_shared<records::MemberSummary>(design->Summary ? *design->Summary
                                                                            : records::MemberSummary{});
    if (!summary->Section) summary->Section = records::SectionChoice{};
    // Must follow SetId above: the reference has to name the shape's new id, otherwise the copied
    // design would still point to the source shape.
    summary->Section->Reference2 = shape->Id();
    summary->Section->Reference3 = shape->Text1();
    design->Summary = std::move(summary);
  }
  return {std::move(design), std::move(shape)};
}

DesignAndShape DesignDocuments::LoadAndCopy(const DocumentKey& key, std::string_view collection,
                                            std::string_view name, const std::optional<std::string>& extra,
                                            const std::optional<std::string>& id) {
  const auto loaded = DesignStore::LoadWithShape(collection, std::string(name), extra, key);
  if (!loaded || !loaded->Design) return {nullptr, nullptr};
  // Design and shape are copied before CopyDesign overwrites ids and times, so the loaded objects
  // keep theirs. Copying the design copies its summary pointer, not the summary itself.
  auto design = std::make_shared<records::DesignInput>(*loaded->Design);
  auto shape = loaded->Shape ? std::make_shared<records::ShapeModel>(*loaded->Shape) : nullptr;
  return CopyDesign(std::move(design), std::move(shape), id);
}

DesignAndShape DesignDocuments::Duplicate(const DocumentKey& key, std::string_view sourceCollection,
                                          std::string_view sourceName, std::string_view targetCollection,
                                          const std::optional<std::string>& extra,
                                          const std::optional<std::string>& id) {
  auto copy = LoadAndCopy(key, sourceCollection, sourceName, extra, id);
  // LoadAndCopy reports a missing design as a null pair; here that becomes an error before
  // anything is written.
  if (!copy.first) throw services::InvalidOperationError(std::string(kMissingDesign) + ": " + std::string(sourceName));
  if (copy.second) {
    DocumentStamping::Refresh(*copy.second);
    // The shape's collection is built from the target collection and the new design id, which
    // CopyDesign has already set. The shape is saved before the design, so a failure here leaves
    // no saved design that refers to an unsaved shape.
    DesignStore::SaveChecked(DocumentCollections::ShapeCollection(targetCollection, *copy.first->Id), *copy.second,
                             key);
    // Text1 is read again after Refresh, so the summary holds the text as saved. Summary and
    // Section can be dereferenced because CopyDesign fills both whenever there is a shape.
    auto summary = std::make_shared<records::MemberSummary>(*copy.first->Summary);
    summary->Section->Reference3 = copy.second->Text1();
    copy.first->Summary = std::move(summary);
  }
  DesignStore::SaveChecked(targetCollection, Prepare(*copy.first), key);
  return copy;
}

}  // namespace engine::project
