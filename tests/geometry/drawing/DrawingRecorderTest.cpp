// Tests of the SVG document recorder: numbers, transforms, shapes, styles, texts and failures.
#include "geometry/drawing/DrawingRecorder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/CharacterWidthTable.h"
#include "geometry/drawing/DrawingPath.h"
#include "geometry/drawing/FontSpec.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "numeric/DoubleVector.h"
#include "numeric/TransformMatrix.h"
#include "services/guard/Exceptions.h"
#include "util/base/Utf8.h"

namespace geometry {
namespace {

// Draws on a DrawingRecorder and compares what it stored: the path data and style text of its
// elements, the pending outlines, the transform and the finished document. Data and StyleOf cut
// the part under test out of an element, and CssRules parses the style block back, so escaping is
// judged by what a reader gets from it. The width tables are static state shared between tests, so
// the RecorderText fixture swaps in simple widths and puts the built-in ones back afterwards.
constexpr double kPi = std::numbers::pi;

// The path data of element i.
std::string Data(const DrawingRecorder& recorder, std::size_t i = 0) {
  const std::string& element = recorder.Elements().at(i);
  // Adds 3 to step over d=" and land on the first character of the data. The first match counts,
  // so no attribute whose name ends in d may come before the path data.
  const auto start = element.find("d=\"") + 3;
  return element.substr(start, element.find('"', start) - start);
}

// The style text behind the first class name of element i.
std::string StyleOf(const DrawingRecorder& recorder, std::size_t i = 0) {
  const std::string& element = recorder.Elements().at(i);
  const auto start = element.find("class=\"") + 7;
  // Stops at a space or a quote, so an element with several classes yields its first one: class="a
  // b" gives a.
  const std::string id = element.substr(start, element.find_first_of(" \"", start) - start);
  for (const auto& [styleId, text] : recorder.Styles()) {
    if (styleId == id) return text;
  }
  return "<no style " + id + ">";
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  // Moves on by one character, so overlapping matches count too: "aa" is found twice in "aaa".
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(DrawingRecorder, WritesShapesWithCoordinatesRoundedToOneDecimal) {
  struct Case {
    const char* source;
    void (*draw)(DrawingRecorder&, const Pen*);
    const char* data;
  } const cases[] = {
      {"line, 5.06 rounds to 5.1", [](DrawingRecorder& r, const Pen* p) { r.DrawLine(p, 0, 0, 10.04, 5.06); },
       "M0,0 L10,5.1"},
      {"rectangle after a translation",
       [](DrawingRecorder& r, const Pen* p) {
         r.Translate(10, 20);
         r.DrawRectangle(p, 0, 0, 5, 5);
       },
       "M10,20 L15,20 L15,25 L10,25 Z"},
      {"a scale applies to a later translation",
       [](DrawingRecorder& r, const Pen* p) {
         // With x' = 2 * (x + 1), the ends 0 and 1 land at 2 and 4. Had the translation been
         // applied after the scale, they would be 1 and 3.
         r.Scale(2, 2);
         r.Translate(1, 0);
         r.DrawLine(p, 0, 0, 1, 0);
       },
       "M2,0 L4,0"},
      {"translate after rotate moves along the rotated x axis (down the page)",
       [](DrawingRecorder& r, const Pen* p) {
         // A quarter turn takes (10, 0) to (0, 10), and y grows downwards, so both ends of the
         // zero-length line land at (0, 10). Such a line is still recorded.
         r.Rotate(kPi / 2);
         r.Translate(10, 0);
         r.DrawLine(p, 0, 0, 0, 0);
       },
       "M0,10 L0,10"},
      {"circle: start (0, 5), radii 5, diameter (10, 0), return (-10, 0)",
       [](DrawingRecorder& r, const Pen* p) { r.DrawEllipse(p, 0, 0, 10, 10); },
       "M0,5 a5,5 0 1,0 10,0 a5,5 0 1,0 -10,0 Z"},
      {"rounded rectangle: four edge-and-corner segments from the top edge",
       [](DrawingRecorder& r, const Pen* p) { r.DrawRoundedRectangle(p, 0, 0, 20, 10, 2); },
       "M2,0 L18,0 A2,2 0 0,1 20,2 L20,2 L20,8 A2,2 0 0,1 18,10 L18,10 L2,10 A2,2 0 0,1 0,8 L0,8 L0,2 "
       "A2,2 0 0,1 2,0 Z"},
      {"rounded rectangle: a radius past half the shorter side is clamped to it",
       [](DrawingRecorder& r, const Pen* p) { r.DrawRoundedRectangle(p, 0, 0, 20, 10, 8); },
       "M5,0 L15,0 A5,5 0 0,1 20,5 L20,5 L20,5 A5,5 0 0,1 15,10 L15,10 L5,10 A5,5 0 0,1 0,5 L0,5 L0,5 "
       "A5,5 0 0,1 5,0 Z"},
      {"arc of sweep pi: small-arc flag", [](DrawingRecorder& r, const Pen* p) {
         // A sweep of exactly pi is not more than half a turn, so the large-arc flag stays 0. The
         // tiny rounding error in sin(pi) disappears in the one-decimal output.
         r.DrawArc(p, 0, 0, 10, 0, kPi, ArcDirection::Forward);
       },
       "M10,0 A10,10 0 0,1 -10,0"},
      {"arc of sweep 3.2: large-arc flag", [](DrawingRecorder& r, const Pen* p) {
         // 3.2 exceeds pi, so the large-arc flag is 1. The end point (-9.98, -0.58) is written as
         // -10,-0.6.
         r.DrawArc(p, 0, 0, 10, 0, 3.2, ArcDirection::Forward);
       },
       "M10,0 A10,10 0 1,1 -10,-0.6"},
      {"reverse direction clears the sweep flag", [](DrawingRecorder& r, const Pen* p) {
         r.DrawArc(p, 0, 0, 10, 0, kPi / 2, ArcDirection::Reverse);
       },
       "M10,0 A10,10 0 0,0 0,10"},
      {"negative sweep: its magnitude sets the large-arc flag, its sign the direction",
       [](DrawingRecorder& r, const Pen* p) { r.DrawArc(p, 0, 0, 10, 0, -1.5 * kPi, ArcDirection::Forward); },
       "M10,0 A10,10 0 1,0 0,10"},
      {"a mirroring transform flips the sweep flag", [](DrawingRecorder& r, const Pen* p) {
         // Mirroring moves the start from (10, 0) to (-10, 0) and reverses the sense of turning,
         // so the forward arc needs sweep flag 0 to bulge to the correct side.
         r.Scale(-1, 1);
         r.DrawArc(p, 0, 0, 10, 0, kPi / 2, ArcDirection::Forward);
       },
       "M-10,0 A10,10 0 0,0 0,10"},
      {"full circle: two half arcs through the opposite point", [](DrawingRecorder& r, const Pen* p) {
         // An SVG arc whose start and end coincide is not drawn, so a full turn is split at (-10,
         // 0) into two arcs with distinct ends.
         r.DrawArc(p, 0, 0, 10, 0, 2 * kPi, ArcDirection::Forward);
       },
       "M10,0 A10,10 0 0,1 -10,0 A10,10 0 0,1 10,0"},
  };
  const auto pen = Pen::Create(ColorRgba::Black);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // A new recorder per row keeps the translations, scales and rotations of one case out of the
    // next.
    DrawingRecorder recorder(100, 100);
    c.draw(recorder, pen.get());
    ASSERT_EQ(1u, recorder.Elements().size());
    EXPECT_EQ(c.data, Data(recorder));
  }
}

TEST(DrawingRecorder, WritesPathsOneMoveToPerFigure) {
  DrawingRecorder recorder(100, 100);
  const auto pen = Pen::Create(ColorRgba::Black);
  DrawingPath hollow;
  const Vector2D outer[] = {{0, 0}, {10, 0}, {10, 10}};
  const Vector2D hole[] = {{2, 2}, {4, 2}, {4, 4}};
  hollow.AddFigure(outer);
  hollow.AddFigure(hole);
  // One Close covers both figures: each ends with a line back to its own first point and a Z, and
  // both stay in the same path element.
  hollow.Close();
  recorder.DrawPath(pen.get(), hollow);
  EXPECT_EQ("M0,0 L10,0 L10,10 L0,0 Z M2,2 L4,2 L4,4 L2,2 Z", Data(recorder));

  const double xs[] = {1.04, 2, 3};
  const double ys[] = {5, 6.06, 7};
  recorder.DrawPath(pen.get(), CoordinatePath(xs, ys));
  EXPECT_EQ("M1,5 L2,6.1 L3,7", Data(recorder, 1));

  const Vector2D figure[] = {{1, 1}, {2, 2}};
  recorder.DrawFigure(pen.get(), figure);
  EXPECT_EQ("M1,1 L2,2", Data(recorder, 2));
}

TEST(DrawingRecorder, WritesPenStylesOncePerDistinctStyle) {
  DrawingRecorder recorder(10, 10);
  // The colour takes alpha first, then red, green and blue. Alpha 128 becomes 128 / 255 = 0.502,
  // written 0.5; the width 1.25 is an exact tie between 1.2 and 1.3 and is written as 1.2.
  Pen halfRed(ColorRgba(128, 255, 0, 0), 1.25);
  recorder.DrawLine(&halfRed, 0, 0, 1, 1);
  recorder.DrawLine(&halfRed, 1, 1, 2, 2);
  EXPECT_EQ("stroke:rgba(255,0,0,0.5);stroke-width:1.2", StyleOf(recorder));
  EXPECT_EQ(1u, recorder.Styles().size());
  EXPECT_EQ(StyleOf(recorder, 0), StyleOf(recorder, 1));

  Pen crisp(ColorRgba(255, 0, 0, 0), 2);
  crisp.SetSmoothing(1);
  crisp.SetStrokeMode(1);
  recorder.DrawLine(&crisp, 0, 0, 1, 1);
  EXPECT_EQ("stroke:rgba(0,0,0,1);stroke-width:2;stroke-linejoin:round;shape-rendering:crispEdges",
            StyleOf(recorder, 2));
}

TEST(DrawingRecorder, StyleIdentifiersStartWithALetterAndNeverCollide) {
  DrawingRecorder recorder(10, 10);
  // FNV-1a of this style is 0x07c4b8ed; its Base64 form "7bjEBw==" (Python's base64) starts
  // with 7, which becomes h.
  EXPECT_EQ("hbjEBw", recorder.RegisterStyle({"fill:rgba(36,0,0,1)"}));
  // Two styles whose 32-bit hashes agree (found by a search over fill colours).
  const std::string first = recorder.RegisterStyle({"fill:rgba(2,93,30,1)"});
  // A clash of hashes must give the second style an identifier of its own, or its shapes would
  // take on the colour of the first. Registering the same text again has to find that identifier,
  // even after the clash.
  const std::string second = recorder.RegisterStyle({"fill:rgba(2,118,83,1)"});
  EXPECT_EQ("ifWEuw", first);
  EXPECT_NE(first, second);
  EXPECT_EQ(second, recorder.RegisterStyle({"fill:rgba(2,118,83,1)"}));
  // Tries many hashes, since a Base64 form can begin with a digit or another character that may
  // not start a class name; the identifier must begin with a letter all the same.
  for (int i = 0; i < 2000; ++i) {
    const std::string id = recorder.RegisterStyle({"stroke-width:" + std::to_string(i)});
    ASSERT_TRUE(std::isalpha(static_cast<unsigned char>(id[0]))) << id;
  }
  // 1 + 2 + 2000 entries: the repeated registration above added none.
  EXPECT_EQ(2003u, recorder.Styles().size());
}

TEST(DrawingRecorder, KeepsShapesWithoutAPenPendingUntilStroked) {
  DrawingRecorder recorder(10, 10);
  // A null pen is not an error here: the outline is collected and waits for StrokePending.
  recorder.DrawLine(nullptr, 0, 0, 1, 1);
  recorder.DrawRectangle(nullptr, 0, 0, 2, 2);
  EXPECT_TRUE(recorder.IsEmpty());
  EXPECT_EQ(Count(recorder.CreateRoot(), "<path"), 0);
  const auto pen = Pen::Create(ColorRgba::Blue);
  // The pending outlines go out as one path element with one pen, in the order they were drawn,
  // and the pending list is emptied. That is why the second call adds no element.
  recorder.StrokePending(pen.get());
  ASSERT_EQ(1u, recorder.Elements().size());
  EXPECT_EQ("M0,0 L1,1 M0,0 L2,0 L2,2 L0,2 Z", Data(recorder));
  EXPECT_TRUE(recorder.Pending().empty());
  recorder.StrokePending(pen.get());
  EXPECT_EQ(1u, recorder.Elements().size());
}

TEST(DrawingRecorder, FillsNeedASolidBrushAndFailWithoutATrace) {
  // A valid Brush that is not a SolidBrush, for the case where the cast fails. The null brush
  // further down has to give a different error.
  struct OtherBrush : Brush {
    StyleItemList ExtraAttributes() const override { return DefaultStyleItems(); }
    std::any ColorValue() const override { return {}; }
  } other;
  DrawingRecorder recorder(10, 10);
  try {
    recorder.FillRectangle(&other, 0, 0, 1, 1);
    FAIL() << "no failure";
  } catch (const services::InvalidCastError& failure) {
    EXPECT_STREQ("the document recorder fills with solid brushes only", failure.what());
  }
  EXPECT_THROW(recorder.FillEllipse(nullptr, 0, 0, 1, 1), services::NullReferenceError);
  // The brush has to be checked before a style is registered or a shape stored; otherwise a failed
  // fill would leave a stray entry in one of these three lists.
  EXPECT_TRUE(recorder.IsEmpty());
  EXPECT_TRUE(recorder.Styles().empty());
  EXPECT_TRUE(recorder.Pending().empty());

  const auto brush = SolidBrush::Create(ColorRgba::Red);
  recorder.FillRoundedRectangle(brush.get(), 0, 0, 4, 4, 1);
  EXPECT_EQ("fill:rgba(255,0,0,1)", StyleOf(recorder));
}

TEST(DrawingRecorder, RefusesWhatItCannotDraw) {
  // A path type the recorder does not know. It is refused with a null pen too, where a known shape
  // would be kept pending.
  struct OtherPath : PathGeometry {
  } path;
  DrawingRecorder recorder(10, 10);
  EXPECT_THROW(recorder.DrawPath(nullptr, path), services::NotImplementedError);
  EXPECT_THROW(recorder.FillRectangleSingle(nullptr, 0, 0, 1, 1), services::NotImplementedError);
  EXPECT_THROW(recorder.Shear(1, 0), services::NotImplementedError);
  EXPECT_THROW((void)recorder.Snapshot(), services::NotImplementedError);
  // Shadows and clip regions are accepted and leave nothing behind.
  recorder.BeginShadow(numeric::DoubleVector::CreateXY(0.5, 1), ColorRgba::Black, 2);
  recorder.EndShadow();
  recorder.BeginRegion(Box2D::Init(0, 0, 5, 5));
  recorder.EndRegion();
  EXPECT_TRUE(recorder.IsEmpty());
  try {
    recorder.RestoreState();
    FAIL() << "no failure";
  } catch (const services::InvalidOperationError& failure) {
    EXPECT_STREQ("RestoreState without a matching SaveState", failure.what());
  }
}

TEST(DrawingRecorder, SavesAndRestoresTheTransformAndReportsIt) {
  DrawingRecorder recorder(10, 10);
  // Saves the untouched identity transform, which the last check expects back as an empty
  // transform text.
  recorder.SaveState();
  recorder.Rotate(kPi / 2);
  recorder.Translate(3, 4);
  // The same composition through the matrix type: translation x rotation (applied on the left).
  const numeric::TransformMatrix expected = numeric::TransformMatrix::Multiply(
      numeric::TransformMatrix::TranslationXYZ(3, 4, 0), numeric::TransformMatrix::RotationZ(kPi / 2));
  const numeric::TransformMatrix actual = recorder.Transform();
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(expected.Element(r, c), actual.Element(r, c), 1e-12) << r << "," << c;
  }
  recorder.RestoreState();
  EXPECT_EQ("", recorder.TransformText());
}

TEST(DrawingRecorder, SetSizeTruncatesAndSaturates) {
  // Fractions are cut off towards zero, 10.9 to 10 and -3.7 to -3; NaN becomes 0, and 1e12 stops
  // at the largest 32-bit integer. A plain cast of NaN or 1e12 to int would be undefined behaviour
  // in C++.
  DrawingRecorder recorder(10.9, std::nan(""));
  EXPECT_EQ(10, recorder.PixelWidth());
  EXPECT_EQ(0, recorder.PixelHeight());
  recorder.SetSize(-3.7, 1e12, 2.0);
  EXPECT_EQ(-3, recorder.PixelWidth());
  EXPECT_EQ(2147483647, recorder.PixelHeight());
  EXPECT_EQ(2.0, recorder.PixelScale());
}

class RecorderText : public ::testing::Test {
 protected:
  void SetUp() override {
    auto table = std::make_shared<CharacterWidthTable>(0.5, 1.2);
    table->SetWidth(U'A', 0.7);
    CharacterWidthTable::SetDefaultTable(table);
  }
  // The installed tables outlive a test, so later tests would measure with these widths, or fail
  // without a table, if the built-in ones were not put back.
  void TearDown() override { CharacterWidthTable::InstallBuiltInTables(); }
};

TEST_F(RecorderText, MeasuresWithTheWidthTable) {
  DrawingRecorder recorder(1, 1);
  const numeric::DoubleVector size = recorder.MeasureText("AB", FontSpec("Sans", 10));
  EXPECT_DOUBLE_EQ(12.0, size.X());
  EXPECT_DOUBLE_EQ(12.0, size.Y());
  // Code points, not bytes: the Greek alpha is one character of default width.
  EXPECT_DOUBLE_EQ(5.0, recorder.MeasureText("\xCE\xB1", FontSpec("Sans", 10)).X());
  // A malformed part is one replacement character of the default width, and the byte that broke
  // it counts on its own: 5 + 7.
  EXPECT_DOUBLE_EQ(12.0, recorder.MeasureText("\xE2\x82" "A", FontSpec("Sans", 10)).X());
}

TEST_F(RecorderText, WritesTheTextCentredOnItsBoxWithTheTransform) {
  DrawingRecorder recorder(100, 100);
  const auto brush = SolidBrush::Create(ColorRgba::Black);
  // The y passed in is 20 and the text is 12 high, so the written y is the middle of its box, 20 -
  // 12 / 2 = 14. textLength carries the measured width, 7 + 5 = 12.
  recorder.DrawText("AB", FontSpec("Sans", 10), brush.get(), 5, 20);
  const std::string& plain = recorder.Elements().at(0);
  EXPECT_NE(std::string::npos, plain.find("x=\"5\" y=\"14\" textLength=\"12\"")) << plain;
  EXPECT_EQ(std::string::npos, plain.find("transform"));
  EXPECT_NE(std::string::npos, plain.find(">AB</text>"));

  // cos 0.5 = 0.878 and sin 0.5 = 0.479 give the first four matrix numbers. The translation runs
  // along the turned x axis: 1.234 * 0.878 = 1.08 and 1.234 * 0.479 = 0.59. Two decimals are kept
  // here, one more than for path coordinates.
  recorder.Rotate(0.5);
  recorder.Translate(1.234, 0);
  // Character 1 cannot appear in XML 1.0, even escaped, so it must come out as the replacement
  // character while the markup characters become entities.
  recorder.DrawText("<a & 'b'>\x01", FontSpec("Sans", 10), brush.get(), 0, 0);
  const std::string& turned = recorder.Elements().at(1);
  EXPECT_NE(std::string::npos, turned.find("transform=\"matrix(0.88,0.48,-0.48,0.88,1.08,0.59)\"")) << turned;
  EXPECT_NE(std::string::npos, turned.find(">&lt;a &amp; &apos;b&apos;&gt;\xEF\xBF\xBD</text>")) << turned;
}

TEST_F(RecorderText, FailsBeforeWritingWhenNoWidthTableIsInstalled) {
  CharacterWidthTable::SetDefaultTable(nullptr);
  DrawingRecorder recorder(10, 10);
  const auto brush = SolidBrush::Create(ColorRgba::Black);
  try {
    recorder.DrawText("x", FontSpec("Sans", 10), brush.get(), 0, 0);
    FAIL() << "no failure";
  } catch (const std::logic_error& failure) {
    EXPECT_STREQ("no default character-width table is installed: text cannot be measured", failure.what());
  }
  EXPECT_TRUE(recorder.IsEmpty());
  // The face table is used without the default one when the face matches, and an absent face
  // never matches it.
  auto face = std::make_shared<CharacterWidthTable>(1.0, 1.0);
  face->SetName("Face");
  CharacterWidthTable::SetFaceTable(face);
  // The fourth argument names the face and equals the table's name, so the width 1.0 * 10 = 10 is
  // found although no default table is installed.
  EXPECT_DOUBLE_EQ(10.0, recorder.MeasureText("x", FontSpec("Sans", 10, 0, "Face")).X());
  EXPECT_THROW((void)recorder.MeasureText("x", FontSpec("Sans", 10)), std::logic_error);
  CharacterWidthTable::SetFaceTable(nullptr);
  EXPECT_THROW((void)recorder.MeasureText("x", FontSpec("Sans", 10, 0, "Face")), std::logic_error);
}

// A CSS rule of the style block: its selector and the strings of its body, decoded.
struct CssRule {
  std::string selector;
  std::vector<std::string> strings;
};

// The style block of a document read as a CSS parser reads it (after the XML parser has undone
// the five entities): rules end at the first '}' outside a string, and a string ends at its
// closing quote, resolving backslash escapes ("\A " is a line feed). A line break inside a string
// ends it as a bad string, which fails the test.
std::vector<CssRule> CssRules(const std::string& document) {
  const std::string open = "<style type=\"text/css\">";
  const auto start = document.find(open) + open.size();
  std::string css = document.substr(start, document.find("</style>") - start);
  // The ampersand entity has to be undone last. Done first, the text "&amp;lt;" would be decoded
  // twice and end as "<" instead of "&lt;".
  for (const auto& [entity, plain] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"},
                                      {"&amp;", "&"}}) {
    // The search resumes one past the replaced character, so an ampersand just produced is not
    // read as the start of another entity.
    for (auto at = css.find(entity); at != std::string::npos; at = css.find(entity, at + 1)) {
      css.replace(at, std::string_view(entity).size(), plain);
    }
  }
  std::vector<CssRule> rules;
  CssRule rule;
  bool inBody = false;
  // Body text outside strings, such as property names, is dropped: the test needs just the strings
  // and the place where a rule ends.
  for (std::size_t i = 0; i < css.size(); ++i) {
    const char c = css[i];
    if (!inBody) {
      if (c == '{') {
        inBody = true;
      } else if (c != '\n') {
        rule.selector += c;
      }
    } else if (c == '\'' || c == '"') {
      std::string value;
      for (++i; i < css.size() && css[i] != c; ++i) {
        if (css[i] == '\n') {
          ADD_FAILURE() << "a line break ends the string \"" << value << "\"";
          return rules;
        }
        if (css[i] != '\\') {
          value += css[i];
          continue;
        }
        ++i;
        // A CSS escape takes up to six hex digits. Without any, the backslash stands for the next
        // character itself, as in an escaped quote.
        std::size_t digits = 0;
        const auto isHex = [&](std::size_t at) { return std::isxdigit(static_cast<unsigned char>(css[at])) != 0; };
        while (digits < 6 && i + digits < css.size() && isHex(i + digits)) ++digits;
        if (digits == 0) {
          value += css[i];
          continue;
        }
        const auto code = static_cast<char32_t>(std::stoul(css.substr(i, digits), nullptr, 16));
        // CSS reads an escaped code point 0 as the replacement character, so the same is done
        // here.
        util::Utf8::Append(value, code == 0 ? util::Utf8::kReplacementCharacter : code);
        i += digits;
        // One blank after a hex escape belongs to the escape. That is how a line feed followed by
        // 1 can be written: "\A 1", whereas "\A1" would be the single character U+00A1.
        if (i < css.size() && (css[i] == ' ' || css[i] == '\t' || css[i] == '\n')) ++i;
        // Steps back because the loop header advances once more; without it the character after
        // the escape would be lost.
        --i;
      }
      rule.strings.push_back(value);
    } else if (c == '}') {
      rules.push_back(rule);
      rule = CssRule{};
      inBody = false;
    }
  }
  // A rule without its closing brace is not in the result, so the caller's count of rules comes
  // out short.
  return rules;
}

