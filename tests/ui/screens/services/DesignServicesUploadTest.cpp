// The uploads as tasks: a finished upload completes its task at once, a running one later, and a
// failure of the upload is the task's failure.
#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <string>

#include "engine/project/documents/DesignUpload.h"
#include "engine/project/documents/ProjectDocuments.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"
#include "services/guard/Exceptions.h"
#include "tests/engine/project/editing/EditingFixture.h"
#include "tests/support/TestSupport.h"
#include "ui/screens/services/DesignServices.h"
#include "ui/screens/services/detail/FutureTask.h"

namespace ui::screens {
namespace {

class UploadTaskTest : public engine::project::editingtest::EditingFixture {
 protected:
  platform::VirtualClock clock_;
  platform::Runtime::Scope scope_{clock_.Pool(), clock_.Main()};
};

TEST_F(UploadTaskTest, AFinishedFutureCompletesTheTaskAtOnceWithItsValueOrFailure) {
  std::promise<std::string> done;
  done.set_value("id-1");
  const auto task = detail::TaskOfFuture(done.get_future());
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ("id-1", task.Result());
  EXPECT_EQ(0, clock_.PendingCount());  // nothing was handed to the pool

  std::promise<std::string> failed;
  failed.set_exception(std::make_exception_ptr(std::runtime_error("refused")));
  const auto failing = detail::TaskOfFuture(failed.get_future());
  ASSERT_TRUE(failing.IsCompleted());
  testsupport::ExpectFailure<std::runtime_error>([&] { (void)failing.Result(); }, "refused");
}

TEST_F(UploadTaskTest, ARunningFutureCompletesTheTaskWhenItFinishes) {
  std::promise<std::string> value;
  const auto task = detail::TaskOfFuture(value.get_future());
  std::promise<std::string> failure;
  const auto failing = detail::TaskOfFuture(failure.get_future());
  EXPECT_FALSE(task.IsCompleted());
  EXPECT_FALSE(failing.IsCompleted());
  // The upload finishes on its own worker; the waiting worker then completes the task.
  value.set_value("id-2");
  failure.set_exception(std::make_exception_ptr(services::InvalidOperationError("answer 500")));
  clock_.RunUntilIdle();
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ("id-2", task.Result());
  ASSERT_TRUE(failing.IsCompleted());
  testsupport::ExpectFailure<services::InvalidOperationError>([&] { (void)failing.Result(); }, "answer 500");
}

// With an upload address but no answer address, the two plain uploads fail because the design
// (or project) is not stored, the two uploads that fetch an answer because the service is not
// configured: each member reached its own engine operation, and the failure is the task's.
TEST_F(UploadTaskTest, EachUploadMemberFailsItsTaskAsItsEngineOperationFails) {
  using engine::project::DesignUpload;
  DesignUpload::Configure({std::string("http://127.0.0.1:9"), std::nullopt});
  const std::string designs(engine::project::DocumentCollections::Designs);
  const std::string projects(engine::project::DocumentCollections::Projects);
  const std::string notConfigured(DesignUpload::kNotConfigured);
  struct Case {
    const char* member;
    platform::AsyncTask<std::string> task;
    std::string message;
  };
  const Case cases[] = {
      {"RunDocumentOperationAsync", DesignServices::RunDocumentOperationAsync(designs, "absent", std::nullopt, key_),
       std::string(engine::project::DesignDocuments::kMissingDesign) + ": absent"},
      {"RunDocumentOperationBAsync", DesignServices::RunDocumentOperationBAsync(designs, "absent", std::nullopt, key_),
       notConfigured},
      {"RunProjectOperationAsync", DesignServices::RunProjectOperationAsync(projects, "absent", std::nullopt, key_),
       std::string(engine::project::ProjectDocumentOps::kIncompleteProject) + ": absent"},
      {"RunProjectOperationBAsync", DesignServices::RunProjectOperationBAsync(projects, "absent", std::nullopt, key_),
       notConfigured},
  };
  DesignUpload::Configure({});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    ASSERT_TRUE(c.task.IsCompleted());
    testsupport::ExpectFailure<services::InvalidOperationError>([&] { (void)c.task.Result(); }, c.message);
  }
}

}  // namespace
}  // namespace ui::screens
