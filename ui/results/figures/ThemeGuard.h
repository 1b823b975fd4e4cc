// The current application theme as the result figures read it: every style they make takes its
// colours, pens and fonts from it. Start-up installs the theme before any screen is built; a call
// without one is a misuse of the caller, reported through the strict guard
// (services::GuardFailure) with the caller's name, so that the failure says who drew too early.
#pragma once

#include <memory>
#include <string_view>

namespace ui::symbols {
class AppTheme;
}

namespace ui::results {

[[nodiscard]] std::shared_ptr<symbols::AppTheme> RequireTheme(std::string_view caller);

// A base that checks for the theme before any member of the derived class is made (the members
// themselves read it).
struct ThemeRequired {
  explicit ThemeRequired(std::string_view caller) { (void)RequireTheme(caller); }
};

}  // namespace ui::results
