# The extruded view and the palettes, and the whole section figure drawn into the recorder and into
# the platform's bitmap canvas.
set(BENCH_DEPS geometry_figures engine_project_catalogue engine_codes_sections ui_framework_theme ui_symbols_theme ui_ios_canvas
    platform_graphics geometry_drawing util_core)
