#include "app/shell/AppCommand.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <ostream>

#include "app/shell/AppDelegate.h"
#include "app/shell/EmptyPage.h"
#include "app/shell/ScriptRunner.h"
#include "app/shell/ShellApplication.h"
#include "platform/controllers/InterfaceRotation.h"
#include "platform/display/sdl/SdlDisplay.h"
#include "platform/graphics/Bitmap.h"
#include "platform/kit/Application.h"
#include "platform/kit/ScreenSize.h"
#include "platform/runtime/ThreadMainLoop.h"
#include "platform/views/View.h"
#include "util/core/ContentSource.h"

namespace app::shell {

namespace {

struct Options {
  double scale = 0;  // 0: chosen from the desktop's size
  bool quitAfterFirstFrame = false;
  std::filesystem::path capture;
  bool headless = false;
  ScriptRunner::Options run;
};

// Empty text when the arguments are sound; otherwise what is wrong with them.
std::string Parse(const std::vector<std::string>& arguments, Options& options) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    if (a == "--quit-after-first-frame") {
      options.quitAfterFirstFrame = true;
    } else if (a == "--headless") {
      options.headless = true;
    } else if (a == "--dark") {
      options.run.dark = true;
    } else if (a == "--profile" && hasValue) {
      const std::string& v = arguments[++i];
      if (v != "phone" && v != "pad") return "the profile '" + v + "' is not phone or pad";
      options.run.pad = v == "pad";
    } else if (a == "--script" && hasValue) {
      options.run.script = arguments[++i];
    } else if (a == "--out" && hasValue) {
      options.run.out = arguments[++i];
    } else if (a == "--scale" && hasValue) {
      const std::string& v = arguments[++i];
      if (v != "1" && v != "2") return "the window scale '" + v + "' is not 1 or 2";
      options.scale = v == "1" ? 1 : 2;
    } else if (a == "--window-capture" && hasValue) {
      options.capture = arguments[++i];
    } else {
      return "the argument '" + a + "' is not known or lacks its value";
    }
  }
  if (options.headless && (options.run.script.empty() || options.run.out.empty()))
    return "--headless needs --script FILE and --out DIR";
  return {};
}

platform::ScreenProfile Profile(const Options& options) {
  return options.run.pad ? platform::ScreenProfile::Pad() : platform::ScreenProfile::Phone();
}

void PrintUsage(std::ostream& err) {
  err << "usage: member-app [--profile phone|pad] [--scale 1|2] [--quit-after-first-frame] [--window-capture FILE]\n"
         "       member-app --headless [--profile phone|pad] [--dark] --script FILE --out DIR\n";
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
    err << "member-app: " << problem << "\n";
    PrintUsage(err);
    return kUsageError;
  }
  if (const char* root = std::getenv(kResourceVariable); root != nullptr && *root != '\0') {
    util::ContentSource::SetResourceRootSetting(root);
    util::ContentSource::SetCurrent(std::make_shared<util::ContentSource>(std::filesystem::path(root)));
  }
  AppDelegate::Register();
  ShellApplication::RegisterFirstPage([] { return std::make_shared<EmptyPage>(); });
  if (options.headless) return ScriptRunner::Run(options.run, err);
  if (!platform::sdl::SdlDisplay::DisplayNamed()) {
    out << "member-app: no display is set (DISPLAY and WAYLAND_DISPLAY are empty), so no window can open.\n"
           "To run it without a display, replay a script of user actions and keep screenshots:\n"
           "  "
        << program << " --headless --script examples/ui/first-page.jsonl --out out/ui/\n"
        << "or open its window under a virtual X server and keep its first frame:\n"
           "  xvfb-run -a "
        << program << " --quit-after-first-frame --window-capture out/app/first-frame.png\n";
    return 0;
  }

  std::unique_ptr<platform::sdl::SdlDisplay> display;
  try {
    platform::sdl::SdlDisplay::Options windowOptions;
    windowOptions.windowScale = options.scale;
    windowOptions.points = Profile(options).size;
    display = std::make_unique<platform::sdl::SdlDisplay>(windowOptions);
  } catch (const std::exception& e) {
    err << "member-app: " << e.what() << "\n";
    return kLaunchFailure;
  }
  display->Input().SetTurnHandler(&AppCommand::TurnInterface);
  int status = 0;
  if (options.quitAfterFirstFrame || !options.capture.empty()) {
    display->SetFirstFrameHandler([&] {
      if (!options.capture.empty()) {
        try {
          if (options.capture.has_parent_path()) std::filesystem::create_directories(options.capture.parent_path());
          display->ReadBackFrame()->WritePng(options.capture);
        } catch (const std::exception& e) {
          err << "member-app: the frame cannot be written: " << e.what() << "\n";
          status = kLaunchFailure;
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
                                  platform::SetMainScreenProfile(Profile(options));
                                  display->Run(loop);
                                });
  } catch (const std::exception& e) {
    err << "member-app: the application did not start: " << e.what() << "\n";
    return kLaunchFailure;
  }
  return status;
}

}  // namespace app::shell
