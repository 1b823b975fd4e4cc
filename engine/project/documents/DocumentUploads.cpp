// The explicit uploads of whole designs and projects. The documents are read and written out on
// the calling thread (the store is not read from the pool), every identifier is checked before
// the first request, and the requests then go out one after another on a single task of the
// runtime's pool, so no pool task ever waits for another.
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/project/documents/DesignDocuments.h"
#include "engine/project/documents/DesignUpload.h"
#include "engine/project/documents/DocumentAccess.h"
#include "engine/project/documents/DocumentJson.h"
#include "engine/project/documents/ProjectDocuments.h"
#include "engine/records/DesignInput.h"
#include "engine/records/DocumentPackage.h"
#include "engine/records/ShapeModel.h"
#include "platform/runtime/Runtime.h"
#include "services/guard/Exceptions.h"
#include "util/base/GuidText.h"

namespace engine::project {

namespace {

// One request, complete before the pool task starts: the body is already written out, so the task
// needs no access to the document it came from.
struct UploadItem {
  // A view, not a copy, so it must point to text that outlives the task; the prefix constants do,
  // a temporary string would not.
  std::string_view Prefix;  // one of DesignUpload's prefix constants
  std::string Id;
  std::string Body;
};

// Gives a future that is ready at once and rethrows the failure from get(), so callers handle
// early and late failures in the same way.
std::future<std::string> Failed(std::exception_ptr failure) {
  std::promise<std::string> promise;
  promise.set_exception(std::move(failure));
  return promise.get_future();
}

// Throws at the first bad identifier. Since the whole list is checked before the task is posted,
// one bad member id keeps the other items from going out too.
void RequireShortIds(const std::vector<UploadItem>& items) {
  for (const UploadItem& item : items) {
    if (!util::GuidText::TryFromShortId(item.Id)) {
      throw services::InvalidOperationError("the identifier to upload is not a short id");
    }
  }
}

// The last item's id is the result, or, with `fetch`, the service's answer for it.
template <class Gather>
std::future<std::string> Upload(const DocumentKey& key, bool fetch, Gather&& gather) {
  // Everything up to the post runs on the calling thread; an exception from there is turned into a
  // failed future below.
  try {
    const UploadSettings settings = DesignUpload::Current();
    // The answer address is needed only when the answer is fetched, so a plain upload works
    // without it. The test comes before gather() so that no document is read for an upload that
    // cannot start.
    if (!settings.UploadBase || (fetch && !settings.AnswerBase)) {
      throw services::InvalidOperationError(std::string(DesignUpload::kNotConfigured));
    }
    std::vector<UploadItem> items = gather();
    RequireShortIds(items);
    // A promise can only be moved; holding it by shared pointer keeps the task copyable and the
    // promise alive after this function returns. If the task were destroyed without running, the
    // waiting caller would get a broken-promise error rather than wait for ever.
    auto promise = std::make_shared<std::promise<std::string>>();
    std::future<std::string> future = promise->get_future();
    // All captures are values, the key included, because this function has usually returned by the
    // time the task runs.
    platform::Runtime::Pool()->Post([promise, key, fetch, items = std::move(items)] {
      try {
        std::string id;
        // Each answer overwrites the one before, so the last item decides the result. An exception
        // ends the loop and the items after it are not sent. Two members with shapes give five
        // items: shape, design, shape, design, project; the id kept is the project's.
        for (const UploadItem& item : items) id = DesignUpload::SendItemNow(key, item.Prefix, item.Id, item.Body);
        promise->set_value(fetch ? DesignUpload::FetchAnswerNow(id) : id);
      } catch (...) {
        promise->set_exception(std::current_exception());
      }
    });
    return future;
  } catch (...) {
    return Failed(std::current_exception());
  }
}

// Appends the shape, if there is one, and then the design. The design has to stay last, because
// Upload returns the id of the last item.
void AddDesign(std::vector<UploadItem>& items, const records::DesignWithShape& loaded, std::string_view prefix) {
  if (loaded.Shape) {
    items.push_back({DesignUpload::kShapePrefix, loaded.Shape->Id().value_or(""), DocumentJson::Write(*loaded.Shape)});
  }
  items.push_back({prefix, loaded.Design->Id.value_or(""), DocumentJson::Write(*loaded.Design)});
}

std::vector<UploadItem> DesignItems(std::string_view collection, std::string_view name,
                                    const std::optional<std::string>& extra, const DocumentKey& key) {
  const auto loaded = DesignStore::LoadWithShape(collection, std::string(name), extra, key);
  // The design is tested as well as the pair, because AddDesign dereferences it.
  if (!loaded || !loaded->Design) {
    throw services::InvalidOperationError(std::string(DesignDocuments::kMissingDesign) + ": " + std::string(name));
  }
  std::vector<UploadItem> items;
  AddDesign(items, *loaded, DesignUpload::kDesignPrefix);
  return items;
}

// Gathers a project through its view. BuildView gives null as soon as one member's design is
// missing, so an incomplete project is refused as a whole and not uploaded in part.
std::vector<UploadItem> ProjectItems(std::string_view collection, std::string_view id,
                                     const std::optional<std::string>& extra, const DocumentKey& key) {
  const auto view = ProjectDocumentOps::BuildView(collection, id, extra, key);
  if (!view) {
    throw services::InvalidOperationError(std::string(ProjectDocumentOps::kIncompleteProject) + ": " + std::string(id));
  }
  std::vector<UploadItem> items;
  for (const records::DesignWithShape& member : *view->Items)
    AddDesign(items, member, DesignUpload::kMemberDesignPrefix);
  // The project follows its members, so its id is the one Upload returns and it is not sent if a
  // member fails.
  items.push_back({DesignUpload::kProjectPrefix, view->Project->Id.value_or(""), DocumentJson::Write(*view->Project)});
  return items;
}

}  // namespace

std::future<std::string> DesignDocuments::RunOperationAsyncA(std::string_view collection, std::string_view name,
                                                             const std::optional<std::string>& extra,
                                                             const DocumentKey& key) {
  // Capturing by reference is sound here because Upload calls the lambda before it returns, not in
  // the pool task.
  return Upload(key, false, [&] { return DesignItems(collection, name, extra, key); });
}

std::future<std::string> DesignDocuments::RunOperationAsyncB(std::string_view collection, std::string_view name,
                                                             const std::optional<std::string>& extra,
                                                             const DocumentKey& key) {
  return Upload(key, true, [&] { return DesignItems(collection, name, extra, key); });
}

std::future<std::string> ProjectDocumentOps::UploadAsync(std::string_view collection, std::string_view id,
                                                         const std::optional<std::string>& extra,
                                                         const DocumentKey& key) {
  return Upload(key, false, [&] { return ProjectItems(collection, id, extra, key); });
}

std::future<std::string> ProjectDocumentOps::UploadAndFetchAsync(std::string_view collection, std::string_view id,
                                                                 const std::optional<std::string>& extra,
                                                                 const DocumentKey& key) {
  return Upload(key, true, [&] { return ProjectItems(collection, id, extra, key); });
}

}  // namespace engine::project
