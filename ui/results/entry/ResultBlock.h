// ResultBlock: the result part of a result entry: the check runs, the governing demands and the
// stress demands of the calculation, the series along the member, the series of every load case
// and the flags that say which result sections show.
//
// A plain value: a copy is a whole, independent block (its series share their sample arrays,
// which nobody writes once a calculation has made them). A new block is the zeroed block: no
// checks, no demands, no stress demands, a series set whose twelve vectors are all absent, no
// fading, no case series, every show flag false and a status without any flag set.
//
// The series set is engine::records::AnalysisSeries. The result sections read its vectors under
// these names:
//
//   Positions            Positions (metres along the member)
//   Polynomial0          Shear
//   Polynomial1          Axial
//   Polynomial1Positive  Compression
//   Polynomial1Negative  Tension
//   Polynomial2          Moment
//   Polynomial3          Angle
//   Polynomial5          LengthA
//   Polynomial4          LengthB
//   ScaledPolynomial0    StressA
//   ScaledPolynomial2B   StressB
//   ScaledPolynomial2C   StressC
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/analysis/results/ResultEvaluation.h"
#include "engine/checks/runners/CheckRunners.h"
#include "engine/records/AnalysisSetup.h"
#include "ui/results/entry/CalculationStatus.h"

namespace ui::results {

class ResultBlock {
 public:
  using SeriesList = std::vector<engine::records::AnalysisSeries>;

  // The member's check runs (the limits along the member and the outcome of every check).
  [[nodiscard]] const std::optional<engine::checks::CheckRunResults>& Checks() const { return checks_; }
  void SetChecks(std::optional<engine::checks::CheckRunResults> value) { checks_ = std::move(value); }
  // The governing demand of every check.
  [[nodiscard]] const std::optional<engine::analysis::CheckEvaluation>& Demands() const { return demands_; }
  void SetDemands(std::optional<engine::analysis::CheckEvaluation> value) { demands_ = std::move(value); }
  // The five stress demands of the calculation.
  [[nodiscard]] const std::optional<engine::analysis::ResultSummary>& StressDemands() const { return stressDemands_; }
  void SetStressDemands(std::optional<engine::analysis::ResultSummary> value) { stressDemands_ = std::move(value); }
  // The series of the selected load case when a case is selected and has them, else the
  // governing series of the whole result.
  [[nodiscard]] const engine::records::AnalysisSeries& Series() const { return series_; }
  void SetSeries(engine::records::AnalysisSeries value) { series_ = std::move(value); }
  // Set when a single load case is selected: the individual curves are then drawn faded.
  [[nodiscard]] bool FadeCurves() const { return fadeCurves_; }
  void SetFadeCurves(bool value) { fadeCurves_ = value; }
  // One series set per load case, in case order; absent when the result has none.
  [[nodiscard]] const std::optional<SeriesList>& CaseSeries() const { return caseSeries_; }
  void SetCaseSeries(std::optional<SeriesList> value) { caseSeries_ = std::move(value); }

  // The seventeen show flags, in their order. The result sections read the named ones; flags 7 to
  // 15 and 17 are carried for the screens that fill the block.
  [[nodiscard]] bool ShowStress() const { return showStress_; }
  void SetShowStress(bool value) { showStress_ = value; }
  [[nodiscard]] bool ShowShear() const { return showShear_; }
  void SetShowShear(bool value) { showShear_ = value; }
  [[nodiscard]] bool ShowAxial() const { return showAxial_; }
  void SetShowAxial(bool value) { showAxial_ = value; }
  [[nodiscard]] bool ShowMoment() const { return showMoment_; }
  void SetShowMoment(bool value) { showMoment_ = value; }
  [[nodiscard]] bool ShowLength() const { return showLength_; }
  void SetShowLength(bool value) { showLength_ = value; }
  [[nodiscard]] bool ShowAngle() const { return showAngle_; }
  void SetShowAngle(bool value) { showAngle_ = value; }
  [[nodiscard]] bool ShowFlag7() const { return showFlag7_; }
  void SetShowFlag7(bool value) { showFlag7_ = value; }
  [[nodiscard]] bool ShowFlag8() const { return showFlag8_; }
  void SetShowFlag8(bool value) { showFlag8_ = value; }
  [[nodiscard]] bool ShowFlag9() const { return showFlag9_; }
  void SetShowFlag9(bool value) { showFlag9_ = value; }
  [[nodiscard]] bool ShowFlag10() const { return showFlag10_; }
  void SetShowFlag10(bool value) { showFlag10_ = value; }
  [[nodiscard]] bool ShowFlag11() const { return showFlag11_; }
  void SetShowFlag11(bool value) { showFlag11_ = value; }
  [[nodiscard]] bool ShowFlag12() const { return showFlag12_; }
  void SetShowFlag12(bool value) { showFlag12_ = value; }
  [[nodiscard]] bool ShowFlag13() const { return showFlag13_; }
  void SetShowFlag13(bool value) { showFlag13_ = value; }
  [[nodiscard]] bool ShowFlag14() const { return showFlag14_; }
  void SetShowFlag14(bool value) { showFlag14_ = value; }
  [[nodiscard]] bool ShowFlag15() const { return showFlag15_; }
  void SetShowFlag15(bool value) { showFlag15_ = value; }
  [[nodiscard]] bool ShowLengthA() const { return showLengthA_; }
  void SetShowLengthA(bool value) { showLengthA_ = value; }
  [[nodiscard]] bool ShowFlag17() const { return showFlag17_; }
  void SetShowFlag17(bool value) { showFlag17_ = value; }

  // The flags of the calculation's status, from which the screen picks its status message.
  [[nodiscard]] const CalculationStatus& Status() const { return status_; }
  void SetStatus(CalculationStatus value) { status_ = value; }

 private:
  std::optional<engine::checks::CheckRunResults> checks_;
  std::optional<engine::analysis::CheckEvaluation> demands_;
  std::optional<engine::analysis::ResultSummary> stressDemands_;
  engine::records::AnalysisSeries series_;
  bool fadeCurves_ = false;
  std::optional<SeriesList> caseSeries_;
  bool showStress_ = false;
  bool showShear_ = false;
  bool showAxial_ = false;
  bool showMoment_ = false;
  bool showLength_ = false;
  bool showAngle_ = false;
  bool showFlag7_ = false;
  bool showFlag8_ = false;
  bool showFlag9_ = false;
  bool showFlag10_ = false;
  bool showFlag11_ = false;
  bool showFlag12_ = false;
  bool showFlag13_ = false;
  bool showFlag14_ = false;
  bool showFlag15_ = false;
  bool showLengthA_ = false;
  bool showFlag17_ = false;
  CalculationStatus status_;
};

}  // namespace ui::results
