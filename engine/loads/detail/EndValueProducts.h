// Products of 6 x 6 jagged element matrices with six end values, without intermediate matrices.
//
// Each element is the running sum from the exact zero over the shared index in increasing order,
// exactly as the jagged matrix product forms it, so the results are the same bits as the product
// of the matrix (or its transpose) with the values as a column.
#pragma once

#include <array>

#include "engine/records/SharedArrays.h"
#include "numeric/BoundedDouble.h"

namespace engine::loads::detail {

using Values6 = std::array<numeric::BoundedDouble, 6>;
using Matrix6 = std::array<Values6, 6>;

// M . v. An absent matrix is a services::NullReferenceError; a matrix of other than six columns
// a services::InvalidOperationError; fewer than six rows, or a shorter row, std::out_of_range.
[[nodiscard]] Values6 Times(const records::SharedMatrix& m, const Values6& v);
// M^T . v, with the same failures.
[[nodiscard]] Values6 TransposedTimes(const records::SharedMatrix& m, const Values6& v);
// (T^T . (K + S)) . T, the element stiffness with its springs in global axes.
[[nodiscard]] Matrix6 ToGlobalStiffness(const records::SharedMatrix& t, const records::SharedMatrix& k,
                                        const records::SharedMatrix& s);

}  // namespace engine::loads::detail
