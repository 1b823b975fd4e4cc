// ProductLinks: how a tap leads to one of the maker's other applications. A tap becomes a
// ProductLinkRecord (which doubles as a usage event), the record is tracked and the platform host
// opens the product's fixed address from the shipped product table.
//
// Nothing the user typed ever becomes part of an address: the base link and page come from the
// fixed table, and the record's properties (a section's kind text and one SI value) reach the link
// only as the percent-encoded value of the host's BuildLink. Opening goes through the host's URL
// opening, which opens https and the application's own scheme only; never through a command.
//
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/usage/LinkRequest.h"
#include "ui/ios/host/Links.h"
#include "util/base/TextMap.h"
#include "util/core/Platform.h"

namespace engine::codes {
struct PropertySet;
}

namespace ui::screens {

// One row of the shipped product table: a product on one platform kind and where it lives.
struct ProductEntry {
  std::string_view Key;
  util::PlatformKind Kind;
  std::string_view BaseLink;
  std::string_view Page;
};

struct ProductLinkRecord {
  // The product the link leads to, and this application, on the device's platform kind.
  std::shared_ptr<const ui::ios::LinkDescriptor> Product;
  std::shared_ptr<const ui::ios::LinkDescriptor> OwnEntry;
  std::string Name;
  // What the product is asked to show; empty for a plain product link.
  util::TextMap Properties;
  std::string Source;
  std::optional<std::string> Detail;
  // The usage-event identifiers: this product's text and the run's short ids.
  util::TextMap Ids;

  // The request the host opens: the product as target, the value (the properties' query text,
  // else the source) as path, the identifiers as parameters, the detail as a reference.
  [[nodiscard]] services::LinkRequest ToRequest() const;
};

// The two link members of the platform host the product links use. The default forwards to the
// published platform's host; tests install their own.
class IProductLinkHost {
 public:
  virtual ~IProductLinkHost() = default;
  virtual bool TryOpenUrl(const services::LinkRequest& request) = 0;
  virtual void OpenLink(const services::LinkRequest& request) = 0;
};

class ProductLinks {
 public:
  // The two linked products of the bar, in its order, and this application's key.
  static constexpr std::string_view kFirstProduct = "sections";
  static constexpr std::string_view kSecondProduct = "frames";
  static constexpr std::string_view kOwnProduct = "members";
  static constexpr std::string_view kRecordName = "product-link";
  // The source of the bar's taps, and the detail they carry.
  static constexpr std::string_view kBarSource = "link-bar";
  static constexpr std::string_view kBarDetail = "bar";
  // The keys of a section's kind and SI value in the properties.
  static constexpr std::string_view kKindKey = "kind";
  static constexpr std::string_view kValueKey = "value";

  // The shipped product table.
  [[nodiscard]] static const std::vector<ProductEntry>& Table();
  // The entry of the product on the platform kind: its own row, else its Touch row.
  // std::invalid_argument for a key the table does not hold.
  [[nodiscard]] static const ProductEntry& Lookup(std::string_view key, util::PlatformKind kind);
  // The platform kind of the published display metrics; Touch without a platform.
  [[nodiscard]] static util::PlatformKind DeviceKind();

  [[nodiscard]] static ProductLinks& Shared();

  // A new record for the product on the device's platform kind, with the usage identifiers.
  [[nodiscard]] ProductLinkRecord BuildRecord(std::string_view key, std::string source,
                                              std::optional<std::string> detail) const;
  // The bar's action: the product's own page.
  void OpenProduct(std::string_view key, std::string source, std::optional<std::string> detail) const;
  // The first product, asked to show the section: its kind text and the SI value of its second
  // moment (code 41, else 42) in a fixed number format. Without a section it opens the product.
  void OpenSectionInProduct(std::string source, std::optional<std::string> detail,
                            const engine::codes::PropertySet* section) const;

  // Each runs one host link operation for the record, guarded: a failure is reported to the
  // application's error sink and nothing else happens. RunOpen tracks and opens the product's
  // page; RunTryOpen tracks, asks the product's application to open directly and opens the page
  // when it cannot; RunShow opens the page without tracking.
  static void RunOpen(const ProductLinkRecord& record);
  static void RunTryOpen(const ProductLinkRecord& record);
  static void RunShow(const ProductLinkRecord& record);

  // The SI value as the link carries it: shortest round-trip form, '.' as decimal point.
  [[nodiscard]] static std::string FormatValue(double value);

  // Installs the host the runners use (empty: the published platform's host).
  static void SetLinkHost(std::shared_ptr<IProductLinkHost> host);

 private:
  ProductLinks() = default;
};

}  // namespace ui::screens
