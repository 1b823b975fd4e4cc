// PageActions: the two asynchronous actions the page action controls run for the page's
// document: a report (the document operation's outcome shown as a message) and a share (the
// operation's answer shared as a JSON file). The kind of the page's subject (its store
// collection) chooses between the design and the project variant of the operation; each action
// ends by reporting its usage event with the page's document key.
//
// The steps after the document operation show dialogs, so they run on the main loop, whichever
// thread completed the operation. A subject of any other kind, a failing operation or a failing
// share fails the returned task (and no usage event is reported).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/AsyncTask.h"
#include "services/store/DocumentKey.h"
#include "services/usage/UsageTracker.h"
#include "ui/screens/routing/RouteTarget.h"

namespace ui::framework {
class INativeView;
}

namespace ui::navigation {

class PageActions {
 public:
  using Anchor = std::shared_ptr<framework::INativeView>;

  // The usage tracker of a page on the store: the key's five words as the events' context.
  [[nodiscard]] static services::UsageTracker UsageOf(const services::DocumentKey& key);

  // The two subject kinds the actions know: the collections of stored designs and of projects.
  enum class SubjectKind { Design, Project };
  // The kind texts of the report's message.
  static constexpr std::string_view kDesignKindText = "Design";
  static constexpr std::string_view kProjectKindText = "Project";
  // The report's message: this text, the kind text and the operation's outcome.
  static constexpr std::string_view kReportMessage = "uploaded as";
  // The share's file name when no name is given (cleaned like a given one); a name that leaves
  // nothing usable gives the route export's default file name.
  static constexpr std::string_view kDefaultShareName = "document";
  static constexpr std::string_view kShareFileType = "json";
  // The keys of the localized titles of the report's message and of the shared file.
  static constexpr std::string_view kReportTitleKey = "PageActions.ReportTitle";
  static constexpr std::string_view kShareTitleKey = "PageActions.ShareTitle";
  // What an unknown subject fails with.
  static constexpr std::string_view kUnsupportedSubject = "the page's subject is of no kind the page actions know";

  // The kind of the subject; services::InvalidOperationError naming it for any other subject.
  [[nodiscard]] static SubjectKind KindOf(std::string_view subject);
  // The file name a share offers for the name: PathText::Clean of the name (of kDefaultShareName
  // when there is none), cut to one safe component by the route export's rule.
  [[nodiscard]] static std::string ShareFileName(const std::optional<std::string>& name);

  // The document operation of the subject's kind, with its outcome.
  [[nodiscard]] static platform::AsyncTask<std::string> RunReportOperation(const screens::PageAddress& address,
                                                                           const services::DocumentKey& key);
  // The second document operation of the subject's kind, with the file content.
  [[nodiscard]] static platform::AsyncTask<std::string> RunShareOperation(const screens::PageAddress& address,
                                                                          const services::DocumentKey& key);

  // Runs the report operation, then (main loop) shows its outcome in a message titled with the
  // localized report title and the page's name, anchored at the anchor, and once it is answered
  // reports usage event 5 with the key.
  [[nodiscard]] static platform::AsyncTask<void> RunAndReport(const screens::PageAddress& address, Anchor anchor,
                                                              const services::DocumentKey& key);
  // Runs the share operation, then (main loop) shares its content as ShareFileName(name).json
  // under the localized share title from the anchor, and once the sheet is shown reports usage
  // event 6 with the key.
  [[nodiscard]] static platform::AsyncTask<void> RunAndShare(const screens::PageAddress& address, Anchor anchor,
                                                             const services::DocumentKey& key);
};

}  // namespace ui::navigation
