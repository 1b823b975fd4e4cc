/*
 * Sends designs through DesignUpload to an HTTP server on the loopback address and checks both
 * sides: what the returned future yields and what the server recorded. A send needs a runtime
 * scope with a thread pool and an address set through Configure; its future then gives back the id
 * or throws the failure from get(). The configuration is shared by all tests, so the fixture
 * empties it after each one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <vector>
#include <string>

#include "engine/project/documents/DesignUpload.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/ThreadPool.h"
#include "services/core/Log.h"
#include "services/core/WebRequestSender.h"
#include "services/guard/Exceptions.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestSupport.h"
#include "util/base/GuidText.h"

namespace engine::project {
namespace {

using testsupport::LoopbackServer;
using testsupport::Recorded;
using testsupport::Reply;

class DesignUploadTest : public ::testing::Test {
 protected:
  // The test without an address depends on this reset, whichever test ran before it.
  void TearDown() override { DesignUpload::Configure({}); }
};

TEST_F(DesignUploadTest, AnyTwoHundredStatusSucceedsAndOthersFailNamingTheStatus) {
  const auto pool = std::make_shared<platform::ThreadPool>(2);
  const platform::Runtime::Scope scope(pool, nullptr);
  // The log output may be called from a pool thread while the test thread runs, so the lines are
  // collected under a lock.
  std::mutex logLock;
  std::vector<std::string> logged;
  services::Log::SetOutput([&](std::string_view line) {
    const std::lock_guard<std::mutex> hold(logLock);
    logged.emplace_back(line);
  });
  // The server's handler reads this variable by reference. It changes only between sends, after
  // get() has waited for the previous one, so each reply carries the status meant for it.
  int status = 200;
  LoopbackServer server([&](const Recorded&) { return Reply{status, {}, "ok"}; });
  DesignUpload::Configure({server.Url(""), std::nullopt});
  DocumentKey key;
  // The key's scope travels as the value of the identity header, which is checked below both in
  // the request and, for its absence, in the log.
  key.Scope = "install-identity";
  const std::string id = util::GuidText::NewShortId();
  for (const int ok : {200, 201}) {
    SCOPED_TRACE(ok);
    status = ok;
    EXPECT_EQ(DesignUpload::SendItem(key, "designs", id, "{}").get(), id);
  }
  for (const int bad : {404, 500}) {
    SCOPED_TRACE(bad);
    status = bad;
    auto future = DesignUpload::SendItem(key, "designs", id, "{}");
    try {
      (void)future.get();
      ADD_FAILURE() << "expected a failure";
    } catch (const services::WebRequestError& e) {
      EXPECT_EQ(e.HttpStatus(), bad);
      EXPECT_NE(std::string(e.what()).find(std::to_string(bad)), std::string::npos);
      EXPECT_EQ(std::string(e.what()).find(id), std::string::npos);  // no identifier in the message
    }
  }
  // The output function holds references to the local lock and list, so it is removed before they
  // go out of scope.
  services::Log::SetOutput(nullptr);
  {
    const std::lock_guard<std::mutex> hold(logLock);
    EXPECT_FALSE(logged.empty());  // the failures were logged ...
    for (const std::string& line : logged) EXPECT_EQ(line.find("install-identity"), std::string::npos) << line;
  }  // ... without the identity header's value
  const auto requests = server.Requests();
  // Two successes and two failures make four requests: a failed send is not repeated.
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[0].target, "/designs/" + id);
  EXPECT_EQ(requests[0].Header(services::WebRequestSender::kHeaderName), "install-identity");
}

TEST_F(DesignUploadTest, NothingIsSentWithoutAnAddressOrWithAMalformedId) {
  const auto pool = std::make_shared<platform::ThreadPool>(1);
  const platform::Runtime::Scope scope(pool, nullptr);
  LoopbackServer server([](const Recorded&) { return Reply{200, {}, "ok"}; });
  testsupport::ExpectFailure<services::InvalidOperationError>(
      [] { (void)DesignUpload::SendItem({}, "designs", util::GuidText::NewShortId(), "{}").get(); },
      std::string(DesignUpload::kNotConfigured));
  // With a valid address set, the next failure can come only from the malformed id and not from
  // the missing address.
  DesignUpload::Configure({server.Url(""), std::nullopt});
  // The id becomes the last part of the request path, where "../other" would lead out of the
  // collection.
  testsupport::ExpectFailure<services::InvalidOperationError>(
      [] { (void)DesignUpload::SendItem({}, "designs", "../other", "{}").get(); },
      "the identifier to upload is not a short id");
  // Both refusals happen before any request leaves, so the server has recorded nothing.
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(DesignUploadTest, PlainHttpIsRefusedExceptToTheLoopbackHost) {
  EXPECT_THROW(DesignUpload::Configure({std::string("http://example.com/upload"), std::nullopt}),
               services::WebRequestError);
  // A refused configuration is not kept, not even in part: the upload address is still unset.
  EXPECT_FALSE(DesignUpload::Current().UploadBase);
  DesignUpload::Configure({std::string("https://example.com/upload"), std::string("http://127.0.0.1:9/a")});
  EXPECT_TRUE(DesignUpload::Current().UploadBase);
}

}  // namespace
}  // namespace engine::project
