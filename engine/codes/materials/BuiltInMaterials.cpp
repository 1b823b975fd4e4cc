// The joined built-in material list.
#include "engine/codes/materials/BuiltInMaterials.h"

#include <vector>

#include "engine/codes/materials/SteelGrades.h"
#include "engine/codes/materials/TypicalMaterials.h"

namespace engine::codes {

namespace {

std::vector<MaterialRecord> Join() {
  std::vector<MaterialRecord> all;
  for (auto group : {SteelGradesUs::DefaultGrade(), SteelGradesUs::OtherGrades(), SteelGradesEurope::Grades(),
                     SteelGradesIndia::Grades(), SteelGradesChina::Grades(), SteelGradesAustralia::Grades(),
                     SteelGradesJapan::Grades(), TypicalMaterials::Materials()}) {
    all.insert(all.end(), group.begin(), group.end());
  }
  return all;
}

}  // namespace

std::span<const MaterialRecord> BuiltInMaterials::All() {
  static const std::vector<MaterialRecord> list = Join();
  return list;
}

}  // namespace engine::codes
