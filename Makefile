# BelongingsBook: `make run` installs what the build needs (when run as
# root), builds and starts KARDO with its files in ./data (or DATA=dir);
# `make test` installs what the build and the tests need, builds and runs
# every test.

BUILD ?= build
DATA ?= data
JOBS ?= $(shell nproc 2>/dev/null || echo 4)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Entries of the catalogs `make bench` times on (each benchmark's own
# default, when started by hand, is 1000000).
BENCH_ENTRIES ?= 100000

# Debian packages the build needs (GoogleTest too: the build tree has the
# tests in it) ...
BUILD_PACKAGES = cmake g++ make pkg-config libncurses-dev libcli11-dev libgtest-dev libgmock-dev \
                 libcairo2-dev libpango1.0-dev fonts-dejavu-core libarchive-dev libssl-dev \
                 libjpeg62-turbo-dev libsodium-dev zlib1g-dev libxlsxwriter-dev \
                 libpoppler-glib-dev libcpp-httplib-dev libqrencode-dev
# ... what the tests need besides: tmux, Perl's XBase reader, procps for
# pgrep, poppler's tools and openpyxl for the claim package, man-db for the manual
# pages, dpkg-dev, lintian and devscripts (hardening-check) for the
# package, clang for CI's second compiler, Chromium, zbar and curl for the
# phone pages ...
TEST_PACKAGES = tmux libdbd-xbase-perl man-db dpkg-dev procps poppler-utils lintian devscripts clang \
                python3-openpyxl chromium zbar-tools curl
PACKAGES = $(BUILD_PACKAGES) $(TEST_PACKAGES)
# ... and what the benchmarks need.
BENCH_PACKAGES = sqlite3 libsqlite3-dev

.PHONY: all build run run-deps test deps bench-deps bench package install clean

all: build

build:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

# CAVEL's help text goes into the data directory unless one with text in
# it is there already: the user's own is never overwritten. Like every file
# the programs write, it is the owner's only, and so is a new ./data.
# The build runs after the packages are in, also under make -j.
run: run-deps
	@$(MAKE) --no-print-directory build
	mkdir -p -m 0700 $(DATA)
	test -s $(DATA)/BB-HELP.DAT || install -m 0600 $(BUILD)/bin/BB-HELP.DAT $(DATA)/BB-HELP.DAT
	BELONGINGSBOOK_DATA="$(abspath $(DATA))" exec "$(abspath $(BUILD))/bin/kardo"

# Installs the packages that are missing; only root can, others are told.
# With everything there it asks dpkg only: no network, no root.
define install_missing
	@missing=""; for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "Missing Debian packages (install them as root):$$missing"; \
	  fi; \
	fi
endef

run-deps:
	$(call install_missing,$(BUILD_PACKAGES))

deps:
	$(call install_missing,$(PACKAGES))

bench-deps:
	$(call install_missing,$(PACKAGES) $(BENCH_PACKAGES))

test: deps
	@$(MAKE) --no-print-directory build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The benchmarks: built into the same tree, then run one after the other on
# catalogs of BENCH_ENTRIES entries.
bench: bench-deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DBB_BUILD_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS) --target ndx_bench search_bench utility_rebuild_bench save_bench import_bench make_catalog
	$(BUILD)/bin/ndx_bench $(BENCH_ENTRIES)
	$(BUILD)/bin/search_bench $(BENCH_ENTRIES)
	$(BUILD)/bin/utility_rebuild_bench $(BENCH_ENTRIES)
	$(BUILD)/bin/save_bench $(BENCH_ENTRIES)
	$(BUILD)/bin/import_bench $(BENCH_ENTRIES)

# The Debian package belongingsbook_<version>-<revision>_<arch>.deb, built
# as a distribution builds it (with dpkg-buildflags' hardening flags) in a
# build tree of its own, $(PACKAGE_BUILD).
PACKAGE_BUILD ?= build-package
package:
	$(call install_missing,$(BUILD_PACKAGES) dpkg-dev)
	packaging/build_package.sh . $(PACKAGE_BUILD) $(JOBS)

# Installs into PREFIX (default /usr/local).
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(PACKAGE_BUILD)
