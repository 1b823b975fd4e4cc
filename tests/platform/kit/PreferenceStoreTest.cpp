// The preference store: texts and JSON values by key, the file that survives a failed write,
// the corrupt file kept aside, and the timed wait.
#include "platform/kit/PreferenceStore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/kit/Harness.h"
#include "services/core/Log.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestSupport.h"
#include "util/base/JsonText.h"

namespace platform {
namespace {

using std::chrono::milliseconds;

// Gives the exact bytes, so that files can be compared before and after. A file that cannot be
// opened gives an empty text.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each test gets its own folder and a log kept in memory as "level: message", which lets a test
// check what the store reported and how often.
class PreferenceStoreTest : public ::testing::Test {
 protected:
  // Each log line arrives as a JSON text. The lock is needed because a line may come from a thread
  // other than the test's.
  void SetUp() override {
    services::Log::SetOutput([this](std::string_view line) {
      const auto event = util::JsonValue::parse(line);
      std::lock_guard hold(mutex_);
      logged_.push_back(event.value("level", "") + ": " + event.value("message", ""));
    });
  }
  void TearDown() override {
    // The output function refers to this fixture, so it is taken out before the fixture is
    // destroyed.
    services::Log::SetOutput(nullptr);
    std::filesystem::remove_all(folder_);
  }
  // Returns a copy made under the lock, so the caller can compare it while logging goes on.
  std::vector<std::string> Logged() {
    std::lock_guard hold(mutex_);
    return logged_;
  }

  // Must stay above file_: members are initialised in the order of their declaration, and file_ is
  // built from this path.
  const std::filesystem::path folder_ = testsupport::FreshTestFolder("preferences-");
  const std::filesystem::path file_ = folder_ / "preferences.json";
  std::mutex mutex_;  // guards logged_
  std::vector<std::string> logged_;
};

TEST_F(PreferenceStoreTest, TextsAndObjectsRoundTripAndKeysKeepTheirFirstOrder) {
  {
    auto store = PreferenceStore::AtPath(file_);
    store->WriteText("install-id", "AAECAwQFBgcICQoLDA0ODw");
    store->WriteObject("units", R"({"length":"mm","force":"kN"})");
    store->WriteText("last-screen", "sections");
    store->WriteText("install-id", "BBECAwQFBgcICQoLDA0ODw");  // rewritten: keeps its place
    // The result tells whether the key was there, so the second removal gives false.
    EXPECT_TRUE(store->Remove("last-screen"));
    EXPECT_FALSE(store->Remove("last-screen"));
    store->WriteText("theme", "dark");
  }
  // A second store on the same path shows that the contents and their order come from the file and
  // not from the first store's memory.
  const auto store = PreferenceStore::AtPath(file_);
  EXPECT_EQ((std::vector<std::string>{"install-id", "units", "theme"}), store->Keys());
  EXPECT_EQ("BBECAwQFBgcICQoLDA0ODw", store->ReadText("install-id"));
  // The members keep the order in which they were written, length before force.
  EXPECT_EQ(R"({"length":"mm","force":"kN"})", store->ReadObject("units"));
  EXPECT_FALSE(store->ReadText("units").has_value()) << "an object is no text";
  // The reverse of the case above is allowed: a text read as an object gives its JSON form, quotes
  // included.
  EXPECT_EQ(R"("dark")", store->ReadObject("theme"));
  EXPECT_FALSE(store->ReadText("missing").has_value());
  testsupport::ExpectFailure<std::invalid_argument>(
      [&] { store->WriteObject("units", "{length: mm}"); },
      "the value for the preference \"units\" is no JSON text: {length: mm}");
  // Neither a missing key nor a refused value is worth a log line.
  EXPECT_TRUE(Logged().empty());

  auto memory = PreferenceStore::InMemory();
  memory->WriteText("a", "1");
  EXPECT_EQ("1", memory->ReadText("a"));
  EXPECT_FALSE(memory->File().has_value());
}

// A write that stops part-way (here at the process's file-size limit, as on a full disk) leaves
// the previous file readable and the store as it was.
TEST_F(PreferenceStoreTest, AWriteThatFailsHalfwayLeavesThePreviousFileReadable) {
  auto store = PreferenceStore::AtPath(file_);
  store->WriteText("units", "metric");
  const std::string before = ReadFile(file_);

  rlimit original{};
  ASSERT_EQ(0, ::getrlimit(RLIMIT_FSIZE, &original));
  // Going over the limit raises SIGXFSZ, which would end the process by default. Ignored, it lets
  // the write fail with an error that the store can report.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = original;
  // Only the soft limit is lowered, because an unprivileged process could not raise a lowered hard
  // limit again. At 4096 bytes the 100000 characters cannot fit.
  limited.rlim_cur = 4096;
  ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &limited));
  bool failed = false;
  try {
    store->WriteText("notes", std::string(100000, 'n'));
  } catch (const std::system_error&) {
    failed = true;
  }
  ::setrlimit(RLIMIT_FSIZE, &original);
  // The limit has been lifted before the handler returns, so no write in between can end the
  // process. Both are back before the checks, whose own output may go to files.
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_TRUE(failed) << "the failure reaches the writer";
  EXPECT_EQ(before, ReadFile(file_));
  EXPECT_FALSE(store->ReadText("notes").has_value()) << "the store keeps what the file holds";
  // A newly opened store proves that the old file can still be parsed, beyond being byte for byte
  // the same.
  EXPECT_EQ("metric", PreferenceStore::AtPath(file_)->ReadText("units"));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) names.push_back(entry.path().filename());
  EXPECT_EQ(std::vector<std::string>{"preferences.json"}, names) << "no temporary file is left behind";
}

