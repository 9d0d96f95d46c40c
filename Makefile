# Plain `make` builds the game and its tests into build/ (the runnable game is staged
# in build/game/) and installs nothing. `make deps` installs the Debian packages the
# build needs, by role (tools/install-deps.sh; `make deps ROLES=windows` for the
# Windows cross-build); the set-up commands `make run` (to play) and `make test` (every
# test) install what is missing first. `make check` is the quick test loop.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The sanitizer build of the soak and the clang build of the fuzzers, beside the main one.
ASAN_BUILD ?= $(BUILD)/robustness-asan
FUZZ_BUILD ?= $(BUILD)/robustness-fuzz

# The package roles `deps` installs, and whether the build has its tests; `run` and
# `assets` narrow them below.
ROLES = run test
TESTING = -DBUILD_TESTING=ON

.PHONY: all deps configure build run check test sanitized asan-build fuzz-build bench soak fuzz demo soundcheck \
        assets format clean windows windows-test web web-test playtest deb deb-test

all: build

deps:
	@bash tools/install-deps.sh $(ROLES)

configure:
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) $(TESTING) >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

# A player's machine gets the build-and-run packages alone; a fresh build folder is then
# configured without the tests, one that has them keeps them.
run: ROLES = run
run: TESTING = $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DBUILD_TESTING=OFF)
run: deps
	@$(MAKE) --no-print-directory build BUILD=$(BUILD) TESTING=$(TESTING)
	@bash tools/run-game.sh $(BUILD)/game

# The edit-test loop: the tests labelled quick (under half a minute after a build).
check: build
	@ctest --test-dir $(BUILD) -L quick --output-on-failure -j$(JOBS)

# Every test. The sanitizer and fuzz builds are built first, so that their build errors
# show as build errors and their build time is not test time.
test: deps
	@$(MAKE) --no-print-directory build sanitized
	@ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

sanitized: asan-build fuzz-build

asan-build:
	@PINEFALL_JOBS=$(JOBS) bash tests/robustness/run_asan_soak.sh --build $(CURDIR) $(ASAN_BUILD)

fuzz-build:
	@PINEFALL_JOBS=$(JOBS) bash tests/robustness/run_fuzz.sh --build $(CURDIR) $(FUZZ_BUILD)

bench: build
	@cmake --build $(BUILD) --target bench -j$(JOBS)

# A long random game under AddressSanitizer and UBSan (CI plays 200,000 frames).
SOAK_FRAMES ?= 1000000
soak: asan-build
	@PINEFALL_SOAK_FRAMES=$(SOAK_FRAMES) bash tests/robustness/run_asan_soak.sh --run $(ASAN_BUILD)

# The picture and WAV fuzzers for a long while each (CI runs them for 30 s).
FUZZ_SECONDS ?= 600
fuzz: fuzz-build
	@bash tests/robustness/run_fuzz.sh --run-all $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The playtest bot's table: every level of every difficulty, played by every model of
# the ladder (novice, casual, skilled, expert, perfect) over 200 seeds each.
PLAYTEST_SEEDS ?= 1001-1200
playtest: configure
	@BUILD=$(BUILD) bash tools/playtest/playtest --table --seeds $(PLAYTEST_SEEDS)

demo: build
	@bash tools/demo.sh $(BUILD)/game

# The python3 that imports the modules named (a ;-list), found as the build finds the
# tests' one (cmake/which-python.cmake); PINEFALL_PYTHON=<path> chooses it instead.
python_with = $$(cmake -DMODULES="$(1)" $(if $(PINEFALL_PYTHON),-DPINEFALL_PYTHON=$(PINEFALL_PYTHON)) \
	-P cmake/which-python.cmake)

# A scripted busy game captured through SDL's disk driver, and what its mix measures
# (loudness, peaks, limiter, reward over penalty, engines, voices); spectrograms too.
soundcheck: build
	@python=$(call python_with,PIL;numpy) && \
	  "$$python" tools/soundcheck/play.py $(BUILD)/game out/soundcheck-$(shell date +%Y%m%d-%H%M%S)

# The generator's modules (pycairo, numpy, scipy, Pillow) are Debian's.
assets:
	@python=$(call python_with,cairo;numpy;scipy;PIL) && "$$python" tools/assets/generate.py assets

# Lays out every C++ file as the repository's .clang-format says (the `format` test checks it).
format:
	@bash tools/check-format.sh --fix

