// A derivative-free minimiser of a function of several doubles (the downhill simplex method).
//
// n + 1 vertices are moved by reflection, expansion, contraction and shrinking until their
// function values agree within a relative tolerance. The start simplex is sized from the
// function's sensitivity at the start point. One minimisation at a time per instance.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace numeric {

class SimplexMinimizer {
 public:
  // Called on the minimiser's working arrays: it must not keep them.
  using Function = std::function<double(std::span<const double>)>;

  SimplexMinimizer() = default;

  [[nodiscard]] double Reflection() const { return reflection_; }
  [[nodiscard]] double Contraction() const { return contraction_; }
  [[nodiscard]] double Expansion() const { return expansion_; }
  [[nodiscard]] int32_t MaxEvaluations() const { return maxEvaluations_; }
  [[nodiscard]] double Tolerance() const { return tolerance_; }

  // The minimising point, or nothing when the evaluation limit is reached first. The start point
  // is copied, never changed; it must hold at least one coordinate (std::out_of_range otherwise).
  // NaN function values never compare better or worse; an exception of f passes to the caller.
  std::optional<std::vector<double>> Minimize(Function f, std::span<const double> start);
  // Minimize of x -> g(x[0]) from [x0].
  std::optional<double> MinimizeScalar(const std::function<double(double)>& g, double x0);

  // The step that sizes the start simplex for f at the start point: 50 passes that grow the
  // step tenfold while the mean change of f over a step is below |f(start)| and shrink it while
  // the change is above ten times that, then a hundredth of the step.
  double InitialStep(Function f, std::span<const double> start);

  // The evaluations counted by the last Minimize (those of the step search and of the start
  // simplex are not counted).
  [[nodiscard]] int32_t LastEvaluationCount() const { return counter_; }

 private:
  double InitialStep(std::span<const double> start);
  void BuildSimplex(std::span<const double> start, double step);
  double TryPoint(int32_t worst, double factor);
  void ComputeColumnSums();

  Function function_;
  double reflection_ = -1.0;
  double contraction_ = 0.5;
  double expansion_ = 2.0;
  int32_t maxEvaluations_ = 10000;
  double tolerance_ = 1e-6;

  // Working state of one run, n variables: (n + 1) x n vertices row by row, their values, the
  // column sums of the vertices and the point handed to the function.
  int32_t n_ = 0;
  std::vector<double> p_;
  std::vector<double> y_;
  std::vector<double> psum_;
  std::vector<double> point_;
  int32_t counter_ = 0;
};

}  // namespace numeric
