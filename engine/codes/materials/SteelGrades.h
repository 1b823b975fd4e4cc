// The built-in steel grades in six regional groups: United States (ksi), Europe (EN 10025-2),
// India (IS 2062), China (GB/T 700 and GB/T 1591), Australia (AS/NZS 1163 and AS/NZS 3679.1)
// and Japan (JIS G 3101, G 3106 and G 3136).
//
// Each list is a part of the joined built-in list (BuiltInMaterials), which is made once, on
// first use of any list, and never changed. Banded strengths take the band whose inclusive upper
// limit is the first at or above the governing thickness, so a limit belongs to the band it
// closes: EN S275 at exactly 3 mm takes 430 MPa and IS 2062 E250 at exactly 20 mm 250 MPa, one
// step above what the standards give "below 3 mm" and "below 20 mm". Data users rely on these
// limits, so they stay.
#pragma once

#include <span>

#include "engine/codes/materials/MaterialRecord.h"

namespace engine::codes {

class SteelGradesUs {
 public:
  // The default grade, ASTM A36, as a list of one.
  [[nodiscard]] static std::span<const MaterialRecord> DefaultGrade();
  // The twelve other US grades, stainless and tool steel last. US grades carry E = 200 GPa (not
  // 29,000 ksi: the two differ by 0.026 %).
  [[nodiscard]] static std::span<const MaterialRecord> OtherGrades();
};

class SteelGradesEurope {
 public:
  // S235, S275, S355 (E = 210 GPa), yield and tensile strength banded by thickness.
  [[nodiscard]] static std::span<const MaterialRecord> Grades();
};

class SteelGradesIndia {
 public:
  // E250 to E650: yield strength banded, one tensile strength.
  [[nodiscard]] static std::span<const MaterialRecord> Grades();
};

class SteelGradesChina {
 public:
  // Q215, Q235, Q275 (tensile strength as a range), then Q345 to Q690 (tensile strength banded).
  [[nodiscard]] static std::span<const MaterialRecord> Grades();
};

class SteelGradesAustralia {
 public:
  // C450, C350, C250 (single values), then Grades 400 to 250 with yield bands of sections
  // (product kind 1) followed by those of solid bars (kind 2).
  [[nodiscard]] static std::span<const MaterialRecord> Grades();
};

class SteelGradesJapan {
 public:
  // SS330 to SS540, SM400 to SM570, SN400 and SN490, each with its standard's number.
  [[nodiscard]] static std::span<const MaterialRecord> Grades();
};

}  // namespace engine::codes
