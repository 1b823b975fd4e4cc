// The application's outgoing links: what a link opens (LinkDescriptor), and the one way a query is
// added to a link, each name and value percent-encoded.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "services/usage/LinkRequest.h"

namespace util {
class TextMap;
}  // namespace util

namespace ui::ios {

// A link's base (scheme and authority, perhaps a path) and the page under it. Its link text is
// the base.
class LinkDescriptor : public services::ILinkTarget {
 public:
  LinkDescriptor(std::string baseLink, std::string page) : baseLink_(std::move(baseLink)), page_(std::move(page)) {}

  [[nodiscard]] std::optional<std::string> LinkText() const override { return baseLink_; }
  [[nodiscard]] const std::string& BaseLink() const { return baseLink_; }
  [[nodiscard]] const std::string& Page() const { return page_; }

 private:
  std::string baseLink_;
  std::string page_;
};

// The link with the map's entries added to its query ('?' or, when it has a query, '&'), before
// any fragment; each name and value percent-encoded (RFC 3986: everything but the unreserved
// characters), so no value can end its entry or add one. An empty map gives the link unchanged.
[[nodiscard]] std::string WithQuery(std::string_view link, const util::TextMap& query);

}  // namespace ui::ios