clean:
	@rm -rf $(BUILD)

# ---- Windows: cross-built with MinGW-w64, tested under Wine (see README, "Windows").
# Needs `make deps ROLES=windows` once. The libraries are built once per machine, into
# a cache folder keyed by their versions and flags (tools/windows/libs-dir.sh); later
# runs, from this clone or any other, rebuild only the game.
WINDOWS ?= $(BUILD)/windows
WINDOWS_FLAGS ?=
# The libraries' folder, asked once per recipe; two builds on one machine take turns.
WINDOWS_LIBS = libs=$$(bash tools/windows/libs-dir.sh) && mkdir -p "$$libs" && \
	flock "$$libs.lock" bash tools/windows/build-libs.sh "$$libs"
WINDOWS_CONFIGURE = cmake -S . -B $(WINDOWS)/cmake -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	-DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake \
	-DPINEFALL_WINDOWS_LIBS="$$libs/prefix" \
	-DPINEFALL_WINDOWS_OUT=$(abspath $(WINDOWS)) $(WINDOWS_FLAGS)

# $(WINDOWS)/Pinefall/ and $(WINDOWS)/Pinefall-windows-x64.zip.
windows:
	@bash tools/install-deps.sh --check windows
	@$(WINDOWS_LIBS) && $(WINDOWS_CONFIGURE) -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(WINDOWS)/cmake --target windows_zip -j$(JOBS)

# The unit tests built for Windows and run under Wine, then the zipped game played
# under Wine in its own virtual screen.
windows-test:
	@bash tools/install-deps.sh --check windows
	@$(WINDOWS_LIBS) --tests && $(WINDOWS_CONFIGURE) -DBUILD_TESTING=ON >/dev/null
	@cmake --build $(WINDOWS)/cmake -j$(JOBS)
	@cmake --build $(WINDOWS)/cmake --target windows_zip
	@bash tools/windows/test.sh $(WINDOWS) $(JOBS)

# ---- The browser: built with Debian's Emscripten, tested in headless Chromium (see README,
# "Play in a browser"). Needs `make deps ROLES=web` once. The libraries are built once
# per machine, outside the clone (tools/web/build-libs.sh); later runs, from this clone
# or any other, rebuild only the game.
WEB ?= $(BUILD)/web
WEB_FLAGS ?=
# Emscripten's tools find their node modules in Debian's node folder only when told.
WEB_ENV = NODE_PATH=/usr/share/nodejs

# $(WEB)/ holds index.html, pinefall.js, pinefall.wasm, pinefall.data and Pinefall-web.zip.
# A build folder configured against another library folder (the libraries' key
# changed) is configured afresh: its cache would still name the old packages.
web:
	@bash tools/install-deps.sh --check web
	@libs=$$(bash tools/web/build-libs.sh) && \
		{ grep -qxF "PINEFALL_WEB_LIBS:PATH=$$libs" $(WEB)-cmake/CMakeCache.txt 2>/dev/null || \
			rm -rf $(WEB)-cmake; } && \
		$(WEB_ENV) emcmake cmake -S . -B $(WEB)-cmake -G Ninja \
		-DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DPINEFALL_WEB_LIBS=$$libs \
		-DCMAKE_PREFIX_PATH=$$libs -DCMAKE_FIND_ROOT_PATH=$$libs \
		-DPINEFALL_WEB_OUT=$(abspath $(WEB)) $(WEB_FLAGS) >/dev/null
	@$(WEB_ENV) cmake --build $(WEB)-cmake --target web_zip -j$(JOBS)

# The page served from 127.0.0.1 and played in headless Chromium (tools/web/test.mjs).
web-test: web
	@bash tools/web/test.sh $(WEB)

# ---- Debian: the packages built by debhelper, then checked, installed, played and purged
# (see README, "Installing"). Needs `make deps ROLES="run deb"` once.
DEB ?= $(BUILD)/deb

# $(DEB)/pinefall_<version>_<arch>.deb (the program) and
# $(DEB)/pinefall-data_<version>_all.deb (its pictures, sounds and font)
deb:
	@bash tools/install-deps.sh --check run deb
	@bash tools/deb/build.sh $(DEB) $(JOBS)

# Installs both packages on this machine (apt-get, with sudo when not root) and purges
# them again; pinefall packages already installed are purged first.
deb-test: deb
	@bash tools/deb/test.sh $(DEB)
