# The page-section controller and the pane switcher on a booted page (ui_calculation_sections,
# ui_calculation_pages).
set(BENCH_DEPS ui_calculation_pages ui_calculation_sections ui_screens_settings ui_screens_sections ui_screens_materials
    ui_screens_catalogue ui_calculation_base ui_results_lists ui_results_panels ui_results_figures ui_sketch_figures
    ui_results_curves ui_results_entry ui_screens_rows ui_screens_base ui_sketch_diagrams ui_navigation_binding
    ui_screens_routing ui_screens_services ui_sketch_values ui_sketch_entry ui_symbols_scene ui_symbols_theme
    ui_ios_host ui_framework_pages ui_framework_controls ui_framework_elements ui_framework_theme
    platform_controllers platform_views platform_kit platform_runtime engine_project_catalogue
    engine_analysis_member engine_analysis_results engine_checks_runners engine_records geometry_drawing numeric
    services_app services_core util_launch util_core)
