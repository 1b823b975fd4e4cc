# The result diagram section on a booted page (ui_sketch_sections).
set(BENCH_DEPS ui_sketch_sections ui_calculation_base ui_sketch_diagrams ui_navigation_binding ui_results_figures
    ui_sketch_figures ui_results_curves ui_results_entry ui_sketch_values ui_sketch_entry ui_symbols_scene
    ui_symbols_theme ui_ios_host ui_framework_pages ui_framework_controls ui_framework_elements ui_framework_theme
    platform_controllers platform_views platform_kit engine_records geometry_drawing services_core util_core numeric)
