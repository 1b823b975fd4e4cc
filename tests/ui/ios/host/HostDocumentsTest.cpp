// The host's document, share and message members over the platform layer's services: a message
// with one button, a shared file written under a checked name, a save answered as the export is.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <optional>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "platform/controllers/ActivitySheet.h"
#include "platform/controllers/AlertBox.h"
#include "tests/ui/ios/host/HostFixture.h"
#include "ui/ios/host/NativeIosView.h"
#include "ui/ios/periphery/AlertMessageBox.h"
#include "ui/ios/periphery/OpenFileDialog.h"
#include "ui/ios/periphery/ShareSheet.h"

namespace hosttests {
namespace {

namespace fs = std::filesystem;

// Takes the host's message, share, save and file-picking calls from the request to the answer.
// Each call returns a task; the harness runs the loop until the controller is up, Shown finds it,
// and the test closes it through the harness. A share answers while its sheet is still up, the
// others once theirs is closed. The fixture points XDG_CACHE_HOME at a scratch folder, so shared
// files land where the test can inspect and remove them.
class HostDocuments : public HostFixture {
 protected:
  HostDocuments() {
    Boot();
    // The qualified name calls the base class's version directly, passing by whatever
    // NativeIosView declares under the same name.
    anchor_->platform::View::SetFrame(platform::Rect{40, 300, 100, 40});
    stack_->TopController()->GetView()->AddSubview(anchor_);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test name and the process id keep tests that run side by side out of each other's
    // folders.
    scratch_ = fs::temp_directory_path() / ("host-documents-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    // Process ids are reused, so a folder left by an earlier run may already be here.
    fs::remove_all(scratch_);
    ::setenv("XDG_CACHE_HOME", scratch_.c_str(), 1);
  }
  ~HostDocuments() override {
    ::unsetenv("XDG_CACHE_HOME");
    // With an error code a failed removal is ignored; the other overload would throw out of a
    // destructor and end the process.
    std::error_code ignored;
    fs::remove_all(scratch_, ignored);
  }
  template <class T>
  [[nodiscard]] std::shared_ptr<T> Shown() const {
    // Follows the chain to the controller presented last. The result is null when nothing is
    // presented or when that controller is not a T.
    auto shown = stack_->PresentedController();
    while (shown && shown->PresentedController()) shown = shown->PresentedController();
    return std::dynamic_pointer_cast<T>(shown);
  }

  std::shared_ptr<ui::ios::NativeIosView> anchor_ = std::make_shared<ui::ios::NativeIosView>();
  fs::path scratch_;
};

TEST_F(HostDocuments, AMessageShowsOneButtonAndAnswersWhenItIsPressed) {
  auto task = Host().ShowMessage("Import failed", std::nullopt, "The file is not a design document.", anchor_);
  harness_.RunUntilIdle();
  auto box = Shown<platform::AlertBox>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Title(), "Import failed");
  EXPECT_EQ(box->Message(), "The file is not a design document.");
  ASSERT_EQ(box->ButtonCount(), 1U);
  EXPECT_EQ(box->ButtonTitle(0), "OK");
  EXPECT_FALSE(task.IsCompleted());
  harness_.ClickAlertButton(0);
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.Result(), ui::ios::AlertChoice::First);
}

TEST_F(HostDocuments, ASharedFileIsWrittenUnderItsCheckedNameAndItsUrlShared) {
  const std::vector<std::uint8_t> bytes{'{', '}'};
  auto task = Host().ShareFileAsync("Beam B-17", std::nullopt, bytes, "Beam B-17", "json", anchor_);
  harness_.RunUntilIdle();
  // The task answers with the path as soon as the sheet is up, which is why the file can be read
  // before the sheet is dismissed.
  ASSERT_TRUE(task.IsCompleted());
  const fs::path path = task.Result();
  EXPECT_EQ(path.filename(), "Beam B-17.json");
  // Searching backwards from position 0 can match only at the start, so this is a prefix test: the
  // file lies inside the scratch folder.
  EXPECT_EQ(path.string().rfind(scratch_.string(), 0), 0U) << path;
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{}");
  auto sheet = Shown<platform::ActivitySheet>();
  ASSERT_NE(sheet, nullptr);
  // Asks for what a mail activity would be given: a single file URL, not the bytes.
  const auto content = sheet->ContentFor("mail");
  ASSERT_EQ(content.items.size(), 1U);
  EXPECT_EQ(std::get<platform::Url>(content.items[0]).FilePath(), std::optional<std::string>(path.string()));
  EXPECT_EQ(content.subject, "Beam B-17");
  harness_.DismissActivitySheet();

  // A name with path parts is refused before the loop runs. The failure is kept in the task and
  // thrown when the result is read.
  auto refused = Host().ShareFileAsync("x", std::nullopt, bytes, "../../x", "json", anchor_);
  ASSERT_TRUE(refused.IsCompleted());
  EXPECT_THROW((void)refused.Result(), std::invalid_argument);
}

// A shared file lives as long as its sheet: it goes with its folder once the sheet has gone,
// whether an activity took it or not; a share whose sheet cannot be shown leaves nothing; the
// files of other shares stay.
TEST_F(HostDocuments, ASharedFileGoesWithItsSheetAndNoOtherFile) {
  const std::vector<std::uint8_t> bytes{'{', '}'};
  struct Case {
    const char* name;
    // A plain function pointer takes only lambdas without captures, so the harness is passed in as
    // an argument.
    void (*close)(platform::ControllerHarness&);
  };
  const Case cases[] = {
      {"an activity chosen", [](platform::ControllerHarness& h) { h.PerformActivity(0); }},
      {"closed", [](platform::ControllerHarness& h) { h.DismissActivitySheet(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto task = Host().ShareFileAsync("Beam B-17", std::nullopt, bytes, "Beam B-17", "json", anchor_);
    harness_.RunUntilIdle();
    const fs::path path = task.Result();
    // Each share has a folder of its own, so two levels up from the file is the folder common to
    // all shares.
    const fs::path shares = path.parent_path().parent_path();
    // A neighbour planted by hand, to show that the clean-up removes its own share and no other.
    const fs::path other = shares / "other-share" / "Beam B-9.json";
    fs::create_directories(other.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // folder is listed.
    std::ofstream(other) << "{}";
    // The root controller shows the first sheet still, so a second share cannot be shown.
    auto refused = Host().ShareFileAsync("Beam B-18", std::nullopt, bytes, "Beam B-18", "json", anchor_);
    ASSERT_TRUE(refused.IsCompleted());
    EXPECT_THROW((void)refused.Result(), std::logic_error);
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(shares))
      if (entry.is_regular_file()) files.push_back(entry.path());
    // Directory iteration has no set order, so both lists are sorted before they are compared.
    // "Beam B-18" must not appear in them.
    std::sort(files.begin(), files.end());
    std::vector<fs::path> expected{path, other};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(files, expected);

    c.close(harness_);
    EXPECT_FALSE(fs::exists(path.parent_path())) << path;
    EXPECT_TRUE(fs::exists(other));
    // Clears the neighbour so the next case starts without it.
    fs::remove_all(other.parent_path());
  }
}

TEST_F(HostDocuments, ASaveAnswersAsTheExportDoes) {
  const std::vector<std::uint8_t> bytes{'{', '}'};
  for (const bool chosen : {true, false}) {
    SCOPED_TRACE(chosen);
    auto task = Host().SaveFileAsync(anchor_, "Frame 2", bytes, "json");
    harness_.RunUntilIdle();
    EXPECT_FALSE(task.IsCompleted());
    // True stands for an option picked, false for a menu closed without one, and the task answers
    // with the same value.
    harness_.DismissOptionsMenu(chosen);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), chosen);
  }
}

TEST_F(HostDocuments, TheFileDialogOffersTheTablesTypes) {
  auto task = Host().OpenFileDialog("ignored", {"tovmar", "json"});
  harness_.RunUntilIdle();
  auto picker = Shown<ui::ios::CustomDocumentPicker>();
  ASSERT_NE(picker, nullptr);
  // The extensions become type identifiers in the order they were given.
  EXPECT_EQ(picker->AllowedTypes(), (std::vector<std::optional<std::string>>{"com.tovmar.design", "public.json"}));
  harness_.CancelPicker();
  ASSERT_TRUE(task.IsCompleted());
  // A cancel is an empty answer and not a failure, so reading the result does not throw.
  EXPECT_FALSE(task.Result().has_value());
  // Lets time run on after the cancel, so work still waiting on a delay can finish before the
  // fixture goes.
  harness_.Advance(std::chrono::milliseconds(1500));
}

}  // namespace
}  // namespace hosttests
