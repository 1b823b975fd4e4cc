// Opening and exporting documents as the user answers the picker and the options menu: what a
// pick delivers, the one completion of each pick and export, the failures that reach the caller,
// and export names that would write outside the export's own folder.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/controllers/DocumentPicker.h"
#include "platform/controllers/ExportMenu.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/ios/periphery/PeripherySupport.h"
#include "ui/ios/periphery/DocumentExport.h"
#include "ui/ios/periphery/DocumentTypes.h"
#include "ui/ios/periphery/OpenFileDialog.h"

namespace {

namespace fs = std::filesystem;
using platform::ControllerHarness;
using ui::ios::DocumentExport;
using ui::ios::NativeIosOpenFileDialog;
using ui::ios::PickedFile;

// Goes to the topmost presented controller and casts it to the type asked for. The result is null
// if nothing is shown or something else is on top.
template <class T>
std::shared_ptr<T> Shown(const peripherytest::Page& page) {
  auto shown = page.stack->PresentedController();
  while (shown && shown->PresentedController()) shown = shown->PresentedController();
  return std::dynamic_pointer_cast<T>(shown);
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  // The parent folders have to exist, because opening a stream does not create them.
  fs::create_directories(path.parent_path());
  // The stream is a temporary that closes at the end of the statement, so the bytes are in the
  // file before the caller goes on.
  std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

class Pick : public ::testing::Test {
 protected:
  platform::AsyncTask<std::optional<PickedFile>> Show(const std::vector<std::string>& keys) {
    return NativeIosOpenFileDialog::Show(page_.stack, keys, ui::ios::ApplicationDocumentTypes());
  }
  [[nodiscard]] std::shared_ptr<ui::ios::CustomDocumentPicker> Picker() const {
    return Shown<ui::ios::CustomDocumentPicker>(page_);
  }

  // The order of the members matters: page_ is built on harness_, so it comes after it and is
  // destroyed before it.
  ControllerHarness harness_;
  peripherytest::Graphics graphics_;
  peripherytest::ScratchFolder scratch_;
  peripherytest::Page page_{harness_};
};

TEST_F(Pick, KeysBecomeTypesInOrderAndAnUnknownKeyNone) {
  auto task = Show({"json", "dxf", "tovmar"});
  harness_.RunUntilIdle();
  ASSERT_NE(Picker(), nullptr);
  // The unknown key "dxf" leaves an empty place instead of being dropped, so each type stays at
  // the position of its key.
  EXPECT_EQ(Picker()->AllowedTypes(),
            (std::vector<std::optional<std::string>>{"public.json", std::nullopt, "com.tovmar.design"}));
  EXPECT_EQ(Picker()->Mode(), platform::DocumentPickerMode::Import);
  // The picker is answered so that the test does not end with a pick still open.
  harness_.CancelPicker();
}

TEST_F(Pick, APickedDocumentGivesItsLastSegmentAndItsBytes) {
  const auto path = scratch_.Path() / "docs/a/b/c.json";
  // The length is given because the text holds a zero byte: 12 characters of JSON, the zero and
  // one more byte make 14. Without it the string would stop at 12, and the test could not show
  // that binary content survives.
  WriteFile(path, std::string("{\"span\":6.0}\0\x01", 14));
  auto task = Show({"json"});
  harness_.RunUntilIdle();
  harness_.PickDocument(path.string());
  // This runs past the follow-up a second after the picker has gone, so the checks below also show
  // that it leaves the picked document in place.
  harness_.Advance(std::chrono::milliseconds(1500));
  ASSERT_TRUE(task.IsCompleted());
  const auto picked = task.Result();
  ASSERT_TRUE(picked.has_value());
  EXPECT_EQ(picked->Name, "c.json");
  EXPECT_EQ(picked->Title, "c.json");
  EXPECT_EQ(picked->Content, Bytes(std::string("{\"span\":6.0}\0\x01", 14)));
}

// Cancel answers at once; the follow-up a second after the picker went finds the answer given.
// A swipe away sends no event: the follow-up answers "nothing", and not before its second.
TEST_F(Pick, CancelAndSwipeAwayAnswerNothingOnce) {
  // answer is a plain function pointer; the lambdas convert to it because they capture nothing.
  struct Case {
    const char* name;
    void (*answer)(ControllerHarness&);
    bool completeBeforeFollowUp;
  };
  const Case cases[] = {
      {"cancel", [](ControllerHarness& h) { h.CancelPicker(); }, true},
      {"swipe away", [](ControllerHarness& h) { h.DismissPickerWithoutPick(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto task = Show({"json"});
    harness_.RunUntilIdle();
    c.answer(harness_);
    // The two steps, 900 and then 200 milliseconds, lie on either side of the follow-up at one
    // second. After the first only the cancel has answered; after 1100 both have.
    harness_.Advance(std::chrono::milliseconds(900));
    EXPECT_EQ(task.IsCompleted(), c.completeBeforeFollowUp);
    harness_.Advance(std::chrono::milliseconds(200));
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.Result().has_value());
  }
}

// A read that fails reaches the caller through the answer, and the picker keeps no callback that
// could answer again.
TEST_F(Pick, AFailedReadCompletesWithTheFailureAndLeavesNoCallback) {
  const auto large = scratch_.Path() / "large.json";
  WriteFile(large, "");
  // The limit is 67108864 bytes, 64 MiB, and 1 << 20 adds one more, giving 65 MiB. Resizing
  // stretches the empty file, so the test need not build that much content in memory.
  fs::resize_file(large, NativeIosOpenFileDialog::kMaxDocumentBytes + (std::uint64_t{1} << 20));
  struct Case {
    const char* name;
    std::string path;
    const char* messagePart;
  };
  const Case cases[] = {
      {"missing file", (scratch_.Path() / "gone.json").string(), "cannot be read"},
      {"65 MiB", large.string(), "at most 67108864"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto task = Show({"json"});
    harness_.RunUntilIdle();
    // The picker is held here so that its callback can still be looked at after the pick has
    // closed it.
    auto picker = Picker();
    ASSERT_NE(picker, nullptr);
    harness_.PickDocument(c.path);
    ASSERT_TRUE(task.IsCompleted());
    // The failure is asserted first, because the try block below would pass without any check if
    // Result threw nothing.
    ASSERT_TRUE(task.Failure());
    try {
      (void)task.Result();
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << e.what();
    }
    EXPECT_FALSE(picker->DisappearedCallback());
    // The follow-up's second passes before the next case starts, so nothing left from this pick
    // can run into it.
    harness_.Advance(std::chrono::milliseconds(1500));
  }
}

TEST(PickReads, AnEmptyUrlListFailsThePick) {
  ControllerHarness harness;
  peripherytest::Graphics graphics;
  peripherytest::Page page(harness);
  auto task = NativeIosOpenFileDialog::Show(page.stack, {"json"}, ui::ios::ApplicationDocumentTypes());
  harness.RunUntilIdle();
  auto picker = Shown<ui::ios::CustomDocumentPicker>(page);
  ASSERT_NE(picker, nullptr);
  // The event is raised on the picker directly, with no document in it. The exception does not
  // come out of this call: it is kept in the task and thrown when the result is read.
  picker->RaisePicked({});
  harness.RunUntilIdle();
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_THROW((void)task.Result(), std::out_of_range);
}

class Export : public ::testing::Test {
 protected:
  platform::AsyncTask<bool> Present(const std::string& name, const std::string& extension,
                                    const std::string& content = "{}") {
    // These bytes are gone once Present returns, while the task goes on, so the export cannot rely
    // on them after its first step.
    const auto bytes = Bytes(content);
    return DocumentExport::PresentAsync(page_.anchor, name, extension, bytes, ui::ios::ApplicationDocumentTypes());
  }
  [[nodiscard]] std::shared_ptr<platform::ExportMenu> Menu() const {
    // The menu is reached through the sheet that shows it, and there is none while another
    // controller, or nothing, is on top.
    auto sheet = Shown<platform::ExportMenuSheet>(page_);
    return sheet ? sheet->Menu() : nullptr;
  }
  // Every file under the scratch folder.
  [[nodiscard]] std::vector<fs::path> Files() const {
    std::vector<fs::path> out;
    // The walk goes into subfolders, so a file written anywhere below the scratch folder is found.
    for (const auto& entry : fs::recursive_directory_iterator(scratch_.Path())) {
      if (entry.is_regular_file()) out.push_back(entry.path());
    }
    return out;
  }

  ControllerHarness harness_;
  peripherytest::Graphics graphics_;
  peripherytest::ScratchFolder scratch_;
  peripherytest::Page page_{harness_};
};

TEST_F(Export, TheFileIsWrittenInItsOwnFolderWhichGoesWithTheMenu) {
  auto task = Present("Beam 1", "tovmar", "{\"span\":6}");
  harness_.RunUntilIdle();
  auto menu = Menu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->FileName(), "Beam 1.tovmar");
  EXPECT_EQ(menu->TypeIdentifier(), std::optional<std::string>("com.tovmar.design"));
  const auto path = fs::path(*menu->FileUrl().FilePath());
  // The layout is the root, then a folder for this one export, then the file. The folder in
  // between lets two exports share a file name and lets one be removed without touching the other.
  EXPECT_EQ(path.parent_path().parent_path(), DocumentExport::ExportRoot());
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{\"span\":6}");
  // The file is already written and the menu is up, but the export is not complete until the menu
  // closes.
  EXPECT_FALSE(task.IsCompleted());
  // true stands for a chosen application, and this becomes the answer of the task.
  harness_.DismissOptionsMenu(true);
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_TRUE(task.Result());
  // The export's whole folder is removed with the menu, not just the file in it.
  EXPECT_FALSE(fs::exists(path.parent_path()));
}

TEST_F(Export, AnExtensionTheTableLacksShowsNoType) {
  auto task = Present("Beam 1", "csv");
  harness_.RunUntilIdle();
  ASSERT_NE(Menu(), nullptr);
  // The missing type does not stop the export: the menu is still shown, with the type left empty.
  EXPECT_FALSE(Menu()->TypeIdentifier().has_value());
  harness_.DismissOptionsMenu(false);
  EXPECT_FALSE(task.Result());
}

// The first export's menu will not answer once a second export replaced it: it answers false at
// once. Closing the menu without choosing an application is no success either.
TEST_F(Export, ASecondExportAnswersTheFirstAndACloseAnswersFalse) {
  auto first = Present("Beam 1", "json");
  harness_.RunUntilIdle();
  auto second = Present("Beam 2", "json");
  // No loop has run since the second call, so the first task must be answered inside that call.
  ASSERT_TRUE(first.IsCompleted());
  EXPECT_FALSE(first.Result());
  EXPECT_FALSE(second.IsCompleted());
  // The loop runs before the menu is looked for, so that the topmost one is the second export's.
  harness_.RunUntilIdle();
  ASSERT_NE(Menu(), nullptr);
  EXPECT_EQ(Menu()->FileName(), "Beam 2.json");
  harness_.DismissOptionsMenu(false);
  ASSERT_TRUE(second.IsCompleted());
  EXPECT_FALSE(second.Result());
}

TEST_F(Export, NamesThatLeaveTheFolderAreRefusedAndNothingIsWritten) {
  // A file that is already there gives the final check something to compare with: it must be the
  // single file left, which also rules out an added one.
  WriteFile(scratch_.Path() / "cache" / "keep.json", "mine");
  // The names cover a step to the parent, a subfolder, no name at all, the parent itself, a
  // control character and a step to the parent with a backslash.
  const std::string names[] = {"../x", "a/b", "", "..", "a\nb", "..\\x"};
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    auto task = Present(name, "json", "overwritten");
    // The refusal is there at once, without running the loop, but as a failed task: Present itself
    // does not throw.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_THROW((void)task.Result(), std::invalid_argument);
  }
  EXPECT_EQ(Files(), (std::vector<fs::path>{scratch_.Path() / "cache" / "keep.json"}));
  // The refusal also comes before any menu, so nothing was presented for any of the names.
  EXPECT_TRUE(harness_.PresentedTitles().empty());
}

TEST(ExportNames, RefusalsNameTheBadName) {
  // The line break appears in the message as \x0a, so the name can be read there and the message
  // stays on one line.
  testsupport::ExpectFailure<std::invalid_argument>(
      [] { (void)DocumentExport::CheckedFileName("a\nb"); },
      "the export name 'a\\x0ab' is refused: it holds a control character; a name is one file name of 1 to 255 "
      "bytes");
  // Spaces, brackets and a dot are allowed, and an accepted name comes back unchanged.
  EXPECT_EQ(DocumentExport::CheckedFileName("Beam 1 (copy).json"), "Beam 1 (copy).json");
}

TEST_F(Export, FromAPathTheNameIsTheFileNameUpToItsFirstDot) {
  const auto bytes = Bytes("{}");
  // The folders are dropped, "Frame 2.draft.json" is cut at its first dot to "Frame 2", and the
  // extension is added to give "Frame 2.json". The content comes from bytes, so no file has to
  // exist at the path.
  auto task = DocumentExport::PresentFromPathAsync(page_.anchor, "/tmp/elsewhere/Frame 2.draft.json", bytes, "json",
                                                   ui::ios::ApplicationDocumentTypes());
  harness_.RunUntilIdle();
  ASSERT_NE(Menu(), nullptr);
  EXPECT_EQ(Menu()->FileName(), "Frame 2.json");
  harness_.DismissOptionsMenu(true);
  harness_.RunUntilIdle();
  ASSERT_TRUE(task.IsCompleted());
  // Just the absence of a failure is checked here.
  EXPECT_NO_THROW(task.Result());
}

}  // namespace
