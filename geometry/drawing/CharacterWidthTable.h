// CharacterWidthTable: character advance widths of one font face, in units of the font size,
// with which the document recorder measures text without a display.
//
// Two tables are shared process-wide: the table of one named face (used when a font's face
// equals its name) and the default table. Both start as the built-in tables generated from the
// DejaVu Sans fonts (regular as the default, bold as the named face "DejaVu Sans Bold"), the same
// fonts the platform canvas draws with, so measured and drawn text agree. The host may replace
// either at start-up; tables are only read while drawing.
#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace geometry {

class CharacterWidthTable {
 public:
  // An unnamed table with no widths yet.
  CharacterWidthTable(double defaultWidth, double lineHeight) : lineHeight_(lineHeight), defaultWidth_(defaultWidth) {}

  // Reads a JSON object from single characters to widths. The line height is the largest width
  // and the default width the mean width. std::invalid_argument for text that is not such an
  // object or that holds no width.
  [[nodiscard]] static std::shared_ptr<CharacterWidthTable> Load(std::string name, std::istream& stream);

  [[nodiscard]] const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  [[nodiscard]] const std::unordered_map<char32_t, double>& Widths() const { return widths_; }
  void SetWidth(char32_t character, double width) { widths_[character] = width; }
  [[nodiscard]] double LineHeight() const { return lineHeight_; }
  [[nodiscard]] double DefaultWidth() const { return defaultWidth_; }

  // The character's width, or the default width for a character not in the table.
  [[nodiscard]] double WidthOf(char32_t character) const;
  // The sum of the widths of the text's code points (UTF-8; each malformed part counts as one
  // replacement character, as util::Utf8 reads it).
  [[nodiscard]] double WidthOfText(std::string_view text) const;

  // The table of the named face, or none.
  [[nodiscard]] static std::shared_ptr<const CharacterWidthTable> FaceTable();
  static void SetFaceTable(std::shared_ptr<const CharacterWidthTable> table);
  // The table used for every other face, or none.
  [[nodiscard]] static std::shared_ptr<const CharacterWidthTable> DefaultTable();
  static void SetDefaultTable(std::shared_ptr<const CharacterWidthTable> table);
  // Installs the built-in tables in both places (as at process start).
  static void InstallBuiltInTables();

  // The table for a font face: the face table when the face equals its name (an absent face or
  // an absent face table never match), else the default table. std::logic_error when that table
  // is not installed.
  [[nodiscard]] static std::shared_ptr<const CharacterWidthTable> ForFace(const std::optional<std::string>& face);

 private:
  std::string name_;
  std::unordered_map<char32_t, double> widths_;
  double lineHeight_;
  double defaultWidth_;
};

}  // namespace geometry
