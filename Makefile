# Thin wrapper over CMake. `make run` and `make test` install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)

PREFIX ?= /usr/local
# make fuzz: 10 million key sequences over one process per core, an hour at most.
FUZZ_RUNS ?= 10000000
FUZZ_SECONDS ?= 3600
FUZZ_JOBS ?= $(JOBS)
VERSION := $(shell sed -n '/^project/s/.* VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

.PHONY: all deps configure build run test check install uninstall package dist screenshot bench desktops fuzz soak clean-room clean

all: build

# `make deps` always checks; the other targets check again only when the list of
# packages changed, and configure only when that happened, this file changed (its
# configure options among it) or the build folder is new (a build re-runs CMake by
# itself when a CMakeLists.txt changed).
DEPS_STAMP := $(BUILD)/.deps-checked
CONFIGURED := $(BUILD)/.configured

deps:
	scripts/install-deps.sh
	@mkdir -p $(BUILD) && touch $(DEPS_STAMP)

$(DEPS_STAMP): scripts/install-deps.sh
	scripts/install-deps.sh
	@mkdir -p $(BUILD) && touch $@

$(CONFIGURED): $(DEPS_STAMP) Makefile $(if $(wildcard $(BUILD)/CMakeCache.txt),,FORCE)
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
	@touch $@

FORCE:

configure: $(CONFIGURED)

build: $(CONFIGURED)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	scripts/run.sh $(BUILD)

# Every test; then a short fuzz run, the tests again with the sanitizers, and again
# under two locales whose decimal separator is a comma all that a locale can change;
# then the other builds: the other build types, clang++, the shared toolkit, the
# install and uninstall, the package built twice elsewhere (once under umask 0002)
# to the same bytes and modes, and the source package built from the tarball as
# Debian builds it, checked by lintian and compared with the package make package
# built (in a git checkout only: it needs make dist).
test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	FUZZ_SECONDS=30 JOBS=$(JOBS) scripts/fuzz.sh
	JOBS=$(JOBS) scripts/sanitize.sh
	JOBS=$(JOBS) scripts/locale-tests.sh $(BUILD)
	JOBS=$(JOBS) scripts/build-variants.sh $(BUILD)/variants
	JOBS=$(JOBS) scripts/install-check.sh $(BUILD)/install-check $(BUILD)/package
	JOBS=$(JOBS) scripts/reproducible.sh $(BUILD)/reproducible
	JOBS=$(JOBS) scripts/source-package.sh $(BUILD)/source-package $(BUILD)/package

# The edit loop: every test but the package's, the long session and the checks
# under the other desktops, once, in the C locale.
check: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -LE '^(packaging|soak|desktops)$$'

fuzz: $(DEPS_STAMP)
	FUZZ_RUNS=$(FUZZ_RUNS) FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) JOBS=$(JOBS) scripts/fuzz.sh

# The long session alone: 20,000 random clicks into the real program.
soak: build
	ctest --test-dir $(BUILD) -L soak --output-on-failure

# The program and its files, stripped, from a build of only what is installed
# (BUILD_TESTING off), into $(DESTDIR)$(PREFIX). `make uninstall` removes the files
# the last install put in place, as listed in $(INSTALL_BUILD)/installed-files.txt.
INSTALL_BUILD ?= $(BUILD)/install
install:
	cmake -S . -B $(INSTALL_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
	  -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build $(INSTALL_BUILD) -j $(JOBS)
	DESTDIR=$(DESTDIR) cmake --install $(INSTALL_BUILD) --strip
	sed 's|^|$(DESTDIR)|' $(INSTALL_BUILD)/install_manifest.txt > $(INSTALL_BUILD)/installed-files.txt

uninstall:
	@test -f $(INSTALL_BUILD)/installed-files.txt || { echo "uninstall: no install from $(INSTALL_BUILD) to undo" >&2; exit 1; }
	tr '\n' '\0' < $(INSTALL_BUILD)/installed-files.txt | xargs -0 rm -fv --
	rm -f $(INSTALL_BUILD)/installed-files.txt

# The Debian package, built from debian/ by dpkg-buildpackage (without its tests), and
# its debug symbols: $(BUILD)/package/deskcalc_<version>_<arch>.deb and
# deskcalc-dbgsym_<version>_<arch>.deb.
package:
	scripts/install-deps.sh
	JOBS=$(JOBS) scripts/package.sh $(BUILD)/package

# The source tarball: the files under version control at HEAD but those that
# .gitattributes marks export-ignore. It needs a git checkout: a tarball's tree is
# no record of what is under version control.
dist:
	@test "$$(git rev-parse --show-toplevel 2>/dev/null)" = "$(CURDIR)" || { echo "make dist needs a git checkout" >&2; exit 1; }
	@mkdir -p $(BUILD)
	git archive --format=tar.gz --prefix=deskcalc-$(VERSION)/ -o $(BUILD)/deskcalc-$(VERSION).tar.gz HEAD
	@echo $(BUILD)/deskcalc-$(VERSION).tar.gz

# Renders the calculator under Xvfb after a short calculation, for the README.
screenshot: build
	scripts/screenshot.sh $(BUILD)

# Start-up time and memory against the calculators a user would otherwise start.
bench:
	scripts/bench.sh $(BUILD)

# The window's checks under every common desktop, mutter and kwin too (installed
# when missing), as a table in docs/desktops.md.
desktops:
	scripts/desktops.sh $(BUILD)

# What a new user meets: `make test`, `make run` and the package built from its
# Build-Depends alone, each in a minimal Debian 12 root made here (as root, or
# through sudo); the root is kept as a tarball under $(BUILD)/clean-room.
clean-room:
	JOBS=$(JOBS) scripts/clean-room.sh $(BUILD)/clean-room

clean:
	rm -rf $(BUILD)
