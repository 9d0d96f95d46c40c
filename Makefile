# Pinefall's two set-up commands: `make run` and `make test`. Both install what is
# missing (Debian packages), build, and stage the runnable game in build/game/.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps configure build run test bench demo assets clean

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

demo: build
	@bash tools/demo.sh $(BUILD)/game

assets: deps
	@/usr/bin/python3 tools/assets/generate.py assets

clean:
	@rm -rf $(BUILD)
