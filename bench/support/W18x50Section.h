// A W18X50 (A992) as the member checks read it, in SI, for the check benchmarks.
#pragma once

#include "engine/records/SectionProperties.h"

namespace benchsupport {

// The figures are typed in one by one and not derived, so a change to one dimension has to be
// carried by hand into the properties that depend on it.
inline engine::records::SectionProperties W18x50() {
  engine::records::SectionProperties s;
  s.ShapeKind = "IBeam";
  s.Symmetry = engine::records::SectionSymmetry::Double;
  s.IsAxisAligned = true;
  s.IsMajorAxisBending = true;
  s.Area = 9.48e-3;
  s.ElasticModulus = 200e9;
  s.ShearModulus = 77.2e9;
  s.YieldStrength = 345e6;
  s.TensileStrength = 450e6;
  s.InertiaX = 333e-6;
  s.InertiaY = 16.7e-6;
  s.WarpingConstant = 817e-9;
  s.SectionModulusX = 1.46e-3;
  s.SectionModulusXTop = 1.46e-3;
  s.SectionModulusY = 175e-6;
  s.TorsionConstant = 516e-9;
  // Depth less one flange thickness: 0.457 - 0.0145 = 0.4425, cut to three figures.
  s.FlangeCentroidDistance = 0.442;
  s.PlasticModulusX = 1.66e-3;
  s.PlasticModulusY = 272e-6;
  s.RadiusOfGyrationX = 0.187;
  s.RadiusOfGyrationY = 0.0419;
  s.MinFlangeWidth = 0.191;
  // Half of the 0.191 that MinFlangeWidth and both flange entries hold.
  s.FlangeWidth = 0.0955;
  s.Depth = 0.457;
  s.FlangeThickness = 0.0145;
  s.WebHeight = 0.408;
  s.WebThickness = 0.00902;
  s.FirstFlange = {0.191, 0.0145};
  s.SecondFlange = {0.191, 0.0145};
  return s;
}

}  // namespace benchsupport
