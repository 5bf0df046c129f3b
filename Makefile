# The two commands a newcomer needs: `make test` and `make play`.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

ASAN_BUILD_DIR ?= build-asan
# Leaks are not checked: singletons and the sound and video libraries keep
# memory to the end on purpose.
ASAN_ENV = ASAN_OPTIONS=halt_on_error=1:detect_leaks=0:detect_stack_use_after_return=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# What CI runs under the sanitizers within its time budget: the engine and the
# whole-level scenarios (the full sanitized suite takes longer than CI allows
# on two cores; make test-asan runs it).
ASAN_CORE_TESTS = engine_audio_tests engine_core_tests engine_debug_tests engine_input_tests engine_physics_tests \
	engine_platform_tests engine_prefs_tests engine_promise_tests engine_render_tests engine_tween_tests \
	engine_ui_tests game_scenario_tests asan_tests

.PHONY: deps configure build test test-asan test-asan-core play bench clean web serve-web test-web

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

test-asan-core: deps
	@cmake -S . -B $(ASAN_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCUPFALL_WERROR=ON -DCUPFALL_ASAN=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN_BUILD_DIR) -j $(JOBS) --target $(ASAN_CORE_TESTS)
	@cd $(ASAN_BUILD_DIR) && for t in $(ASAN_CORE_TESTS); do \
	  f=$$(find tests -name $$t -type f -perm -u+x | head -1); \
	  echo "== $$t"; $(ASAN_ENV) $$f --gtest_brief=1 || exit 1; done

play: build
	@$(BUILD_DIR)/app/cupfall $(ARGS)

# Builds every benchmark, then runs each one (BENCH_ARGS go to each, e.g.
# BENCH_ARGS=--benchmark_filter=game); stops at the first that fails.
BENCHES = engine/bench_engine physics/physics_bench physics/physics_game_bench level/level_bench render/bench_render leaderboard/bench_leaderboard
BENCH_ARGS ?=
bench: build
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target benchmarks
	@for b in $(BENCHES); do echo "== $$b"; $(BUILD_DIR)/bench/$$b $(BENCH_ARGS) || exit 1; done

# The browser build: build-web/ is the site (index.html, cupfall.js, .wasm,
# .data, manifest, service worker), served as it is. The libraries are built
# once from Debian's source packages into WEB_PREFIX (about a minute on two
# cores) and kept there for every later build. The desktop build is the
# warnings gate; the browser's compiler (clang) warns in its own way.
WEB_DIR ?= build-web
WEB_BUILD_DIR ?= build-web-obj
WEB_PREFIX ?= $(HOME)/.cache/cupfall/web-libs-v1
WEB_PORT ?= 8080
WEB_HOST ?= 127.0.0.1
WEB_ENV = NODE_PATH=/usr/share/nodejs EM_NODE_JS=/usr/bin/node
web:
	@bash scripts/web/install-deps.sh
	@bash scripts/web/build-libs.sh $(WEB_PREFIX) $(JOBS)
	@$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DCUPFALL_WERROR=OFF \
	  -DCUPFALL_WEB_PREFIX=$(abspath $(WEB_PREFIX)) >/dev/null
	@$(WEB_ENV) cmake --build $(WEB_BUILD_DIR) -j $(JOBS) --target cupfall
	@bash scripts/web/assemble-site.sh $(WEB_BUILD_DIR)/app $(WEB_DIR)

# Serves build-web/ for a person to open; WEB_HOST=0.0.0.0 lets a phone on
# the same network open it (http://<this machine's address>:8080/).
serve-web: web
	@echo "Serving $(WEB_DIR) on http://$(WEB_HOST):$(WEB_PORT)/"
	@python3 -m http.server $(WEB_PORT) --bind $(WEB_HOST) --directory $(WEB_DIR)

# The browser build in headless Chromium: the menu, the built-in player
# against the desktop's, a tap, the save after a reload, a screenshot.
test-web: web build
	@bash scripts/web/test-web.sh $(WEB_DIR) $(BUILD_DIR)

clean:
	@rm -rf $(BUILD_DIR) $(ASAN_BUILD_DIR) $(WEB_DIR) $(WEB_BUILD_DIR)
