// The pinned fonts: the two DejaVu Sans files shipped as resources, their metrics and their
// glyph advances, and fonts of a family at a size.
//
// Only these files are ever read (through FreeType, never a system font lookup), so measured
// text is the same on every machine and agrees with the document recorder's width tables, which
// were made from the same files. The metrics follow one rule that tests can compute: advances
// are the fonts' unhinted design advances scaled by size / units per em, with no kerning,
// ligatures or shaping; a text's width is the sum of its advances and its height ascender −
// descender.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/AttributedText.h"
#include "platform/kit/Rect.h"

namespace util {
class IContentSource;
}

namespace platform {

namespace detail {
struct FontFileBackend;
}

// One loaded font file with its design metrics (in font units).
class FontFile {
 public:
  // Reads the named resource of the source and names the face `family`. A missing resource or a
  // file FreeType cannot read is a std::runtime_error naming the resource.
  [[nodiscard]] static std::shared_ptr<const FontFile> Load(const util::IContentSource& source,
                                                            std::string_view resourceName, std::string family);
  ~FontFile();
  FontFile(const FontFile&) = delete;
  FontFile& operator=(const FontFile&) = delete;

  [[nodiscard]] const std::string& Family() const;
  [[nodiscard]] const std::string& ResourceName() const;
  [[nodiscard]] int UnitsPerEm() const;
  [[nodiscard]] int Ascender() const;   // positive, above the baseline
  [[nodiscard]] int Descender() const;  // negative, below the baseline
  // The glyph of the code point; 0 (the font's missing glyph) when the font has none.
  [[nodiscard]] std::uint32_t GlyphOf(char32_t codePoint) const;
  // The unhinted advance of a glyph in font units (0 for a glyph number the font lacks).
  [[nodiscard]] int AdvanceOfGlyph(std::uint32_t glyph) const;

  [[nodiscard]] const detail::FontFileBackend& Backend() const { return *backend_; }

 private:
  explicit FontFile(std::unique_ptr<detail::FontFileBackend> backend);
  std::unique_ptr<detail::FontFileBackend> backend_;
};

enum class TextStyle : int {
  Body = 0,
};

// Symbolic traits of a font descriptor, with the platform's numbers.
enum class FontTraits : std::uint32_t {
  None = 0,
  Bold = 2,
};

// A pinned font at a size in points.
class Font {
 public:
  static constexpr std::string_view kRegularFamily = "DejaVu Sans";
  static constexpr std::string_view kBoldFamily = "DejaVu Sans Bold";
  static constexpr double kBodySize = 17;

  // The font of the family (compared ordinally) at the size, or none for an unknown family.
  // std::invalid_argument for a size that is not a positive finite number. The first call loads
  // the fonts from util::ContentSource::Current(); a missing or malformed font file is a
  // std::runtime_error naming it.
  [[nodiscard]] static std::optional<Font> Named(std::string_view family, double size);
  // The font the system uses for a text style: DejaVu Sans at 17 points for the body.
  [[nodiscard]] static Font Preferred(TextStyle style);
  // The font a descriptor describes: its family, or the bold family when the family is DejaVu
  // Sans and the descriptor asks for bold. None for an unknown family or an italic face.
  [[nodiscard]] static std::optional<Font> FromDescriptor(const FontDescriptor& descriptor);
  // The known family names.
  [[nodiscard]] static std::vector<std::string> FamilyNames();

  [[nodiscard]] FontDescriptor Descriptor() const;
  // The font with the traits: the bold family for Bold, the regular one for None.
  [[nodiscard]] Font WithTraits(FontTraits traits) const;
  [[nodiscard]] FontTraits Traits() const;

  [[nodiscard]] const std::string& FamilyName() const { return file_->Family(); }
  [[nodiscard]] double PointSize() const { return size_; }
  // size × design ascender / units per em: 1901 / 2048 × size for both files.
  [[nodiscard]] double Ascender() const;
  // Negative: size × design descender / units per em.
  [[nodiscard]] double Descender() const;
  [[nodiscard]] double LineHeight() const { return Ascender() - Descender(); }
  // The text-layout metrics: the ascent and a positive descent.
  [[nodiscard]] double Ascent() const { return Ascender(); }
  [[nodiscard]] double Descent() const { return -Descender(); }

  // Points per font unit: size / units per em.
  [[nodiscard]] double Scale() const;
  // The sum of the advances of the text's code points (UTF-8; malformed parts as U+FFFD, code
  // points the font lacks with the missing glyph's advance).
  [[nodiscard]] double WidthOf(std::string_view text) const;
  // Width and line height of the text; the empty text is (0, line height).
  [[nodiscard]] Size SizeOf(std::string_view text) const;

  [[nodiscard]] const FontFile& File() const { return *file_; }
  friend bool operator==(const Font& x, const Font& y) { return x.file_ == y.file_ && x.size_ == y.size_; }

 private:
  Font(std::shared_ptr<const FontFile> file, double size) : file_(std::move(file)), size_(size) {}
  std::shared_ptr<const FontFile> file_;
  double size_;
};

}  // namespace platform
