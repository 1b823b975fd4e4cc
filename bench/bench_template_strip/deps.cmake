# The template strip (ui_screens_documents) on a booted phone page.
set(BENCH_DEPS ui_screens_documents ui_symbols_scene ui_symbols_theme ui_ios_host ui_framework_controls
    ui_framework_elements ui_framework_theme engine_project_documents engine_records services_app platform_views platform_kit
    platform_runtime geometry_drawing util_core util_base numeric)
