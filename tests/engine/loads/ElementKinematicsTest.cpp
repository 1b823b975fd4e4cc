// Tests of element geometry, rotation, summed fixed-end actions, settlement forces and the end
// forces of solved displacements.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/loads/ElementState.h"
#include "engine/loads/ElementStiffness.h"
#include "engine/loads/LoadKernels.h"
#include "engine/records/FrameModel.h"
#include "tests/support/TestSupport.h"
#include "tests/support/BoundedValues.h"

namespace engine::loads {
namespace {

using numeric::BoundedDouble;
using records::FrameNode;

using testsupport::F;

// The settlement fields keep their defaults, so a test that wants support movement sets them on
// the returned node.
FrameNode At(double x, double y) {
  FrameNode n;
  n.X = x;
  n.Y = y;
  return n;
}

// EA is 1.1298e9 N and EI is 17,547,600 N m². No shear modulus or shear area is set, so the
// expected stiffness terms further down are the plain EA/L and 12 EI/L³.
records::FrameElement Beam() {
  records::FrameElement e;
  e.StartNode = 0;
  e.EndNode = 1;
  e.Modulus = F(210e9);
  e.Inertia = F(8356e-8);
  e.Area = F(53.8e-4);
  return e;
}

TEST(ElementKinematics, GeometryOfHorizontalAndInclinedElements) {
  const auto inclined = LoadKernels::Geometry(At(0, 0), At(3, 4));
  EXPECT_NEAR_REL(5, inclined.Length.Value(), 1e-15);
  EXPECT_NEAR_REL(0.6, inclined.Cos.Value(), 1e-15);
  EXPECT_NEAR_REL(0.8, inclined.Sin.Value(), 1e-15);
  EXPECT_GT(inclined.Cos.Error(), 0);
  EXPECT_GT(inclined.Sin.Error(), 0);

  // The zero sine must carry no bound either, unlike the inclined case, where the rounded
  // quotients 3/5 and 4/5 have to report one.
  const auto horizontal = LoadKernels::Geometry(At(0, 0), At(5, 0));
  EXPECT_EQ(5, horizontal.Length.Value());
  EXPECT_EQ(1, horizontal.Cos.Value());
  EXPECT_TRUE(horizontal.Sin.Value() == 0 && horizontal.Sin.Error() == 0);
}

TEST(ElementKinematics, RotationMapsGlobalToLocal) {
  // The sine comes first and the cosine second. Swapped arguments would still give a valid
  // rotation, but for the wrong angle.
  const auto t = LoadKernels::Rotation(F(0.8), F(0.6));
  const double expected[3][3] = {{0.6, 0.8, 0}, {-0.8, 0.6, 0}, {0, 0, 1}};
  // The same 3x3 block serves both end nodes, at row and column offsets 0 and 3.
  for (int block : {0, 3}) {
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(expected[r][c], (*t)[static_cast<std::size_t>(block + r)][static_cast<std::size_t>(block + c)].Value());
      }
    }
  }
  // Entries that couple the two nodes are zero, the rotational one is exact, and negating the sine
  // leaves its bound unchanged.
  EXPECT_EQ(0, (*t)[0][3].Value());
  EXPECT_EQ(0, (*t)[2][2].Error());
  EXPECT_EQ(F(0.8).Error(), (*t)[1][0].Error());
}

TEST(ElementKinematics, FixedEndActionsSumTheLoadsInAnyOrder) {
  const auto geometry = LoadKernels::Geometry(At(0, 0), At(6, 0));
  records::PointLoad p;
  p.Value = F(-50e3);
  p.Position = F(2);
  records::PointMoment m;
  m.Value = F(12e3);
  m.Position = F(4.5);
  records::DistributedLoad d;
  d.StartValue = F(-4e3);
  d.EndValue = F(-9e3);
  d.StartPosition = F(1);
  d.EndPosition = F(5);
  const std::vector<records::LoadRecord> forward{p, m, d};
  const std::vector<records::LoadRecord> backward{d, m, p};
  const auto a = LoadKernels::FixedEndActions(Beam(), forward, geometry);
  const auto b = LoadKernels::FixedEndActions(Beam(), backward, geometry);
  const auto alone = LoadKernels::PointLoadFixedEnd(Beam(), geometry, p);
  const auto moment = LoadKernels::PointMomentFixedEnd(Beam(), geometry, m);
  const auto spread = LoadKernels::DistributedLoadFixedEnd(Beam(), geometry, d);
  for (std::size_t i = 0; i < 6; ++i) {
    const double sum = alone[i].Value() + moment[i].Value() + spread[i].Value();
    // Floating-point sums depend on their order, hence a tolerance. It is absolute, 6e-8 on the
    // scale of the loads, because a relative one would be useless for components at or near zero.
    EXPECT_NEAR(sum, a[i].Value(), 1e-12 * 60e3);
    EXPECT_NEAR(a[i].Value(), b[i].Value(), 1e-12 * 60e3);
  }
  // With no loads the sum stays an exact zero, free of any bound.
  for (const auto& x : LoadKernels::FixedEndActions(Beam(), {}, geometry)) {
    EXPECT_TRUE(x.Value() == 0 && x.Error() == 0);
  }
}

