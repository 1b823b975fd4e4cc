// The document store: entry names and paths, the refusal of names that could leave the root,
// atomic writes, revision entries, archiving, the listing of a collection, the opt-in upload
// queue, first-object trimming and content identifiers.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"
#include "services/core/Log.h"
#include "services/core/TextFiles.h"
#include "services/core/WebRequestSender.h"
#include "services/store/ContentId.h"
#include "services/store/DocumentStoreService.h"
#include "util/base/DateTimeText.h"
#include "tests/support/TestFolder.h"
#include "util/base/GuidText.h"

namespace services {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// Every file under the folder, as paths relative to it.
std::vector<std::string> FilesUnder(const fs::path& folder) {
  std::vector<std::string> files;
  if (!fs::exists(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(folder).string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

DocumentKey Scoped(std::string scope) {
  DocumentKey key;
  key.Scope = std::move(scope);
  return key;
}

struct SentRequest {
  std::string Url;
  std::string Body;
  std::optional<std::string> Identity;
};

class DocumentStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testsupport::FreshTestFolder("store-");
    root_ = folder_ / "root";
    store_ = std::make_shared<DocumentStoreService>(root_);
    store_->SetSender([this](const std::string& url, const std::string& body, const RequestOptions& options) {
      std::lock_guard hold(sentLock_);
      sent_.push_back({url, body, options.HeaderValue});
    });
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::vector<SentRequest> Sent() {
    std::lock_guard hold(sentLock_);
    return sent_;
  }

  const std::string id_ = util::GuidText::NewShortId();
  fs::path folder_;
  fs::path root_;
  std::shared_ptr<DocumentStoreService> store_;
  std::mutex sentLock_;  // guards sent_
  std::vector<SentRequest> sent_;
};

TEST_F(DocumentStoreTest, EntriesAreNamedBySpaceCollectionIdAndRevision) {
  platform::VirtualClock clock;
  platform::Runtime::Scope scope(clock.Pool(), clock.Main());
  const DocumentKey noScope;
  const DocumentKey scoped{"run1", "whole identity", std::nullopt, std::nullopt, 0};
  store_->Put(noScope, "designs", id_, "rev1", R"({"Id":"a"})", true, true);
  store_->Put(scoped, "designs.abc.shape", id_, std::nullopt, R"({"Id":"b"})", true, false);
  EXPECT_EQ((std::vector<std::string>{
                "current/default-space/designs/" + id_,
                "current/space-run1/designs.abc.shape/" + id_,
                "history/default-space/designs/" + id_ + ".latest",
                "history/default-space/designs/" + id_ + ".rev1",
            }),
            FilesUnder(root_));
  // The current entry is plain JSON, the history entries gzip streams.
  EXPECT_EQ(R"({"Id":"a"})", TextFiles::ReadText(store_->CurrentPath(noScope, "designs", id_).string(),
                                                 TextCompression::None));
  const std::string history = TextFiles::ReadText(
      store_->RevisionPath(noScope, "designs", id_, "rev1").string(), TextCompression::None, 1 << 20);
  ASSERT_GE(history.size(), 2u);
  EXPECT_EQ('\x1f', history[0]);
  EXPECT_EQ('\x8b', history[1]);
  // Without a remote address nothing is queued, whatever the flags.
  clock.AdvanceBy(milliseconds(1000));
  EXPECT_TRUE(Sent().empty());
}

TEST_F(DocumentStoreTest, GetGivesTheRevisionAskedForElseTheCurrentEntry) {
  const DocumentKey key;
  store_->Put(key, "designs", id_, "rev1", R"({"v":1} trailing)", false, true);
  store_->Put(key, "designs", id_, "rev2", R"({"v":2})", false, true);
  EXPECT_EQ(R"({"v":2})", store_->Get(key, "designs", id_, std::nullopt));
  // Trailing characters after the first object are dropped.
  EXPECT_EQ(R"({"v":1})", store_->Get(key, "designs", id_, "rev1"));
  EXPECT_EQ(R"({"v":2})", store_->Get(key, "designs", id_, "rev9"));
  EXPECT_EQ(std::nullopt, store_->Get(key, "designs", std::nullopt, std::nullopt));
  EXPECT_EQ(std::nullopt, store_->Get(key, "projects", id_, std::nullopt));

  // Removing moves the current entry into the archive; a second removal archives over it.
  EXPECT_TRUE(store_->Remove(key, "designs", id_));
  EXPECT_EQ(std::nullopt, store_->Get(key, "designs", id_, std::nullopt));
  EXPECT_FALSE(store_->Remove(key, "designs", id_));
  store_->Put(key, "designs", id_, "rev3", R"({"v":3})", false, true);
  EXPECT_TRUE(store_->Remove(key, "designs", id_));
  EXPECT_EQ(R"({"v":3})",
            TextFiles::ReadText((root_ / "archive/default-space/designs" / id_).string(), TextCompression::None));

  // Archiving over an archived entry replaces it whole: a second name of the old file keeps the old
  // content (a copy into the file would have changed it, and a crash mid-copy would have left a
  // half-written archive after the current entry was gone).
  const fs::path archived = root_ / "archive/default-space/designs" / id_;
  const fs::path kept = root_ / "kept-archive";
  fs::create_hard_link(archived, kept);
  store_->Put(key, "designs", id_, "rev4", R"({"v":4})", false, true);
  EXPECT_TRUE(store_->Remove(key, "designs", id_));
  EXPECT_EQ(R"({"v":4})", TextFiles::ReadText(archived.string(), TextCompression::None));
  EXPECT_EQ(R"({"v":3})", TextFiles::ReadText(kept.string(), TextCompression::None));
  EXPECT_FALSE(fs::exists(root_ / "current/default-space/designs" / id_));
}

TEST_F(DocumentStoreTest, EntriesHaveNoParentAndActivatingOneChangesNothing) {
  const DocumentKey key;
  store_->Put(key, "designs", id_, "rev1", R"({"v":1})", false, true);
  const auto before = FilesUnder(root_);
  EXPECT_EQ(std::nullopt, store_->FindParent(key, "designs", id_));
  EXPECT_EQ(std::nullopt, store_->FindParent(key, "designs", "never-stored"));
  store_->Activate(key, "designs", id_);
  EXPECT_EQ(before, FilesUnder(root_));
  EXPECT_EQ(R"({"v":1})", store_->Get(key, "designs", id_, std::nullopt));
  // Names are checked as for every other member.
  EXPECT_THROW((void)store_->FindParent(key, "designs", "../x"), std::invalid_argument);
  EXPECT_THROW(store_->Activate(key, "..", id_), std::invalid_argument);
}

TEST_F(DocumentStoreTest, QueryListsOnlyShortIdNames) {
  const DocumentKey key;
  const std::string second = util::GuidText::NewShortId();
  store_->Put(key, "designs", id_, std::nullopt, "{}", false, false);
  store_->Put(key, "designs", second, std::nullopt, "{}", false, false);
  store_->Put(key, "designs", "short", std::nullopt, "{}", false, false);
  store_->Put(key, "designs", id_ + "x", std::nullopt, "{}", false, false);
  std::vector<std::string> names;
  for (const auto& entry : store_->Query(key, "designs")) names.push_back(entry.Name);
  std::sort(names.begin(), names.end());
  std::vector<std::string> expected{id_, second};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(expected, names);
  EXPECT_TRUE(store_->Query(key, "projects").empty());

  // ListStored names everything there: other lengths and sub folders too.
  std::filesystem::create_directories(root_ / "current/default-space/designs/folder");
  auto stored = store_->ListStored(key, "designs");
  std::sort(stored.begin(), stored.end());
  expected = {id_, id_ + "x", second, "folder", "short"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(expected, stored);
  EXPECT_TRUE(store_->ListStored(key, "projects").empty());
}

// A save killed part-way leaves the temporaries of its atomic writes: "<id>.XXXXXX" beside the
// current entry, "<id>.<revision>.XXXXXX", "<id>.latest.XXXXXX" and "<id>.latest.link-<pid>-<n>"
// beside the history entries, some of them empty. A store opening the collection in a later
// process removes exactly those and lists documents only; what this process may write itself
// later is never touched again.
TEST_F(DocumentStoreTest, TheTemporariesOfKilledSavesAreRemovedWhenALaterProcessOpensTheCollection) {
  const DocumentKey key;
  const fs::path current = root_ / "current/default-space/designs";
  const fs::path history = root_ / "history/default-space/designs";
  const std::string other = util::GuidText::NewShortId();
  fs::create_directories(current);
  fs::create_directories(history);
  const auto write = [](const fs::path& path, std::string_view text) {
    TextFiles::WriteText(path.string(), text, TextCompression::None);
  };
  write(current / id_, R"({"v":2})");
  write(current / other, R"({"v":1})");
  write(history / (id_ + ".rev2"), "kept history");
  write(history / (id_ + ".latest"), "kept latest");
  write(history / (id_ + ".r12345"), "a revision of six letters");  // an entry, not a temporary
  write(current / "notes.txt", "not the store's");     // no temporary's name
  fs::create_directories(current / (other + ".Qq12Zz"));  // a folder is never removed, and is listed
  const std::vector<std::string> leftovers = {
      "current/default-space/designs/" + id_ + ".a8Kx0Z",
      "current/default-space/designs/" + other + ".000000",
      "history/default-space/designs/" + id_ + ".rev3.bR4nd0",
      "history/default-space/designs/" + id_ + ".latest.Zz9yY8",
      "history/default-space/designs/" + id_ + ".latest.link-4242-0",
  };
  for (std::size_t i = 0; i < leftovers.size(); ++i) write(root_ / leftovers[i], i % 2 == 0 ? "" : R"({"v":3})");

  DocumentStoreService later(root_);
  std::vector<std::string> listed = later.ListStored(key, "designs");
  std::sort(listed.begin(), listed.end());
  std::vector<std::string> documents = {id_, other, "notes.txt", other + ".Qq12Zz"};
  std::sort(documents.begin(), documents.end());
  EXPECT_EQ(documents, listed);
  for (const std::string& leftover : leftovers) EXPECT_FALSE(fs::exists(root_ / leftover)) << leftover;
  EXPECT_EQ(R"({"v":2})", later.Get(key, "designs", id_, std::nullopt));
  EXPECT_EQ("kept history", TextFiles::ReadText((history / (id_ + ".rev2")).string(), TextCompression::None));
  EXPECT_EQ("kept latest", TextFiles::ReadText((history / (id_ + ".latest")).string(), TextCompression::None));
  EXPECT_TRUE(fs::exists(history / (id_ + ".r12345")));
  EXPECT_TRUE(fs::exists(current / "notes.txt"));
  EXPECT_TRUE(fs::is_directory(current / (other + ".Qq12Zz")));

  // Once this process uses the collection, a file of that form may be one of its own saves under
  // way: no later opening removes it, and none lists it.
  write(current / (id_ + ".c0ffee"), "");
  DocumentStoreService again(root_);
  EXPECT_EQ(documents.size(), again.ListStored(key, "designs").size());
  EXPECT_TRUE(fs::exists(current / (id_ + ".c0ffee")));
}

// Names taken from documents and received bundles become paths: anything but a plain identifier
// is refused before a byte is written, and no path may leave the root.
TEST_F(DocumentStoreTest, NamesThatCouldLeaveTheRootAreRefusedAndNothingIsWritten) {
  const std::string longName(65, 'a');
  struct Case {
    const char* what;
    DocumentKey key;
    std::string collection;
    std::string id;
    std::string revision;
  };
  const Case cases[] = {
      {"id ../x", {}, "designs", "../x", "r"},
      {"id a/b", {}, "designs", "a/b", "r"},
      {"empty id", {}, "designs", "", "r"},
      {"65-character id", {}, "designs", longName, "r"},
      {"scope ../x", Scoped("../x"), "designs", "x", "r"},
      {"collection part ..", {}, "designs.....x", "x", "r"},
      {"collection a/b", {}, "a/b", "x", "r"},
      {"revision ../x", {}, "designs", "x", "../x"},
      {"empty collection", {}, "", "x", "r"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_THROW(store_->Put(c.key, c.collection, c.id, c.revision, "{}", true, true), std::invalid_argument);
    EXPECT_THROW((void)store_->Get(c.key, c.collection, c.id, c.revision), std::invalid_argument);
  }
  EXPECT_TRUE(FilesUnder(folder_).empty());
  // A 64-character name is still a name.
  EXPECT_NO_THROW(store_->Put({}, "designs", std::string(64, 'a'), std::nullopt, "{}", false, false));

  // A link planted inside the root does not lead a write out of it.
  fs::create_directories(root_ / "current" / "default-space");
  fs::create_directories(folder_ / "outside");
  fs::create_directory_symlink(folder_ / "outside", root_ / "current" / "default-space" / "linked");
  try {
    store_->Put({}, "linked", "x", std::nullopt, "{}", false, false);
    FAIL() << "no failure";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("lies outside the store's root"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(FilesUnder(folder_ / "outside").empty());
}

// A link planted inside the root, as a folder or as the entry itself, is followed to where it
// leads: a write lands there when that lies inside the root and is refused when it does not.
TEST_F(DocumentStoreTest, LinkedFoldersAndEntriesAreFollowedToWhereTheyLead) {
  const fs::path space = root_ / "current" / "default-space";
  fs::create_directories(space / "designs");
  fs::create_directories(folder_ / "outside");
  fs::create_directory_symlink(space / "designs", space / "alias");
  store_->Put({}, "designs", "target", std::nullopt, "{}", false, false);
  fs::create_symlink(space / "designs" / "target", space / "designs" / "named");
  TextFiles::WriteText((folder_ / "outside" / "file").string(), "kept", TextCompression::None);
  fs::create_symlink(folder_ / "outside" / "file", space / "designs" / "away");
  const fs::path designs = fs::canonical(space / "designs");
  struct Case {
    const char* what;
    std::string collection;
    std::string id;
    fs::path written;  // empty when refused
  };
  const Case cases[] = {
      {"linked folder", "alias", "entry", designs / "entry"},
      {"linked entry", "designs", "named", designs / "target"},
      {"entry linked outside", "designs", "away", {}},
      {"plain entry", "designs", "plain", designs / "plain"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.written.empty()) {
      EXPECT_THROW(store_->Put({}, c.collection, c.id, std::nullopt, "{}", false, false), std::invalid_argument);
    } else {
      EXPECT_EQ(c.written, store_->Put({}, c.collection, c.id, std::nullopt, R"({"a":1})", false, false).Current);
      EXPECT_EQ(R"({"a":1})", store_->Get({}, c.collection, c.id, std::nullopt));
    }
  }
  EXPECT_EQ("kept", TextFiles::ReadText((folder_ / "outside" / "file").string(), TextCompression::None));
}

// The file-size limit makes the write fail after its first bytes, as a full disk would.
TEST_F(DocumentStoreTest, AFailedWriteLeavesThePreviousDocumentReadable) {
  const DocumentKey key;
  store_->Put(key, "designs", id_, std::nullopt, R"({"v":"previous"})", false, false);
  rlimit saved{};
  ASSERT_EQ(0, ::getrlimit(RLIMIT_FSIZE, &saved));
  auto* const oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 1024;
  ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &small));
  EXPECT_THROW(store_->Put(key, "designs", id_, std::nullopt, "{\"v\":\"" + std::string(50000, 'q') + "\"}", false,
                           false),
               std::system_error);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(R"({"v":"previous"})", store_->Get(key, "designs", id_, std::nullopt));
}

TEST_F(DocumentStoreTest, ARemoteAddressMustBeOneTheSenderAccepts) {
  EXPECT_EQ(std::nullopt, store_->RemoteAddress());
  for (const char* refused : {"http://example.com/store", "ftp://example.com", "", "https://exa\nmple.com"}) {
    SCOPED_TRACE(refused);
    EXPECT_THROW(store_->SetRemoteAddress(refused), WebRequestError);
  }
  EXPECT_EQ(std::nullopt, store_->RemoteAddress());
  store_->SetRemoteAddress("https://store.example.com/api");
  EXPECT_EQ("https://store.example.com/api", store_->RemoteAddress());
  store_->SetRemoteAddress("http://127.0.0.1:8080/");
  store_->SetRemoteAddress(std::nullopt);
  EXPECT_EQ(std::nullopt, store_->RemoteAddress());
}

TEST_F(DocumentStoreTest, ASaveWithRevisionAndSendQueuesOneRequestWithTheIdentity) {
  platform::VirtualClock clock;
  platform::Runtime::Scope scope(clock.Pool(), clock.Main());
  store_->SetRemoteAddress("https://store.example.com/api/");
  store_->SetIdentity("install-1");
  const DocumentKey key = Scoped("run1");
  EXPECT_FALSE(store_->Put(key, "designs", id_, "rev1", "{}", true, false).Queued);  // send alone: nothing
  EXPECT_FALSE(store_->Put(key, "designs", id_, "rev1", "{}", false, true).Queued);  // revision alone: nothing
  EXPECT_TRUE(store_->Put(key, "designs", id_, "rev2", R"({"v":2})", true, true).Queued);
  EXPECT_TRUE(Sent().empty());  // sent by the queue, not by the save
  clock.AdvanceBy(milliseconds(10));
  const auto sent = Sent();
  ASSERT_EQ(1u, sent.size());
  EXPECT_EQ("https://store.example.com/api/space-run1/designs/" + id_ + ".rev2", sent[0].Url);
  EXPECT_EQ(R"({"v":2})", sent[0].Body);
  EXPECT_EQ("install-1", sent[0].Identity);
}

TEST_F(DocumentStoreTest, OfThirtyOneSendsAtOnceAtMostThirtyGoAndTheLastAlways) {
  platform::VirtualClock clock;
  platform::Runtime::Scope scope(clock.Pool(), clock.Main());
  store_->SetRemoteAddress("https://store.example.com");
  for (int i = 0; i < 31; ++i) {
    store_->Put({}, "designs", id_, "rev" + std::to_string(i), "{}", true, true);
  }
  clock.AdvanceBy(milliseconds(1000));
  const auto sent = Sent();
  EXPECT_LE(sent.size(), 30u);
  EXPECT_GE(sent.size(), 1u);
  EXPECT_EQ("https://store.example.com/default-space/designs/" + id_ + ".rev30", sent.back().Url);
}

// A send that fails is reported by the queue, never lost silently, and the identity it carried
// appears in no log line.
TEST_F(DocumentStoreTest, AFailedSendIsLoggedWithoutTheIdentity) {
  platform::VirtualClock clock;
  platform::Runtime::Scope scope(clock.Pool(), clock.Main());
  std::vector<std::string> lines;
  std::mutex linesLock;  // guards lines
  Log::SetOutput([&](std::string_view line) {
    std::lock_guard hold(linesLock);
    lines.emplace_back(line);
  });
  store_->SetRemoteAddress("https://store.example.com");
  store_->SetIdentity("secret-install-identity");
  store_->SetSender([](const std::string&, const std::string&, const RequestOptions&) {
    throw std::runtime_error("the server refused the document");
  });
  store_->Put({}, "designs", id_, "rev1", "{}", true, true);
  clock.AdvanceBy(milliseconds(10));
  Log::SetOutput(nullptr);
  bool reported = false;
  for (const auto& line : lines) {
    reported = reported || line.find("the server refused the document") != std::string::npos;
    EXPECT_EQ(std::string::npos, line.find("secret-install-identity")) << line;
  }
  EXPECT_TRUE(reported);
}

TEST(StoredText, FirstObjectKeepsTheFirstBalancedObject) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"a":{"b":1}} and more)", R"({"a":{"b":1}})"},
      {R"({"a":1)", R"({"a":1)"},  // never closed: the whole text
      {"", ""},
      {R"({"t":"}"} x)", R"({"t":"})"},  // braces inside strings count like any other
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.expected, DocumentStoreService::FirstObject(c.text));
  }
}

