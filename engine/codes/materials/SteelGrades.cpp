// The built-in steel grades. Values are the minimum strengths of the standards, limits in mm,
// metric strengths in MPa, US strengths in ksi.
#include "engine/codes/materials/SteelGrades.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/codes/materials/MaterialFamily.h"
#include "engine/codes/materials/RegionCode.h"
#include "engine/codes/materials/TextKey.h"
#include "engine/codes/materials/detail/BuiltInGroups.h"
#include "engine/codes/materials/detail/CatalogueUnits.h"

namespace engine::codes {

namespace {

using detail::Gigapascal;
using detail::KilogramForcePerCubicMetre;
using detail::KipPerSquareInch;
using detail::Megapascal;
using detail::Millimetre;

// Texts that several records share; every other text belongs to one record.
constexpr std::string_view kA500 = "A500";
// Unlike the A500 records, the two A501 records need no shape in their grade text, because "Grade
// A" and "Grade B" already tell them apart.
constexpr std::string_view kA501 = "A501";
constexpr std::string_view kA529 = "A529";
// Shared by A53 and A501. The grade text alone therefore identifies no steel; it has to be read
// together with the designation.
constexpr std::string_view kGradeB = "Grade B";
constexpr std::string_view kGrade50 = "Grade 50";
// The three JIS texts serve twice in each Japanese record: as the prefix of its name and,
// unchanged, as its Standard.
constexpr std::string_view kJisG3101 = "JIS G 3101";
constexpr std::string_view kJisG3106 = "JIS G 3106";
constexpr std::string_view kJisG3136 = "JIS G 3136";

using Limits = std::initializer_list<std::pair<double, double>>;  // (limit in mm, strength in MPa)

// Appends one band per pair, in the order given, and leaves bands already in the list alone, so it
// can be called once per product kind. The limits must be written in ascending order: the strength
// comes from the first limit at or above the thickness, so a larger limit placed early would hide
// the smaller ones behind it.
void AddBands(std::vector<StrengthBand>& bands, std::int32_t kind, Limits limits) {
  for (const auto& [limit, strength] : limits) {
    bands.push_back(StrengthBand::Of(kind, Millimetre(limit), Megapascal(strength)));
  }
}

// Bands for every product, marked with kind 0. The finished vector is handed out as shared and
// const, so copies of a record can point to the same list and none of them can alter it.
StrengthBandList Bands(Limits limits) {
  std::vector<StrengthBand> bands;
  bands.reserve(limits.size());
  AddBands(bands, 0, limits);
  return std::make_shared<const std::vector<StrengthBand>>(std::move(bands));
}

// Sections (kind 1) first, then solid bars (kind 2).
StrengthBandList SectionAndBarBands(Limits sections, Limits bars) {
  // Both kinds share one list, each with its own ascending limits. The limits therefore start
  // again partway through: Grade 400 gives 17, 100 for sections and then 50, 100, 400 for bars. A
  // search has to filter by kind before it compares thicknesses.
  std::vector<StrengthBand> bands;
  bands.reserve(sections.size() + bars.size());
  AddBands(bands, 1, sections);
  AddBands(bands, 2, bars);
  return std::make_shared<const std::vector<StrengthBand>>(std::move(bands));
}

// "<prefix> <designation>" in one allocation.
std::string Joined(std::string_view prefix, std::string_view designation) {
  std::string name;
  // The extra 1 is the space: "IS 2062" and "E250" need 7 + 1 + 4 = 12 characters.
  name.reserve(prefix.size() + 1 + designation.size());
  return name.append(prefix).append(" ").append(designation);
}

// A structural steel, made at the end of the list, with the values every grade shares unless
// its table says otherwise.
MaterialRecord& Steel(std::vector<MaterialRecord>& list, std::string name, std::string_view region,
                      std::string_view designation) {
  // The reference points into the vector and is good only until the next record is added, since
  // growth may move the elements. Each helper therefore completes its record before another is
  // appended.
  MaterialRecord& r = list.emplace_back();
  r.Name = std::move(name);
  r.TypeKey = ToString(TextKey::StructuralSteel);
  r.Category = std::string(MaterialFamily::Steel);
  r.Region = std::string(region);
  r.Designation = std::string(designation);
  // These are defaults. A caller that needs other values overwrites them after this function
  // returns, as the European grades do with 210 GPa.
  r.ElasticModulus = Gigapascal(200);
  r.ShearModulus = Gigapascal(77.2);
  r.UnitWeight = KilogramForcePerCubicMetre(7850);
  return r;
}

// A US grade with single strengths, both in ksi. With no grade given, the Grade field stays as the
// new record had it. The returned reference lets the caller replace shared values, but only before
// the next record is added.
MaterialRecord& Us(std::vector<MaterialRecord>& list, std::string_view name, std::string_view designation,
                   std::optional<std::string_view> grade, double fy, double fu) {
  MaterialRecord& r = Steel(list, std::string(name), RegionCode::Us, designation);
  if (grade) r.Grade = std::string(*grade);
  r.YieldStrength = KipPerSquareInch(fy);
  r.TensileStrength = KipPerSquareInch(fu);
  return r;
}

// For standards that state the tensile strength as a span: A529 Grade 50 gets a yield strength of
// 50 ksi and a range of 65 to 100 ksi. TensileStrength is not set here, so readers of these
// records must look at the range.
void UsRange(std::vector<MaterialRecord>& list, std::string_view name, std::string_view designation,
             std::string_view grade, double fy, double fuMin, double fuMax) {
  MaterialRecord& r = Steel(list, std::string(name), RegionCode::Us, designation);
  r.Grade = std::string(grade);
  r.YieldStrength = KipPerSquareInch(fy);
  r.TensileStrengthRange = StrengthRange::Of(KipPerSquareInch(fuMin), KipPerSquareInch(fuMax));
}

// Yield and tensile strength have separate thickness limits and must be looked up separately. S235
// at 120 mm takes 195 MPa from the yield band closed by 150 and 350 MPa from the tensile band
// closed by 150; at 2 mm the closing limits are 16 and 3.
void Europe(std::vector<MaterialRecord>& list, std::string_view designation, Limits yield, Limits tensile) {
  MaterialRecord& r = Steel(list, Joined("EN 10025-2", designation), RegionCode::Europe, designation);
  r.ElasticModulus = Gigapascal(210);
  r.YieldStrengthBands = Bands(yield);
  r.TensileStrengthBands = Bands(tensile);
}

// The numbers in the parameter names are the band limits in mm, the same for each Indian grade.
// E250 at 30 mm falls in the band closed by 40 and yields at 240 MPa, while its tensile strength
// of 410 MPa holds for every thickness.
void India(std::vector<MaterialRecord>& list, std::string_view designation, double fy20, double fy40, double fy100,
           double fu) {
  MaterialRecord& r = Steel(list, Joined("IS 2062", designation), RegionCode::India, designation);
  r.YieldStrengthBands = Bands({{20, fy20}, {40, fy40}, {100, fy100}});
  r.TensileStrength = Megapascal(fu);
}

// Only the yield strength depends on thickness here; the one tensile range covers all bands.
void ChinaRange(std::vector<MaterialRecord>& list, std::string_view designation, Limits yield, double fuMin,
                double fuMax) {
  MaterialRecord& r = Steel(list, Joined("GB/T 700", designation), RegionCode::China, designation);
  r.YieldStrengthBands = Bands(yield);
  r.TensileStrengthRange = StrengthRange::Of(Megapascal(fuMin), Megapascal(fuMax));
}

void ChinaBanded(std::vector<MaterialRecord>& list, std::string_view designation, Limits yield, Limits tensile) {
  MaterialRecord& r = Steel(list, Joined("GB/T 1591", designation), RegionCode::China, designation);
  r.YieldStrengthBands = Bands(yield);
  r.TensileStrengthBands = Bands(tensile);
}

// Hollow sections carry one yield and one tensile strength, so no thickness is needed to read
// them.
void HollowSection(std::vector<MaterialRecord>& list, std::string_view designation, double fy, double fu) {
  MaterialRecord& r = Steel(list, Joined("AS/NZS 1163", designation), RegionCode::Australia, designation);
  r.YieldStrength = Megapascal(fy);
  r.TensileStrength = Megapascal(fu);
}

// The yield strength depends on the product kind and the thickness; the tensile strength fu is
// common to both kinds.
void SectionOrBar(std::vector<MaterialRecord>& list, std::string_view designation, Limits sections, Limits bars,
                  double fu) {
  MaterialRecord& r = Steel(list, Joined("AS/NZS 3679.1", designation), RegionCode::Australia, designation);
  r.YieldStrengthBands = SectionAndBarBands(sections, bars);
  r.TensileStrength = Megapascal(fu);
}

// Leaves the tensile strength to the caller, because it is a range for most grades and a single
// value for SS540. The standard is stored on its own as well as in the name.
MaterialRecord& Japan(std::vector<MaterialRecord>& list, std::string_view standard, std::string_view designation,
                      Limits yield) {
  MaterialRecord& r = Steel(list, Joined(standard, designation), RegionCode::Japan, designation);
  r.Standard = std::string(standard);
  r.YieldStrengthBands = Bands(yield);
  return r;
}

void JapanRange(std::vector<MaterialRecord>& list, std::string_view standard, std::string_view designation,
                Limits yield, double fuMin, double fuMax) {
  MaterialRecord& r = Japan(list, standard, designation, yield);
  r.TensileStrengthRange = StrengthRange::Of(Megapascal(fuMin), Megapascal(fuMax));
}

}  // namespace

namespace detail {

// This group must stay at exactly one record, since it is offered as the default grade.
void AppendUsDefaultGrade(std::vector<MaterialRecord>& list) { Us(list, "ASTM A36", "A36", std::nullopt, 36, 58); }

void AppendUsOtherGrades(std::vector<MaterialRecord>& list) {
  Us(list, "ASTM A53 Grade B", "A53", kGradeB, 35, 60);
  // The shape belongs to the grade text because the designation is A500 for both: round Grade B
  // yields at 42 ksi, rectangular at 46 ksi.
  Us(list, "ASTM A500 Grade B, round", kA500, "Grade B round", 42, 58);
  Us(list, "ASTM A500 Grade B, rectangular", kA500, "Grade B rectangular", 46, 58);
  Us(list, "ASTM A500 Grade C, rectangular", kA500, "Grade C rectangular", 50, 62);
  Us(list, "ASTM A501 Grade A", kA501, "Grade A", 36, 58);
  Us(list, "ASTM A501 Grade B", kA501, kGradeB, 50, 70);
  UsRange(list, "ASTM A529 Grade 50", kA529, kGrade50, 50, 65, 100);
  UsRange(list, "ASTM A529 Grade 55", kA529, "Grade 55", 55, 70, 100);
  Us(list, "ASTM A572 Grade 50", "A572", kGrade50, 50, 65);
  Us(list, "ASTM A992", "A992", std::nullopt, 50, 65);

  // The reference is used up before the next call to Us, which may move the records and leave it
  // dangling. Keep the changes to a record directly after the call that makes it.
  MaterialRecord& stainless = Us(list, "Stainless steel type 304", "Type 304", std::nullopt, 30, 75);
  stainless.TypeKey = ToString(TextKey::StainlessSteel);
  stainless.ElasticModulus = Gigapascal(193);
  stainless.UnitWeight = KilogramForcePerCubicMetre(7860);

  // Keeps the shared modulus of 200 GPa; only the type key and the unit weight differ from a
  // structural steel.
  MaterialRecord& tool = Us(list, "Tool steel L2", "L2", std::nullopt, 102, 116);
  tool.TypeKey = ToString(TextKey::ToolSteel);
  tool.UnitWeight = KilogramForcePerCubicMetre(7860);
}

void AppendEuropeGrades(std::vector<MaterialRecord>& list) {
  // Neighbouring bands with the same strength are kept apart, as at 63, 80 and 100 mm. A part 16
  // mm thick takes 235 MPa, and anything thicker up to 40 mm takes 225 MPa.
  Europe(list, "S235",
         {{16, 235}, {40, 225}, {63, 215}, {80, 215}, {100, 215}, {150, 195}, {200, 185}, {250, 175}, {400, 165}},
         {{3, 360}, {100, 360}, {150, 350}, {250, 340}, {400, 330}});
  Europe(list, "S275",
         {{16, 275}, {40, 265}, {63, 255}, {80, 245}, {100, 235}, {150, 225}, {200, 215}, {250, 205}, {400, 195}},
         {{3, 430}, {100, 410}, {150, 400}, {250, 380}, {400, 380}});
  Europe(list, "S355",
         {{16, 355}, {40, 345}, {63, 335}, {80, 325}, {100, 315}, {150, 295}, {200, 285}, {250, 275}, {400, 265}},
         {{3, 510}, {100, 470}, {150, 450}, {250, 450}, {400, 450}});
}

// The arguments are the yield strengths up to 20, 40 and 100 mm, then the tensile strength. No
// band closes above 100 mm.
void AppendIndiaGrades(std::vector<MaterialRecord>& list) {
  India(list, "E250", 250, 240, 230, 410);
  India(list, "E275", 275, 265, 255, 430);
  India(list, "E300", 300, 290, 280, 440);
  India(list, "E350", 350, 330, 320, 490);
  India(list, "E410", 410, 390, 380, 540);
  India(list, "E450", 450, 430, 420, 570);
  India(list, "E550", 550, 530, 520, 650);
  India(list, "E600", 600, 580, 570, 730);
  India(list, "E650", 650, 630, 620, 780);
}

// The first three grades belong to GB/T 700 and carry a tensile range; the rest belong to GB/T
// 1591 and carry tensile bands. The last limit shrinks as strength rises: 400 mm for Q345, 150 mm
// up to Q460, 100 mm for Q500 and Q550, and 80 mm for Q620 and Q690.
void AppendChinaGrades(std::vector<MaterialRecord>& list) {
  ChinaRange(list, "Q215", {{16, 215}, {40, 205}, {60, 195}, {100, 185}, {150, 175}, {200, 165}}, 335, 450);
  ChinaRange(list, "Q235", {{16, 235}, {40, 225}, {60, 215}, {100, 215}, {150, 195}, {200, 185}}, 370, 500);
  ChinaRange(list, "Q275", {{16, 275}, {40, 265}, {60, 255}, {100, 245}, {150, 225}, {200, 215}}, 410, 540);
  ChinaBanded(list, "Q345",
              {{16, 345}, {40, 335}, {63, 325}, {80, 315}, {100, 305}, {150, 285}, {200, 275}, {250, 265}, {400, 265}},
              {{100, 470}, {400, 450}});
  ChinaBanded(list, "Q390", {{16, 390}, {40, 370}, {63, 350}, {80, 330}, {100, 330}, {150, 310}},
              {{100, 490}, {150, 470}});
  ChinaBanded(list, "Q420", {{16, 420}, {40, 400}, {63, 380}, {80, 360}, {100, 360}, {150, 340}},
              {{100, 520}, {150, 500}});
  ChinaBanded(list, "Q460", {{16, 460}, {40, 440}, {63, 420}, {80, 400}, {100, 400}, {150, 380}},
              {{100, 550}, {150, 530}});
  // From this grade on the first tensile band closes at 40 mm and so spans two yield bands. At 50
  // mm Q500 takes 470 MPa yield and 600 MPa tensile.
  ChinaBanded(list, "Q500", {{16, 500}, {40, 480}, {63, 470}, {80, 450}, {100, 440}},
              {{40, 610}, {63, 600}, {80, 590}, {100, 540}});
  ChinaBanded(list, "Q550", {{16, 550}, {40, 530}, {63, 520}, {80, 500}, {100, 490}},
              {{40, 670}, {63, 620}, {80, 600}, {100, 590}});
  ChinaBanded(list, "Q620", {{16, 620}, {40, 600}, {63, 590}, {80, 570}}, {{40, 710}, {63, 690}, {80, 670}});
  ChinaBanded(list, "Q690", {{16, 690}, {40, 670}, {63, 660}, {80, 640}}, {{40, 770}, {63, 750}, {80, 730}});
}

void AppendAustraliaGrades(std::vector<MaterialRecord>& list) {
  HollowSection(list, "C450", 450, 500);
  HollowSection(list, "C350", 350, 430);
  HollowSection(list, "C250", 250, 320);
  // In the next four calls the first list is for sections and the second for bars. Swapping them
  // would still compile but change results: Grade 250 at 45 mm yields at 230 MPa as a section and
  // at 250 MPa as a bar.
  SectionOrBar(list, "Grade 400", {{17, 400}, {100, 380}}, {{50, 400}, {100, 380}, {400, 360}}, 520);
  SectionOrBar(list, "Grade 350", {{11, 360}, {40, 340}, {100, 330}}, {{50, 340}, {100, 330}, {400, 320}}, 480);
  SectionOrBar(list, "Grade 300", {{11, 320}, {17, 300}, {100, 280}}, {{50, 300}, {100, 290}, {400, 280}}, 440);
  SectionOrBar(list, "Grade 250", {{11, 260}, {40, 250}, {100, 230}}, {{50, 250}, {400, 230}}, 410);
}

void AppendJapanGrades(std::vector<MaterialRecord>& list) {
  JapanRange(list, kJisG3101, "SS330", {{16, 205}, {40, 195}, {100, 175}, {400, 165}}, 330, 430);
  JapanRange(list, kJisG3101, "SS400", {{16, 245}, {40, 235}, {100, 215}, {400, 205}}, 400, 510);
  JapanRange(list, kJisG3101, "SS490", {{16, 285}, {40, 275}, {100, 255}, {400, 245}}, 490, 610);
  // The only Japanese grade here with a single tensile strength, so it calls Japan directly and
  // sets the value through the returned reference. Its bands end at 40 mm.
  Japan(list, kJisG3101, "SS540", {{16, 400}, {40, 390}}).TensileStrength = Megapascal(540);
  JapanRange(list, kJisG3106, "SM400", {{16, 245}, {40, 235}, {75, 215}, {100, 215}, {160, 205}, {200, 195}}, 400,
             510);
  JapanRange(list, kJisG3106, "SM490", {{16, 325}, {40, 315}, {75, 295}, {100, 295}, {160, 285}, {200, 275}}, 490,
             610);
  JapanRange(list, kJisG3106, "SM490Y", {{16, 365}, {40, 355}, {75, 335}, {100, 325}}, 490, 610);
  JapanRange(list, kJisG3106, "SM520", {{16, 365}, {40, 355}, {75, 335}, {100, 325}}, 520, 640);
  JapanRange(list, kJisG3106, "SM570", {{16, 460}, {40, 450}, {75, 430}, {100, 420}}, 570, 720);
  JapanRange(list, kJisG3136, "SN400", {{40, 235}, {100, 215}}, 400, 510);
  JapanRange(list, kJisG3136, "SN490", {{40, 325}, {100, 295}}, 490, 610);
}

}  // namespace detail

// The span is a view into the built-in list and copies nothing. The list is never changed once
// made, so callers may keep the view, but cannot edit records through it.
std::span<const MaterialRecord> SteelGradesUs::DefaultGrade() {
  return detail::BuiltInGroupList(detail::BuiltInGroup::UsDefault);
}

std::span<const MaterialRecord> SteelGradesUs::OtherGrades() {
  return detail::BuiltInGroupList(detail::BuiltInGroup::UsOthers);
}

std::span<const MaterialRecord> SteelGradesEurope::Grades() {
  return detail::BuiltInGroupList(detail::BuiltInGroup::Europe);
}

std::span<const MaterialRecord> SteelGradesIndia::Grades() {
  return detail::BuiltInGroupList(detail::BuiltInGroup::India);
}

std::span<const MaterialRecord> SteelGradesChina::Grades() {
  return detail::BuiltInGroupList(detail::BuiltInGroup::China);
}

std::span<const MaterialRecord> SteelGradesAustralia::Grades() {
  return detail::BuiltInGroupList(detail::BuiltInGroup::Australia);
}

std::span<const MaterialRecord> SteelGradesJapan::Grades() {
  return detail::BuiltInGroupList(detail::BuiltInGroup::Japan);
}

}  // namespace engine::codes