TEST(ElementKinematics, SettlementsAreRotatedIntoTheElementAxes) {
  const auto geometry = LoadKernels::Geometry(At(0, 0), At(3, 4));
  const auto k = ElementStiffness::Local(Beam(), geometry);
  const auto t = LoadKernels::Rotation(geometry.Sin, geometry.Cos);
  for (const auto& x : LoadKernels::SettlementForces(At(0, 0), At(3, 4), k, t)) {
    EXPECT_TRUE(x.Value() == 0 && x.Error() == 0);
  }
  FrameNode settling = At(3, 4);
  settling.SettlementY = -0.01;
  const auto f = LoadKernels::SettlementForces(At(0, 0), settling, k, t);
  // Along the axis the end moves 0.8 x (-0.01), across it 0.6 x (-0.01).
  const double ea = 210e9 * 53.8e-4 / 5;
  // The start force is EA/L times (u0 - u3) = 0 - (-0.008), hence positive: 225.96e6 x 0.008 =
  // 1,807,680 N.
  EXPECT_NEAR_REL(ea * 0.008, f[0].Value(), 1e-12);
  EXPECT_NEAR_REL(-ea * 0.008, f[3].Value(), 1e-12);
  const double ei = 210e9 * 8356e-8;
  // Neither end rotates, so only the translation term 12 EI/L³ remains, with L³ = 125: about
  // 10,107 N.
  EXPECT_NEAR_REL(12 * ei * 0.006 / 125, f[1].Value(), 1e-12);
}

TEST(ElementKinematics, SolvingEndForcesReplacesTheStateByACopy) {
  const auto geometry = LoadKernels::Geometry(At(0, 0), At(3, 4));
  ElementState state;
  state.Stiffness = ElementStiffness::Local(Beam(), geometry);
  state.SpringStiffness = ElementStiffness::Springs(Beam(), true);
  state.Transform = LoadKernels::Rotation(geometry.Sin, geometry.Cos);
  state.FixedEndForces = std::make_shared<std::vector<BoundedDouble>>(6);
  // This copy is taken before the solve, so it shows whether the call writes into anything the two
  // states share.
  const ElementState before = state;

  // The end node moves 1 mm along x; a settlement of 2 mm down is prescribed there as well.
  const std::vector<BoundedDouble> solution{0, 0, 0, F(0.001), 0, 0};
  // Both vectors hold x, y and rotation per node, so index 3 is the end node's x and index 4 its
  // y.
  const std::vector<BoundedDouble> prescribed{0, 0, 0, 0, F(-0.002), 0};
  const auto deformation = LoadKernels::SolveEndForces(Beam(), state, solution, prescribed);

  EXPECT_TRUE(before.EndForces.IsAbsent());
  ASSERT_FALSE(state.EndForces.IsAbsent());
  EXPECT_TRUE(state.Stiffness == before.Stiffness);
  // End forces from the solved part alone: axial EA/L (0.6 x 0.001).
  const double ea = 210e9 * 53.8e-4 / 5;
  // Including the settlement would make the axial movement 0.0006 - 0.0016 = -0.001 and flip the
  // sign of this force.
  EXPECT_NEAR_REL(-ea * 0.0006, state.EndForces[0].Value(), 1e-12);
  // Local displacements of the total motion (0.001, -0.002): along 0.6 (0.001) + 0.8 (-0.002),
  // across -0.8 (0.001) + 0.6 (-0.002).
  const auto& u = *deformation.LocalDisplacements;
  EXPECT_NEAR_REL(0.0006 - 0.0016, u[3].Value(), 1e-12);
  EXPECT_NEAR_REL(-0.0008 - 0.0012, u[4].Value(), 1e-12);
  // Comparing pointers proves that the result shares the state's stiffness matrix instead of
  // holding an equal duplicate.
  EXPECT_EQ(state.Stiffness.get(), deformation.Stiffness.get());
  // Node 2 would need entries 6 to 8, but the solution ends at index 5.
  EXPECT_THROW((void)LoadKernels::EndDisplacements(solution, 0, 2), std::out_of_range);
}

}  // namespace
}  // namespace engine::loads
