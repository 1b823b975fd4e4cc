set(BENCH_DEPS platform_graphics)
