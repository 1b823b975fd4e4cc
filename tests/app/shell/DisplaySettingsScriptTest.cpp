// The display settings as the headless runner shows them. On the phone, a first page opens the
// settings of the stored example design and examples/ui/display-settings.jsonl taps a unit, a
// digit count, a number format, the flag and a property group, shooting the screen after each
// tap and once more in the dark style. No control of the application opens a design's settings
// as a page of their own: the calculation page's subject action (Options in its More menu) shows
// them on the pad only, as its side pane; on the phone it opens the page registered for the
// page's subject, and none is; the documents page's Settings button opens the application's own
// settings. So this run keeps its first page. On the pad,
// examples/ui/display-settings-pad.jsonl starts from launch as a user's command does: the
// documents page's settings button opens the application's own settings, whose panel ends in the
// about block, and the script scrolls down to it and shoots it light and dark; the run id it shows
// is the headless runner's fixed one. Each replay runs twice and must write the same files; the
// pictures are compared with the reviewed goldens in tests/app/shell/goldens/
// (scripts/update-display-settings-script-goldens.sh rewrites them; look at them and review the
// diff before committing).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/shell/ExitStatus.h"
#include "app/shell/ScriptRunner.h"
#include "app/shell/ShellApplication.h"
#include "engine/project/documents/DocumentAccess.h"
#include "engine/project/documents/DocumentJson.h"
#include "engine/records/DesignInput.h"
#include "numeric/UnitTables.h"
#include "services/app/ApplicationContext.h"
#include "services/app/RunInfo.h"
#include "tests/app/shell/ProgramReplay.h"
#include "tests/app/shell/ShellFixture.h"
#include "tests/support/ScreenGoldens.h"
#include "ui/framework/pages/PageNavigation.h"
#include "ui/screens/settings/DisplaySettingsPage.h"
#include "ui/screens/settings/DisplaySettingsScreen.h"

namespace shelltests {
namespace {

namespace fs = std::filesystem;
using ui::screens::DisplaySettingsArgument;
using ui::screens::DisplaySettingsPage;

fs::path SettingsShotFolder() { return hosttests::SourceFolder() / "build" / "screenshots" / "app-display-settings"; }
fs::path SettingsGoldenFolder() { return hosttests::SourceFolder() / "tests" / "app" / "shell" / "goldens"; }

constexpr const char* kUpdateScript = "scripts/update-display-settings-script-goldens.sh";

// The run id the about block shows: every run looks alike.
util::Guid PinnedRunId() {
  const std::uint8_t bytes[16] = {0x3c, 0x19, 0x7a, 0x05, 0xd2, 0x64, 0x4e, 0x8b, 0x91, 0x0f, 0x2a, 0x57, 0xe6, 0x38, 0xb4, 0x11};
  return util::Guid::FromBytes(bytes);
}

// The example design of examples/, stored in the run's store as a user's design; its id.
std::string StoreExampleDesign(const services::DocumentKey& key) {
  std::ifstream file(hosttests::SourceFolder() / "examples" / "design-w18x50.json");
  std::stringstream text;
  text << file.rdbuf();
  const auto reading = engine::project::DocumentJson::ReadDesign(text.str());
  if (!reading.Document || !reading.Document->Id) throw std::runtime_error("the example design does not read");
  auto design = *reading.Document;
  engine::project::DocumentStamping::Refresh(design);
  engine::project::DesignStore::SaveChecked(engine::project::DocumentCollections::Designs, design, key);
  return *design.Id;
}

// The first page: the launch's plain page which, once shown, opens the display settings of the
// example design as a user's tap would, and keeps the opened page to read its panel after the run.
class OpeningPage : public screenstests::PlainPage {
 public:
  OpeningPage(DisplaySettingsArgument argument, std::vector<std::shared_ptr<DisplaySettingsPage>>& opened)
      : argument_(std::move(argument)), opened_(opened) {}
  void WillAppearStep3() override {
    if (std::exchange(done_, true)) return;
    const auto page = std::dynamic_pointer_cast<DisplaySettingsPage>(ui::framework::PageNavigation::Open(argument_));
    if (page) opened_.push_back(page);
  }

