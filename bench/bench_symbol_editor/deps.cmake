set(BENCH_DEPS ui_symbols_editor ui_symbols_scene ui_sketch_entry ui_symbols_theme ui_framework_theme geometry_drawing
    engine_records numeric services_guard util_core util_base
    services_core
    ui_framework_elements
    platform_runtime)
