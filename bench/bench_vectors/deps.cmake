set(BENCH_DEPS numeric)
