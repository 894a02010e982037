# Lanternfall: `make play` runs the game, `make test` runs the tests. Both install what is missing first.
BUILD_DIR    ?= build/release
SANITIZE_DIR ?= build/sanitize
JOBS         ?= $(shell nproc 2>/dev/null || echo 2)
ARGS         ?=
CMAKE_FLAGS  ?=

GAME = $(BUILD_DIR)/src/app/lanternfall
TOOL = $(BUILD_DIR)/tools/lanternfall-tool/lanternfall-tool

.PHONY: all deps build play test test-sanitize validate bench fuzz format clean soak

all: build

deps:
	@tools/setup/install-deps.sh

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)

build: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS)

play: build
	$(GAME) $(ARGS)

validate: build
	$(TOOL) validate

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)
	$(TOOL) validate
ifeq ($(CI),true)
	$(MAKE) test-sanitize
endif

$(SANITIZE_DIR)/build.ninja:
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLANTERNFALL_SANITIZE=ON -DLANTERNFALL_BENCH=OFF $(CMAKE_FLAGS)

test-sanitize: deps $(SANITIZE_DIR)/build.ninja
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS)

# The scripted player's soak runs (tools/soak/soak.sh): GAMES seeds headless, JOBS at a time, a table
# of outcomes and every failure kept under build/soak/failures. KILL=1: one game killed with SIGKILL
# KILLS times at random moments and continued each time.
GAMES ?= 20
KILLS ?= 200
UNTIL ?= end
soak: build
	tools/soak/soak.sh --game $(GAME) --until $(UNTIL) $(if $(filter 1,$(KILL)),--kill --kills $(KILLS),--games $(GAMES) --jobs $(JOBS))

bench: build
	@for bench in $$(find $(BUILD_DIR)/bench -type f -executable -name 'bench_*' | sort); do \
	  echo "== $$bench"; $$bench --benchmark_min_time=0.2 || exit 1; \
	done

# libFuzzer targets of the JSON readers (fuzz/), built with clang and run FUZZ_TIME seconds each from
# their seed corpora. Not part of CI; a finding stops the run and is kept under $(FUZZ_DIR)/artifacts.
FUZZ_DIR   ?= build/fuzz
FUZZ_TIME  ?= 30
FUZZ_FLAGS  = -fsanitize=address,undefined -fsanitize=fuzzer-no-link

fuzz:
	@tools/setup/install-deps.sh fuzz
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLANTERNFALL_FUZZ=ON \
	  -DLANTERNFALL_TESTS=OFF -DLANTERNFALL_BENCH=OFF "-DCMAKE_C_FLAGS=$(FUZZ_FLAGS)" "-DCMAKE_CXX_FLAGS=$(FUZZ_FLAGS)" $(CMAKE_FLAGS)
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_targets
	@mkdir -p $(FUZZ_DIR)/artifacts
	@while read name seeds; do \
	  corpus=$(FUZZ_DIR)/corpus/$$name; mkdir -p $$corpus; \
	  for seed in $$seeds; do \
	    if [ -d $$seed ]; then find $$seed -type f -name '*.json' -exec cp {} $$corpus/ \; ; else cp $$seed $$corpus/; fi; \
	  done; \
	  echo "== $$name ($(FUZZ_TIME) s)"; \
	  $(FUZZ_DIR)/fuzz/$$name -max_total_time=$(FUZZ_TIME) -max_len=65536 -rss_limit_mb=2048 \
	    -artifact_prefix=$(FUZZ_DIR)/artifacts/$$name- $$corpus || exit 1; \
	done < $(FUZZ_DIR)/fuzz/fuzz-targets.txt

format:
	find src tests bench tools -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
