# The parts of a result diagram and their value labels (ui_sketch_figures).
set(BENCH_DEPS ui_sketch_figures ui_results_curves ui_symbols_scene ui_symbols_theme ui_framework_theme
    geometry_drawing util_core numeric)
