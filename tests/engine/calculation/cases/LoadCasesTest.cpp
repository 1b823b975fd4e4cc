#include "engine/calculation/cases/LoadCases.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/records/CalculationRequest.h"
#include "engine/records/InputValues.h"
#include "services/guard/Guard.h"
#include "tests/support/MessageReporter.h"

namespace {

using engine::calculation::LoadCases;
using engine::records::CalculationInputBlock;
using engine::records::DistributedLoad;
using engine::records::InputValue;
using engine::records::PointLoad;
using engine::records::RangeInputValue;

class LoadCategories : public ::testing::Test {
 protected:
  testsupport::CapturedReports reports_{services::Guard::SoftAnalysis()};
};

// Own weight is permanent (0) whatever the table says; every other load takes the frame road's
// rule: its entered code, else a live load (2), an out-of-range code reported.
TEST_F(LoadCategories, OwnWeightIsPermanentAndOtherLoadsFollowTheirEnteredCategory) {
  CalculationInputBlock inputs;
  inputs.DesignId = "design";
  auto point = [](const char* id, std::optional<std::string> category) {
    InputValue v;
    v.Id = id;
    v.Category = std::move(category);
    return std::make_shared<const InputValue>(v);
  };
  inputs.PointLoads = std::make_shared<const std::vector<std::shared_ptr<const InputValue>>>(
      std::vector<std::shared_ptr<const InputValue>>{point("dead", "1"), point("live", std::nullopt),
                                                     point("wind", "13"), point("odd", "x"), point("far", "40")});
  RangeInputValue snow;
  snow.Id = "snow";
  snow.Category = "12";
  inputs.DistributedLoads = std::make_shared<const std::vector<std::shared_ptr<const RangeInputValue>>>(
      std::vector<std::shared_ptr<const RangeInputValue>>{std::make_shared<const RangeInputValue>(snow)});
  const auto table = LoadCases::Categories(inputs);

  struct Case {
    const char* id;
    bool distributed;
    std::int32_t category;
    std::size_t reports;
  };
  const Case cases[] = {{"dead", false, 1, 0},  {"live", false, 2, 0}, {"wind", false, 13, 0},
                        {"odd", false, 2, 0},   {"far", false, 2, 1},  {"snow", true, 12, 0},
                        {"design", true, 0, 0}, {"unknown", true, 2, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    reports_->messages.clear();
    engine::records::LoadRecord load;
    if (c.distributed) {
      DistributedLoad d;
      d.Id = c.id;
      load = d;
    } else {
      PointLoad p;
      p.Id = c.id;
      load = p;
    }
    const auto categorized = LoadCases::CategoryOf(load, table, inputs.DesignId);
    EXPECT_EQ(c.id, categorized.Key);
    EXPECT_EQ(c.category, categorized.Category);
    EXPECT_EQ(c.reports, reports_->messages.size());
  }
}

}  // namespace
