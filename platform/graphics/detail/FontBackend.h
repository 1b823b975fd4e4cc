// What a loaded font file holds behind FontFile: its design metrics, the advance table and the
// backend's font face that draws its glyphs. Only the graphics library's sources include this.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::detail {

struct FontFileBackend {
  std::string family;
  std::string resourceName;
  int unitsPerEm = 0;
  int ascender = 0;
  int descender = 0;
  std::unordered_map<char32_t, std::uint32_t> glyphOfCodePoint;
  std::vector<int> advanceOfGlyph;  // font units, unhinted
  // Owned; it keeps the FreeType face (and the file's bytes) alive until the backend lets it go.
  cairo_font_face_t* face = nullptr;

  FontFileBackend() = default;
  FontFileBackend(const FontFileBackend&) = delete;
  FontFileBackend& operator=(const FontFileBackend&) = delete;
  ~FontFileBackend() {
    if (face != nullptr) cairo_font_face_destroy(face);
  }
};

}  // namespace platform::detail
