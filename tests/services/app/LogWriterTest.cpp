// The log writer's queue, its opt-in sending and the identity entry; the log context's scope.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"
#include "services/app/LogWriter.h"
#include "services/core/WebRequestSender.h"
#include "services/core/WorkQueue.h"
#include "services/guard/Exceptions.h"
#include "tests/support/TestSupport.h"
#include "util/base/JsonText.h"

namespace services {
namespace {

using std::chrono::milliseconds;

// Collects the lines a log writer sends, with a test sender in place of real requests and a
// virtual clock driving the queue. Written lines stay queued until Sent moves the clock, so a test
// writes first and then asks for the result. The collected pairs hold the address and the line,
// and they add up over the whole test.
class LogWriterTest : public ::testing::Test {
 protected:
  LogWriterTest() {
    writer_.SetSender([this](const std::string& url, const std::string& line) {
      const std::lock_guard hold(lock_);
      sent_.emplace_back(url, line);
    });
  }
  std::vector<std::pair<std::string, std::string>> Sent() {
    // The clock moves before lock_ is taken, because the sender run by this step locks it too.
    clock_.AdvanceBy(milliseconds(1000));
    const std::lock_guard hold(lock_);
    return sent_;
  }

  platform::VirtualClock clock_;
  platform::Runtime::Scope scope_{clock_.Pool(), clock_.Main()};
  LogWriter writer_;
  std::mutex lock_;  // guards sent_
  std::vector<std::pair<std::string, std::string>> sent_;
};

TEST_F(LogWriterTest, LinesAreSentOnlyToAnAcceptedAddress) {
  EXPECT_EQ(LogWriter::kCapacity, writer_.Queue()->Capacity());
  // A line written without an address is dropped, not kept for later: the last check finds "one"
  // and "two" alone.
  writer_.Write("before any address");
  EXPECT_TRUE(Sent().empty());

  // Plain http is refused by a throw, and the address stays unset instead of holding the refused
  // one.
  EXPECT_THROW(writer_.SetAddress("http://log.example.org/lines"), WebRequestError);
  EXPECT_EQ(std::nullopt, writer_.Address());
  writer_.SetAddress("https://log.example.org/lines");
  writer_.Write("one");
  writer_.Write("two");
  EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"https://log.example.org/lines", "one"},
                                                               {"https://log.example.org/lines", "two"}}),
            Sent());
}

TEST_F(LogWriterTest, TheIdentityEntryIsQueuedGuarded) {
  writer_.SetAddress("https://log.example.org/lines");
  // The first field becomes "shortId" in the line and the second becomes "id"; the tag is passed
  // separately.
  const util::FiveFieldRecord identity{"shortid", "long id", std::nullopt, std::nullopt, 0};
  writer_.WriteIdentityEntry(identity, "launch");
  // A record without its short id is reported, not thrown, and nothing is queued.
  EXPECT_NO_THROW(writer_.WriteIdentityEntry(util::FiveFieldRecord{}, "launch"));
  const auto sent = Sent();
  ASSERT_EQ(1U, sent.size());
  const auto json = util::JsonText::DeserializeValue(sent[0].second);
  EXPECT_EQ("launch", json["tag"]);
  EXPECT_EQ("shortid", json["shortId"]);
  EXPECT_EQ("long id", json["id"]);
  // The function that builds the line does throw on a missing short id, unlike the guarded write
  // above.
  testsupport::ExpectFailure<NullReferenceError>([] { (void)LogWriter::IdentityLine({}, "t"); },
                                                 "the identity entry needs the short id of the user");
}

TEST_F(LogWriterTest, AQueuedLineOutlivesItsWriter) {
  auto writer = std::make_shared<LogWriter>();
  writer->SetSender([this](const std::string& url, const std::string& line) {
    const std::lock_guard hold(lock_);
    sent_.emplace_back(url, line);
  });
  writer->SetAddress("https://log.example.org/lines");
  writer->Write("last words");
  // Drops the test's reference while the line still waits for the clock. The line must be sent all
  // the same, so queued work cannot count on the caller keeping the writer.
  writer.reset();
  EXPECT_EQ(1U, Sent().size());
}

TEST(LogContext, KeepsItsWriterAndScope) {
  // A context without a writer is refused at construction, so Writer need not be checked for null
  // later.
  testsupport::ExpectFailure<NullReferenceError>([] { LogContext context(nullptr); },
                                                 "the log context needs a log writer");
  const auto writer = std::make_shared<LogWriter>();
  LogContext context(writer);
  EXPECT_EQ(writer, context.Writer());
  // The scope is absent until it is set; a new context does not start with an empty record.
  EXPECT_EQ(std::nullopt, context.Scope());
  const util::FiveFieldRecord scope{"a", "b", std::nullopt, std::nullopt, 0};
  context.SetScope(scope);
  EXPECT_EQ(scope, context.Scope());
}

}  // namespace
}  // namespace services
