// GeometryGroup: recorded path-building calls (move to, line to, arc), replayed once onto a path
// builder later; IPathBuilder is the path-building side of a platform canvas.
#pragma once

#include <functional>
#include <vector>

namespace geometry {

class IPathBuilder {
 public:
  virtual ~IPathBuilder() = default;
  virtual void MoveTo(double x, double y) = 0;
  virtual void LineTo(double x, double y) = 0;
  // A circular arc from the start angle to the end angle (radians); `clockwise` is the flag as
  // the group recorded it: the platform canvas's builder hands the platform its negation.
  virtual void AddArc(double centerX, double centerY, double radius, double startAngle, double endAngle,
                      bool clockwise) = 0;
};

class GeometryGroup {
 public:
  using Action = std::function<void(IPathBuilder&)>;

  void Add(Action action) { actions_.push_back(std::move(action)); }
  void MoveTo(double x, double y);
  void LineTo(double x, double y);
  void AddArc(double centerX, double centerY, double radius, double startAngle, double endAngle, bool clockwise);
  // Runs every recorded action in order against the builder, then forgets them: a second visit
  // replays nothing.
  void VisitItems(IPathBuilder& builder);

  [[nodiscard]] std::size_t Count() const { return actions_.size(); }

 private:
  std::vector<Action> actions_;
};

}  // namespace geometry