TEST(ContentId, DependsOnTheContentNotOnTheRevisionAndRefreshStampsOnce) {
  std::string body = "first";
  const ContentId::ContentText content = [&body](const DocumentStamps& stamps) {
    return "{\"Id\":\"" + stamps.Id.value_or("") + "\",\"Revision\":\"" + stamps.Revision.value_or("") +
           "\",\"Modified\":" + std::to_string(stamps.Modified) + ",\"Body\":\"" + body + "\"}";
  };
  DocumentStamps a{"id", "one", std::nullopt, 5, 6};
  DocumentStamps b = a;
  b.Revision = "two";
  EXPECT_EQ(ContentId::Compute(a, content), ContentId::Compute(b, content));
  EXPECT_EQ(util::GuidText::kShortIdLength, ContentId::Compute(a, content).size());

  DocumentStamps fresh;
  EXPECT_TRUE(ContentId::Refresh(fresh, content, 1000));
  EXPECT_EQ(util::GuidText::kShortIdLength, fresh.Id->size());
  EXPECT_EQ(1000, fresh.Created);
  EXPECT_EQ(1000, fresh.Modified);
  EXPECT_EQ(std::nullopt, fresh.PreviousRevision);
  EXPECT_EQ(ContentId::Compute(fresh, content), fresh.Revision);
  const DocumentStamps stamped = fresh;
  EXPECT_FALSE(ContentId::Refresh(fresh, content, 2000));
  EXPECT_EQ(stamped, fresh);
  // A change of content gives a new revision; the identity and creation time stay.
  body = "second";
  EXPECT_TRUE(ContentId::Refresh(fresh, content, 3000));
  EXPECT_EQ(stamped.Id, fresh.Id);
  EXPECT_EQ(1000, fresh.Created);
  EXPECT_EQ(stamped.Revision, fresh.PreviousRevision);
  EXPECT_NE(stamped.Revision, fresh.Revision);
}

// Without a time given, a stamp takes the set clock's time, and the system clock's again once the
// clock is cleared (a replayed run pins its stamps this way).
TEST(ContentId, AStampWithoutATimeTakesTheSetClockUntilItIsCleared) {
  const ContentId::ContentText content = [](const DocumentStamps& stamps) {
    return "{\"Modified\":" + std::to_string(stamps.Modified) + "}";
  };
  ContentId::SetClock([] { return std::int64_t{1'709'649'000'000}; });
  DocumentStamps pinned;
  EXPECT_TRUE(ContentId::Refresh(pinned, content));
  EXPECT_EQ(1'709'649'000'000, pinned.Created);
  EXPECT_EQ(1'709'649'000'000, pinned.Modified);
  ContentId::SetClock(nullptr);
  const std::int64_t before = util::DateTimeText::NowUnixMs();
  DocumentStamps system;
  EXPECT_TRUE(ContentId::Refresh(system, content));
  EXPECT_GE(system.Modified, before);
  EXPECT_LE(system.Modified, util::DateTimeText::NowUnixMs());
}

}  // namespace
}  // namespace services
