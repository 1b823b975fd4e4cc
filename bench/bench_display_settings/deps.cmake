# The display settings screen (ui_screens_settings) on a booted phone page.
set(BENCH_DEPS ui_screens_settings ui_screens_base ui_navigation_binding ui_symbols_editor ui_symbols_theme ui_ios_host
    ui_framework_pages ui_framework_controls ui_framework_elements ui_framework_theme services_app services_usage
    services_core platform_controllers platform_views platform_kit platform_runtime geometry_drawing util_launch
    util_styles util_core util_base numeric)
