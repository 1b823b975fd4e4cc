// The product links: the shipped product table, the link record and the guarded host calls.
#include "ui/screens/base/ProductLinks.h"

#include <array>
#include <charconv>
#include <mutex>
#include <stdexcept>

#include "engine/codes/catalogue/PropertySet.h"
#include "services/core/ErrorSink.h"
#include "services/core/SafeInvoke.h"
#include "services/guard/Exceptions.h"
#include "services/usage/EventTracker.h"
#include "ui/ios/host/IosPlatform.h"
#include "ui/ios/host/IosPlatformHost.h"
#include "util/core/ProductDescriptor.h"

namespace ui::screens {
namespace {

using util::PlatformKind;

// Every product on the touch devices and on the wide platforms (web, embedded, desktop). The
// addresses are fixed here, never read from anything a user can change.
const std::vector<ProductEntry>& ShippedProducts() {
  // Lookup hands out references into this table, which stay valid because it is a constant static.
  // Each product needs its Touch entry, since Lookup falls back to it.
  static const std::vector<ProductEntry> table = {
      {ProductLinks::kFirstProduct, PlatformKind::Touch, "https://apps.tovmar.example/sections", "touch"},
      {ProductLinks::kFirstProduct, PlatformKind::Web, "https://apps.tovmar.example/sections", "web"},
      {ProductLinks::kFirstProduct, PlatformKind::Embedded, "https://apps.tovmar.example/sections", "web"},
      {ProductLinks::kFirstProduct, PlatformKind::Desktop, "https://apps.tovmar.example/sections", "desktop"},
      {ProductLinks::kSecondProduct, PlatformKind::Touch, "https://apps.tovmar.example/frames", "touch"},
      {ProductLinks::kSecondProduct, PlatformKind::Web, "https://apps.tovmar.example/frames", "web"},
      {ProductLinks::kSecondProduct, PlatformKind::Embedded, "https://apps.tovmar.example/frames", "web"},
      {ProductLinks::kSecondProduct, PlatformKind::Desktop, "https://apps.tovmar.example/frames", "desktop"},
      {ProductLinks::kOwnProduct, PlatformKind::Touch, "https://apps.tovmar.example/members", "touch"},
      {ProductLinks::kOwnProduct, PlatformKind::Web, "https://apps.tovmar.example/members", "web"},
      {ProductLinks::kOwnProduct, PlatformKind::Embedded, "https://apps.tovmar.example/members", "web"},
      {ProductLinks::kOwnProduct, PlatformKind::Desktop, "https://apps.tovmar.example/members", "desktop"},
  };
  return table;
}

std::shared_ptr<const ui::ios::LinkDescriptor> DescriptorOf(const ProductEntry& entry) {
  return std::make_shared<const ui::ios::LinkDescriptor>(std::string(entry.BaseLink), std::string(entry.Page));
}

// Forwards to the published platform's host; a missing platform is a failure of the call.
class PlatformLinkHost final : public IProductLinkHost {
 public:
  // The platform host is looked up again for each call, so this object can be created before a
  // platform is published and follows a later change of it.
  bool TryOpenUrl(const services::LinkRequest& request) override { return Host().TryOpenUrl(request); }
  void OpenLink(const services::LinkRequest& request) override { Host().OpenLink(request); }

