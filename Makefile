# `make run` builds, installs and starts the program alone; `make test` sets up and runs every test.
BUILD := build
CMAKE_FLAGS ?=
# Where `make run` installs the program and the shop keeps its data; outside the build tree.
PROGRAM_DIR ?= $(HOME)/yanhe-sales

.PHONY: all program deps test-deps build run package test screenshots bench uninstall clean

all: program

deps:
	@scripts/deps

test-deps:
	@scripts/deps --test

# The program and its delivered database only: no test package, no test, bench or tool. A build
# folder set up for the tests keeps them, and still builds only these two here.
define build_program
@[ -f $(BUILD)/build.ninja ] || cmake -S . -B $(BUILD) -G Ninja -DYANHE_DEVELOPMENT=OFF $(CMAKE_FLAGS)
@cmake --build $(BUILD) --target yanhe-sales pristine_db
endef

program: deps
	$(build_program)

# The display is asked about first, before any package is installed or anything built.
run:
	@scripts/check_display
	@scripts/deps
	$(build_program)
	@scripts/run $(BUILD) "$(PROGRAM_DIR)"

# A Debian package of the system install (see the README), written into the build folder.
package:
	@scripts/deps --package
	$(build_program)
	@cd $(BUILD) && cpack -G DEB

# Everything: the program, the tests, the bench and the tools.
build: test-deps
	@grep -qx 'YANHE_DEVELOPMENT:BOOL=ON' $(BUILD)/CMakeCache.txt 2>/dev/null \
	  || cmake -S . -B $(BUILD) -G Ninja -DYANHE_DEVELOPMENT=ON $(CMAKE_FLAGS)
	@cmake --build $(BUILD)

test: build
	@cd $(BUILD) && ctest --output-on-failure

screenshots: build
	@$(BUILD)/tools/yanhe-screenshots $(BUILD)/screenshots

bench: build
	@$(BUILD)/bench/yanhe-bench

# Removes the program, its desktop entry and icons from PROGRAM_DIR's install; keeps the data.
uninstall:
	@cmake -DPROGRAM_DIR="$(PROGRAM_DIR)" -DASSETS="$(CURDIR)/assets" -P cmake/uninstall.cmake

clean:
	@rm -rf $(BUILD)
