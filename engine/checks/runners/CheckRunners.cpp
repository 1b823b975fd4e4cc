/*
 * Computes the allowable limits of a member and runs its flexure, tension, compression and shear
 * checks. Run lays out the deflection and stress limits first, then starts each check that has its
 * factor set, inside a guard that turns failures into a stated reason for absence. Each check
 * obtains nominal strengths, scales them by the design code's resistance multiplier, picks the
 * smallest and spreads it over the segments and samples. Samples are tied to segments by the index
 * list in the inputs. The checks share no results, so one can be absent while the others are
 * present.
 */
#include "engine/checks/runners/CheckRunners.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/checks/runners/FlexureShearChecks.h"
#include "engine/checks/strengths/CompressionStrength.h"
#include "engine/checks/strengths/DesignCode.h"
#include "engine/checks/strengths/FlexureCase.h"
#include "engine/checks/strengths/MissingValueError.h"
#include "engine/checks/strengths/ShearStrength.h"
#include "engine/checks/strengths/TensionStrength.h"
#include "engine/records/DesignParameters.h"
#include "engine/records/MemberModel.h"
#include "engine/records/SectionProperties.h"
#include "numeric/BoolVector.h"
#include "services/core/ErrorSink.h"
#include "services/core/SafeInvoke.h"

