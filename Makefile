# Thin wrapper over CMake. `make run` and `make test` install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)

PREFIX ?= /usr/local
FUZZ_SECONDS ?= 300

.PHONY: all deps configure build run test install package screenshot bench fuzz soak clean

all: build

deps:
	scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	scripts/run.sh $(BUILD)

# Every test; then a short fuzz run, the tests again with the sanitizers, and the
# whole suite again under two locales whose decimal separator is a comma.
test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	FUZZ_SECONDS=30 JOBS=$(JOBS) scripts/fuzz.sh
	JOBS=$(JOBS) scripts/sanitize.sh
	JOBS=$(JOBS) scripts/locale-tests.sh $(BUILD)

fuzz: deps
	FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) scripts/fuzz.sh

# The long session alone: 20,000 random clicks into the real program.
soak: build
	ctest --test-dir $(BUILD) -L soak --output-on-failure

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
