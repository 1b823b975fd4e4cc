set(BENCH_DEPS engine_project_documents engine_project_catalogue engine_checks_shapes engine_codes_sections
               engine_records numeric services_app services_store util_core util_styles)
