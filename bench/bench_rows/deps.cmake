# The row helper of the calculation pages (ui_calculation_styles).
set(BENCH_DEPS ui_calculation_styles ui_framework_elements numeric)
