# BelongingsBook: `make run` builds and starts KARDO with its files in
# ./data (or DATA=dir); `make test` installs what the build needs (when run
# as root), builds and runs every test.

BUILD ?= build
DATA ?= data
JOBS ?= $(shell nproc 2>/dev/null || echo 4)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

# Debian packages the build and the tests need.
PACKAGES = cmake g++ make pkg-config libncurses-dev libgtest-dev libgmock-dev \
           tmux libdbd-xbase-perl sqlite3 libsqlite3-dev libcli11-dev \
           libcairo2-dev libpango1.0-dev fonts-dejavu-core libarchive-dev libssl-dev \
           poppler-utils

.PHONY: all build run test deps clean

all: build

build:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

# CAVEL's help text goes into the data directory unless one with text in
# it is there already: the user's own is never overwritten.
run: build
	mkdir -p $(DATA)
	test -s $(DATA)/BB-HELP.DAT || cp $(BUILD)/bin/BB-HELP.DAT $(DATA)/BB-HELP.DAT
	cd $(DATA) && exec "$(abspath $(BUILD))/bin/kardo"

# Installs the packages that are missing; only root can, others are told.
deps:
	@missing=""; for p in $(PACKAGES); do \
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

test: deps build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)
