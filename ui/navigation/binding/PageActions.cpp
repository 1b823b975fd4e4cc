// PageActions: the report and share actions of a page's document.
#include "ui/navigation/binding/PageActions.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/project/documents/DocumentAccess.h"
#include "platform/runtime/AsyncUnwrap.h"
#include "services/guard/Exceptions.h"
#include "services/usage/UsageTracker.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/ios/host/IosPlatformHost.h"
#include "ui/ios/periphery/AlertMessageBox.h"
#include "ui/screens/routing/RouteExport.h"
#include "ui/screens/services/DesignServices.h"
#include "util/base/PathText.h"
#include "util/core/KeyedRegistry.h"
#include "util/core/TextRegistry.h"

namespace ui::navigation {

namespace {

using screens::DesignServices;
using screens::PageAddress;

// The platform host that shows messages and shares files. services::NullReferenceError without
// one, services::InvalidCastError when it is of another class.
std::shared_ptr<ios::IosPlatformHost> MessageHost() {
  auto host = std::dynamic_pointer_cast<ios::IosPlatformHost>(framework::DispatcherAccess::Required());
  if (!host) throw services::InvalidCastError("the platform host cannot show messages or share files");
  return host;
}

std::string LocalizedTitle(std::string_view key) {
  return util::TextRegistry::Default().GetOrEmpty(std::string(key))->Get();
}

// The usage report of a page: the document key is the tracker's context.
services::UsageTracker TrackerOf(const services::DocumentKey& key) { return PageActions::UsageOf(key); }

// The outcome of the operation handed to `step` on the main loop; the task of what `step` starts.
template <class Step>
platform::AsyncTask<void> OnMainLoop(const platform::AsyncTask<std::string>& operation, Step step) {
  // Then yields a task that holds the step's own task. Unwrapped flattens the two, so the returned
  // task completes when the step's work is done and not as soon as it has been started.
  return platform::Unwrapped(operation.Then([step = std::move(step)](const platform::AsyncTask<std::string>& done) {
    // Read before the host is looked up, so a failed operation surfaces its own error and no
    // dialog is attempted.
    std::string outcome = done.Result();
    const auto host = MessageHost();
    return host->InvokeOnMainThread<void>(
        [host, step, outcome = std::move(outcome)]() -> platform::AsyncTask<void> { return step(*host, outcome); });
  }));
}

// The operation of the subject's kind, with the address's parts: (collection, id, revision, key).
using DocumentOperation = platform::AsyncTask<std::string> (*)(std::string_view, std::string_view,
                                                               const std::optional<std::string>&,
                                                               const services::DocumentKey&);

// The two actions differ only in the pair of functions they pass in. KindOf throws for an
// unsupported subject before either function is called.
platform::AsyncTask<std::string> RunOperationOfKind(const PageAddress& address, const services::DocumentKey& key,
                                                    DocumentOperation design, DocumentOperation project) {
  const DocumentOperation operation = PageActions::KindOf(address.Subject) == PageActions::SubjectKind::Design
                                          ? design
                                          : project;
  // An absent argument becomes an empty id, while an absent option stays absent. The id is a view
  // of a temporary that ends with this statement, so an operation that needs it later has to hold
  // a copy.
  return operation(address.Subject, address.Argument.value_or(std::string()), address.Option, key);
}

}  // namespace

// The record is filled by position, with the word widened to 64 bits; fields of the same type
// could be swapped without a compile error.
services::UsageTracker PageActions::UsageOf(const services::DocumentKey& key) {
  return services::UsageTracker{
      util::FiveFieldRecord{key.Scope, key.Reference2, key.Reference3, key.Reference4, static_cast<std::int64_t>(key.Word)}};
}

// The comparison is exact, so a difference in case alone makes another subject and throws.
PageActions::SubjectKind PageActions::KindOf(std::string_view subject) {
  if (subject == engine::project::DocumentCollections::Designs) return SubjectKind::Design;
  if (subject == engine::project::DocumentCollections::Projects) return SubjectKind::Project;
  throw services::InvalidOperationError(std::string(kUnsupportedSubject) + ": \"" + std::string(subject) + "\"");
}

// Only an absent name takes the default. A present but empty one is cleaned as it is, and the
// route export's rule then decides the file name.
std::string PageActions::ShareFileName(const std::optional<std::string>& name) {
  return screens::RouteExport::OfferedFileName(util::PathText::Clean(name ? *name : std::string(kDefaultShareName)));
}

platform::AsyncTask<std::string> PageActions::RunReportOperation(const PageAddress& address,
                                                                 const services::DocumentKey& key) {
  return RunOperationOfKind(address, key, &DesignServices::RunDocumentOperationAsync,
                            &DesignServices::RunProjectOperationAsync);
}

platform::AsyncTask<std::string> PageActions::RunShareOperation(const PageAddress& address,
                                                                const services::DocumentKey& key) {
  return RunOperationOfKind(address, key, &DesignServices::RunDocumentOperationBAsync,
                            &DesignServices::RunProjectOperationBAsync);
}

platform::AsyncTask<void> PageActions::RunAndReport(const PageAddress& address, Anchor anchor,
                                                    const services::DocumentKey& key) {
  const std::string_view kindText = KindOf(address.Subject) == SubjectKind::Design ? kDesignKindText : kProjectKindText;
  // The step can run after this call has returned, so name, anchor and key are captured by value.
  // The kind text may stay a view because it refers to a static constant.
  auto step = [name = address.Name, anchor = std::move(anchor), key, kindText](ios::IosPlatformHost& host,
                                                                              const std::string& outcome) {
    // The page's name goes into the message: the host's message shows a name on its one button.
    std::string message = std::string(kindText);
    // For a design named Roof and the outcome X1 the text is: Design “Roof” uploaded as X1.
    // Without a name, or with an empty one, it is: Design uploaded as X1.
    if (name && !name->empty()) message += " \u201c" + *name + "\u201d";
    message += " " + std::string(kReportMessage) + " " + outcome;
    return host.ShowMessage(LocalizedTitle(kReportTitleKey), std::nullopt, message, anchor)
        .Then([key](const platform::AsyncTask<ios::AlertChoice>& shown) {
          // Called for its failure alone: if showing the message failed, this throws and the usage
          // event is not reported.
          shown.Result();
          TrackerOf(key).ReportEvent05();
        });
  };
  return OnMainLoop(RunReportOperation(address, key), std::move(step));
}

platform::AsyncTask<void> PageActions::RunAndShare(const PageAddress& address, Anchor anchor,
                                                   const services::DocumentKey& key) {
  // The kind is not used here; the call makes an unsupported subject throw before an operation is
  // started.
  static_cast<void>(KindOf(address.Subject));
  auto step = [name = address.Name, anchor = std::move(anchor), key](ios::IosPlatformHost& host,
                                                                     const std::string& content) {
    // The characters are copied one to one, with no change of encoding.
    const std::vector<std::uint8_t> bytes(content.begin(), content.end());
    return host.ShareFileAsync(LocalizedTitle(kShareTitleKey), name, bytes, ShareFileName(name),
                               std::string(kShareFileType), anchor)
        .Then([key](const platform::AsyncTask<std::string>& shared) {
          // As in RunAndReport, a failure leaves here before the usage event.
          shared.Result();
          TrackerOf(key).ReportEvent06();
        });
  };
  return OnMainLoop(RunShareOperation(address, key), std::move(step));
}

}  // namespace ui::navigation
