/*
 * Describes a class tree as data and puts its platform roots in the registry. Table pairs class
 * names with superclass names and registers nothing itself. RegisterPlatformBases covers the
 * platform classes those names lead to, so a new row with a platform superclass not listed there
 * needs a base added too.
 */
#include "ui/ios/host/RegisteredClasses.h"

#include <memory>
#include <string>

#include "platform/kit/ClassRegistry.h"
#include "platform/kit/PlatformObject.h"

namespace ui::ios {

namespace {

// An object of a platform base class: nothing of its own.
class BaseObject : public platform::PlatformObject {};

}  // namespace

const std::vector<RegisteredClass>& RegisteredClasses::Table() {
  // Built on the first call and shared after that. The rows are not sorted superclass first:
  // AppDelegate names the row below it, so a reader must not count on that order.
  static const std::vector<RegisteredClass> table = {
      {"AppDelegate", "tovmar_view_IosAppDelegate"},
      {"tovmar_view_IosAppDelegate", "NSObject"},
      {"tovmar_view_NativeIosController", "UIViewController"},
      {"tovmar_view_NativeIosView", "UIView"},
      {"tovmar_view_NativeIosViewStrongReference", "tovmar_view_NativeIosView"},
      {"tovmar_view_NativeIosScrollView", "UIScrollView"},
      {"tovmar_view_NativePageControl", "UIPageControl"},
      {"tovmar_view_NativePanGestureRecognizer", "UIPanGestureRecognizer"},
      {"tovmar_view_UIBarButtonItemEx", "UIBarButtonItem"},
      {"tovmar_view_BaseNativeIosLabel", "UITextField"},
      {"tovmar_view_NativeIosLabel", "tovmar_view_BaseNativeIosLabel"},
      {"tovmar_view_NativeIosTextBox", "tovmar_view_BaseNativeIosLabel"},
      {"tovmar_view_NativeIosTextView", "UITextView"},
      {"tovmar_view_NativeIosSearchBar", "UISearchBar"},
      {"tovmar_view_SideMenuController", "UIViewController"},
      {"tovmar_view_NativeIosListView_2", "UITableView"},
      {"tovmar_view_NativeIosListViewTableSource_2", "NSObject"},
      {"tovmar_view_NativeIosCellView", "UITableViewCell"},
      {"morvant_ios_view_NativeIosOpenFileDialog_CustomDocumentPicker", "UIDocumentPickerViewController"},
      {"morvant_ios_view_ShareActivityItemSource", "NSObject"},
      {"morvant_ios_view_CustomBrowserActivity", "UIActivity"},
      {"brunask_ios_view_IosRootViewController", "UINavigationController"},
  };
  return table;
}

void RegisteredClasses::RegisterPlatformBases() {
  // The local static runs its body once, even with concurrent first calls. If registering throws,
  // the next call starts again.
  static const bool done = [] {
    struct Base {
      const char* name;
      const char* superName;
    };
    // Each superclass stands above its subclasses, as with UIView, UIScrollView and UITableView.
    // Keep this order when adding a row, so that a superclass is registered first.
    static constexpr Base bases[] = {
        {"NSObject", platform::ClassRegistry::kRootClass.data()},
        {"UIView", "NSObject"},
        {"UIViewController", "NSObject"},
        {"UINavigationController", "UIViewController"},
        {"UIScrollView", "UIView"},
        {"UITableView", "UIScrollView"},
        {"UITableViewCell", "UIView"},
        {"UITextField", "UIView"},
        {"UITextView", "UIScrollView"},
        {"UISearchBar", "UIView"},
        {"UIPageControl", "UIView"},
        {"UIPanGestureRecognizer", "NSObject"},
        {"UIBarButtonItem", "NSObject"},
        {"UIDocumentPickerViewController", "UIViewController"},
        {"UIActivity", "NSObject"},
    };
    auto& registry = platform::ClassRegistry::Shared();
    for (const auto& base : bases) {
      // A name already registered is left alone, so a repeated run passes over the bases done
      // before.
      if (!registry.IsRegistered(base.name)) {
        // The bases share one kind of factory result: even UIView made by name is a bare
        // BaseObject without view behaviour.
        registry.Register(base.name, base.superName, [] { return std::make_shared<BaseObject>(); });
      }
    }
    return true;
  }();
  (void)done;
}

}  // namespace ui::ios
