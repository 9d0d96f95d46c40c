# Pinefall's two set-up commands: `make run` and `make test`. Both install what is
# missing (Debian packages), build, and stage the runnable game in build/game/.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps configure build run test bench soak fuzz demo assets clean

deps:
	@bash tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

run: build
	@bash tools/run-game.sh $(BUILD)/game

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

bench: build
	@cmake --build $(BUILD) --target bench -j$(JOBS)

# A long random game under AddressSanitizer and UBSan (CI plays 200,000 frames).
SOAK_FRAMES ?= 1000000
soak: deps
	@PINEFALL_SOAK_FRAMES=$(SOAK_FRAMES) bash tests/robustness/run_asan_soak.sh $(CURDIR) $(BUILD)/robustness-asan

# The picture and WAV fuzzers for a long while each (CI runs them for 30 s).
FUZZ_SECONDS ?= 600
fuzz: deps
	@bash tests/robustness/run_fuzz.sh --build $(CURDIR) $(BUILD)/robustness-fuzz $(FUZZ_SECONDS)

demo: build
	@bash tools/demo.sh $(BUILD)/game

assets: deps
	@/usr/bin/python3 tools/assets/generate.py assets

clean:
	@rm -rf $(BUILD)
