// Compares a screen's written screenshot (PNG, SVG and view tree) with its reviewed goldens.
#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

// Expects <shots>/<name>.png, .svg and .txt to match the same files in <goldens>: the PNGs within
// a rasteriser's anti-aliasing (a pixel differs when a channel is more than 24 steps off, and at
// most 0.2 % of the pixels may), the SVGs whole but for the numbers the vector writer gives its
// embedded images and surfaces (they count what the process wrote before), the view trees
// exactly. `script` names what rewrites the goldens, for the failure messages.
void ExpectScreenMatchesGoldens(const std::filesystem::path& shots, const std::filesystem::path& goldens,
                                const std::string& name, const std::string& script);

}  // namespace testsupport
