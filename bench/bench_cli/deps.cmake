set(BENCH_DEPS app_cli)
