set(BENCH_DEPS platform_kit)