 private:
  static ui::ios::IosPlatformHost& Host() {
    const auto platform = ui::ios::IosPlatform::Current();
    // This throw happens inside the action that GuardedLink runs, so it is handled there like any
    // other failure of the link.
    if (!platform || !platform->Host()) throw services::NullReferenceError("no platform host opens product links");
    return *platform->Host();
  }
};

// The mutex guards the pointer returned by InstalledHost; take it before reading or replacing that
// pointer.
std::mutex& HostMutex() {
  static std::mutex mutex;
  return mutex;
}
std::shared_ptr<IProductLinkHost>& InstalledHost() {
  static std::shared_ptr<IProductLinkHost> host;
  return host;
}

// Returns an owning copy, so a host replaced by SetLinkHost during a call lives until that call
// ends. The lock is released on return, so the host's own code runs without it.
std::shared_ptr<IProductLinkHost> LinkHost() {
  std::lock_guard hold(HostMutex());
  if (InstalledHost()) return InstalledHost();
  static const auto platformHost = std::make_shared<PlatformLinkHost>();
  return platformHost;
}

// Without a current tracker the request is simply not recorded, and opening goes on.
void TrackRequest(const services::LinkRequest& request) {
  if (const auto tracker = services::EventTracker::Current()) tracker->TrackRecord(request);
}

void GuardedLink(std::string_view source, const std::function<void()>& action) {
  services::SafeInvoke::TryRun(services::ErrorSink::Application(), action, source);
}

}  // namespace

services::LinkRequest ProductLinkRecord::ToRequest() const {
  services::LinkRequest request;
  request.Target = Product;
  // The path carries the properties when there are any, otherwise the source text. A record with
  // section properties therefore sends no source.
  request.Path = Properties.Entries().empty() ? Source : Properties.ToText();
  request.Parameters = Ids;
  request.Reference5 = Name;
  request.Reference6 = Detail;
  return request;
}

const std::vector<ProductEntry>& ProductLinks::Table() { return ShippedProducts(); }

// An exact match of key and kind wins at once; the Touch entry is only remembered on the way. A
// kind the table does not list for a product thus gets that product's Touch entry.
const ProductEntry& ProductLinks::Lookup(std::string_view key, PlatformKind kind) {
  const ProductEntry* fallback = nullptr;
  for (const auto& entry : Table()) {
    if (entry.Key != key) continue;
    if (entry.Kind == kind) return entry;
    if (entry.Kind == PlatformKind::Touch) fallback = &entry;
  }
  // Reached only when the key has neither an entry for the kind nor a Touch entry, as with an
  // unknown key.
  if (fallback == nullptr) throw std::invalid_argument("no shipped product " + std::string(key));
  return *fallback;
}

// Falls back to Touch when the platform or its display metrics are missing, which matches the
// fallback in Lookup.
PlatformKind ProductLinks::DeviceKind() {
  const auto platform = util::Platform::TryCurrent();
  const auto metrics = platform ? platform->DisplayMetrics() : nullptr;
  return metrics ? metrics->Kind() : PlatformKind::Touch;
}

ProductLinks& ProductLinks::Shared() {
  static ProductLinks shared;
  return shared;
}

// The key must be in the shipped table. Lookup throws otherwise, and the record is built before
// the guarded call starts, so the exception reaches the caller.
ProductLinkRecord ProductLinks::BuildRecord(std::string_view key, std::string source,
                                            std::optional<std::string> detail) const {
  const PlatformKind kind = DeviceKind();
  ProductLinkRecord record;
  record.OwnEntry = DescriptorOf(Lookup(kOwnProduct, kind));
  record.Product = DescriptorOf(Lookup(key, kind));
  record.Name = std::string(kRecordName);
  record.Detail = std::move(detail);
  record.Source = std::move(source);
  services::ApplicationLink ids;
  // The product is set before AddIds receives the link, and the parameters are read only after
  // that call.
  ids.Product = util::ProductDescriptor::Current();
  services::EventProperties::AddIds(ids);
  record.Ids = ids.Parameters;
  return record;
}

void ProductLinks::OpenProduct(std::string_view key, std::string source, std::optional<std::string> detail) const {
  RunOpen(BuildRecord(key, std::move(source), std::move(detail)));
}

void ProductLinks::OpenSectionInProduct(std::string source, std::optional<std::string> detail,
                                        const engine::codes::PropertySet* section) const {
  ProductLinkRecord record = BuildRecord(kFirstProduct, std::move(source), std::move(detail));
  // Without a section no properties are set, so the request's path falls back to the source text.
  if (section != nullptr) {
    record.Properties.Set(std::string(kKindKey), section->GetKind().value_or(""));
    auto moment = section->TryGetQuantity(engine::codes::PropertyCode::SecondMomentX);
    // The general second moment is asked for only when the section has none about the x axis. If
    // both are missing, the value entry is left out while the kind is still sent.
    if (!moment) moment = section->TryGetQuantity(engine::codes::PropertyCode::SecondMoment);
    if (moment) record.Properties.Set(std::string(kValueKey), FormatValue(moment->BaseValue()));
  }
  RunTryOpen(record);
}

void ProductLinks::RunOpen(const ProductLinkRecord& record) {
  // The request is built before the guard and captured by value, so the action does not depend on
  // the record. Tracking comes first, so an attempt is recorded even if the host then fails.
  GuardedLink("product link", [request = record.ToRequest()] {
    TrackRequest(request);
    LinkHost()->OpenLink(request);
  });
}

void ProductLinks::RunTryOpen(const ProductLinkRecord& record) {
  GuardedLink("product link", [request = record.ToRequest()] {
    TrackRequest(request);
    const auto host = LinkHost();
    // OpenLink is the second choice, used only when the host reports that it could not open the
    // request directly. If TryOpenUrl throws, OpenLink is not tried.
    if (!host->TryOpenUrl(request)) host->OpenLink(request);
  });
}

// Opens the link like RunOpen but leaves out the tracking, so showing a page is not recorded here.
void ProductLinks::RunShow(const ProductLinkRecord& record) {
  GuardedLink("product page", [request = record.ToRequest()] { LinkHost()->OpenLink(request); });
}

std::string ProductLinks::FormatValue(double value) {
  std::array<char, 64> buffer{};
  // to_chars ignores the locale and writes the shortest text that reads back as the same double,
  // so 1250.5 becomes "1250.5" with a point everywhere. The text is not null-terminated, hence the
  // end pointer below.
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  if (error != std::errc()) return "0";
  return std::string(buffer.data(), end);
}

// Passing null removes the installed host, and LinkHost then returns to the platform's one. A call
// that already fetched its host finishes with that one.
void ProductLinks::SetLinkHost(std::shared_ptr<IProductLinkHost> host) {
  std::lock_guard hold(HostMutex());
  InstalledHost() = std::move(host);
}

}  // namespace ui::screens
