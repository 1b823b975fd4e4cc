// Theme: the control framework's abstract theme, the one place where the look of the
// application is decided. It reads the platform's display environment and answers fonts, pens,
// tints, fixed metrics, the dark-style test and the default control style to everything that
// draws; the application derives its one concrete theme from it.
//
// Nothing is cached: every colour, font and style is built afresh on each call from the
// environment's current dark-style answer, so switching the platform's style restyles the
// screens that ask again, without a restart. Members that need the environment fail with
// services::NullReferenceError while none is set; fonts need the published framework options
// (util::FrameworkOptions) for their families and fail the same way without them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "geometry/drawing/ColorShades.h"
#include "geometry/drawing/FontSpec.h"
#include "geometry/values/ColorRgba.h"
#include "geometry/values/PaletteColors.h"
#include "ui/framework/theme/ControlStyle.h"
#include "ui/framework/theme/DisplayEnvironment.h"
#include "ui/framework/theme/LayoutMetrics.h"

namespace geometry {
class Pen;
}

namespace ui::framework {

// A font of the theme that may differ by device kind: the family used on every device kind but
// 4, the family used on kind 4, and the face that the font is given.
struct FontChoice {
  std::string Family;
  std::string AlternativeFamily;
  std::string Face;

  friend bool operator==(const FontChoice&, const FontChoice&) = default;
};

class Theme {
 public:
  virtual ~Theme() = default;
  Theme(const Theme&) = delete;
  Theme& operator=(const Theme&) = delete;

  // --- The current theme ---

  // Throws services::NullReferenceError while none is set.
  [[nodiscard]] static std::shared_ptr<Theme> Current();
  // Replaces the current theme; safe from any thread, readers see the old or the new one whole.
  static void SetCurrent(std::shared_ptr<Theme> theme);

  // --- The display environment ---

  // Set by start-up right after construction, before the theme is published.
  [[nodiscard]] const std::shared_ptr<DisplayEnvironment>& Environment() const { return environment_; }
  void SetEnvironment(std::shared_ptr<DisplayEnvironment> environment) { environment_ = std::move(environment); }
  // The environment's dark-style answer, asked afresh.
  [[nodiscard]] bool PlatformStyleOption() const;

  // --- Overridable members ---

  // The base answers a copy of the stored default style, which is empty. Also known as
  // DefaultControlStyle.
  [[nodiscard]] virtual ControlStyle DefaultStyle() const;
  // Whether pages take the page flag when they are made; the base answers false. Also known as
  // RootPageFlag.
  [[nodiscard]] virtual bool PageFlag() const;
  // Half the height of a row; the base answers half of RowHeight (22).
  [[nodiscard]] virtual double HalfRowSpan() const;
  // The emphasis colour of drawings; the base answers the accent colour.
  [[nodiscard]] virtual geometry::ColorRgba SurfaceColor() const;
  // The accent colour of strokes, tints and labelled controls; the base answers the background
  // shades' blue (70, 119, 160).
  [[nodiscard]] virtual geometry::ColorRgba AccentColor() const;
  // The border colour of text inputs and the background of a new text view; the base answers
  // the plain background: the overlay base in dark style, white in light style.
  [[nodiscard]] virtual geometry::ColorRgba InputFieldColor() const;
  // The inset of a row's content from its edges, which every concrete theme supplies.
  [[nodiscard]] virtual double RowInset() const = 0;

  // --- Colours and pens ---

  // New pens of the accent colour, widths 1 and 2.
  [[nodiscard]] std::shared_ptr<geometry::Pen> AccentStroke1() const;
  [[nodiscard]] std::shared_ptr<geometry::Pen> AccentStroke2() const;
  // The accent colour blended toward (70, 119, 160) by 0.25, 0.5 and 0.75.
  [[nodiscard]] geometry::ColorRgba AccentTint25() const;
  [[nodiscard]] geometry::ColorRgba AccentTint50() const;
  [[nodiscard]] geometry::ColorRgba AccentTint75() const;
  // The highlight yellow (246, 199, 55): in dark style blended toward black by the
  // single-precision 0.2, in light style as it is.
  [[nodiscard]] geometry::ColorRgba HighlightFill() const;
  // The highlight yellow blended toward black by the single-precision 0.9 (dark) or 0.6 (light).
  [[nodiscard]] geometry::ColorRgba HighlightInk() const;
  // (black, g, white) with g = (10, 10, 10) on a phone (device kind 1), (30, 30, 30) otherwise.
  [[nodiscard]] geometry::ColorShades OverlayColors() const;

