#pragma once

// The check that two frame solutions agree to the last bit: every node result, end action,
// length, local displacement and element stiffness, value and bound. Header-only on purpose: the
// tests that include it already link the frame records, and the shared test library stays free
// of engine dependencies.

#include <gtest/gtest.h>

#include <cstddef>
#include <tuple>

#include "engine/records/FrameModel.h"
#include "tests/support/BoundedValues.h"

namespace testsupport {

inline void ExpectSameTriple(const engine::records::BoundedTuple3& x, const engine::records::BoundedTuple3& y) {
  EXPECT_TRUE(SameBits(std::get<0>(x), std::get<0>(y)));
  EXPECT_TRUE(SameBits(std::get<1>(x), std::get<1>(y)));
  EXPECT_TRUE(SameBits(std::get<2>(x), std::get<2>(y)));
}

inline void ExpectSameSolution(const engine::records::FrameSolution& x, const engine::records::FrameSolution& y) {
  ASSERT_EQ(x.NodeResults.size(), y.NodeResults.size());
  for (std::size_t i = 0; i < x.NodeResults.size(); ++i) {
    SCOPED_TRACE("node " + std::to_string(i));
    const auto& a = x.NodeResults[i];
    const auto& b = y.NodeResults[i];
    ExpectSameTriple(a.ToTuple(), b.ToTuple());
    EXPECT_TRUE(SameBits(a.DisplacementX, b.DisplacementX));
    EXPECT_TRUE(SameBits(a.DisplacementY, b.DisplacementY));
    EXPECT_TRUE(SameBits(a.Rotation, b.Rotation));
  }
  ASSERT_EQ(x.ElementResults.size(), y.ElementResults.size());
  for (std::size_t i = 0; i < x.ElementResults.size(); ++i) {
    SCOPED_TRACE("element " + std::to_string(i));
    const auto& a = x.ElementResults[i];
    const auto& b = y.ElementResults[i];
    ExpectSameTriple(a.EndActions.first, b.EndActions.first);
    ExpectSameTriple(a.EndActions.second, b.EndActions.second);
    EXPECT_TRUE(SameBits(a.Length, b.Length));
    ASSERT_TRUE(a.Deformation && b.Deformation);
    const auto& u = *a.Deformation->LocalDisplacements;
    const auto& v = *b.Deformation->LocalDisplacements;
    ASSERT_EQ(u.size(), v.size());
    for (std::size_t j = 0; j < u.size(); ++j) EXPECT_TRUE(SameBits(u[j], v[j])) << "displacement " << j;
    const auto& k = *a.Deformation->Stiffness;
    const auto& l = *b.Deformation->Stiffness;
    ASSERT_EQ(k.size(), l.size());
    for (std::size_t r = 0; r < k.size(); ++r) {
      ASSERT_EQ(k[r].size(), l[r].size());
      for (std::size_t c = 0; c < k[r].size(); ++c) EXPECT_TRUE(SameBits(k[r][c], l[r][c])) << r << ", " << c;
    }
  }
}

}  // namespace testsupport
