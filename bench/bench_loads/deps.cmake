set(BENCH_DEPS engine_loads)
