# The result diagram content and its touch controller (ui_sketch_diagrams).
set(BENCH_DEPS ui_sketch_diagrams ui_results_figures ui_sketch_figures ui_calculation_styles ui_results_curves
    ui_results_entry ui_sketch_values ui_sketch_entry ui_symbols_scene ui_symbols_theme ui_framework_pages
    ui_framework_elements ui_framework_theme engine_analysis_results engine_checks_runners engine_records
    geometry_drawing util_core numeric)
