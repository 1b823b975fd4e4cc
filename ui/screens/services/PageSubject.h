// PageSubject: what kind of member a design describes; the input panels choose their rows by it.
// Subjects are compared by value.
#pragma once

#include <string>

namespace ui::screens {

struct PageSubject {
  std::string Name;

  // The three member kinds the pages tell apart.
  [[nodiscard]] static const PageSubject& Beam();
  [[nodiscard]] static const PageSubject& Column();
  [[nodiscard]] static const PageSubject& BeamColumn();

  friend bool operator==(const PageSubject&, const PageSubject&) = default;
};

inline const PageSubject& PageSubject::Beam() {
  static const PageSubject subject{"beam"};
  return subject;
}
inline const PageSubject& PageSubject::Column() {
  static const PageSubject subject{"column"};
  return subject;
}
inline const PageSubject& PageSubject::BeamColumn() {
  static const PageSubject subject{"beam-column"};
  return subject;
}

}  // namespace ui::screens
