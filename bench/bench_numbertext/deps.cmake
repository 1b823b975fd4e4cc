# The number texts of the services library.
set(BENCH_DEPS services)