TEST(DrawingRecorder, AFontFamilyNeverLeavesItsCssString) {
  struct Case {
    const char* source;
    // A std::string because one case holds a NUL byte: built with an explicit length, the text
    // does not end there.
    std::string family;
    std::string read;
  };
  const Case kCases[] = {
      {"quotes and backslashes", "A'B\\C\"", "A'B\\C\""},
      {"a line break and a brace that would close the rule", "Sans\n}.x{fill:red", "Sans\n}.x{fill:red"},
      {"other control characters", std::string("t\tr\r\x01\x1F\x7F" "f", 8), "t\tr\r\x01\x1F\x7F" "f"},
      {"a hex digit or a space after an escape", "\nA\n 1", "\nA\n 1"},
      {"NUL and malformed UTF-8", std::string("n\0\xFF", 3), "n\uFFFD\uFFFD"},
      {"markup characters", "<&>", "<&>"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.source);
    DrawingRecorder recorder(10, 10);
    const auto brush = SolidBrush::Create(ColorRgba::Black);
    recorder.DrawText("x", FontSpec(c.family, 10), brush.get(), 0, 0);
    const auto rules = CssRules(recorder.CreateRoot());
    // One rule per style, nothing more, and only the font's holds a string: the family.
    ASSERT_EQ(rules.size(), recorder.Styles().size());
    std::vector<std::string> strings;
    // A brace in the family that closed the rule early would leave an extra rule or a selector
    // that matches no style; the count above and the comparison below catch these.
    for (std::size_t i = 0; i < rules.size(); ++i) {
      EXPECT_EQ(rules[i].selector, "." + recorder.Styles()[i].first);
      strings.insert(strings.end(), rules[i].strings.begin(), rules[i].strings.end());
    }
    EXPECT_EQ(strings, std::vector<std::string>{c.read});
  }
}

