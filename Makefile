# The two commands a newcomer needs: `make test` and `make play`.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps configure build test play bench clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DCUPFALL_WERROR=ON $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 600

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
	@rm -rf $(BUILD_DIR)
