set(BENCH_DEPS ui_ios_periphery util_core util_base)
