#include "ui/screens/routing/RouteExport.h"

#include "ui/ios/periphery/DocumentExport.h"
#include "util/base/PathText.h"

namespace ui::screens {
namespace {

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string RouteExport::OfferedFileName(const std::optional<std::string>& name) {
  const std::string leaf = util::PathText::FileName(name.value_or(std::string()));
  std::string kept;
  kept.reserve(leaf.size());
  for (char c : leaf) {
    if (!IsControl(static_cast<unsigned char>(c))) kept.push_back(c);
  }
  for (auto dots = kept.find(".."); dots != std::string::npos; dots = kept.find("..")) kept.erase(dots, 2);
  std::size_t first = 0;
  std::size_t last = kept.size();
  while (first < last && IsSpace(kept[first])) ++first;
  while (last > first && IsSpace(kept[last - 1])) --last;
  kept = kept.substr(first, last - first);
  if (kept.empty()) return std::string(kDefaultFileName);
  // Clean leaves a safe component; the exporter's own check stays the last word before a write.
  return ios::DocumentExport::CheckedFileName(util::PathText::Clean(kept));
}

}  // namespace ui::screens
