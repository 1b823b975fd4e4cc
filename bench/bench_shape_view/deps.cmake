# The section shape view (ui_calculation_screen) on a booted phone page.
set(BENCH_DEPS ui_calculation_screen ui_screens_routing ui_sketch_values ui_symbols_scene ui_ios_host
    ui_framework_controls ui_framework_elements ui_framework_theme ui_symbols_theme engine_project_catalogue
    engine_codes_sections engine_records geometry_figures geometry_drawing platform_controllers platform_views
    platform_kit numeric util_core)
