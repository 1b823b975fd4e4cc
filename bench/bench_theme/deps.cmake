set(BENCH_DEPS ui_symbols_theme)
