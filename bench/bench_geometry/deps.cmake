set(BENCH_DEPS geometry_drawing)
