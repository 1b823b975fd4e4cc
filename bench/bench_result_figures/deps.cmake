# The section styles, result figures, section contents and check-view charts (ui_results_figures).
set(BENCH_DEPS ui_results_figures ui_sketch_figures ui_calculation_styles ui_results_curves ui_results_entry
    ui_symbols_scene ui_symbols_theme ui_framework_theme engine_analysis_results engine_checks_runners engine_records geometry_drawing
    util_core numeric)
