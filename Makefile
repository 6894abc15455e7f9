# Thin wrapper over CMake. `make run` and `make test` install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)

PREFIX ?= /usr/local

.PHONY: all deps configure build run test install package screenshot bench clean

all: build

deps:
	scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	scripts/run.sh $(BUILD)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package lands in $(BUILD)/deskcalc_<version>_<arch>.deb.
package: build
	cmake --build $(BUILD) --target package

# Renders the calculator under Xvfb after a short calculation, for the README.
screenshot: build
	scripts/screenshot.sh $(BUILD)

# Start-up time and memory against the calculators a user would otherwise start.
bench:
	scripts/bench.sh $(BUILD)

clean:
	rm -rf $(BUILD)
