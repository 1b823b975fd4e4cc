set(BENCH_DEPS geometry)