 private:
  DisplaySettingsArgument argument_;
  std::vector<std::shared_ptr<DisplaySettingsPage>>& opened_;
  bool done_ = false;
};

class DisplaySettingsScript : public AppDelegateTest {
 protected:
  DisplaySettingsScript() { DisplaySettingsPage::Register(); }
  ~DisplaySettingsScript() override { ui::framework::PageNavigation::Register<DisplaySettingsArgument>({}); }

  // The first page opens the display settings of the example design under the pinned run id.
  void RegisterSettingsPage() {
    app::shell::ShellApplication::RegisterFirstPage([this] {
      const auto context = services::ApplicationContext::Current();
      auto run = std::make_shared<services::RunInfo>(PinnedRunId(), context->GetRunInfo()->Settings());
      run->Prepare();
      context->SetRunInfo(std::move(run));
      DisplaySettingsArgument argument{key_, std::nullopt, std::nullopt};
      argument.Kind = "DesignDocument";
      argument.Name = StoreExampleDesign(key_);
      return std::make_shared<OpeningPage>(std::move(argument), pages_);
    });
  }

  // Replays the script twice (the same screens each run) and compares the first run's with the
  // goldens.
  void ReplayTwiceAndCompare(const fs::path& script, bool pad, const std::vector<std::string>& names) {
    ReplayScriptTwice(script, pad, names, SettingsShotFolder());
    for (const std::string& name : names) {
      SCOPED_TRACE(name);
      testsupport::ExpectScreenMatchesGoldens(SettingsShotFolder(), SettingsGoldenFolder(), name, kUpdateScript);
    }
  }

  services::DocumentKey key_;
  std::vector<std::shared_ptr<DisplaySettingsPage>> pages_;
};

// The dump's line of the first view of the given class, or empty.
std::string DumpLineOf(const fs::path& dump, const std::string& type) {
  std::ifstream in(dump);
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() >= type.size() && line.compare(line.size() - type.size(), type.size(), type) == 0) return line;
  }
  return {};
}

TEST_F(DisplaySettingsScript, TheExampleScriptChangesEachSectionOfAStoredDesignOnThePhone) {
  RegisterSettingsPage();
  const std::vector<std::string> names = {"display-settings-phone-feet",  "display-settings-phone-digits",
                                          "display-settings-phone-format", "display-settings-phone-flag",
                                          "display-settings-phone-group",  "display-settings-phone-dark"};
  ReplayTwiceAndCompare(hosttests::SourceFolder() / "examples" / "ui" / "display-settings.jsonl", false, names);
  // Every tap was stored: no message line ever showed (a refused write shows one and puts the
  // control back), and the panel of the last run holds the five picks.
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string message = DumpLineOf(SettingsShotFolder() / (name + ".txt"), "\"\" ui::framework::PeerControlC");
    EXPECT_NE(message.find("hidden"), std::string::npos) << message;
  }
  ASSERT_EQ(pages_.size(), 2u);
  const auto& page = *pages_.back();
  ASSERT_TRUE(page.Loaded());
  const auto values = page.View()->Panel()->CurrentValues();
  EXPECT_EQ(values.Units.TryGetUnit("Length"), numeric::UnitTables::FindByText("ft"));
  EXPECT_EQ(values.Digits, 5);
  EXPECT_EQ(values.Format, ui::screens::NumberFormatSection::kRightFormatText);
  EXPECT_TRUE(values.Flag);
}

// From launch, as a user's command replays it: the documents page's settings button (the list
// header's last, at x = 298 - 49 on the pad) opens the application's own settings.
TEST(DisplaySettingsProgram, FromLaunchTheApplicationsSettingsOnThePadEndInTheAboutBlock) {
  const fs::path program = BuiltMemberApp();
  if (program.empty()) GTEST_SKIP() << "no member-app in this build";
  const fs::path work = testsupport::FreshTestFolder("display-settings-pad-");
  const std::vector<std::string> names = {"display-settings-pad-about-light", "display-settings-pad-about-dark"};
  ReplayProgramTwice(program, hosttests::SourceFolder() / "examples" / "ui" / "display-settings-pad.jsonl",
                     "--profile pad", names, work, SettingsShotFolder(), SettingsGoldenFolder(), kUpdateScript);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string about = DumpLineOf(SettingsShotFolder() / (name + ".txt"), "ui::screens::AboutSection");
    ASSERT_FALSE(about.empty());
    EXPECT_EQ(about.find("hidden"), std::string::npos) << about;
  }
  fs::remove_all(work);
}

}  // namespace
}  // namespace shelltests
