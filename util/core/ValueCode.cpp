// Coded texts of the code enumeration and the texts built around them.
#include "util/core/ValueCode.h"

#include <array>

#include "services/guard/Guard.h"
#include "util/core/StyledText.h"

namespace util {

namespace {

constexpr std::array<ValueCode::Member, 6> kMembers = {{
    {TextCode::V1_0, "V1-0"},
    {TextCode::V2_0, "V2-0"},
    {TextCode::V3_0, "V3-0"},
    {TextCode::V3_5, "V3-5"},
    {TextCode::V3_6, "V3-6"},
    {TextCode::V3_7, "V3-7"},
}};

// Reports a coded name that lacks one of its parts; soft: the caller goes on.
void ReportName(const std::string& name, std::string_view lacking) {
  services::Guard::Fail(services::Guard::Soft(),
                        "the coded name '" + name + "' lacks its " + std::string(lacking) + " (names start with '" +
                            std::string(ValueCode::kPrefix) + "' and hold '" + ValueCode::kSeparator + "')",
                        nullptr, 1);
}

// The one projection each list is made with, created once and kept.
template <class Projection>
std::vector<std::string> MapMembers(const Projection& projection) {
  std::vector<std::string> texts;
  texts.reserve(kMembers.size());
  for (const auto& member : kMembers) texts.push_back(projection(static_cast<std::int32_t>(member.code)));
  return texts;
}

}  // namespace

std::span<const ValueCode::Member> ValueCode::Members() { return kMembers; }

std::string ValueCode::NameOf(std::int32_t code) {
  for (const auto& member : kMembers) {
    if (static_cast<std::int32_t>(member.code) == code) return std::string(member.name);
  }
  return std::to_string(code);
}

std::string ValueCode::FromNumber(std::int32_t code) {
  std::string name = NameOf(code);
  // Ordinal comparisons: the names are ASCII and culture plays no part.
  if (!name.starts_with(kPrefix)) ReportName(name, "prefix");
  if (name.find(kSeparator) == std::string::npos) ReportName(name, "separator");
  std::string text;
  text.reserve(name.size());
  for (const char c : name) {
    if (c == kSeparator) {
      text += kReplacement;
    } else {
      text += c;
    }
  }
  return text.empty() ? text : text.substr(1);
}

std::string ValueCode::NameWith(std::int32_t code, std::string_view text) {
  return NameOf(code) + std::string(kReplacement) + std::string(text);
}

std::vector<std::string> ValueCode::FromStaticA() {
  static const auto project = [](std::int32_t code) { return NameWith(code, StyledText::DefaultText()); };
  return MapMembers(project);
}

std::vector<std::string> ValueCode::FromStaticB() {
  static const auto project = [](std::int32_t code) { return StyledText::Wrap(code, StyledText::DefaultText()); };
  return MapMembers(project);
}

}  // namespace util