namespace engine::checks {

namespace {

using numeric::BoundedDouble;
using numeric::BoundedVector;
using records::SharedCheckResult;

std::optional<double> ValueOf(const SharedCheckResult& r) { return r ? r->Value : std::nullopt; }

// Makes a scaled copy and leaves the shared nominal result untouched. A null entry stays null, so
// a limit state that does not apply is not mistaken for a strength of zero.
SharedCheckResult Scaled(const SharedCheckResult& r, double m) {
  return r ? std::make_shared<const records::CheckResult>(r->WithFactor(m)) : nullptr;
}

// An absent value is skipped and the first present one starts the minimum: 12, absent, 9 leaves 9.
// If none is present, the result stays absent.
void KeepSmaller(std::optional<double>& smallest, std::optional<double> v) {
  if (v && (!smallest || *v < *smallest)) smallest = v;
}

[[noreturn]] void ThrowSegmentOutOfRange(std::size_t i, std::int32_t k, std::size_t segmentCount) {
  throw std::out_of_range("check runs: sample " + std::to_string(i) + " names segment " + std::to_string(k) +
                          "; the member has " + std::to_string(segmentCount) + " segments");
}

// Looks up each sample's value through its segment index: segment values {5, 7} with sample
// segments {0, 0, 1} give {5, 5, 7}. An index outside the segments throws, so no sample is left
// without a value.
BoundedVector PerSample(const std::vector<BoundedDouble>& perSegment, std::span<const std::int32_t> sampleSegments) {
  BoundedVector out(static_cast<std::int32_t>(sampleSegments.size()));
  BoundedDouble* o = out.Data();
  const std::size_t segmentCount = perSegment.size();
  for (std::size_t i = 0; i < sampleSegments.size(); ++i) {
    const std::int32_t k = sampleSegments[i];
    if (k < 0 || static_cast<std::size_t>(k) >= segmentCount) ThrowSegmentOutOfRange(i, k, segmentCount);
    o[i] = perSegment[static_cast<std::size_t>(k)];
  }
  return out;
}

// One run's result: the outcome, or why there is none.
template <class Outcome>
struct RunResult {
  std::optional<Outcome> Value;
  std::optional<CheckAbsence> Absence;
};

template <class Outcome>
RunResult<Outcome> Absent(CheckReason reason, std::string detail = {}) {
  return {std::nullopt, CheckAbsence{reason, std::move(detail)}};
}

// Runs one check guarded: a missing section value is "not checked" with that value named (not a
// fault, so not reported); any other failure is reported with the run's detail text.
template <class Outcome, class F>
RunResult<Outcome> Guarded(std::string_view detail, F&& run) {
  // The missing-value catch has to sit inside the callable: there it becomes an ordinary result,
  // whereas an exception leaving the callable is reported to the sink and yields nothing, which
  // becomes RunFailed below.
  std::optional<RunResult<Outcome>> result = services::SafeInvoke::TryGet(
      services::ErrorSink::Application(),
      [&]() -> std::optional<RunResult<Outcome>> {
        try {
          return run();
        } catch (const MissingValueError& e) {
          return Absent<Outcome>(CheckReason::MissingSectionData, e.what());
        }
      },
      detail);
  return result ? std::move(*result) : Absent<Outcome>(CheckReason::RunFailed);
}

// The only run whose strength differs between segments, as it depends on each segment's length. It
// therefore fills the per-segment lists in a loop and maps them to samples with PerSample instead
// of spreading one capacity.
RunResult<records::FlexureOutcome> RunFlexure(const CheckRunInputs& in) {
  const records::SectionProperties& section = *in.Checks->Section;
  const records::FlexureCheckSetup& setup = *in.Checks->Flexure;
  if (!SelectFlexureCase(section)) return Absent<records::FlexureOutcome>(CheckReason::NoRuleForSection);
  // The signs come from both moment envelopes of the whole member and are shared by all its
  // segments.
  const BendingSigns signs = FlexureCheck::MomentSigns(in.LargestMoments, in.SmallestMoments);
  const double m = DesignCode::ResistanceMultiplier(in.DesignCode, setup.Omega, setup.Phi);
  records::FlexureOutcome out;
  out.SegmentStrengths = std::make_shared<std::vector<BoundedDouble>>();
  out.SegmentResults = std::make_shared<std::vector<std::shared_ptr<const records::FlexureResult>>>();
  out.SegmentStrengths->reserve(in.Segments.size());
  out.SegmentResults->reserve(in.Segments.size());
  for (const records::BoundedSegment& segment : in.Segments) {
    const std::optional<records::FlexureResult> nominal =
        FlexureCheck::SelectCase(section, setup, signs, segment.Length.Snapped());
    // One segment without a governing strength makes the whole run absent, so the strength and
    // result lists never reach the caller with gaps. Since the segments are walked in order,
    // entries already made for earlier ones are dropped with the outcome.
    if (!nominal || !CheckRunners::GoverningValue(*nominal)) {
      return Absent<records::FlexureOutcome>(CheckReason::NoRuleForSection);
    }
    auto scaled = std::make_shared<records::FlexureResult>(*nominal);
    // Every slot is scaled, including those GoverningValue does not read, so that the stored
    // result does not mix nominal and available strengths. A new slot in the flexure result has to
    // be added here too.
    for (SharedCheckResult* slot :
         {&scaled->Yielding, &scaled->LateralTorsionalBuckling, &scaled->LocalBuckling, &scaled->FlangeLocalBuckling,
          &scaled->CompressionFlangeLocalBuckling, &scaled->WebLocalBuckling, &scaled->StemLocalBuckling,
          &scaled->CompressionFlangeYielding, &scaled->TensionFlangeYielding, &scaled->LegLocalBuckling}) {
      *slot = Scaled(*slot, m);
    }
    // The smallest is taken from the scaled copy, so the strength stored for the segment agrees
    // with the entries stored beside it.
    out.SegmentStrengths->push_back(BoundedDouble::FromDouble(*CheckRunners::GoverningValue(*scaled)));
    out.SegmentResults->push_back(std::move(scaled));
  }
  // A sample index outside the segments throws here, within the guard, and so ends as RunFailed
  // for flexure alone.
  out.PositionStrengths = PerSample(*out.SegmentStrengths, in.SampleSegments);
  out.PositionSegments = std::make_shared<std::vector<std::int32_t>>(in.SampleSegments.begin(), in.SampleSegments.end());
  return {std::move(out), std::nullopt};
}

RunResult<records::TensionOutcome> RunTension(const CheckRunInputs& in) {
  const records::TensionFactorSet& f = *in.Checks->Tension;
  const records::TensionResult nominal = TensionStrength::Compute(*in.Checks->Section, f.EffectiveAreaRatio);
  // Yielding and rupture have separate factors, so both are scaled before the smaller is chosen.
  // With nominal values 100 and 110 and multipliers 0.9 and 0.75, the limits are 90 and 82.5:
  // rupture governs although its nominal value is larger.
  const double mY = DesignCode::ResistanceMultiplier(in.DesignCode, f.OmegaYielding, f.PhiYielding);
  const double mR = DesignCode::ResistanceMultiplier(in.DesignCode, f.OmegaRupture, f.PhiRupture);
  auto limits = std::make_shared<records::TensionResult>();
  limits->Yielding = Scaled(nominal.Yielding, mY);
  limits->Rupture = Scaled(nominal.Rupture, mR);
  records::TensionOutcome out;
  out.YieldingStrength = ValueOf(limits->Yielding);
  out.RuptureStrength = ValueOf(limits->Rupture);
  KeepSmaller(out.DesignStrength, out.YieldingStrength);
  KeepSmaller(out.DesignStrength, out.RuptureStrength);
  // A single present limit is enough to go on; the run is given up only when both are absent.
  if (!out.DesignStrength) return Absent<records::TensionOutcome>(CheckReason::MissingSectionData, "Fy");
  // The result is dereferenced without a test because ApplyPerSegment returns nothing only when it
  // is given no value.
  auto limitsPerSegment = CheckRunners::ApplyPerSegment(in.Segments, BoundedDouble::FromDouble(*out.DesignStrength),
                                                        in.SampleSegments);
  out.SegmentStrengths = std::make_shared<std::vector<BoundedDouble>>(std::move(limitsPerSegment->PerSegment));
  out.PositionStrengths = std::move(limitsPerSegment->PerSample);
  out.Limits = std::move(limits);
  return {std::move(out), std::nullopt};
}

// Shared by compression and shear, whose single capacity holds along the whole member. Tension
// does the same by hand, since its design strength is stored as an optional plain number.
template <class Outcome>
void Distribute(const CheckRunInputs& in, Outcome& out, double capacity) {
  out.DesignStrength = BoundedDouble::FromDouble(capacity);
  auto limits = CheckRunners::ApplyPerSegment(in.Segments, out.DesignStrength, in.SampleSegments);
  out.SegmentStrengths = std::make_shared<std::vector<BoundedDouble>>(std::move(limits->PerSegment));
  out.PositionStrengths = std::move(limits->PerSample);
}

RunResult<records::CompressionOutcome> RunCompression(const CheckRunInputs& in) {
  const records::ResistanceFactorSet& f = *in.Checks->Compression;
  // Never computed with a stand-in K: without one the member is not checked for compression.
  if (!f.EffectiveLengthFactorX || !f.EffectiveLengthFactorY) {
    return Absent<records::CompressionOutcome>(CheckReason::NoEffectiveLengthFactor);
  }
  // Buckling uses the full member length, not the segment lengths: a factor of 2 on a length of 5
  // gives an effective length of 10.
  const double l = in.Length;
  const std::optional<records::CompressionResult> nominal = CompressionStrength::Compute(
      *in.Checks->Section, *f.EffectiveLengthFactorX * l, *f.EffectiveLengthFactorY * l, f.EffectiveLengthFactorZ * l);
  // Two kinds of absence are kept apart: no result at all means no rule covers the section, while
  // a result whose entries hold no value is put down to a missing Fy further on.
  if (!nominal) return Absent<records::CompressionOutcome>(CheckReason::NoRuleForSection);
  const double m = DesignCode::ResistanceMultiplier(in.DesignCode, f.Omega, f.Phi);
  auto limits = std::make_shared<records::CompressionResult>();
  limits->FlexuralBucklingX = Scaled(nominal->FlexuralBucklingX, m);
  limits->FlexuralBucklingY = Scaled(nominal->FlexuralBucklingY, m);
  limits->TorsionalBuckling = Scaled(nominal->TorsionalBuckling, m);
  const std::optional<double> capacity = CheckRunners::GoverningValue(*limits);
  if (!capacity) return Absent<records::CompressionOutcome>(CheckReason::MissingSectionData, "Fy");
  records::CompressionOutcome out;
  Distribute(in, out, *capacity);
  out.Limits = std::move(limits);
  return {std::move(out), std::nullopt};
}

RunResult<records::ShearOutcome> RunShear(const CheckRunInputs& in) {
  const records::ShearFactorSet& f = *in.Checks->Shear;
  const records::ShearResult nominal = ShearStrength::Compute(*in.Checks->Section, std::nullopt, f.StiffenerSpacing);
  const double m = DesignCode::ResistanceMultiplier(in.DesignCode, f.Omega, f.Phi);
  auto limits = std::make_shared<records::ShearResult>();
  // All three entries are scaled for the stored limits, but only the governing one supplies the
  // capacity.
  limits->Governing = Scaled(nominal.Governing, m);
  limits->WithoutTensionFieldAction = Scaled(nominal.WithoutTensionFieldAction, m);
  limits->WithTensionFieldAction = Scaled(nominal.WithTensionFieldAction, m);
  const std::optional<double> capacity = CheckRunners::GoverningValue(*limits);
  if (!capacity) return Absent<records::ShearOutcome>(CheckReason::NoRuleForSection);
  records::ShearOutcome out;
  Distribute(in, out, *capacity);
  out.Limits = std::move(limits);
  return {std::move(out), std::nullopt};
}

// Overwrites both targets together, so a present outcome is stored with an empty absence and an
// absent one with its reason.
template <class Outcome>
void Store(RunResult<Outcome> run, std::optional<Outcome>& value, std::optional<CheckAbsence>& absence) {
  value = std::move(run.Value);
  absence = std::move(run.Absence);
}

}  // namespace

// Repeats one value for every segment and sample. Only the number of samples matters, the indices
// are not read, so a bad index goes unnoticed here, unlike in PerSample. Two segments and five
// samples give lists of 2 and 5 equal values.
std::optional<SegmentLimits> CheckRunners::ApplyPerSegment(std::span<const records::BoundedSegment> segments,
                                                           std::optional<BoundedDouble> value,
                                                           std::span<const std::int32_t> sampleSegments) {
  if (!value) return std::nullopt;
  SegmentLimits out;
  out.PerSegment.assign(segments.size(), *value);
  out.PerSample = BoundedVector::Fill(BoundedVector(static_cast<std::int32_t>(sampleSegments.size())), *value);
  return out;
}

BoundedVector CheckRunners::DeflectionLimits(std::span<const records::BoundedSegment> segments,
                                             std::span<const std::int32_t> sampleSegments, double divisor) {
  if (!std::isfinite(divisor) || divisor <= 0) return {};
  std::vector<BoundedDouble> perSegment;
  perSegment.reserve(segments.size());
  for (const records::BoundedSegment& s : segments) {
    // A segment that reaches a free end (an overhang) is allowed twice the deflection.
    const double c = s.HasFreeEnd ? divisor * 0.5 : divisor;
    // The error bound is divided by the same number as the length, so the limit keeps the length's
    // relative uncertainty. A length of 6 with divisor 360 gives 6/360, about 0.0167; with a free
    // end the divisor is 180 and the limit about 0.0333.
    perSegment.emplace_back(s.Length.Value() / c, s.Length.Error() / c);
  }
  return PerSample(perSegment, sampleSegments);
}

std::optional<double> CheckRunners::GoverningValue(const records::CompressionResult& r) {
  std::optional<double> g;
  for (const SharedCheckResult* slot : {&r.FlexuralBucklingX, &r.FlexuralBucklingY, &r.TorsionalBuckling}) {
    KeepSmaller(g, ValueOf(*slot));
  }
  return g;
}

std::optional<double> CheckRunners::GoverningValue(const records::FlexureResult& r) {
  std::optional<double> g;
  for (const SharedCheckResult* slot : {&r.Yielding, &r.LateralTorsionalBuckling, &r.LocalBuckling,
                                        &r.FlangeLocalBuckling, &r.CompressionFlangeLocalBuckling,
                                        &r.WebLocalBuckling, &r.StemLocalBuckling}) {
    KeepSmaller(g, ValueOf(*slot));
  }
  return g;
}

// No minimum is formed here: the choice between the shear entries is already made in the Governing
// value.
std::optional<double> CheckRunners::GoverningValue(const records::ShearResult& r) { return ValueOf(r.Governing); }

// The order matters to callers: limits are computed before the section is looked at, so they are
// present even when every check is absent. Errors up to that point leave the method as exceptions,
// while those of the four runs do not.
CheckRunResults CheckRunners::Run(const CheckRunInputs& in) {
  if (!in.Checks || !in.Model || !in.Parameters) {
    throw std::invalid_argument("check runs: the checks, the member model and the parameters are required");
  }
  CheckRunResults out;
  // A divisor the parameter check rejects (<= 0, not finite) gives no limits, as an absent one.
  if (in.Parameters->SegmentRatio) {
    out.DeflectionLimits = DeflectionLimits(in.Segments, in.SampleSegments, in.Parameters->SegmentRatio->ToDouble());
  }
  const records::MemberModel& model = *in.Model;
  // An absent limit stays absent instead of becoming zero, which would read as a member with no
  // allowable stress.
  const auto limitOf = [](const std::optional<numeric::Quantity>& q) -> std::optional<BoundedDouble> {
    return q ? std::optional<BoundedDouble>(BoundedDouble::FromDouble(q->BaseValue())) : std::nullopt;
  };
  const std::optional<BoundedDouble> first = limitOf(model.MemberStrength1);
  const std::optional<BoundedDouble> second = limitOf(model.MemberStrength2);
  const std::optional<BoundedDouble> third = limitOf(model.MemberStrength3);
  out.FirstLimits = ApplyPerSegment(in.Segments, first, in.SampleSegments);
  out.SecondLimits = ApplyPerSegment(in.Segments, second, in.SampleSegments);
  out.ThirdLimits = ApplyPerSegment(in.Segments, third, in.SampleSegments);
  if (in.SectionVector) {
    const BoundedVector& v = in.SectionVector;
    if (first) {
      // Without a second limit the first serves both signs, so a single stated limit still yields
      // both section vectors.
      const BoundedDouble s = second.value_or(*first);
      const BoundedVector f = BoundedVector::Fill(BoundedVector::Copy(v), *first);
      const BoundedVector sv = BoundedVector::Fill(BoundedVector::Copy(v), s);
      const auto above = v.GreaterOrEqual(BoundedDouble{});
      const auto below = v.LessThan(BoundedDouble{});
      // The masks for v >= 0 and v < 0 do not overlap, so each point takes its value from one term
      // of the sum; zero counts as above. With limits 250 and 150 and v = {-2, 0, 3}, the first
      // vector is {150, 250, 250} and the second {250, 150, 150}, the mirror case for a moment of
      // opposite sign.
      out.SectionFirstLimits = f.Where(above) + sv.Where(below);
      out.SectionSecondLimits = sv.Where(above) + f.Where(below);
    }
    // The third limit does not depend on the sign or on the first limit, so it is filled even when
    // the first is absent.
    if (third) out.SectionThirdLimits = BoundedVector::Fill(BoundedVector::Copy(v), *third);
  }
  const DesignCheckSet& checks = *in.Checks;
  // The runs dereference the section without a test of their own, so this return must stay ahead
  // of them.
  if (!checks.Section) {
    const CheckAbsence none{CheckReason::NoSection, {}};
    out.FlexureAbsence = out.TensionAbsence = out.CompressionAbsence = out.ShearAbsence = none;
    return out;
  }
  // A check whose factor set was not made is given the same reason as one whose section has no
  // rule.
  const auto notMade = [] { return CheckAbsence{CheckReason::NoRuleForSection, {}}; };
  if (checks.Flexure) {
    // Each run has its own guard and detail text, so a failure in one is reported under its name
    // and the next still runs. RunFlexure dereferences the flexure set-up, which is why the call
    // sits behind the test for it; the other three runs follow the same pattern.
    Store(Guarded<records::FlexureOutcome>(kFlexureDetail, [&] { return RunFlexure(in); }), out.Flexure,
          out.FlexureAbsence);
  } else {
    out.FlexureAbsence = notMade();
  }
  if (checks.Tension) {
    Store(Guarded<records::TensionOutcome>(kTensionDetail, [&] { return RunTension(in); }), out.Tension,
          out.TensionAbsence);
  } else {
    out.TensionAbsence = notMade();
  }
  if (checks.Compression) {
    Store(Guarded<records::CompressionOutcome>(kCompressionDetail, [&] { return RunCompression(in); }),
          out.Compression, out.CompressionAbsence);
  } else {
    out.CompressionAbsence = notMade();
  }
  if (checks.Shear) {
    Store(Guarded<records::ShearOutcome>(kShearDetail, [&] { return RunShear(in); }), out.Shear, out.ShearAbsence);
  } else {
    out.ShearAbsence = notMade();
  }
  return out;
}

}  // namespace engine::checks
