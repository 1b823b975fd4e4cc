// Benchmarks of the distributed-load deflection kernel: one evaluation (three pieces) per end
// condition.
#include <benchmark/benchmark.h>

#include "engine/loads/LoadKernels.h"

namespace {

using engine::loads::LoadKernels;
using numeric::BoundedDouble;

// Member and load are the same for each case; only the two release flags differ, so the timings
// compare end conditions and nothing else.
void KernelB(benchmark::State& state, bool startReleased, bool endReleased) {
  engine::records::FrameElement element;
  element.StartReleased = startReleased;
  element.EndReleased = endReleased;
  element.Modulus = BoundedDouble::FromDouble(200e9);
  element.Inertia = BoundedDouble::FromDouble(8.5e-5);
  element.ShearModulus = BoundedDouble::FromDouble(77e9);
  element.ShearArea = BoundedDouble::FromDouble(2.4e-3);
  engine::records::DistributedLoad load;
  load.StartValue = BoundedDouble::FromDouble(4e3);
  load.EndValue = BoundedDouble::FromDouble(9e3);
  // The load stops short of both ends of the 7.2 m member, which gives the three pieces: 0 to 1.5
  // unloaded, 1.5 to 5.25 loaded, 5.25 to 7.2 unloaded.
  load.StartPosition = BoundedDouble::FromDouble(1.5);
  load.EndPosition = BoundedDouble::FromDouble(5.25);
  load.Angle = BoundedDouble::FromDouble(1.2);
  const BoundedDouble length = BoundedDouble::FromDouble(7.2);
  for (auto _ : state) {
    auto pieces = LoadKernels::DistributedLoadKernelB(element, load, length, 0, length);
    benchmark::DoNotOptimize(pieces);
  }
}

// The flags mean released, so false is a clamped end and true a hinged one, start first.
BENCHMARK_CAPTURE(KernelB, ClampedClamped, false, false);
BENCHMARK_CAPTURE(KernelB, ClampedHinged, false, true);
BENCHMARK_CAPTURE(KernelB, HingedClamped, true, false);
BENCHMARK_CAPTURE(KernelB, HingedHinged, true, true);

}  // namespace
