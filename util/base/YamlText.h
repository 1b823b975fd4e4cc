// The application's one YAML serialisation: records to YAML texts and files and back.
//
// Like JsonText.h this is the only header that brings the YAML library in; include it from source
// files that map a record, never from another header. A record is mapped explicitly by a
// YAML::convert<T> specialisation in its own source file. Every operation parses and emits with
// objects of its own call, so the writer and both readers are safe on any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include <yaml-cpp/yaml.h>

namespace util {

// How a read treats members of the text that the target type does not have.
enum class YamlReadMode {
  SkipUnknown,  // they are skipped (the default reader)
  Exact,        // they make the read fail with std::invalid_argument naming the member
};

class YamlText {
 public:
  // The YAML text of a value; members whose value is null are left out. A failure is logged at
  // level 3 with the type's name and thrown again.
  template <class T>
  static std::string Serialize(const T& value) {
    try {
      return Emit(YAML::Node(value));
    } catch (const std::exception&) {
      LogWriteFailure(typeid(T));
      throw;
    }
  }

  // The text read as T, unknown members skipped. A failure is logged at level 3 with the type,
  // the text's length and a short excerpt (never the whole text), and thrown again.
  template <class T>
  static T Deserialize(std::string_view text) {
    try {
      return Decode<T>(ParseText(text), YamlReadMode::SkipUnknown);
    } catch (const std::exception& failure) {
      LogReadFailure(typeid(T), text, failure);
      throw;
    }
  }

  // The file read as T. A missing file throws std::system_error; other failures (unreadable file,
  // malformed YAML, unknown members in Exact mode) reach the caller unlogged.
  template <class T>
  static T LoadFile(const std::string& path, YamlReadMode mode = YamlReadMode::SkipUnknown) {
    return Decode<T>(ParseText(ReadFile(path)), mode);
  }

  // LoadFile when the file exists, else T's default.
  template <class T>
  static T LoadFileIfExists(const std::string& path, YamlReadMode mode = YamlReadMode::SkipUnknown) {
    return FileExists(path) ? LoadFile<T>(path, mode) : T{};
  }
  template <class T>
  static T TryLoadFile(const std::string& path) {
    return LoadFileIfExists<T>(path, YamlReadMode::SkipUnknown);
  }
  template <class T>
  static T LoadFileExact(const std::string& path) {
    return LoadFile<T>(path, YamlReadMode::Exact);
  }

  // Writes the value's YAML text to the file, replacing it whole (never left half-written);
  // creates the file's folder first when asked.
  enum class Folder { Existing, Create };
  template <class T>
  static void SaveFile(const std::string& path, const T& value, Folder folder = Folder::Existing) {
    WriteFile(path, Serialize(value), folder);
  }

 private:
  template <class T>
  static T Decode(const YAML::Node& node, YamlReadMode mode) {
    T value = node.as<T>();
    if (mode == YamlReadMode::Exact) CheckNoUnknownMembers(node, YAML::Node(value), "");
    return value;
  }

  static YAML::Node ParseText(std::string_view text);
  static std::string Emit(const YAML::Node& node);
  // Every map key of `input` must also be a key of `known` (the value written back), at every
  // depth; `where` names the enclosing member for the message.
  static void CheckNoUnknownMembers(const YAML::Node& input, const YAML::Node& known, const std::string& where);
  static std::string ReadFile(const std::string& path);
  static bool FileExists(const std::string& path);
  static void WriteFile(const std::string& path, const std::string& text, Folder folder);
  static void LogReadFailure(const std::type_info& type, std::string_view text, const std::exception& failure);
  static void LogWriteFailure(const std::type_info& type);
};

}  // namespace util
