# The sketch editor screen (ui_navigation_sketch) on a booted page, narrow on the phone and wide on
# the pad.
set(BENCH_DEPS ui_navigation_sketch ui_calculation_pages ui_navigation_binding ui_sketch_frame ui_sketch_values
    ui_symbols_editor ui_symbols_scene ui_symbols_theme ui_ios_host ui_framework_controls ui_framework_elements
    ui_framework_pages ui_framework_theme ui_screens_routing engine_records geometry_drawing platform_controllers
    platform_views platform_kit services_core platform_runtime numeric util_core)
