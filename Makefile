# SPDX-License-Identifier: GPL-3.0-or-later
# Set-up, build and test in one step each, on Debian or Ubuntu. Each target
# first installs the Debian packages it needs and lacks.
#   make                the program, its menu entry, icons and manual, in build/
#   make run            that, then start the window
#   make install [PREFIX=/usr/local]   install that build: program, menu entry, icons
#   make package        a Debian package of that build, in build/
#   make test           the whole test suite headless, in a plain build (build/)
#                       and in one under AddressSanitizer and UndefinedBehaviorSanitizer
#   make test-other-release   make test for the other supported Debian release
#                       (Debian 13 on Debian 12, 12 on 13), in a Debian root
#                       that tools/debian-root.sh makes and caches, in
#                       build-RELEASE/ and build-sanitized-RELEASE/
#   make check-package  the package's slow checks: built twice alike, installed
#                       into a minimal root of this machine's Debian release
#   make bench          build the benchmarks (in build-bench/) and run them
#   make clean          remove every build folder
# and their parts: deps, test-deps, bench-deps, package-deps and
# package-check-deps install packages; program, build, sanitized-build and
# host-tools (the icon tools the cross builds run) build.
# The Windows and web targets are listed with their sections below.

# Only the commands and the build's own lines: no note of every folder entered.
MAKEFLAGS += --no-print-directory

# The native builds are configured, built and tested through the presets of
# CMakePresets.json (default, tests, sanitized, bench), which IDEs open as
# well; these are the folders the presets name. The sanitizers' options are
# the sanitized preset's environment. LOGIC_FUNCTIONS_BUILD_SUFFIX, which
# make test-other-release sets to the other release (-trixie), ends each
# name, so that a release's builds never share a folder with another's.
BUILD_DIR := build$(LOGIC_FUNCTIONS_BUILD_SUFFIX)
SANITIZED_BUILD_DIR := build-sanitized$(LOGIC_FUNCTIONS_BUILD_SUFFIX)
BENCH_BUILD_DIR := build-bench$(LOGIC_FUNCTIONS_BUILD_SUFFIX)
# How many jobs a build runs at once (make test JOBS=6); by default the build
# tool's own choice.
JOBS ?=

# Debian packages, by what needs them. make, make run and make install need
# only the first list; make test adds the second.
RUN_PACKAGES := cmake g++ make cpp pkgconf qt6-base-dev libwayland-dev wayland-protocols qt6-wayland fonts-liberation qt6-translations-l10n
TEST_PACKAGES := libgtest-dev xvfb xauth x11-utils binutils-mingw-w64-x86-64 \
                 desktop-file-utils appstream dpkg-dev file qt6-gtk-platformtheme \
                 at-spi2-core dbus-daemon dbus-bin python3-pyatspi xdotool imagemagick \
                 fluxbox icewm openbox wmctrl weston xwayland sway cage lintian
# make bench adds what its races need: an X server, a session bus, the GTK
# platform theme a GNOME desktop has, callgrind to count instructions, and a
# Wayland compositor with its XWayland.
BENCH_PACKAGES := libbenchmark-dev libx11-dev xvfb xauth dbus-daemon qt6-gtk-platformtheme valgrind \
                  weston xwayland
# make package adds what CPack needs to find the libraries' packages.
PACKAGE_PACKAGES := dpkg-dev file
# make check-package adds these.
PACKAGE_CHECK_PACKAGES := mmdebstrap git
# make test-other-release needs only what makes the other release's root.
ROOT_PACKAGES := mmdebstrap

PREFIX ?= /usr/local

# Every build of one commit gives the same files: the package's file times, and
# the times that Qt's resource compiler records, are the last commit's.
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null)
ifneq ($(SOURCE_DATE_EPOCH),)
export SOURCE_DATE_EPOCH
endif

.PHONY: all program build sanitized-build run test test-other-release bench deps test-deps bench-deps \
        package-deps package-check-deps clean install package check-package host-tools

all: program

