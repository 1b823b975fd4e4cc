# The main calculation screen (ui_calculation_screen) on a booted pad page.
set(BENCH_DEPS ui_calculation_screen ui_sketch_sections ui_calculation_base ui_results_lists ui_results_panels
    ui_results_figures ui_results_entry ui_navigation_binding ui_screens_routing ui_screens_services ui_symbols_editor
    ui_symbols_scene ui_symbols_theme ui_ios_host ui_framework_pages ui_framework_controls ui_framework_elements
    ui_framework_theme engine_records platform_controllers platform_views platform_kit platform_runtime geometry_drawing
    services_core util_core numeric)
