# Set-up, build and test in one step each, on Debian or Ubuntu.
#   make        build
#   make run    build and start the window
#   make test   build and run the whole test suite headless
#   make install [PREFIX=/usr/local]   install the program, its menu entry and icons
#   make package                       build a Debian package in build/

BUILD_DIR ?= build

# Everything the build, the tests and the running program need.
PACKAGES := cmake g++ make cpp qt6-base-dev libgtest-dev fonts-liberation \
            xvfb xauth x11-utils binutils-mingw-w64-x86-64 \
            desktop-file-utils appstream dpkg-dev

PREFIX ?= /usr/local

.PHONY: all build run test bench deps clean install package

all: build

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	    if [ "$$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi; \
	    echo "Installing:$$missing"; \
	    $$sudo apt-get update && \
	    DEBIAN_FRONTEND=noninteractive $$sudo apt-get install -y --no-install-recommends $$missing; \
	fi

$(BUILD_DIR)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD_DIR)

build: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) --parallel

run: build
	$(BUILD_DIR)/logic-functions

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure --parallel 2

install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

package: build
	cd $(BUILD_DIR) && cpack -G DEB

clean:
	rm -rf $(BUILD_DIR)

bench: build
	$(BUILD_DIR)/bench/report_bench
	$(BUILD_DIR)/bench/startup_bench
