set(BENCH_DEPS engine_records)
