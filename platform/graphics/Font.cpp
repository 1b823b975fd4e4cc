// The pinned font files, read with FreeType, and fonts at a size.
#include "platform/graphics/Font.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <cmath>
#include <istream>
#include <iterator>
#include <stdexcept>

#include "platform/graphics/detail/FontBackend.h"
#include "services/guard/DoubleText.h"
#include "services/guard/SharedSlot.h"
#include "util/base/Utf8.h"
#include "util/core/ContentSource.h"

namespace platform {

namespace {

// Loads two font files through FreeType, keeps their metrics in tables, and offers them as fonts
// at a size. FontFile::Load reads a resource, collects advances and the character map, and passes
// the FreeType objects to a cairo font face. Fonts() loads both files on first use and shares them
// through one registry slot. A Font pairs one of these files with a size, and its measurements are
// font units multiplied by Scale().
constexpr std::string_view kRegularResource = "fonts/DejaVuSans.ttf";
constexpr std::string_view kBoldResource = "fonts/DejaVuSans-Bold.ttf";

// The FreeType objects of one file. Each file has its own library instance, so no FreeType
// object is shared between files; the backend's font face owns this and ends it when the face
// is released for the last time.
struct FreeTypeFace {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  std::vector<unsigned char> bytes;  // the face reads the file from here
  // The face must end before its library, because ending the library also destroys the faces it
  // made. The null tests let a partly built object be destroyed when Load fails midway.
  ~FreeTypeFace() {
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

// Only the address of this key matters: cairo uses it to tell user data entries apart.
const cairo_user_data_key_t kFaceKey{};

// Cairo calls this with the pointer stored as user data when the font face is destroyed.
void ReleaseFreeTypeFace(void* p) { delete static_cast<FreeTypeFace*>(p); }

[[noreturn]] void FailToRead(std::string_view resourceName, const std::string& why) {
  throw std::runtime_error("cannot read the font file " + std::string(resourceName) + ": " + why);
}

// Font::Traits compares file pointers with these entries, so a font's identity as bold rests on
// sharing them.
struct Registry {
  std::shared_ptr<const FontFile> regular;
  std::shared_ptr<const FontFile> bold;
};

services::SharedSlot<const Registry>& RegistrySlot() {
  static services::SharedSlot<const Registry> slot;  // loaded on first use, then only read
  return slot;
}

const Registry& Fonts() {
  // Threads racing on the first use may both load; all go on with the first registry stored.
  // The registry is never replaced, so the reference stays valid for the process's life.
  if (auto registry = RegistrySlot().Load()) return *registry;
  const auto source = util::ContentSource::Current();
  auto made = std::make_shared<Registry>();
  // If either load throws, nothing has been stored, and the next call tries again from the start.
  made->regular = FontFile::Load(*source, kRegularResource, std::string(Font::kRegularFamily));
  made->bold = FontFile::Load(*source, kBoldResource, std::string(Font::kBoldFamily));
  return *RegistrySlot().StoreIfEmpty(std::move(made));
}

void CheckSize(double size) {
  if (!(std::isfinite(size) && size > 0)) {
    throw std::invalid_argument("the font size " + services::DoubleText(size) + " is not a positive number");
  }
}

}  // namespace

std::shared_ptr<const FontFile> FontFile::Load(const util::IContentSource& source, std::string_view resourceName,
                                               std::string family) {
  const auto stream = source.OpenResource(resourceName);
  if (!stream) FailToRead(resourceName, "there is no such resource");
  auto owned = std::make_unique<FreeTypeFace>();
  // FreeType does not copy a memory font, so this vector must stay unchanged for as long as the
  // face exists.
  owned->bytes.assign(std::istreambuf_iterator<char>(*stream), std::istreambuf_iterator<char>());
  if (FT_Init_FreeType(&owned->library) != 0) {
    // Cleared so that the destructor does not end a library that never started; the face is
    // treated the same way below.
    owned->library = nullptr;
    FailToRead(resourceName, "the font engine does not start");
  }
  if (FT_New_Memory_Face(owned->library, owned->bytes.data(), static_cast<FT_Long>(owned->bytes.size()), 0,
                         &owned->face) != 0) {
    owned->face = nullptr;
    FailToRead(resourceName, "it is not a font file");
  }
  FT_Face face = owned->face;
  // Each condition serves later code: Font::Scale divides by the units per em, and the walk over
  // characters uses the charmap selected here.
  if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0 || FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
    FailToRead(resourceName, "it is not a scalable font with a Unicode character map");
  }

  auto backend = std::make_unique<detail::FontFileBackend>();
  backend->family = std::move(family);
  backend->resourceName = std::string(resourceName);
  backend->unitsPerEm = face->units_per_EM;
  backend->ascender = face->ascender;
  backend->descender = face->descender;
  std::vector<FT_Fixed> advances(static_cast<std::size_t>(face->num_glyphs));
  // Without scaling, the advances come back in whole font units, one for each glyph index, so the
  // table serves every font size.
  if (FT_Get_Advances(face, 0, static_cast<FT_UInt>(face->num_glyphs), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING,
                      advances.data()) != 0) {
    FailToRead(resourceName, "its glyph advances cannot be read");
  }
  backend->advanceOfGlyph.assign(advances.begin(), advances.end());
  FT_UInt glyph = 0;
  // FreeType sets the glyph to 0 when the map has no further character, which ends the loop and
  // also covers an empty map.
  for (FT_ULong code = FT_Get_First_Char(face, &glyph); glyph != 0; code = FT_Get_Next_Char(face, code, &glyph)) {
    backend->glyphOfCodePoint.emplace(static_cast<char32_t>(code), glyph);
  }

  cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_NO_HINTING);
  // The cairo face may outlive this function, so the FreeType objects are tied to its lifetime. If
  // this fails, ownership stays with the unique_ptr.
  if (cairo_font_face_set_user_data(cairoFace, &kFaceKey, owned.get(), &ReleaseFreeTypeFace) !=
      CAIRO_STATUS_SUCCESS) {
    // The cairo face is dropped first because it refers to the FreeType face, which is freed when
    // the exception unwinds.
    cairo_font_face_destroy(cairoFace);
    FailToRead(resourceName, "the drawing backend cannot take it");
  }
  // Without this release the objects would be freed twice, here and by cairo's callback.
  owned.release();  // now owned by the backend's face
  backend->face = cairoFace;
  return std::shared_ptr<const FontFile>(new FontFile(std::move(backend)));
}

FontFile::FontFile(std::unique_ptr<detail::FontFileBackend> backend) : backend_(std::move(backend)) {}
FontFile::~FontFile() = default;

const std::string& FontFile::Family() const { return backend_->family; }
const std::string& FontFile::ResourceName() const { return backend_->resourceName; }
int FontFile::UnitsPerEm() const { return backend_->unitsPerEm; }
int FontFile::Ascender() const { return backend_->ascender; }
int FontFile::Descender() const { return backend_->descender; }

// A character the font lacks maps to glyph 0, the font's missing-glyph entry, so measuring it uses
// that glyph's advance instead of failing.
std::uint32_t FontFile::GlyphOf(char32_t codePoint) const {
  const auto found = backend_->glyphOfCodePoint.find(codePoint);
  return found == backend_->glyphOfCodePoint.end() ? 0 : found->second;
}

// An index past the table counts as zero width.
int FontFile::AdvanceOfGlyph(std::uint32_t glyph) const {
  return glyph < backend_->advanceOfGlyph.size() ? backend_->advanceOfGlyph[glyph] : 0;
}

// The size is checked before the name, so a bad size throws even for an unknown family. Names must
// match exactly.
std::optional<Font> Font::Named(std::string_view family, double size) {
  CheckSize(size);
  const Registry& fonts = Fonts();
  if (family == kRegularFamily) return Font(fonts.regular, size);
  if (family == kBoldFamily) return Font(fonts.bold, size);
  return std::nullopt;
}

Font Font::Preferred(TextStyle style) {
  switch (style) {
    case TextStyle::Body:
      break;
  }
  return Font(Fonts().regular, kBodySize);
}

// Italic is refused because neither file is selected for it. The bold flag can only add weight:
// the bold family with the flag unset still gives the bold font.
std::optional<Font> Font::FromDescriptor(const FontDescriptor& descriptor) {
  if (descriptor.italic) return std::nullopt;
  auto font = Named(descriptor.family, descriptor.size);
  if (font && descriptor.bold) return font->WithTraits(FontTraits::Bold);
  return font;
}

std::vector<std::string> Font::FamilyNames() { return {std::string(kRegularFamily), std::string(kBoldFamily)}; }

FontDescriptor Font::Descriptor() const {
  return FontDescriptor{FamilyName(), size_, Traits() == FontTraits::Bold, false};
}

// The trait alone picks the file, so asking for no trait turns a bold font into the regular one at
// the same size.
Font Font::WithTraits(FontTraits traits) const {
  const Registry& fonts = Fonts();
  return Font(traits == FontTraits::Bold ? fonts.bold : fonts.regular, size_);
}

// This compares pointers, not names, which works because the registry's files are never replaced.
FontTraits Font::Traits() const { return file_ == Fonts().bold ? FontTraits::Bold : FontTraits::None; }

// Points per font unit: size 16 with 2048 units per em gives 0.0078125, so an advance of 1024
// units measures 8 points.
double Font::Scale() const { return size_ / file_->UnitsPerEm(); }
double Font::Ascender() const { return file_->Ascender() * Scale(); }
double Font::Descender() const { return file_->Descender() * Scale(); }

double Font::WidthOf(std::string_view text) const {
  // Whole font units are summed exactly and scaled once.
  long long units = 0;
  // The loop has no increment of its own and relies on Decode to move i past each code point. Only
  // advances are added, with no kerning between pairs; empty text measures 0.
  for (std::size_t i = 0; i < text.size();) {
    units += file_->AdvanceOfGlyph(file_->GlyphOf(util::Utf8::Decode(text, i)));
  }
  return static_cast<double>(units) * Scale();
}

Size Font::SizeOf(std::string_view text) const { return {WidthOf(text), LineHeight()}; }

}  // namespace platform
