# Units and quantities of the numeric library.
set(BENCH_DEPS numeric)
