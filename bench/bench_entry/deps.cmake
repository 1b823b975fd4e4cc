set(BENCH_DEPS ui_symbols_scene ui_sketch_entry numeric)
