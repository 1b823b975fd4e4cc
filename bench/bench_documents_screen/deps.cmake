# The documents screen (ui_screens_documents) on a booted phone page, over a document store of 20
# designs in a temporary folder.
set(BENCH_DEPS ui_screens_documents ui_symbols_theme ui_ios_host ui_framework_elements ui_framework_theme
    engine_project_documents engine_records services_app services_store services_core platform_controllers
    platform_views platform_kit platform_runtime util_core util_base)
