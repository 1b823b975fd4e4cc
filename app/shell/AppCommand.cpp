#include "app/shell/AppCommand.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string_view>
#include <system_error>

#include "app/shell/AppDelegate.h"
#include "app/shell/ExitStatus.h"
#include "app/shell/ScriptRunner.h"
#include "app/shell/ShellApplication.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "platform/controllers/InterfaceRotation.h"
#include "platform/display/sdl/SdlDisplay.h"
#include "platform/graphics/Bitmap.h"
#include "platform/kit/Application.h"
#include "platform/kit/ScreenSize.h"
#include "platform/kit/Traits.h"
#include "platform/runtime/ThreadMainLoop.h"
#include "platform/views/View.h"
#include "ui/screens/catalogue/ShapeFamilyCatalog.h"
#include "ui/screens/documents/ApplicationDocumentPages.h"
#include "ui/screens/documents/DocumentsScreen.h"
#include "ui/screens/materials/MaterialPickerPage.h"
#include "ui/screens/sections/SectionPickerPage.h"
#include "ui/screens/settings/DisplaySettingsPage.h"
#include "ui/screens/services/DesignServices.h"
#include "services/app/ApplicationContext.h"
#include "services/app/RunInfo.h"
#include "services/store/ContentId.h"
#include "services/guard/DoubleText.h"
#include "util/base/AtomicFile.h"
#include "util/base/Guid.h"
#include "util/core/ContentSource.h"

namespace app::shell {

namespace {

namespace fs = std::filesystem;

// The example script beside the shipped resources, and where the hint sends the pictures.
constexpr const char* kExampleScript = "examples/ui/documents-page.jsonl";
// The same screens on the pad, whose points differ.
constexpr const char* kPadExampleScript = "examples/ui/documents-page-pad.jsonl";
// The first run's template draw under the headless runner: a replayed script meets the same design
// every run.
constexpr std::uint32_t kHeadlessFirstRunSeed = 1;
// When the headless runner's new documents say they were made: 2024-03-05 14:30 UTC, the same
// every run.
constexpr std::int64_t kHeadlessDocumentTimeMs = 1'709'649'000'000;
// The run id the headless runner's application shows (the settings' about block names it): the
// same every run, so that a replayed script writes the same pictures.
constexpr std::array<std::uint8_t, 16> kHeadlessRunId = {0x3c, 0x19, 0x7a, 0x05, 0xd2, 0x64, 0x4e, 0x8b,
                                                         0x91, 0x0f, 0x2a, 0x57, 0xe6, 0x38, 0xb4, 0x11};
constexpr const char* kHintOut = "out/ui/";
constexpr const char* kHintCapture = "out/app/first-frame.png";

struct Options {
  bool help = false;
  bool headless = false;
  bool quitAfterFirstFrame = false;
  fs::path capture;
  std::string scale;  // as given; its values depend on the mode
  ScriptRunner::Options run;
};

// The pixels per point of a scale option already checked to be one digit.
double ScaleOf(const std::string& text) { return text.empty() ? 0 : static_cast<double>(text.front() - '0'); }

// Empty text when the arguments are sound; otherwise what is wrong with them.
std::string Parse(const std::vector<std::string>& arguments, Options& options) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--help" || a == "-h") {
      options.help = true;
      return {};
    }
    if (a == "--headless") {
      options.headless = true;
    } else if (a == "--dark") {
      options.run.dark = true;
    } else if (a == "--quit-after-first-frame") {
      options.quitAfterFirstFrame = true;
    } else if (a == "--profile" || a == "--script" || a == "--out" || a == "--scale" || a == "--window-capture") {
      if (i + 1 >= arguments.size() || arguments[i + 1].empty()) return a + " needs a value";
      const std::string& given = arguments[++i];
      if (a == "--profile") {
        if (given != "phone" && given != "pad") return "the profile '" + given + "' is not phone or pad";
        options.run.pad = given == "pad";
      } else if (a == "--script") {
        options.run.script = given;
      } else if (a == "--out") {
        options.run.out = given;
      } else if (a == "--scale") {
        options.scale = given;
      } else {
        options.capture = given;
      }
    } else {
      return "the option '" + a + "' is not known";
    }
  }
  if (options.headless) {
    if (options.run.script.empty() || options.run.out.empty()) return "--headless needs --script FILE and --out DIR";
    if (options.quitAfterFirstFrame || !options.capture.empty())
      return "--quit-after-first-frame and --window-capture are for the window, not --headless";
    if (!options.scale.empty()) {
      if (options.scale != "1" && options.scale != "2" && options.scale != "3")
        return "the scale '" + options.scale + "' is not 1, 2 or 3";
      options.run.scale = ScaleOf(options.scale);
    }
  } else {
    if (!options.run.script.empty() || !options.run.out.empty()) return "--script and --out go with --headless";
    if (!options.scale.empty() && options.scale != "1" && options.scale != "2")
      return "the window scale '" + options.scale + "' is not 1 or 2";
  }
  return {};
}

