// The explicit upload of stored designs and projects to the configured web service, and the
// fetch of the service's answer for one of them. Nothing is sent unless an upload is asked for
// and the service's addresses are configured.
#pragma once
#include <future>
#include <optional>
#include <string>
#include <string_view>

#include "services/store/DocumentKey.h"

namespace engine::project {

using services::DocumentKey;

// The two base addresses; unset by default. Only addresses the web request sender accepts
// (https, or http to the loopback host).
struct UploadSettings {
  std::optional<std::string> UploadBase;
  std::optional<std::string> AnswerBase;
};

class DesignUpload {
 public:
  static constexpr std::string_view kDesignPrefix = "designs";
  static constexpr std::string_view kShapePrefix = "shapes";
  static constexpr std::string_view kMemberDesignPrefix = "member-designs";
  static constexpr std::string_view kProjectPrefix = "projects";
  static constexpr std::string_view kNotConfigured = "upload service not configured";

  // Stores the settings after checking each address; services::WebRequestError for an address
  // the sender refuses (the earlier settings stay).
  static void Configure(UploadSettings settings);
  [[nodiscard]] static UploadSettings Current();

  // POSTs the body to <upload base>/<prefix>/<id> with the key's scope as the identity header,
  // and gives the id. Fails (through the future) without sending when no upload base is set or
  // the id is not a short id, and for every status outside 2xx with a message naming the status
  // and the endpoint (without the id).
  [[nodiscard]] static std::future<std::string> SendItem(const DocumentKey& key, std::string prefix, std::string id,
                                                         std::string body);
  // The same, synchronously, on the calling thread.
  static std::string SendItemNow(const DocumentKey& key, std::string_view prefix, std::string_view id,
                                 const std::string& body);
  // GETs <answer base>/answers/<id> and gives its text; the same failures.
  static std::string FetchAnswerNow(std::string_view id);
};

}  // namespace engine::project
