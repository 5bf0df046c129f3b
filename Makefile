# The two commands a newcomer needs: `make test` and `make play`.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

ASAN_BUILD_DIR ?= build-asan
# Leaks are not checked: singletons and the sound and video libraries keep
# memory to the end on purpose.
ASAN_ENV = ASAN_OPTIONS=halt_on_error=1:detect_leaks=0:detect_stack_use_after_return=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: deps configure build test test-asan play bench clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DCUPFALL_WERROR=ON $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 600

# The whole suite built with AddressSanitizer and UBSan, in its own folder.
test-asan: deps
	@cmake -S . -B $(ASAN_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCUPFALL_WERROR=ON -DCUPFALL_ASAN=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN_BUILD_DIR) -j $(JOBS)
	@cd $(ASAN_BUILD_DIR) && $(ASAN_ENV) ctest --output-on-failure -j $(JOBS) --timeout 900

play: build
	@$(BUILD_DIR)/app/cupfall $(ARGS)

# Builds every benchmark, then runs each one (BENCH_ARGS go to each, e.g.
# BENCH_ARGS=--benchmark_filter=game); stops at the first that fails.
BENCHES = engine/bench_engine physics/physics_bench physics/physics_game_bench level/level_bench render/bench_render
BENCH_ARGS ?=
bench: build
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target benchmarks
	@for b in $(BENCHES); do echo "== $$b"; $(BUILD_DIR)/bench/$$b $(BENCH_ARGS) || exit 1; done

clean:
	@rm -rf $(BUILD_DIR) $(ASAN_BUILD_DIR)
