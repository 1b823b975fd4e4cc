# Usage events of the services_usage library.
set(BENCH_DEPS services_usage platform_runtime)