platform::ScreenProfile Profile(const Options& options) {
  return options.run.pad ? platform::ScreenProfile::Pad() : platform::ScreenProfile::Phone();
}

constexpr const char* kUsage =
    "usage: member-app [--profile phone|pad] [--dark] [--scale 1|2] [--quit-after-first-frame] [--window-capture FILE]\n"
    "       member-app --headless [--profile phone|pad] [--dark] [--scale 1|2|3] --script FILE --out DIR\n"
    "       member-app --help\n";

void PrintHelp(std::ostream& out) {
  out << kUsage
      << "\n"
         "Opens the application in a window; without a display it says how to run without one.\n"
         "\n"
         "  --profile phone|pad      the phone (390 x 844 points, the default) or the pad (1024 x 1366)\n"
         "  --dark                   starts in the dark style\n"
         "  --scale                  pixels per point: in the window 1 or 2 (by default 2 when the screen\n"
         "                           is large enough; a window larger than the screen opens at 1), headless\n"
         "                           1, 2 or 3 (by default the device's: 3 on the phone, 2 on the pad)\n"
         "  --quit-after-first-frame quits once the window shows its first frame\n"
         "  --window-capture FILE    keeps the window's first frame as a PNG\n"
         "  --headless               replays the script's user actions on a virtual clock, without a\n"
         "                           window, and writes its screenshots and dumps into DIR\n"
         "\n"
         "Exit status:\n"
         "  0  the run ended normally (or, without a display, it said how to run without one)\n"
         "  1  the command line is wrong\n"
         "  2  a line of the script is not an action or cannot be done (the message names the line)\n"
         "  3  the window or the application does not start\n"
         "  4  an output cannot be written (the output folder, a screenshot, a dump, the window's frame)\n"
         "  5  the script cannot be read\n";
}

