# The numeric library's error-bounded numbers.
set(BENCH_DEPS numeric)
