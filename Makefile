# The whole set-up: `make run` starts the program, `make test` runs every test.
BUILD := build
CMAKE_FLAGS ?=
# Where `make run` installs the program and the shop keeps its data; outside the build tree.
PROGRAM_DIR ?= $(HOME)/yanhe-sales

.PHONY: all deps configure build run test screenshots bench clean

all: build

deps:
	@scripts/deps

configure: deps
	@[ -f $(BUILD)/build.ninja ] || cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	@cmake --build $(BUILD)

run: build
	@scripts/run $(BUILD) "$(PROGRAM_DIR)"

test: build
	@cd $(BUILD) && ctest --output-on-failure

screenshots: build
	@$(BUILD)/tools/yanhe-screenshots $(BUILD)/screenshots

bench: build
	@$(BUILD)/bench/yanhe-bench

clean:
	@rm -rf $(BUILD)