TEST(DrawingRecorder, LeavesOutShapesAndTextsWithNumbersThatAreNotFinite) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* source;
    void (*draw)(DrawingRecorder&);
  } const cases[] = {
      {"line to NaN", [](DrawingRecorder& r) { r.DrawLine(Pen::Create(ColorRgba::Black).get(), 0, 0, kNaN, 1); }},
      {"pending line to infinity", [](DrawingRecorder& r) { r.DrawLine(nullptr, 0, 0, 1, kInf); }},
      {"rectangle of infinite width",
       [](DrawingRecorder& r) { r.FillRectangle(SolidBrush::Create(ColorRgba::Red).get(), 0, 0, kInf, 1); }},
      {"pen of NaN width",
       [](DrawingRecorder& r) {
         Pen pen(ColorRgba::Black, kNaN);
         r.DrawRectangle(&pen, 0, 0, 1, 1);
       }},
      {"ellipse of NaN height",
       [](DrawingRecorder& r) { r.FillEllipse(SolidBrush::Create(ColorRgba::Red).get(), 0, 0, 1, kNaN); }},
      {"rounded rectangle at infinity",
       [](DrawingRecorder& r) { r.DrawRoundedRectangle(Pen::Create(ColorRgba::Black).get(), -kInf, 0, 1, 1, 0.5); }},
      {"arc of NaN sweep",
       [](DrawingRecorder& r) {
         r.DrawArc(Pen::Create(ColorRgba::Black).get(), 0, 0, 1, 0, kNaN, ArcDirection::Forward);
       }},
      {"path through NaN",
       [](DrawingRecorder& r) {
         const Vector2D points[] = {{0, 0}, {kNaN, 1}, {2, 2}};
         r.DrawFigure(Pen::Create(ColorRgba::Black).get(), points);
       }},
      {"filled and outlined path with an infinite pen",
       [](DrawingRecorder& r) {
         // The shape and its fill are finite, but the infinite pen must keep out the whole path,
         // fill included.
         DrawingPath path;
         const Vector2D points[] = {{0, 0}, {1, 0}, {1, 1}};
         path.AddFigure(points);
         Pen pen(ColorRgba::Black, kInf);
         r.FillAndDrawPath(SolidBrush::Create(ColorRgba::Red).get(), &pen, path);
       }},
      {"coordinates that overflow once transformed",
       [](DrawingRecorder& r) {
         // The inputs are finite, but 1e10 * 1e300 = 1e310 exceeds the largest double, about
         // 1.8e308, so the check has to look at transformed coordinates.
         r.Scale(1e300, 1e300);
         r.DrawLine(Pen::Create(ColorRgba::Black).get(), 0, 0, 1e10, 1);
       }},
      {"text of NaN size",
       [](DrawingRecorder& r) {
         r.DrawText("a", FontSpec("Sans", kNaN), SolidBrush::Create(ColorRgba::Black).get(), 0, 0);
       }},
      {"text at infinity",
       [](DrawingRecorder& r) {
         r.DrawText("a", FontSpec("Sans", 10), SolidBrush::Create(ColorRgba::Black).get(), kInf, 0);
       }},
      {"text under an infinite transform",
       [](DrawingRecorder& r) {
         // Two finite moves of 1e308 add up to infinity in the transform itself.
         r.Translate(1e308, 0);
         r.Translate(1e308, 0);
         r.DrawText("a", FontSpec("Sans", 10), SolidBrush::Create(ColorRgba::Black).get(), 0, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    DrawingRecorder recorder(10, 10);
    // The matching restore undoes any scale or translation a case made, so the finite line drawn
    // afterwards is judged under the identity transform.
    recorder.SaveState();
    c.draw(recorder);
    recorder.RestoreState();
    EXPECT_TRUE(recorder.IsEmpty());
    EXPECT_TRUE(recorder.Pending().empty());
    EXPECT_TRUE(recorder.Styles().empty()) << "no style is kept for what is left out";
    // A finite shape after it is still drawn.
    recorder.DrawLine(Pen::Create(ColorRgba::Black).get(), 0, 0, 1, 1);
    EXPECT_EQ(recorder.Elements().size(), 1u);
    const std::string document = recorder.CreateRoot();
    for (const char* bad : {"NaN", "nan", "Inf", "inf", "\x01"}) {
      EXPECT_EQ(document.find(bad), std::string::npos) << bad;
    }
  }
}

TEST(CharacterWidthTable, LoadsWidthsFromJson) {
  std::istringstream json(R"({"A": 0.7, "B": 0.5, "\u03b1": 0.6})");
  const auto table = CharacterWidthTable::Load("Test", json);
  EXPECT_EQ("Test", table->Name());
  EXPECT_DOUBLE_EQ(0.6, table->WidthOf(U'\u03b1'));
  EXPECT_DOUBLE_EQ(0.6, table->DefaultWidth());  // the mean width
  EXPECT_DOUBLE_EQ(0.7, table->LineHeight());   // the largest width
  // Z has no entry and falls back to the mean, (0.7 + 0.5 + 0.6) / 3 = 0.6.
  EXPECT_DOUBLE_EQ(0.6, table->WidthOf(U'Z'));

  std::istringstream bad(R"({"AB": 1})");
  try {
    (void)CharacterWidthTable::Load("Bad", bad);
    FAIL() << "no failure";
  } catch (const std::invalid_argument& failure) {
    EXPECT_STREQ("character widths of 'Bad': entry 'AB' is not a single character with a number", failure.what());
  }
}

TEST(CharacterWidthTable, BuiltInTableHoldsTheDejaVuSansAdvanceWidths) {
  // Advance widths of DejaVu Sans in font units of its 2048-unit em (the font's hmtx table):
  // space 651, A 1401, M 1767, digits 1303, W 2025; ascender 1901, descender 483.
  const auto table = CharacterWidthTable::DefaultTable();
  ASSERT_TRUE(table);
  EXPECT_EQ("DejaVu Sans", table->Name());
  struct Case {
    char32_t character;
    double units;
  } const cases[] = {{U' ', 651}, {U'A', 1401}, {U'M', 1767}, {U'0', 1303}, {U'W', 2025}};
  // Widths are fractions of the em, for A 1401 / 2048 = 0.684, so measuring needs just a
  // multiplication by the font size.
  for (const Case& c : cases) EXPECT_NEAR(c.units / 2048.0, table->WidthOf(c.character), 1e-9);
  EXPECT_NEAR((1901.0 + 483.0) / 2048.0, table->LineHeight(), 1e-12);
  EXPECT_EQ("DejaVu Sans Bold", CharacterWidthTable::FaceTable()->Name());
}

}  // namespace
}  // namespace geometry