// The text as one word of a POSIX shell command line.
std::string ShellWord(const std::string& text) {
  const bool plain = !text.empty() && text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                                             "0123456789_./:=+-@%,") == std::string::npos;
  if (plain) return text;
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The program as a command that works from any folder: a path made absolute, a bare name (found
// on the search path) kept.
std::string ProgramCommand(const std::string& program) {
  if (program.find('/') == std::string::npos) return ShellWord(program);
  std::error_code error;
  const fs::path absolute = fs::absolute(program, error);
  return ShellWord((error ? fs::path(program) : absolute).lexically_normal().string());
}

// The shipped example script of the profile: beside the resources folder that the program reads
// (in the source tree the program was built from); absent when it is not there.
std::optional<fs::path> ExampleScript(bool pad) {
  std::error_code error;
  const fs::path resources = fs::weakly_canonical(util::ContentSource::DefaultResourceRoot(), error);
  if (error) return std::nullopt;
  const fs::path example = resources.parent_path() / (pad ? kPadExampleScript : kExampleScript);
  if (!fs::is_regular_file(example, error)) return std::nullopt;
  return example;
}

void PrintNoDisplayHint(const std::string& program, const Options& options, std::ostream& out) {
  std::string shared;
  if (options.run.pad) shared += " --profile pad";
  if (options.run.dark) shared += " --dark";
  if (!options.scale.empty()) shared += " --scale " + options.scale;
  const std::optional<fs::path> example = ExampleScript(options.run.pad);
  const std::string command = ProgramCommand(program);
  out << "member-app: no display is set (DISPLAY and WAYLAND_DISPLAY are empty), so no window can open.\n"
         "To run it without a display, replay a script of user actions and keep screenshots:\n"
         "  "
      << command << " --headless" << shared << " --script " << (example ? ShellWord(example->string()) : "SCRIPT.jsonl")
      << " --out " << kHintOut << "\n"
      << "or open its window under a virtual X server and keep its first frame:\n"
         "  xvfb-run -a "
      << command << shared << " --quit-after-first-frame --window-capture "
      << ShellWord(options.capture.empty() ? kHintCapture : options.capture.string()) << "\n";
}

// Writes the frame presented last as a PNG, its folder made; why it cannot be, empty when written.
std::string WriteFrame(const platform::sdl::SdlDisplay& display, const fs::path& path) {
  try {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    const std::vector<std::uint8_t> png = display.ReadBackFrame()->EncodePng();
    util::AtomicFile::Write(path.string(), std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    return {};
  } catch (const std::system_error& failure) {
    return failure.code().message();
  } catch (const std::exception& failure) {
    return failure.what();
  }
}

std::string PixelsText(double width, double height) {
  return services::DoubleText(width) + " \u00D7 " + services::DoubleText(height) + " pixels";
}

// Gives the launched application's run the headless runner's fixed run id, its settings kept.
void PinRunId() {
  const auto context = services::ApplicationContext::Current();
  if (!context || !context->GetRunInfo()) return;
  auto run = std::make_shared<services::RunInfo>(util::Guid::FromBytes(kHeadlessRunId),
                                                 context->GetRunInfo()->Settings());
  run->Prepare();
  context->SetRunInfo(std::move(run));
}

}  // namespace

void AppCommand::TurnInterface(bool landscape) {
  auto window = platform::Window::KeyWindow();
  if (!window) return;
  const platform::Rect size = window->Bounds();
  platform::RotateInterface(*window, landscape ? platform::Orientation::LandscapeLeft : platform::Orientation::Portrait,
                            platform::kInterfaceRotationSeconds,
                            {[&](platform::Size, platform::Insets safeArea) {
                               platform::SetMainScreenSize(size.Extent(), safeArea);
                             },
                             {}});
  window->SetFrame(size);
}

int AppCommand::Run(const std::string& program, const std::vector<std::string>& arguments, std::ostream& out,
                    std::ostream& err) {
  Options options;
  if (const std::string problem = Parse(arguments, options); !problem.empty()) {
    err << "member-app: " << problem << "\n" << kUsage << "See member-app --help.\n";
    return ExitStatus::kUsageError;
  }
  if (options.help) {
    PrintHelp(out);
    return ExitStatus::kDone;
  }
  if (const char* root = std::getenv(kResourceVariable); root != nullptr && *root != '\0') {
    util::ContentSource::SetResourceRootSetting(root);
    util::ContentSource::SetCurrent(std::make_shared<util::ContentSource>(std::filesystem::path(root)));
  }
  AppDelegate::Register();
  const std::optional<std::uint32_t> seed =
      options.headless ? std::optional<std::uint32_t>(kHeadlessFirstRunSeed) : std::nullopt;
  if (options.headless) {
    ui::screens::DocumentClock::Set([] { return kHeadlessDocumentTimeMs; });
    // Every other store (an import, a picker's choice, an edit) stamps the same time too.
    services::ContentId::SetClock([] { return kHeadlessDocumentTimeMs; });
  }
  // The documents page opens its designs in their calculation pages and shows the chosen one
  // beside the list on a wide screen.
  ui::screens::ApplicationDocumentPages::Install();
  // What the pages' controls open: a design's material and section pickers, and the application's
  // own display settings from the documents page's header.
  ui::screens::MaterialPickerPage::Register();
  ui::screens::SectionPickerPage::Register();
  ui::screens::DisplaySettingsPage::Register();
  const bool headless = options.headless;
  ShellApplication::RegisterFirstPage([seed, headless] {
    if (headless) PinRunId();
    // The section pickers of the documents' pages list the catalogue's sections by family.
    if (!engine::project::SectionCatalog::Current()) (void)ui::screens::DesignServices::CreateDocumentList();
    (void)ui::screens::ShapeFamilyCatalog::Publish();
    return std::make_shared<ui::screens::DocumentsPage>(services::DocumentKey{}, seed);
  });
  if (options.headless) return ScriptRunner::Run(options.run, err);
  if (!platform::sdl::SdlDisplay::DisplayNamed()) {
    PrintNoDisplayHint(program, options, out);
    return ExitStatus::kDone;
  }

  const platform::ScreenProfile profile = Profile(options);
  std::unique_ptr<platform::sdl::SdlDisplay> display;
  try {
    platform::sdl::SdlDisplay::Options windowOptions;
    windowOptions.windowScale = ScaleOf(options.scale);
    windowOptions.points = profile.size;
    display = std::make_unique<platform::sdl::SdlDisplay>(windowOptions);
  } catch (const std::exception& e) {
    err << "member-app: " << e.what() << "\n";
    return ExitStatus::kLaunchFailure;
  }
  if (display->ScaleReduced()) {
    const auto& desktop = display->DesktopPixels();
    err << "member-app: a window at scale 2 (" << PixelsText(2 * profile.size.width, 2 * profile.size.height)
        << ") is larger than the screen (" << PixelsText(desktop->width, desktop->height) << "); it opens at scale 1 ("
        << PixelsText(profile.size.width, profile.size.height) << ")\n";
  }
  display->Input().SetTurnHandler(&AppCommand::TurnInterface);
  int status = ExitStatus::kDone;
  if (options.quitAfterFirstFrame || !options.capture.empty()) {
    display->SetFirstFrameHandler([&] {
      if (!options.capture.empty()) {
        const std::string failure = WriteFrame(*display, options.capture);
        if (!failure.empty()) {
          err << "member-app: the window's frame cannot be written to \"" << options.capture.string()
              << "\": " << failure << "\n";
          status = ExitStatus::kOutputFailure;
        }
      }
      if (options.quitAfterFirstFrame) platform::Application::Shared().Quit();
    });
  }
  std::string name = program;
  char* argv[] = {name.data(), nullptr};
  try {
    platform::LaunchApplication(1, argv, AppDelegate::kClassName,
                                [&](platform::ThreadMainLoop& loop) {
                                  // The launch's environment is in place; its first turn has not run.
                                  platform::SetMainScreenProfile(profile);
                                  if (options.run.dark) platform::Traits::SetCurrentStyle(platform::InterfaceStyle::Dark);
                                  display->Run(loop);
                                  ShellApplication::ReleaseShownPages();
                                });
  } catch (const std::exception& e) {
    err << "member-app: the application did not start: " << e.what() << "\n";
    return ExitStatus::kLaunchFailure;
  }
  return status;
}

}  // namespace app::shell
