set(BENCH_DEPS ui_symbols_scene ui_symbols_theme ui_framework_theme geometry_drawing engine_records numeric util_core
    util_base
    ui_ios_canvas platform_graphics)
