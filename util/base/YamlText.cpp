// YAML text: parsing, emitting, the exact reader's member test, files and failure logging.
#include "util/base/YamlText.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "services/guard/LogSeam.h"
#include "util/base/AtomicFile.h"
#include "util/base/detail/ReadFailureText.h"

namespace util {

namespace {

// Moves YAML between texts, nodes and files for the templates of the class. A write drops null
// members, emits the text and hands it to the file writer; a read loads the text, parses it and,
// in exact mode, compares the input with the decoded value written back. Failures leave as
// exceptions, and the two logging methods only add a line, so their callers rethrow.
YAML::Node WithoutNullMembers(const YAML::Node& node) {
  if (node.IsMap()) {
    YAML::Node result(YAML::NodeType::Map);
    for (const auto& entry : node) {
      // A map left without members stays as an empty map: {a: null, b: {c: null}} becomes {b: {}}.
      if (!entry.second.IsNull()) result[entry.first] = WithoutNullMembers(entry.second);
    }
    return result;
  }
  if (node.IsSequence()) {
    YAML::Node result(YAML::NodeType::Sequence);
    // Null items are kept, since dropping one would shift the positions of those after it.
    for (const auto& item : node) result.push_back(WithoutNullMembers(item));
    return result;
  }
  return node;
}

}  // namespace

YAML::Node YamlText::ParseText(std::string_view text) { return YAML::Load(std::string(text)); }

std::string YamlText::Emit(const YAML::Node& node) {
  YAML::Emitter out;
  out << WithoutNullMembers(node);
  // The emitter records an error instead of throwing, so without this test an incomplete text
  // would be returned.
  if (!out.good()) throw std::runtime_error("YAML writing failed: " + out.GetLastError());
  return std::string(out.c_str(), out.size());
}

void YamlText::CheckNoUnknownMembers(const YAML::Node& input, const YAML::Node& known, const std::string& where) {
  if (input.IsMap()) {
    for (const auto& entry : input) {
      const std::string key = entry.first.as<std::string>();
      const std::string path = where.empty() ? key : where + "." + key;
      // The lookup goes through a const node, so a missing key gives an undefined node and is not
      // added to `known`.
      if (!known.IsMap() || !known[key]) throw std::invalid_argument("unknown member \"" + path + "\"");
      CheckNoUnknownMembers(entry.second, known[key], path);
    }
  } else if (input.IsSequence() && known.IsSequence()) {
    for (std::size_t i = 0; i < input.size() && i < known.size(); ++i) {
      // Items are paired by position, which gives paths such as "list[2].name".
      CheckNoUnknownMembers(input[i], known[i], where + "[" + std::to_string(i) + "]");
    }
  }
}

std::string YamlText::ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A failed open need not set errno, and a code of 0 would read as success, hence the fallback.
  if (!in) throw std::system_error(errno ? errno : ENOENT, std::generic_category(), "cannot open \"" + path + "\"");
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file sets the fail state of the output stream, not of `in`, and so correctly gives an
  // empty text.
  if (in.bad()) throw std::system_error(EIO, std::generic_category(), "cannot read \"" + path + "\"");
  return text.str();
}

bool YamlText::FileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

void YamlText::WriteFile(const std::string& path, const std::string& text, Folder folder) {
  if (folder == Folder::Create) {
    const auto parent = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent, and there is no folder to create.
    if (!parent.empty()) std::filesystem::create_directories(parent);
  }
  AtomicFile::Write(path, text);
}

void YamlText::LogReadFailure(const std::type_info& type, std::string_view text, const std::exception& failure) {
  services::LogSeam::LogMessage(3, detail::ReadFailureText("YAML", type, text, failure.what()));
}

void YamlText::LogWriteFailure(const std::type_info& type) {
  services::LogSeam::LogMessage(3, "YAML writing failed for " + detail::TypeName(type));
}

}  // namespace util