  [[nodiscard]] static constexpr geometry::ColorRgba White() { return geometry::ColorRgba::White; }
  // Transparent white.
  [[nodiscard]] static constexpr geometry::ColorRgba Transparent() { return geometry::ColorRgba::Transparent; }
  [[nodiscard]] static constexpr double Zero() { return 0.0; }

  // (black, white, (70, 119, 160)).
  [[nodiscard]] const geometry::ColorShades& BackgroundShades() const { return backgroundShades_; }
  [[nodiscard]] const ControlStyle& StoredDefaultStyle() const { return storedDefaultStyle_; }

  // --- Fonts (new on every call; style 0, no face unless stated) ---

  // First family (the system font family of the framework options).
  [[nodiscard]] geometry::FontSpec Font12() const;
  [[nodiscard]] geometry::FontSpec Font14() const;
  [[nodiscard]] geometry::FontSpec Font16() const;
  [[nodiscard]] geometry::FontSpec Font18() const;
  [[nodiscard]] geometry::FontSpec Font22() const;
  // Second family (the bold font family of the framework options).
  [[nodiscard]] geometry::FontSpec FontB12() const;
  [[nodiscard]] geometry::FontSpec FontB14() const;
  // FontChoiceA at the given size, through FontFromChoice.
  [[nodiscard]] geometry::FontSpec TitleFont(double size) const;
  [[nodiscard]] geometry::FontSpec TitleFont22() const;
  // A font of the size in the choice's alternative family when the device kind is 4 and in its
  // general family otherwise, with the choice's face.
  [[nodiscard]] geometry::FontSpec FontFromChoice(const FontChoice& choice, double size) const;

  // The title fonts' choice: the stand-in platform's bold face, named as the document recorder's
  // bold width table is, so titles measure alike in documents and on screen.
  [[nodiscard]] static FontChoice FontChoiceA();
  // The share activity glyph's choice: the stand-in platform's book face.
  [[nodiscard]] static FontChoice FontChoiceB();

  // --- Width breakpoints ---

  [[nodiscard]] double CompactWidth() const { return compactWidth_; }
  [[nodiscard]] double RegularWidth() const { return regularWidth_; }
  [[nodiscard]] double LargeWidth() const { return largeWidth_; }
  [[nodiscard]] double WideWidth() const { return wideWidth_; }

  // --- Fixed metrics, in points ---

  static constexpr double HalfPoint = 0.5;
  static constexpr double OnePoint = 1.0;
  static constexpr double OneAndHalfPoints = 1.5;
  static constexpr double TwoPoints = 2.0;
  static constexpr double TwoAndHalfPoints = 2.5;
  static constexpr double FourPoints = 4.0;
  static constexpr float TwoPointsSingle = 2.0F;
  static constexpr double CornerValue = 5.0;
  static constexpr double CornerValueB = 5.0;
  static constexpr double RowHeight = 44.0;
  static constexpr double SixRows = 264.0;
  static constexpr double Metric52 = 52.0;
  // A third of a row, snapped: 15.
  [[nodiscard]] static double RowThird() { return LayoutMetrics::Snap(RowHeight / 3.0); }
  // Half of RowThird (7.5), snapped to the even 8.
  [[nodiscard]] static double RowSixth() { return LayoutMetrics::Snap(RowThird() * 0.5); }
  // A third of RowThird: 5.
  [[nodiscard]] static double RowThirdSplit() { return LayoutMetrics::Snap(RowThird() / 3.0); }
  // 1.2 rows (52.8), snapped: 53.
  [[nodiscard]] static double ControlHeight() { return LayoutMetrics::Snap(RowHeight * 1.2); }
  // 1.5 rows: 66.
  [[nodiscard]] static double TallRow() { return LayoutMetrics::Snap(RowHeight * 1.5); }
  // A new pair of single-precision RowSixth values (8, 8). Throws services::NullReferenceError
  // while no theme is current.
  [[nodiscard]] static std::array<float, 2> HalfRowInset();

 protected:
  Theme() = default;
  explicit Theme(std::shared_ptr<DisplayEnvironment> environment) : environment_(std::move(environment)) {}

  // The environment; throws services::NullReferenceError while none is set.
  [[nodiscard]] const DisplayEnvironment& RequireEnvironment() const;

 private:
  std::shared_ptr<DisplayEnvironment> environment_;
  ControlStyle storedDefaultStyle_;
  geometry::ColorShades backgroundShades_{geometry::ColorRgba::Black, geometry::ColorRgba::White,
                                          geometry::PaletteColors::Blue};
  double compactWidth_ = 300.0;
  double regularWidth_ = 400.0;
  double largeWidth_ = 600.0;
  double wideWidth_ = 768.0;
};

}  // namespace ui::framework
