/*
 * Uploads stored designs and projects to a loopback web server and checks which requests arrive,
 * in what order, and what the returned future gives. The fixture sets up a document store in a
 * fresh folder, and its helpers fill it with designs, shapes and projects. A test then points
 * DesignUpload at its own server, starts an upload and waits on the future before it reads the
 * recorded requests. The store, the application context and the upload settings are shared by the
 * whole process, so they are reset after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/checks/shapes/ShapeModels.h"
#include "engine/codes/sections/ShapeKinds.h"
#include "engine/codes/sections/ShapeModel.h"
#include "engine/project/documents/DesignUpload.h"
#include "engine/project/documents/DocumentAccess.h"
#include "engine/project/documents/DocumentJson.h"
#include "engine/project/documents/ProjectDocuments.h"
#include "engine/records/DesignInput.h"
#include "engine/records/ShapeModel.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/ThreadPool.h"
#include "services/app/ApplicationContext.h"
#include "services/core/WebRequestSender.h"
#include "services/guard/Exceptions.h"
#include "services/store/DocumentStoreService.h"
#include "tests/engine/project/documents/DocumentTestData.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestSupport.h"
#include "util/base/GuidText.h"
#include "util/styles/TextOption.h"

namespace engine::project {
namespace {

namespace fs = std::filesystem;
using testsupport::LoopbackServer;
using testsupport::Recorded;
using testsupport::Reply;

using testdata::kProjects;

constexpr std::string_view kDesigns = DocumentCollections::Designs;

class DocumentUploadsTest : public ::testing::Test {
 protected:
  // The store has to be current before StoreDesign or StoreProject is called, since both save
  // through it.
  void SetUp() override {
    folder_ = testsupport::FreshTestFolder("document-uploads-");
    services::DocumentStoreService::SetCurrent(std::make_shared<services::DocumentStoreService>(folder_));
    services::ApplicationContext::Publish(
        std::make_shared<services::ApplicationContext>(std::make_shared<util::UserSettings>()));
  }
  void TearDown() override {
    // The empty settings drop the addresses of a server that was local to the test and is gone by
    // now. The store is unset before its folder is deleted, so no later access through it reaches
    // a missing folder.
    DesignUpload::Configure({});
    services::DocumentStoreService::SetCurrent(nullptr);
    services::ApplicationContext::Publish(nullptr);
    fs::remove_all(folder_);
  }

  // A stored design of `collection`, with a stored custom shape when asked; gives it.
  std::shared_ptr<records::DesignInput> StoreDesign(std::string_view collection, bool withShape,
                                                    std::string id = util::GuidText::NewShortId()) {
    // The full design has a fixed id, so it is replaced; otherwise a second stored design would
    // share the id of the first. The default argument is evaluated on each call and gives a new id
    // each time.
    auto design = std::make_shared<records::DesignInput>(testdata::FullDesign());
    design->Id = std::move(id);
    // The summary is changed in a copy and put back below. Its two custom shape references are
    // cleared because they name nothing in the store; they are set again only when a shape is
    // really saved.
    auto summary = std::make_shared<records::MemberSummary>(*design->Summary);
    summary->Section->Reference2.reset();
    summary->Section->Reference3.reset();
    if (withShape) {
      auto shape = checks::ShapeModels::Create(*codes::ShapeModel::CreateForItem(codes::ShapeKinds::Rectangle));
      // The shape is stamped before it is saved and before its Id and Text1 are copied into the
      // section, so the reference matches the stored document. Its collection is derived from the
      // design's id, which must therefore be final by now.
      DocumentStamping::Refresh(*shape);
      DesignStore::SaveChecked(DocumentCollections::ShapeCollection(collection, *design->Id), *shape, key_);
      summary->Section->Reference2 = shape->Id();
      summary->Section->Reference3 = shape->Text1();
    }
    design->Summary = summary;
    // Stamping comes after the last edit, so that it covers the design as it is saved.
    DocumentStamping::Refresh(*design);
    DesignStore::SaveChecked(collection, *design, key_);
    return design;
  }
  // A stored project of two members (the second's design stored unless `missing`); gives it.
  std::shared_ptr<const records::ProjectDocument> StoreProject(bool missing = false) {
    auto project = ProjectDocumentOps::CreateNew();
    project->Id = util::GuidText::NewShortId();
    std::vector<records::SketchMember> members(2);
    // The collection of the member designs depends on the project's id, so the id is assigned
    // first.
    const std::string designs = ProjectDocumentOps::MemberDesigns(kProjects, *project->Id);
    for (std::size_t i = 0; i < members.size(); ++i) {
      // Only the first member's design gets a custom shape. With `missing`, the second design is
      // built but not saved, while its Id and Text1 still go into the member, which leaves the
      // project with a reference that can't be resolved.
      auto design = missing && i == 1 ? std::make_shared<records::DesignInput>(testdata::FullDesign())
                                      : StoreDesign(designs, i == 0);
      members[i].Id = design->Id;
      members[i].Text1 = design->Text1;
    }
    project->Members = std::make_shared<const std::vector<records::SketchMember>>(members);
    DocumentStamping::Refresh(*project);
    return DocumentStore::Put(kProjects, std::shared_ptr<const records::ProjectDocument>(project), key_, true);
  }

  fs::path folder_;
  DocumentKey key_;
};

// The answer service replies with the path it was asked for.
Reply Answer(const Recorded& request) {
  // Echoing the path lets a test see from the result alone which address the fetch used: a GET of
  // /service/answers/X gives "answer /service/answers/X".
  return Reply{request.method == "GET" ? 200 : 201, {}, "answer " + request.target};
}

// Gives entries such as "POST /up/designs/X" in the order of the server's record, so one
// comparison covers method, path and sequence.
std::vector<std::string> Targets(LoopbackServer& server) {
  std::vector<std::string> targets;
  for (const Recorded& request : server.Requests()) targets.push_back(request.method + " " + request.target);
  return targets;
}

TEST_F(DocumentUploadsTest, ADesignGoesAfterItsShapeAndTheFetchAsksForTheDesign) {
  // The pool is declared before the scope that installs it and the server after both, so on
  // leaving the test the server goes first and the pool's local reference last.
  const auto pool = std::make_shared<platform::ThreadPool>(2);
  const platform::Runtime::Scope scope(pool, nullptr);
  LoopbackServer server(Answer);
  // The first address receives the documents, the second is asked for the answer.
  DesignUpload::Configure({server.Url("/up"), server.Url("/service")});
  struct Case {
    const char* Name;
    bool WithShape;
    bool Fetch;
  };
  for (const Case c : {Case{"alone", false, false}, Case{"with its shape", true, false},
                       Case{"with its shape, then the answer", true, true}}) {
    SCOPED_TRACE(c.Name);
    const auto design = StoreDesign(kDesigns, c.WithShape);
    // One server serves all three cases and its record keeps growing, so each case looks only at
    // what came after this count. The cases send 1, 2 and 3 requests, so they start at 0, 1 and 3.
    const std::size_t before = server.Requests().size();
    auto future = c.Fetch ? DesignDocuments::RunOperationAsyncB(kDesigns, *design->Id, std::nullopt, key_)
                          : DesignDocuments::RunOperationAsyncA(kDesigns, *design->Id, std::nullopt, key_);
    // Waits for the upload to end, so the requests read next are complete, and rethrows a failure
    // of the upload.
    const std::string result = future.get();
    const auto requests = server.Requests();
    ASSERT_GT(requests.size(), before);
    std::vector<std::string> expected;
    // The shape goes first because the design refers to it.
    if (c.WithShape) expected.push_back("POST /up/shapes/" + *design->Summary->Section->Reference2);
    expected.push_back("POST /up/designs/" + *design->Id);
    if (c.Fetch) expected.push_back("GET /service/answers/" + *design->Id);
    const std::vector<std::string> all = Targets(server);
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), expected);
    // The plain upload gives the design's id, the one with the fetch gives the body of the answer.
    EXPECT_EQ(result, c.Fetch ? "answer /service/answers/" + *design->Id : *design->Id);
    // The design's body is its document, readable back.
    const auto body = DocumentJson::ReadDesign(requests[before + (c.WithShape ? 1 : 0)].body);
    ASSERT_TRUE(body.Document);
    EXPECT_EQ(body.Document->Text1, design->Text1);
  }
}

TEST_F(DocumentUploadsTest, AProjectGoesAfterEveryMemberDesignInMemberOrder) {
  const auto pool = std::make_shared<platform::ThreadPool>(2);
  const platform::Runtime::Scope scope(pool, nullptr);
  LoopbackServer server(Answer);
  DesignUpload::Configure({server.Url("/up"), server.Url("/service")});
  const auto project = StoreProject();
  EXPECT_EQ(ProjectDocumentOps::UploadAndFetchAsync(kProjects, *project->Id, std::nullopt, key_).get(),
            "answer /service/answers/" + *project->Id);
  // StoreProject doesn't hand back the id of the shape it saved, so the view is built to find it.
  const auto view = ProjectDocumentOps::BuildView(kProjects, *project->Id, std::nullopt, key_);
  ASSERT_TRUE(view && (*view->Items)[0].Shape);
  // Only the first member has a shape, so its design is preceded by one and the second is not. The
  // project comes after all it refers to, and the answer is asked for last.
  const std::vector<std::string> expected = {
      "POST /up/shapes/" + *(*view->Items)[0].Shape->Id(),
      "POST /up/member-designs/" + *(*project->Members)[0].Id,
      "POST /up/member-designs/" + *(*project->Members)[1].Id,
      "POST /up/projects/" + *project->Id,
      "GET /service/answers/" + *project->Id,
  };
  EXPECT_EQ(Targets(server), expected);
}

// Each failure completes the future and sends nothing: the service is not configured (for the
// fetch, its answer address too), a document is not stored, or an identifier is no short id.
TEST_F(DocumentUploadsTest, NothingIsSentUnlessEveryItemCanBe) {
  const auto pool = std::make_shared<platform::ThreadPool>(1);
  const platform::Runtime::Scope scope(pool, nullptr);
  LoopbackServer server(Answer);
  const auto design = StoreDesign(kDesigns, true);
  // Stored under its malformed id on purpose: the upload then fails on the form of the id and not
  // because the design is absent.
  const auto malformed = StoreDesign(kDesigns, false, "not-a-short-id");
  // The second member's design is not stored. The first one could be sent, so this shows that the
  // whole project is checked before anything goes out.
  const auto incomplete = StoreProject(true);
  using Start = std::function<std::future<std::string>()>;
  struct Case {
    const char* Name;
    UploadSettings Settings;
    Start Upload;
    std::string Message;
  };
  const UploadSettings both{server.Url("/up"), server.Url("/service")};
  const std::string notConfigured(DesignUpload::kNotConfigured);
  // The upload address alone is enough for the plain upload, so the case without an answer address
  // uses the variant that fetches. The expected message for the incomplete project names the
  // project, not the member design.
  const Case cases[] = {
      {"no address",
       {},
       [&] { return DesignDocuments::RunOperationAsyncA(kDesigns, *design->Id, {}, key_); },
       notConfigured},
      {"no answer address",
       {server.Url("/up"), std::nullopt},
       [&] { return DesignDocuments::RunOperationAsyncB(kDesigns, *design->Id, {}, key_); },
       notConfigured},
      {"design not stored", both, [&] { return DesignDocuments::RunOperationAsyncA(kDesigns, "absent", {}, key_); },
       std::string(DesignDocuments::kMissingDesign) + ": absent"},
      {"malformed id", both, [&] { return DesignDocuments::RunOperationAsyncA(kDesigns, "not-a-short-id", {}, key_); },
       "the identifier to upload is not a short id"},
      {"member design not stored", both,
       [&] { return ProjectDocumentOps::UploadAsync(kProjects, *incomplete->Id, {}, key_); },
       std::string(ProjectDocumentOps::kIncompleteProject) + ": " + *incomplete->Id},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    DesignUpload::Configure(c.Settings);
    // Started outside the failure check, so an exception thrown by the call itself fails the test;
    // the error has to arrive through the future.
    auto future = c.Upload();
    testsupport::ExpectFailure<services::InvalidOperationError>([&] { (void)future.get(); }, c.Message);
  }
  // Checked once after all cases, as the server is shared: a single request from any of them, even
  // a shape sent ahead of its design, would show here.
  EXPECT_TRUE(server.Requests().empty());
  (void)malformed;
}

TEST_F(DocumentUploadsTest, AFailedRequestEndsTheUpload) {
  const auto pool = std::make_shared<platform::ThreadPool>(1);
  const platform::Runtime::Scope scope(pool, nullptr);
  // Each request is answered with 500, and the design has a shape, so the first failure comes
  // while the design is still waiting to be sent.
  LoopbackServer server([](const Recorded&) { return Reply{500, {}, "down"}; });
  DesignUpload::Configure({server.Url("/up"), std::nullopt});
  const auto design = StoreDesign(kDesigns, true);
  auto future = DesignDocuments::RunOperationAsyncA(kDesigns, *design->Id, std::nullopt, key_);
  try {
    (void)future.get();
    // Without this, an upload that ended normally would skip the handler and its status check.
    ADD_FAILURE() << "expected a failure";
  } catch (const services::WebRequestError& e) {
    EXPECT_EQ(e.HttpStatus(), 500);
  }
  EXPECT_EQ(server.Requests().size(), 1u);  // the shape; the design was never sent
}

}  // namespace
}  // namespace engine::project