TEST_F(PreferenceStoreTest, ACorruptFileReadsAsEmptyIsReportedOnceAndKeptBeside) {
  {
    // The block closes the stream, so the cut text is on disk before the store opens it.
    std::ofstream out(file_, std::ios::binary);
    out << R"({"units": {"length": "mm")";  // cut short
  }
  auto store = PreferenceStore::AtPath(file_);
  EXPECT_TRUE(store->Keys().empty());
  const auto bad = folder_ / "preferences.json.bad";
  // The damaged text is moved unchanged and the original name is free again, so the next save
  // starts a new file.
  EXPECT_EQ(R"({"units": {"length": "mm")", ReadFile(bad));
  EXPECT_FALSE(std::filesystem::exists(file_));
  store->WriteText("units", "metric");
  (void)store->ReadText("units");
  const auto reopened = PreferenceStore::AtPath(file_);
  EXPECT_EQ("metric", reopened->ReadText("units"));
  EXPECT_TRUE(std::filesystem::exists(bad)) << "the next save leaves the kept file alone";
  // Opening, writing, reading and reopening together leave a single line, since the file written
  // after the move is valid.
  EXPECT_EQ(std::vector<std::string>{"error: the preference file " + file_.string() +
                                     " is not a JSON object; it was moved to " + bad.string() +
                                     " and the preferences start empty"},
            Logged());
}

TEST_F(PreferenceStoreTest, TheTimedWaitEndsWhenItsConditionHoldsAndRefusesTheMainThread) {
  auto store = PreferenceStore::InMemory();
  // Both results are set on another thread, hence atomic; -1 marks a time not yet measured.
  std::atomic<bool> answered{false};
  std::atomic<long> waitedMs{-1};
  std::thread waiter([&] {
    const auto start = std::chrono::steady_clock::now();
    // The condition reads from the same store, so WaitUntil must not evaluate it in a way that
    // blocks ReadText.
    answered = store->WaitUntil([&] { return store->ReadText("flushed").has_value(); }, milliseconds(60000));
    waitedMs = std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - start).count();
  });
  // It does not matter which thread gets there first: if the text is written before the wait
  // begins, the condition already holds.
  store->WriteText("flushed", "yes");
  waiter.join();
  EXPECT_TRUE(answered.load());
  // Half the allowed time leaves room for a slow machine and still tells waking up from running
  // out of time.
  EXPECT_LT(waitedMs.load(), 30000) << "it does not sleep out its whole time";

  std::thread timesOut([&] {
    const auto start = std::chrono::steady_clock::now();
    // answered is still true from the first wait, so the false checked below has to come from this
    // one.
    answered = store->WaitUntil([] { return false; }, milliseconds(30));
    waitedMs = std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - start).count();
  });
  timesOut.join();
  EXPECT_FALSE(answered.load());
  EXPECT_GE(waitedMs.load(), 30);

  // Made only now: the harness makes the test's own thread the main thread. The condition already
  // holds, yet the call must throw, so the thread is checked whatever the condition says.
  Harness harness;
  testsupport::ExpectFailure<std::logic_error>(
      [&] { store->WaitUntil([] { return true; }, milliseconds(1)); },
      "PreferenceStore::WaitUntil must not block the main thread");
}

}  // namespace
}  // namespace platform
