// The contents that draw the page sections' diagrams: the result-item providers of the main
// calculation screen's diagrams, one per page.
#pragma once

#include "ui/results/figures/SeriesContent.h"

namespace ui::calculation {

using DeflectionPageContent = results::LimitedLengthSeriesContent;
using FlexurePageContent = results::MomentSeriesContent;
using ShearPageContent = results::ShearSeriesContent;
using TensionPageContent = results::TensionSeriesContent;
using CompressionPageContent = results::CompressionSeriesContent;
// The stress pages show the stress checks in the order of the result's stress block: the first
// page its first two checks (the second series), the second the next two (the third series), the
// third the last (the first series).
using StressPageAContent = results::StressSeriesContentB;
using StressPageBContent = results::StressSeriesContentC;
using StressPageCContent = results::StressSeriesContentA;
using LengthFormulaPageContent = results::LengthSeriesContent;
using SlopePageContent = results::AngleSeriesContent;

}  // namespace ui::calculation
