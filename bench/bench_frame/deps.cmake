set(BENCH_DEPS engine_project_frame)
