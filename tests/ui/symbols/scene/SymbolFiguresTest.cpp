// The member's section figure along the scene's band: what the figure and its view take from the
// design entry, the style set and the band, and one figure drawn by the section figure renderer.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SceneSections.h"
#include "SceneTestSupport.h"
#include "geometry/drawing/CharacterWidthTable.h"
#include "geometry/drawing/DocumentGraphics.h"
#include "geometry/drawing/Pen.h"
#include "geometry/figures/SectionFigure.h"
#include "geometry/figures/ThemePalette.h"
#include "numeric/TransformMatrix.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"
#include "services/core/TextRecord.h"
#include "services/guard/Exceptions.h"
#include "ui/symbols/scene/DrawingStyleSet.h"
#include "ui/symbols/scene/SymbolFigures.h"
#include "ui/symbols/scene/SymbolScene.h"

namespace ui::symbols {
namespace {

using numeric::DoubleVector;

using Entry = scenetest::DesignEntry;
using scenetest::IBeamOutline;

TEST(SymbolFigures, TheFigureTakesItsColoursAngleAndPlaceFromTheEntryStyleAndBand) {
  const scenetest::ThemeScope theme(false);
  const Entry entry;
  DrawingStyleSet style = DrawingStyleSet::CreateStandard();
  const SceneCurve curve{DoubleVector::FromSequence({0, 0.5, 1}), DoubleVector::FromSequence({0, 4, 0})};
  const auto [data, view] = SymbolFigures::BuildSectionFigure(entry, style, IBeamOutline(0), curve, 44, 312, 150);
  EXPECT_EQ(90, data.AngleDegrees) << "the placement's last number, rounded";
  EXPECT_TRUE(data.Outline.has_value());
  EXPECT_EQ(44.0, view.OriginX);
  EXPECT_EQ(150.0, view.OriginY);
  EXPECT_EQ(std::optional(312.0), view.FixedLength);
  EXPECT_EQ(1.0, view.Scale);
  EXPECT_TRUE(view.HasProfile);
  EXPECT_EQ(curve.Values, *view.ProfileY);
  // The band's pens, copied: the wide stroke under the profile line, the thin one the line.
  ASSERT_TRUE(data.Scheme.ProfileFillPen && data.Scheme.ProfilePen);
  EXPECT_EQ(style.WidePen->Width(), data.Scheme.ProfileFillPen->Width());
  EXPECT_NE(style.WidePen.get(), data.Scheme.ProfileFillPen.get());
  EXPECT_EQ(style.ThinPen->Color(), data.Scheme.ProfilePen->Color());
  // The standard set's thin line width 0.4 fades the palette 40 % toward the light background.
  ASSERT_EQ(std::optional(0.4), style.ThinLineWidth);
  const auto faded = geometry::figures::ThemePalette::BlendToward(geometry::figures::ThemePalette::ForName("Oak"),
                                                                   geometry::ColorRgba::White, 0.4);
  EXPECT_EQ(faded.Base, data.Scheme.ColorA);
  EXPECT_EQ(faded.Second, data.Scheme.ColorB);
  // A style set's own palette wins.
  style.Palette = geometry::figures::ThemePalette::ForName("Slate");
  const auto slate = SymbolFigures::BuildSectionFigure(entry, style, std::nullopt, std::nullopt, 0, 10, 0);
  EXPECT_EQ(style.Palette->Base, slate.first.Scheme.ColorA);
  EXPECT_FALSE(slate.second.HasProfile);
}

TEST(SymbolFigures, AnEntryWithoutAppearanceOrPlacementIsRefused) {
  const scenetest::ThemeScope theme(false);
  const DrawingStyleSet style = DrawingStyleSet::CreateStandard();
  Entry noAppearance;
  noAppearance.appearance.reset();
  Entry noPlacement;
  noPlacement.placement.reset();
  for (const Entry* entry : {&noAppearance, &noPlacement}) {
    EXPECT_THROW((void)SymbolFigures::BuildSectionFigure(*entry, style, std::nullopt, std::nullopt, 0, 10, 0),
                 services::NullReferenceError);
  }
  // A placement without a value leaves the section upright.
  Entry upright;
  upright.placement = SectionPlacement{};
  EXPECT_EQ(0, SymbolFigures::BuildSectionFigure(upright, style, std::nullopt, std::nullopt, 0, 10, 0)
                   .first.AngleDegrees);
}

// A member 6 m long drawn 312 long from x 44 on the centre line y 150, sagging 4 points at
// midspan, drawn by the section figure renderer as the scene draws its member.
TEST(MemberFigureSheet, MatchesItsGolden) {
  geometry::CharacterWidthTable::InstallBuiltInTables();
  constexpr double kColumn = 400.0;
  geometry::DrawingRecorder sheet(2.0 * kColumn, 300.0);
  geometry::DocumentGraphics graphics;
  scenetest::DrawLightAndDark(sheet, kColumn, [&](const char* /*title*/) {
    Entry entry;
    entry.placement = SectionPlacement{DoubleVector::FromSequence({0.0})};
    const SceneCurve curve{DoubleVector::FromSequence({0, 0.5, 1}), DoubleVector::FromSequence({0, 4, 0})};
    auto [data, view] = SymbolFigures::BuildSectionFigure(entry, DrawingStyleSet::CreateStandard(), IBeamOutline(0),
                                                          curve, 44, 312, 150);
    const geometry::figures::SectionFigure& figure = geometry::figures::SectionFigure::Instance();
    const numeric::TransformMatrix m = figure.ViewTransform(data, view, 312.0 / 6.0);
    (void)figure.Draw(graphics, sheet, data, view, m, services::TextRecord("Standard", 3),
                      numeric::UnitPreferences::Create());
  });
  scenetest::ExpectSheetMatchesGolden(sheet, "member-figure.svg");
}

}  // namespace
}  // namespace ui::symbols
