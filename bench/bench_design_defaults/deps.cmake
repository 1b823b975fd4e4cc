set(BENCH_DEPS engine_project_documents engine_analysis_summary engine_project_catalogue engine_records numeric
               services_app services_store util_base util_core util_styles)
