# Thin wrapper over CMake. `make run` and `make test` install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)

PREFIX ?= /usr/local
# make fuzz: 10 million key sequences over one process per core, an hour at most.
FUZZ_RUNS ?= 10000000
FUZZ_SECONDS ?= 3600
FUZZ_JOBS ?= $(JOBS)

.PHONY: all deps configure build run test check install package screenshot bench fuzz soak clean

all: build

# `make deps` always checks; the other targets check again only when the list of
# packages changed, and configure only when that happened or the build folder is
# new (a build re-runs CMake by itself when a CMakeLists.txt changed).
DEPS_STAMP := $(BUILD)/.deps-checked
CONFIGURED := $(BUILD)/.configured

deps:
	scripts/install-deps.sh
	@mkdir -p $(BUILD) && touch $(DEPS_STAMP)

$(DEPS_STAMP): scripts/install-deps.sh
	scripts/install-deps.sh
	@mkdir -p $(BUILD) && touch $@

$(CONFIGURED): $(DEPS_STAMP) $(if $(wildcard $(BUILD)/CMakeCache.txt),,FORCE)
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	@touch $@

FORCE:

configure: $(CONFIGURED)

build: $(CONFIGURED)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	scripts/run.sh $(BUILD)

# Every test; then a short fuzz run, the tests again with the sanitizers, and again
# under two locales whose decimal separator is a comma all that a locale can change.
test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	FUZZ_SECONDS=30 JOBS=$(JOBS) scripts/fuzz.sh
	JOBS=$(JOBS) scripts/sanitize.sh
	JOBS=$(JOBS) scripts/locale-tests.sh $(BUILD)

# The edit loop: every test but the package's and the long session, once, in the C locale.
check: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -LE '^(packaging|soak)$$'

fuzz: $(DEPS_STAMP)
	FUZZ_RUNS=$(FUZZ_RUNS) FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) JOBS=$(JOBS) scripts/fuzz.sh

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
