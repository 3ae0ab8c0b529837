# BelongingsBook: `make run` builds and starts KARDO with its files in
# ./data (or DATA=dir); `make test` installs what the build needs (when run
# as root), builds and runs every test.

BUILD ?= build
DATA ?= data
JOBS ?= $(shell nproc 2>/dev/null || echo 4)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Entries of the catalogs `make bench` times on (each benchmark's own
# default, when started by hand, is 1000000).
BENCH_ENTRIES ?= 100000

# Debian packages the build and the tests need (procps for pgrep, man-db
# and dpkg-dev for the install and package tests).
PACKAGES = cmake g++ make pkg-config libncurses-dev libcli11-dev libgtest-dev libgmock-dev \
           tmux libdbd-xbase-perl man-db dpkg-dev procps \
           libcairo2-dev libpango1.0-dev fonts-dejavu-core libarchive-dev libssl-dev poppler-utils \
           libjpeg62-turbo-dev libsodium-dev \
           libcpp-httplib-dev libqrencode-dev chromium zbar-tools curl
# ... and what the benchmarks need besides.
BENCH_PACKAGES = sqlite3 libsqlite3-dev

.PHONY: all build run test deps bench-deps bench package install clean

all: build

build:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

# CAVEL's help text goes into the data directory unless one with text in
# it is there already: the user's own is never overwritten.
run: build
	mkdir -p $(DATA)
	test -s $(DATA)/BB-HELP.DAT || cp $(BUILD)/bin/BB-HELP.DAT $(DATA)/BB-HELP.DAT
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

deps:
	$(call install_missing,$(PACKAGES))

bench-deps:
	$(call install_missing,$(PACKAGES) $(BENCH_PACKAGES))

test: deps build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The benchmarks: built into the same tree, then run one after the other on
# catalogs of BENCH_ENTRIES entries.
bench: bench-deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DBB_BUILD_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS) --target ndx_bench search_bench utility_rebuild_bench make_catalog
	$(BUILD)/bin/ndx_bench $(BENCH_ENTRIES)
	$(BUILD)/bin/search_bench $(BENCH_ENTRIES)
	$(BUILD)/bin/utility_rebuild_bench $(BENCH_ENTRIES)

# The Debian package belongingsbook_<version>_<arch>.deb, in $(BUILD).
package: build
	cmake --build $(BUILD) --target package

# Installs into PREFIX (default /usr/local).
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD)
