# The result curves and texts of the ui_results_curves library.
set(BENCH_DEPS ui_results_curves ui_results_entry util_core services_core numeric)
