// The groups of the built-in material list: each group's records are made straight into the
// joined list (BuiltInMaterials), and each group's list is its part of that list.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/codes/materials/MaterialRecord.h"

namespace engine::codes::detail {

// The groups in catalogue order.
enum class BuiltInGroup : std::size_t { UsDefault, UsOthers, Europe, India, China, Australia, Japan, Typical, Count };

// Each appends its group's records to the list, in the group's order.
void AppendUsDefaultGrade(std::vector<MaterialRecord>& list);
void AppendUsOtherGrades(std::vector<MaterialRecord>& list);
void AppendEuropeGrades(std::vector<MaterialRecord>& list);
void AppendIndiaGrades(std::vector<MaterialRecord>& list);
void AppendChinaGrades(std::vector<MaterialRecord>& list);
void AppendAustraliaGrades(std::vector<MaterialRecord>& list);
void AppendJapanGrades(std::vector<MaterialRecord>& list);
void AppendTypicalMaterials(std::vector<MaterialRecord>& list);

// The group's part of the joined list (which is made on first use of any group).
[[nodiscard]] std::span<const MaterialRecord> BuiltInGroupList(BuiltInGroup group);

}  // namespace engine::codes::detail
