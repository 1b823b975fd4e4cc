# Entry points: 'make test' installs what is missing, builds everything under AddressSanitizer and
# UndefinedBehaviorSanitizer and the test programs that start threads under ThreadSanitizer, and
# runs every test of both; 'make calc' installs what is missing, builds the main-job command
# optimised and calculates one design document; 'make app' installs what is missing, builds the
# application optimised and opens it in a window on its documents page (without a display it says
# how to run it without one); 'make run' does what 'make app' does where a display is named and
# what 'make calc' does where none is; 'make bench' builds the benchmarks (optimised) and runs them.
JOBS ?= $(shell nproc)
TEST_DIR  := build/test
TSAN_DIR  := build/tsan
BENCH_DIR := build/bench
RUN_DIR   := build/run

# The design document 'make run' calculates and the folder its report.txt and result.json go to.
DESIGN ?= examples/w18x50-braced-lrfd.json
OUT    ?= out/$(basename $(notdir $(DESIGN)))/

# A report fails the test that made it. GCC 12's ThreadSanitizer runtime cannot map its shadow
# memory on kernels that randomise mappings with more than 28 bits, so the threaded tests run
# with address-space randomisation off (setarch -R); this can go with a newer compiler.
TSAN_ENV := TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$(CURDIR)/scripts/tsan.supp
NO_ASLR  := setarch $(shell uname -m) -R

.PHONY: all setup test build build-tsan run calc app bench clean

all: build

setup:
	bash scripts/setup.sh

# The compiler cache hashes paths relative to this folder (and the build maps the folder out of the
# debug information), so a clone anywhere else reuses what this one compiled. The precompiled test
# header needs the two sloppiness settings; the cache is sized for both sanitizer builds of a few
# commits.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_SLOPPINESS := pch_defines,time_macros
export CCACHE_MAXSIZE := 20G

# The sanitizer builds compile sources in batches (unity builds) and the test programs on one
# precompiled header, which cuts the compiler's start-up and header parsing to a fraction; the
# optimised build compiles each source alone, which keeps every source compiling on its own
# includes.
# The test programs' own code is compiled without optimisation (the libraries under test keep -O1):
# their assertion-heavy bodies compile a fifth faster and run about as fast.
# Their debug information is line tables only (-g1): every sanitizer report and failure keeps its
# functions, files and lines, and compiling takes about a third less time than with full -g.
$(TEST_DIR)/build.ninja: | setup
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
	  -DWITH_SANITIZERS=ON -DWITH_TESTS=ON -DWITH_UNITY=ON -DWITH_PCH=ON -DTEST_CODE_OPTIONS=-O0

$(TSAN_DIR)/build.ninja: | setup
	cmake -S . -B $(TSAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
	  -DWITH_TSAN=ON -DWITH_TESTS=ON -DWITH_UNITY=ON -DWITH_PCH=ON -DTEST_CODE_OPTIONS=-O0

build: setup $(TEST_DIR)/build.ninja
	cmake --build $(TEST_DIR) -j $(JOBS)

build-tsan: setup $(TSAN_DIR)/build.ninja
	cmake --build $(TSAN_DIR) -j $(JOBS)

test: build build-tsan
	cd $(TEST_DIR) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS) --timeout 600
	cd $(TSAN_DIR) && $(TSAN_ENV) $(NO_ASLR) ctest --output-on-failure -j $(JOBS) --timeout 600

$(RUN_DIR)/build.ninja: | setup
	cmake -S . -B $(RUN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DWITH_SANITIZERS=OFF -DWITH_TESTS=OFF

# The batch run of the main job; its exit status is the command's (1: a check fails, 2: one is not
# checked, 3: the document cannot be read or calculated).
calc: setup $(RUN_DIR)/build.ninja
	cmake --build $(RUN_DIR) -j $(JOBS) --target member-calc
	MEMBER_CALC_RESOURCES=$(CURDIR)/resources $(RUN_DIR)/bin/member-calc $(DESIGN) --out $(OUT)

# The application in a window, with the shipped resources; without a display the program prints
# how to run it without one and exits 0. HEADLESS=1 replays SCRIPT on the virtual clock instead and
# writes its screenshots and dumps to OUT, given on the command line or in the environment as for
# 'make run' (out/ui/ unless given; the OUT that 'make run' makes up from DESIGN is not taken).
SCRIPT  ?= examples/ui/documents-page.jsonl
APP_OUT := $(if $(filter command line environment override,$(origin OUT)),$(OUT),out/ui/)

app: setup $(RUN_DIR)/build.ninja
	cmake --build $(RUN_DIR) -j $(JOBS) --target member-app
ifeq ($(HEADLESS),1)
	MEMBER_APP_RESOURCES=$(CURDIR)/resources $(RUN_DIR)/bin/member-app --headless --script $(SCRIPT) --out $(APP_OUT)
else
	MEMBER_APP_RESOURCES=$(CURDIR)/resources $(RUN_DIR)/bin/member-app
endif

# The application where a display is named, as 'make app' opens it; without one, a line saying so
# and then the batch calculation of DESIGN exactly as 'make calc' runs it (its exit status too), so
# that on a machine without a screen the main job still runs.
ifneq ($(DISPLAY)$(WAYLAND_DISPLAY),)
run: app
else
run: setup $(RUN_DIR)/build.ninja
	@echo "make run: no display is set (DISPLAY and WAYLAND_DISPLAY are empty), so the application cannot open; running the batch calculation of $(DESIGN) as 'make calc' does."
	cmake --build $(RUN_DIR) -j $(JOBS) --target member-calc
	MEMBER_CALC_RESOURCES=$(CURDIR)/resources $(RUN_DIR)/bin/member-calc $(DESIGN) --out $(OUT)
endif

bench: setup
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DWITH_TESTS=OFF -DWITH_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS)
	for b in $(BENCH_DIR)/bench/bench_*; do if [ -x "$$b" ]; then "$$b" || exit 1; fi; done

clean:
	rm -rf build
