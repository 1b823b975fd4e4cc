// The pieces of the analysis along a member: the six result polynomials valid on a range of
// positions (PieceValues), a piece as the analysis cuts it with the load terms acting on it
// (MemberPiece), and a piece with the sum of its terms (ResolvedPiece).
//
// Positions are metres from the member start. A piece covers Start <= x < End, or Start <= x <=
// End when ClosedAtEnd is set. Every polynomial is a six-coefficient vector c0..c5 of c0 + c1 x +
// ... + c5 x^5 in the member position x; an absent vector is the zero polynomial. Polynomials are
// never changed once made (copies of a PieceValues share them), so a change is always a new
// vector assigned to a field.
//
// MemberPiece and ResolvedPiece are objects with identity: they have no equality, are held by
// std::shared_ptr and compared as pointers. PieceValues is a plain value compared member by member.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "numeric/BoundedDouble.h"
#include "numeric/BoundedVector.h"

namespace engine::records {

// The six polynomials of one range. The analysis names them Shear, Axial, Moment, Slope,
// Deflection and Extra; every consumer reads them in this order.
struct PieceValues {
  numeric::BoundedDouble Start;
  numeric::BoundedDouble End;
  numeric::BoundedVector Polynomial0;  // shear force
  numeric::BoundedVector Polynomial1;  // axial force (compression positive)
  numeric::BoundedVector Polynomial2;  // bending moment (sagging positive)
  numeric::BoundedVector Polynomial3;  // slope of the transverse displacement
  numeric::BoundedVector Polynomial4;  // transverse displacement (deflection)
  numeric::BoundedVector Polynomial5;  // extra: the axial displacement

  friend bool operator==(const PieceValues&, const PieceValues&) = default;
};

// Where a load term of a piece came from. The member's own loads have no source (an empty
// pointer); a load combination's terms carry an object that stands for the combination. The
// analysis implements this interface above this library.
class TermSource {
 public:
  virtual ~TermSource() = default;
  // Whether the two stand for the same source (value equality of what they stand for).
  [[nodiscard]] virtual bool SameSourceAs(const TermSource& other) const = 0;

  // Both absent, or both present and the same source; an absent and a present one differ.
  [[nodiscard]] static bool Same(const std::shared_ptr<const TermSource>& a,
                                 const std::shared_ptr<const TermSource>& b);
};

// One load term acting on a piece.
struct PieceTerm {
  std::shared_ptr<const TermSource> Source;
  PieceValues Values;
};

// A piece as the analysis first cuts it. A new piece has every field at its default; its
// creator sets them.
class MemberPiece {
 public:
  MemberPiece() = default;

  [[nodiscard]] numeric::BoundedDouble Start() const { return start_; }
  void SetStart(numeric::BoundedDouble value) { start_ = value; }
  [[nodiscard]] numeric::BoundedDouble End() const { return end_; }
  void SetEnd(numeric::BoundedDouble value) { end_ = value; }
  [[nodiscard]] bool ClosedAtEnd() const { return closedAtEnd_; }
  void SetClosedAtEnd(bool value) { closedAtEnd_ = value; }
  // The terms in the order the analysis collected them; absent until set.
  [[nodiscard]] const std::shared_ptr<const std::vector<PieceTerm>>& Terms() const { return terms_; }
  void SetTerms(std::shared_ptr<const std::vector<PieceTerm>> value) { terms_ = std::move(value); }

 private:
  numeric::BoundedDouble start_;
  numeric::BoundedDouble end_;
  bool closedAtEnd_ = false;
  std::shared_ptr<const std::vector<PieceTerm>> terms_;
};

// A piece with the sum of its terms. Start, End and ClosedAtEnd are those of the MemberPiece it
// was made from.
class ResolvedPiece {
 public:
  ResolvedPiece() = default;

  [[nodiscard]] numeric::BoundedDouble Start() const { return start_; }
  void SetStart(numeric::BoundedDouble value) { start_ = value; }
  [[nodiscard]] numeric::BoundedDouble End() const { return end_; }
  void SetEnd(numeric::BoundedDouble value) { end_ = value; }
  [[nodiscard]] bool ClosedAtEnd() const { return closedAtEnd_; }
  void SetClosedAtEnd(bool value) { closedAtEnd_ = value; }
  // The values, valid while the piece lives; a later SetValues replaces what the reference shows.
  // Read by reference because the sampling reads every piece of every source.
  [[nodiscard]] const PieceValues& Values() const { return values_; }
  void SetValues(PieceValues value) { values_ = std::move(value); }

 private:
  numeric::BoundedDouble start_;
  numeric::BoundedDouble end_;
  bool closedAtEnd_ = false;
  PieceValues values_;
};

}  // namespace engine::records