# Installs whichever of the named packages are missing.
define install_missing
	@missing=""; \
	for p in $(1); do \
	    dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	    if [ "$$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi; \
	    echo "Installing:$$missing"; \
	    $$sudo apt-get update && \
	    $$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=600 $$missing; \
	fi
endef

deps:
	$(call install_missing,$(RUN_PACKAGES))

test-deps:
	$(call install_missing,$(RUN_PACKAGES) $(TEST_PACKAGES))

bench-deps:
	$(call install_missing,$(RUN_PACKAGES) $(BENCH_PACKAGES))

package-deps:
	$(call install_missing,$(RUN_PACKAGES) $(PACKAGE_PACKAGES))

package-check-deps:
	$(call install_missing,$(RUN_PACKAGES) $(TEST_PACKAGES) $(PACKAGE_PACKAGES) $(PACKAGE_CHECK_PACKAGES))

# One build folder serves both: the program's build leaves the tests out,
# which need packages that running does not, and the test build turns them
# on. Switching reconfigures but compiles nothing again.
program: deps
	cmake --preset default
	cmake --build --preset default --parallel $(JOBS)

build: test-deps
	cmake --preset tests
	cmake --build --preset tests --parallel $(JOBS)

$(SANITIZED_BUILD_DIR)/CMakeCache.txt: | deps
	cmake --preset sanitized

sanitized-build: deps $(SANITIZED_BUILD_DIR)/CMakeCache.txt
	cmake --build --preset sanitized --parallel $(JOBS)

run: program
	$(BUILD_DIR)/logic-functions

# The package's slow checks (label package-check) are left to make check-package.
test: test-deps build sanitized-build
	ctest --preset tests
	ctest --preset sanitized

# The same suite for the other Debian release, in a root of it: the inner
# make test installs its packages there and starts its servers there, and
# builds in folders of the release's own.
OTHER_RELEASE = $(shell tools/debian-root.sh other-release)
test-other-release:
	$(call install_missing,$(ROOT_PACKAGES))
	tools/debian-root.sh run $(OTHER_RELEASE) -- env LOGIC_FUNCTIONS_BUILD_SUFFIX=-$(OTHER_RELEASE) make test

install: program
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

package: package-deps program
	cd $(BUILD_DIR) && cpack -G DEB

check-package: package-check-deps build
	ctest --preset package-check

# The benchmarks have a build of their own, with the program but no tests.
$(BENCH_BUILD_DIR)/CMakeCache.txt: | bench-deps
	cmake --preset bench

bench: bench-deps $(BENCH_BUILD_DIR)/CMakeCache.txt
	cmake --build --preset bench --parallel $(JOBS)
	$(BENCH_BUILD_DIR)/bench/report_bench
	$(BENCH_BUILD_DIR)/bench/window_bench
	$(BENCH_BUILD_DIR)/bench/startup_race

# A fresh clone's first target may be a cross build, which needs the native
# build only for its tools: configure it as plain make would.
$(BUILD_DIR)/CMakeCache.txt: | deps
	cmake --preset default

# The tools that make the icons, which the cross builds run from the native build.
host-tools: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) --target make-ico make-png --parallel

clean:
	rm -rf $(BUILD_DIR) $(SANITIZED_BUILD_DIR) $(BENCH_BUILD_DIR) $(WINDOWS_BUILD_DIR) $(WINDOWS_QT_DIR) \
	       $(WEB_BUILD_DIR) $(WEB_CMAKE_DIR) $(WEB_QT_DIR) \
	       $(foreach release,bookworm trixie,build-$(release) build-sanitized-$(release) build-bench-$(release))

# --- Windows -------------------------------------------------------------
#   make windows            build-windows/logic-functions.exe, for 64-bit Windows
#   make windows-test       the suite that applies to Windows, under Wine
#   make windows-package    its installers (NSIS and MSI) and a portable ZIP
#   make windows-check-package   the packages built twice alike (slow)
# The program is cross-built with MinGW-w64 against a static Qt, which
# tools/build-windows-qt.sh builds once from Debian's own Qt source and keeps
# under ~/.cache/logic-functions/. The native build (build/) lends the cross
# build its icon tools.
WINDOWS_BUILD_DIR ?= build-windows
WINDOWS_QT_DIR ?= build-windows-qt
WINDOWS_TOOLCHAIN := $(CURDIR)/cmake/mingw-w64-x86_64.cmake
WINDOWS_PACKAGES := g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64 \
                    qt6-base-dev-tools dpkg-dev ninja-build zstd libgtest-dev \
                    wine64 wine fonts-wine fonts-liberation icoutils nsis wixl msitools faketime \
                    xvfb xdotool imagemagick python3 git

.PHONY: windows windows-deps windows-test windows-package windows-check-package windows-clean

windows-deps:
	$(call install_missing,$(RUN_PACKAGES) $(TEST_PACKAGES) $(WINDOWS_PACKAGES))

