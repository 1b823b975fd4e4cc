set(BENCH_DEPS engine_codes_sections)
