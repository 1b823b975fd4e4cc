# The number texts of the services_core library.
set(BENCH_DEPS services_core)
