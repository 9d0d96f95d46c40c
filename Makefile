# Pinefall's two set-up commands: `make run` and `make test`. Both install what is
# missing (Debian packages), build, and stage the runnable game in build/game/.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps configure build run test bench soak fuzz demo assets clean windows windows-test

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

# ---- Windows: cross-built with MinGW-w64, tested under Wine (see README, "Windows").
# The libraries are built once into $(WINDOWS)/libs; later runs rebuild only the game.
WINDOWS ?= $(BUILD)/windows
WINDOWS_FLAGS ?=
WINDOWS_CONFIGURE = cmake -S . -B $(WINDOWS)/cmake -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	-DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake \
	-DPINEFALL_WINDOWS_LIBS=$(abspath $(WINDOWS))/libs/prefix \
	-DPINEFALL_WINDOWS_OUT=$(abspath $(WINDOWS)) $(WINDOWS_FLAGS)

# $(WINDOWS)/Pinefall/ and $(WINDOWS)/Pinefall-windows-x64.zip.
windows:
	@bash tools/install-deps.sh windows
	@bash tools/windows/build-libs.sh $(WINDOWS)/libs
	@$(WINDOWS_CONFIGURE) -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(WINDOWS)/cmake --target windows_zip -j$(JOBS)

# The unit tests built for Windows and run under Wine, then the zipped game played
# under Wine in its own virtual screen.
windows-test:
	@bash tools/install-deps.sh windows
	@bash tools/windows/build-libs.sh $(WINDOWS)/libs --tests
	@$(WINDOWS_CONFIGURE) -DBUILD_TESTING=ON >/dev/null
	@cmake --build $(WINDOWS)/cmake -j$(JOBS)
	@cmake --build $(WINDOWS)/cmake --target windows_zip
	@bash tools/windows/test.sh $(WINDOWS) $(JOBS)
