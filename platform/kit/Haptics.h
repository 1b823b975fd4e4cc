// Impact feedback: generators of one impact style, and the log of every impact given, which
// tests read (the headless platform has nothing to shake).
#pragma once

#include <vector>

#include "platform/runtime/TaskPool.h"

namespace platform {

enum class ImpactStyle : int { Soft = 3, Rigid = 4 };

struct ImpactRecord {
  ImpactStyle style;
  Milliseconds time;  // on the main loop's clock
  friend bool operator==(const ImpactRecord&, const ImpactRecord&) = default;
};

// The impacts given so far, in order. Main thread only.
class HapticsLog {
 public:
  static HapticsLog& Current();

  [[nodiscard]] const std::vector<ImpactRecord>& Entries() const { return entries_; }
  void Clear() { entries_.clear(); }
  void Append(ImpactRecord record) { entries_.push_back(record); }

 private:
  std::vector<ImpactRecord> entries_;
};

class ImpactGenerator {
 public:
  explicit ImpactGenerator(ImpactStyle style) : style_(style) {}

  [[nodiscard]] ImpactStyle Style() const { return style_; }
  // Readies the generator so that the next impact comes without delay. Main thread only.
  void Prepare();
  [[nodiscard]] bool IsPrepared() const { return prepared_; }
  // Gives one impact: appends (style, the main loop's time) to the log. Main thread only.
  void Impact();

 private:
  ImpactStyle style_;
  bool prepared_ = false;
};

}  // namespace platform