windows: windows-deps host-tools
	tools/build-windows-qt.sh $(WINDOWS_TOOLCHAIN) $(WINDOWS_QT_DIR)
	cmake -S . -B $(WINDOWS_BUILD_DIR) -G Ninja \
	    -DCMAKE_TOOLCHAIN_FILE=$(WINDOWS_TOOLCHAIN) \
	    -DCMAKE_PREFIX_PATH=$(CURDIR)/$(WINDOWS_QT_DIR) \
	    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/$$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake \
	    -DLOGIC_FUNCTIONS_HOST_TOOLS=$(CURDIR)/$(BUILD_DIR)/host-tools
	cmake --build $(WINDOWS_BUILD_DIR)

# The packages' slow check (label package-check) is left to make windows-check-package.
windows-test: windows
	ctest --test-dir $(WINDOWS_BUILD_DIR) --output-on-failure --parallel 8 -LE package-check

windows-check-package: windows
	ctest --test-dir $(WINDOWS_BUILD_DIR) --output-on-failure -L package-check

windows-package: windows
	cd $(WINDOWS_BUILD_DIR) && cpack

windows-clean:
	rm -rf $(WINDOWS_BUILD_DIR) $(WINDOWS_QT_DIR)

# --- Web -----------------------------------------------------------------
#   make web         build-web/: the program for WebAssembly in a web page,
#                    one folder of static files for any web server
#   make web-run     serves build-web/ on 127.0.0.1 and prints the address
#   make web-test    the page's tests, in Debian's Chromium, headless
# The program is built with Debian's emscripten against a static Qt, which
# tools/build-wasm-qt.sh builds once from Debian's own Qt source and keeps
# under ~/.cache/logic-functions/. The native build (build/) lends it its icon tool.
WEB_BUILD_DIR ?= build-web
WEB_CMAKE_DIR ?= build-web-cmake
WEB_QT_DIR ?= build-web-qt
EMSCRIPTEN_TOOLCHAIN := /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
WEB_PACKAGES := emscripten qt6-base-dev-tools dpkg-dev ninja-build zstd fonts-liberation \
                python3 chromium brotli
# emcc needs Debian's node modules when node is not Debian's own.
WEB_ENV := NODE_PATH=/usr/share/nodejs EMSDK=$(CURDIR)/$(WEB_QT_DIR)/emsdk

.PHONY: web web-deps web-run web-test web-clean

# A node from elsewhere (NodeSource) brings its own npm, which Debian's would
# conflict with.
WEB_NPM_PACKAGE := $(if $(shell command -v npm),,npm)

web-deps:
	$(call install_missing,$(RUN_PACKAGES) $(WEB_PACKAGES) $(WEB_NPM_PACKAGE))

web: web-deps host-tools
	tools/build-wasm-qt.sh $(WEB_QT_DIR)
	$(WEB_ENV) $(WEB_QT_DIR)/bin/qt-cmake -S . -B $(WEB_CMAKE_DIR) -G Ninja \
	    -DCMAKE_BUILD_TYPE=MinSizeRel \
	    -DQT_CHAINLOAD_TOOLCHAIN_FILE=$(EMSCRIPTEN_TOOLCHAIN) \
	    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/$$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake \
	    -DLOGIC_FUNCTIONS_HOST_TOOLS=$(CURDIR)/$(BUILD_DIR)/host-tools \
	    -DLOGIC_FUNCTIONS_SITE_DIR=$(CURDIR)/$(WEB_BUILD_DIR) \
	    -DBUILD_TESTING=OFF
	$(WEB_ENV) cmake --build $(WEB_CMAKE_DIR)

web-run: web
	tools/serve-web.py $(WEB_BUILD_DIR) $(or $(PORT),8000)

# The browser is Debian's: nothing here downloads one. The native build's
# form1-render draws what the page is compared with.
web-test: test-deps web
	cmake -S . -B $(BUILD_DIR) -DBUILD_TESTING=ON
	cmake --build $(BUILD_DIR) --target form1-render --parallel
	cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund
	LOGIC_FUNCTIONS_SITE=$(CURDIR)/$(WEB_BUILD_DIR) LOGIC_FUNCTIONS_NATIVE=$(CURDIR)/$(BUILD_DIR) \
	    node --test tests/web/

web-clean:
	rm -rf $(WEB_BUILD_DIR) $(WEB_CMAKE_DIR) $(WEB_QT_DIR)
