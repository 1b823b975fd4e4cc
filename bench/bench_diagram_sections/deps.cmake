# The diagram section base and the marker drag source (ui_calculation_base).
set(BENCH_DEPS ui_calculation_base ui_sketch_diagrams ui_navigation_binding ui_results_figures ui_sketch_figures
    ui_results_curves ui_results_entry ui_sketch_values ui_sketch_entry ui_symbols_scene ui_symbols_theme
    ui_framework_pages ui_framework_elements ui_framework_theme geometry_drawing util_core numeric)
