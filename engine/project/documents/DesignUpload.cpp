/*
 * Sends items to the configured upload service and fetches its answers, using one process-wide
 * settings record guarded by a mutex. Each send or fetch takes its own copy of the settings, so no
 * request holds the lock while it waits on the network. SendItem runs the synchronous SendItemNow
 * on the runtime's pool and carries its result or exception back through a future.
 */
#include "engine/project/documents/DesignUpload.h"

#include <memory>
#include <mutex>

#include "platform/runtime/Runtime.h"
#include "services/core/WebRequestSender.h"
#include "services/guard/Exceptions.h"
#include "util/base/GuidText.h"

namespace engine::project {

namespace {

// This lock must be held for every use of Settings(). Both are function-local statics, so they are
// ready on first use, whatever the initialisation order of other files.
std::mutex& SettingsLock() {
  static std::mutex lock;
  return lock;
}
UploadSettings& Settings() {
  static UploadSettings settings;
  return settings;
}

// Puts exactly one slash after a base that ends with one or none: "base" and "base/" both give
// "base/designs".
std::string Endpoint(const std::string& base, std::string_view path) {
  std::string url = base;
  if (url.empty() || url.back() != '/') url += '/';
  return url + std::string(path);
}

void RequireShortId(std::string_view id) {
  if (!util::GuidText::TryFromShortId(id)) {
    throw services::InvalidOperationError("the identifier to upload is not a short id");
  }
}

// Success for any 2xx; otherwise a failure naming the status and the endpoint.
services::WebRequestResult Checked(const services::WebRequestResult& result, const std::string& endpoint) {
  // A 204 passes, while a 302 or a 404 throws.
  if (result.Status >= 200 && result.Status < 300) return result;
  throw services::WebRequestError(services::WebRequestFailure::Status,
                                  "the upload service answered " + std::to_string(result.Status) + " (" +
                                      services::WebRequestSender::StatusName(result.Status) + ") at " +
                                      services::WebRequestSender::LoggedAddress(endpoint),
                                  result.Status);
}

}  // namespace

void DesignUpload::Configure(UploadSettings settings) {
  // Both addresses are checked before the lock is taken, so a refusal cannot leave one new address
  // beside one old one.
  if (settings.UploadBase) services::WebRequestSender::RequireAcceptedAddress(*settings.UploadBase);
  if (settings.AnswerBase) services::WebRequestSender::RequireAcceptedAddress(*settings.AnswerBase);
  const std::lock_guard<std::mutex> hold(SettingsLock());
  Settings() = std::move(settings);
}

UploadSettings DesignUpload::Current() {
  const std::lock_guard<std::mutex> hold(SettingsLock());
  return Settings();
}

std::string DesignUpload::SendItemNow(const DocumentKey& key, std::string_view prefix, std::string_view id,
                                      const std::string& body) {
  const UploadSettings settings = Current();
  if (!settings.UploadBase) throw services::InvalidOperationError(std::string(kNotConfigured));
  RequireShortId(id);
  // The endpoint is kept apart from the full address because it is what Checked puts into its
  // failure text.
  const std::string endpoint = Endpoint(*settings.UploadBase, services::WebRequestSender::EscapeText(prefix));
  const std::string url = endpoint + "/" + services::WebRequestSender::EscapeText(id);
  services::RequestOptions options;
  options.HeaderValue = key.Scope;
  (void)Checked(services::WebRequestSender::RequestWithBody(url, body, options), endpoint);
  return std::string(id);
}

std::string DesignUpload::FetchAnswerNow(std::string_view id) {
  const UploadSettings settings = Current();
  if (!settings.AnswerBase) throw services::InvalidOperationError(std::string(kNotConfigured));
  RequireShortId(id);
  const std::string endpoint = Endpoint(*settings.AnswerBase, "answers");
  return Checked(services::WebRequestSender::Request(endpoint + "/" + services::WebRequestSender::EscapeText(id)),
                 endpoint)
      .Body;
}

std::future<std::string> DesignUpload::SendItem(const DocumentKey& key, std::string prefix, std::string id,
                                                std::string body) {
  auto promise = std::make_shared<std::promise<std::string>>();
  std::future<std::string> future = promise->get_future();
  if (!Current().UploadBase) {  // fails at once: nothing is queued or sent
    promise->set_exception(std::make_exception_ptr(services::InvalidOperationError(std::string(kNotConfigured))));
    return future;
  }
  // The task owns copies of the key and strings, since SendItem returns before it runs.
  // SendItemNow reads the settings again, so the task uses those in force when it starts, not
  // those at the time of the call.
  platform::Runtime::Pool()->Post([promise, key, prefix = std::move(prefix), id = std::move(id),
                                   body = std::move(body)] {
    // An exception must not leave the task; it is stored in the promise and thrown again where the
    // caller gets the future's value.
    try {
      promise->set_value(SendItemNow(key, prefix, id, body));
    } catch (...) {
      promise->set_exception(std::current_exception());
    }
  });
  return future;
}

}  // namespace engine::project
