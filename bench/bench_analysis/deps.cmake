set(BENCH_DEPS engine_analysis_core)
