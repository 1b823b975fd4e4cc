# Start-up and settings reads of the services_app library.
set(BENCH_DEPS services_app services_store services_usage services_core platform_runtime util_core util_launch)
