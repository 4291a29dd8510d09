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
# The Windows, web and source-package targets are listed with their sections below.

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
TOOLS_BUILD_DIR := build-tools$(LOGIC_FUNCTIONS_BUILD_SUFFIX)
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
# make test-other-release and the cross builds need only what makes the roots.
ROOT_PACKAGES := mmdebstrap

PREFIX ?= /usr/local

# Every build of one commit gives the same files: the package's file times, and
# the times that Qt's resource compiler records, are the last commit's.
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null)
ifneq ($(SOURCE_DATE_EPOCH),)
export SOURCE_DATE_EPOCH
endif

.PHONY: all program build sanitized-build run test test-other-release bench deps test-deps bench-deps \
        package-deps package-check-deps clean install package check-package check-source-package host-tools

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
test-other-release: root-deps
	tools/debian-root.sh run $(OTHER_RELEASE) -- env LOGIC_FUNCTIONS_BUILD_SUFFIX=-$(OTHER_RELEASE) make test

install: program
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

package: package-deps program
	cd $(BUILD_DIR) && cpack -G DEB

check-package: package-check-deps build
	ctest --preset package-check

# make source-package's tarball, checked; it needs an archive that carries
# Debian's source packages of the Qt and the translations.
check-source-package: package-check-deps build
	ctest --preset source-check

# The benchmarks have a build of their own, with the program but no tests.
$(BENCH_BUILD_DIR)/CMakeCache.txt: | bench-deps
	cmake --preset bench

bench: bench-deps $(BENCH_BUILD_DIR)/CMakeCache.txt
	cmake --build --preset bench --parallel $(JOBS)
	$(BENCH_BUILD_DIR)/bench/report_bench
	$(BENCH_BUILD_DIR)/bench/window_bench
	$(BENCH_BUILD_DIR)/bench/startup_race

# The tools that make the icons, which the cross builds run from a native
# build of their root's release: one of its own, which the test suite's
# build (configured with the tests, and their packages) never touches.
$(TOOLS_BUILD_DIR)/CMakeCache.txt: | deps
	cmake --preset cross-tools

host-tools: deps $(TOOLS_BUILD_DIR)/CMakeCache.txt
	cmake --build $(TOOLS_BUILD_DIR) --target make-ico make-png --parallel $(JOBS)

clean:
	rm -rf $(BUILD_DIR) $(SANITIZED_BUILD_DIR) $(BENCH_BUILD_DIR) $(TOOLS_BUILD_DIR) $(WINDOWS_BUILD_DIR) $(WINDOWS_QT_DIR) \
	       $(WEB_BUILD_DIR) $(WEB_CMAKE_DIR) $(WEB_QT_DIR) $(SOURCE_PACKAGE_DIR) \
	       $(foreach release,bookworm trixie,build-$(release) build-sanitized-$(release) build-bench-$(release) build-tools-$(release))

# --- The cross builds' Debian 13 root ------------------------------------
# The Windows program and the web page carry Qt 6.8 LTS, which Debian 13
# keeps patched: both static Qts are built from Debian 13's own qt6-base
# source with Debian 13's MinGW-w64 and emscripten, whatever release this
# machine runs, in a Debian 13 root (tools/debian-root.sh). The programs are
# built there too, with the icon tools of a native build of that release
# (build-tools-trixie/), which also draws what the web page is compared
# with. Wine and the browser that test them are this machine's.
CROSS_RELEASE := trixie
CROSS_NATIVE_BUILD_DIR := build-tools-$(CROSS_RELEASE)
# Runs make with the targets and variables $(2) in the root, once the
# packages $(1) are installed there. Only the variables named here reach it:
# the root starts with a clean environment.
in_cross_root = tools/debian-root.sh run $(CROSS_RELEASE) --packages "$(1)" -- \
	env LOGIC_FUNCTIONS_BUILD_SUFFIX=-$(CROSS_RELEASE) $(MAKE) $(2) SOURCE_DATE_EPOCH=$(SOURCE_DATE_EPOCH) JOBS=$(JOBS) \
	    WINDOWS_BUILD_DIR=$(WINDOWS_BUILD_DIR) WINDOWS_QT_DIR=$(WINDOWS_QT_DIR) \
	    WEB_BUILD_DIR=$(WEB_BUILD_DIR) WEB_CMAKE_DIR=$(WEB_CMAKE_DIR) WEB_QT_DIR=$(WEB_QT_DIR)
# The Qt builds take JOBS too.
QT_BUILD_ENV := $(if $(JOBS),CMAKE_BUILD_PARALLEL_LEVEL=$(JOBS))

.PHONY: root-deps cross-qt cross-qt-in-root

root-deps:
	$(call install_missing,$(ROOT_PACKAGES))

# Both static Qts alone, built in the root (at a low priority) into the
# per-user cache: what make windows and make web would build first. .ci/run
# builds them while the native suites run, whose tests leave processors idle
# while they wait on their servers.
cross-qt: root-deps
	$(call in_cross_root,$(sort $(WINDOWS_BUILD_PACKAGES) $(WEB_BUILD_PACKAGES)),cross-qt-in-root)

cross-qt-in-root:
	$(QT_BUILD_ENV) tools/build-wasm-qt.sh $(WEB_QT_DIR)
	$(QT_BUILD_ENV) tools/build-windows-qt.sh $(WINDOWS_TOOLCHAIN) $(WINDOWS_QT_DIR)

.PHONY: form1-render-in-root

# Run in the root by make web-test: the native build draws what the page is
# compared with, and needs none of the test suite's packages for that.
form1-render-in-root: deps $(TOOLS_BUILD_DIR)/CMakeCache.txt
	cmake --preset cross-tools -DLOGIC_FUNCTIONS_FORM1_RENDER=ON
	cmake --build $(TOOLS_BUILD_DIR) --target form1-render --parallel $(JOBS)

# --- Windows -------------------------------------------------------------
#   make windows            build-windows/logic-functions.exe, for 64-bit Windows
#   make windows-test       the suite that applies to Windows, under Wine
#   make windows-package    the MSI and a portable ZIP
#   make windows-check-package   the packages built twice alike (slow)
# The program and its tests are cross-built in the Debian 13 root with
# MinGW-w64 against a static Qt, which tools/build-windows-qt.sh builds there
# once and keeps under ~/.cache/logic-functions/. They run under this
# machine's Wine, and this machine's CPack and wixl pack them.
WINDOWS_BUILD_DIR ?= build-windows
WINDOWS_QT_DIR ?= build-windows-qt
WINDOWS_TOOLCHAIN := $(CURDIR)/cmake/mingw-w64-x86_64.cmake
# In the root.
WINDOWS_BUILD_PACKAGES := $(RUN_PACKAGES) g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64 \
                          qt6-documentation-tools \
                          qt6-base-dev-tools dpkg-dev ninja-build zstd xz-utils libgtest-dev python3
# Here: what the tests run (the window's test compares it with a native
# build's drawing, made here with the test suite's packages) and what packs.
WINDOWS_PACKAGES := wine64 wine fonts-wine fonts-liberation icoutils wixl msitools faketime \
                    xvfb xdotool imagemagick python3 git
# The programs the tests run, by the variables the build looks them up in:
# the build in the root is told where they are here, and skips the tests
# whose programs this machine lacks.
WINDOWS_TEST_PROGRAMS := WRESTOOL=wrestool ICOTOOL=icotool WINE=wine XVFB=Xvfb XDOTOOL=xdotool \
                         IMAGEMAGICK_IMPORT=import IMAGEMAGICK_CONVERT=convert MSIINFO=msiinfo MSIEXTRACT=msiextract GIT=git

.PHONY: windows windows-in-root windows-deps windows-test windows-package windows-check-package windows-clean

windows-deps:
	$(call install_missing,$(RUN_PACKAGES) $(TEST_PACKAGES) $(WINDOWS_PACKAGES))

windows: root-deps
	$(call in_cross_root,$(WINDOWS_BUILD_PACKAGES),windows-in-root \
	    WINDOWS_TEST_PROGRAM_PATHS="$$(for p in $(WINDOWS_TEST_PROGRAMS); do \
	        path=$$(command -v $${p#*=}) && printf -- '-D%s=%s ' $${p%%=*} $$path; done)")

# Run in the root by make windows.
windows-in-root: host-tools
	$(QT_BUILD_ENV) tools/build-windows-qt.sh $(WINDOWS_TOOLCHAIN) $(WINDOWS_QT_DIR)
	cmake -S . -B $(WINDOWS_BUILD_DIR) -G Ninja \
	    -DCMAKE_TOOLCHAIN_FILE=$(WINDOWS_TOOLCHAIN) \
	    -DCMAKE_PREFIX_PATH=$(CURDIR)/$(WINDOWS_QT_DIR) \
	    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/$$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake \
	    -DLOGIC_FUNCTIONS_HOST_TOOLS=$(CURDIR)/$(TOOLS_BUILD_DIR)/host-tools \
	    $(WINDOWS_TEST_PROGRAM_PATHS)
	cmake --build $(WINDOWS_BUILD_DIR) --parallel $(JOBS)

# The packages' slow check (label package-check) is left to make windows-check-package.
windows-test: windows-deps windows
	ctest --test-dir $(WINDOWS_BUILD_DIR) --output-on-failure --parallel 8 -LE package-check

windows-check-package: windows-deps windows
	ctest --test-dir $(WINDOWS_BUILD_DIR) --output-on-failure -L package-check

windows-package: windows-deps windows
	cd $(WINDOWS_BUILD_DIR) && cpack

windows-clean:
	rm -rf $(WINDOWS_BUILD_DIR) $(WINDOWS_QT_DIR)

# --- Web -----------------------------------------------------------------
#   make web         build-web/: the program for WebAssembly in a web page,
#                    one folder of static files for any web server
#   make web-run     serves build-web/ on 127.0.0.1 and prints the address
#   make web-test    the page's tests, in Debian's Chromium, headless
# The program is built in the Debian 13 root with emscripten against a static
# Qt, which tools/build-wasm-qt.sh builds there once and keeps under
# ~/.cache/logic-functions/. The page is served and tested here.
WEB_BUILD_DIR ?= build-web
WEB_CMAKE_DIR ?= build-web-cmake
WEB_QT_DIR ?= build-web-qt
EMSCRIPTEN_TOOLCHAIN := /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
# In the root; form1-render, which draws what the page is compared with, is
# built and run there too, with the same Qt libraries and font.
WEB_BUILD_PACKAGES := $(RUN_PACKAGES) emscripten qt6-base-dev-tools dpkg-dev ninja-build zstd xz-utils python3 \
                      qt6-documentation-tools
FORM1_RENDER_PACKAGES := libqt6widgets6 libqt6test6 libwayland-client0 fonts-liberation qt6-translations-l10n
# Here.
WEB_PACKAGES := python3 chromium nodejs
# emcc needs Debian's node modules when node is not Debian's own.
WEB_ENV := NODE_PATH=/usr/share/nodejs EMSDK=$(CURDIR)/$(WEB_QT_DIR)/emsdk

.PHONY: web web-in-root web-deps web-run web-test web-clean

# A node from elsewhere (NodeSource) brings its own npm, which Debian's would
# conflict with.
WEB_NPM_PACKAGE := $(if $(shell command -v npm),,npm)

web-deps:
	$(call install_missing,$(WEB_PACKAGES) $(WEB_NPM_PACKAGE))

web: root-deps
	$(call in_cross_root,$(WEB_BUILD_PACKAGES),web-in-root)

# Run in the root by make web.
web-in-root: host-tools
	$(QT_BUILD_ENV) tools/build-wasm-qt.sh $(WEB_QT_DIR)
	$(WEB_ENV) $(WEB_QT_DIR)/bin/qt-cmake -S . -B $(WEB_CMAKE_DIR) -G Ninja \
	    -DCMAKE_BUILD_TYPE=MinSizeRel \
	    -DQT_CHAINLOAD_TOOLCHAIN_FILE=$(EMSCRIPTEN_TOOLCHAIN) \
	    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/$$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake \
	    -DLOGIC_FUNCTIONS_HOST_TOOLS=$(CURDIR)/$(TOOLS_BUILD_DIR)/host-tools \
	    -DLOGIC_FUNCTIONS_SITE_DIR=$(CURDIR)/$(WEB_BUILD_DIR) \
	    -DBUILD_TESTING=OFF
	$(WEB_ENV) cmake --build $(WEB_CMAKE_DIR) --parallel $(JOBS)

web-run: web-deps web
	tools/serve-web.py $(WEB_BUILD_DIR) $(or $(PORT),8000)

# The browser is Debian's: nothing here downloads one. Each test file starts
# form1-render in the root once, to draw what it compares the page with.
web-test: web-deps root-deps
	$(call in_cross_root,$(WEB_BUILD_PACKAGES),web-in-root form1-render-in-root)
	cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund
	LOGIC_FUNCTIONS_SITE=$(CURDIR)/$(WEB_BUILD_DIR) LOGIC_FUNCTIONS_WEB_BUILD=$(CURDIR)/$(WEB_CMAKE_DIR) LOGIC_FUNCTIONS_NATIVE=$(CURDIR)/$(CROSS_NATIVE_BUILD_DIR) \
	    LOGIC_FUNCTIONS_NATIVE_ROOT=$(CROSS_RELEASE) LOGIC_FUNCTIONS_NATIVE_PACKAGES="$(FORM1_RENDER_PACKAGES)" \
	    node --test tests/web/

web-clean:
	rm -rf $(WEB_BUILD_DIR) $(WEB_CMAKE_DIR) $(WEB_QT_DIR)

# --- The complete corresponding source ----------------------------------
#   make source-package   build-source/logic-functions-VERSION-source.tar, to
#                         hand out or publish beside the Windows program and
#                         the web page: the program's source at the last
#                         commit, with its build scripts, and Debian 13's
#                         source packages (.dsc, original and Debian tarballs)
#                         of the Qt and the Qt translations built into them
# Made in the Debian 13 root, whose installed Qt tools and translations are
# the versions the cross builds use, from the archive that apt uses there.
SOURCE_PACKAGE_DIR ?= build-source
SOURCE_PACKAGE_PACKAGES := qt6-base-dev-tools qt6-translations-l10n dpkg-dev git xz-utils

.PHONY: source-package

source-package: root-deps
	tools/debian-root.sh run $(CROSS_RELEASE) --packages "$(SOURCE_PACKAGE_PACKAGES)" -- \
	    tools/corresponding-source.sh make $(SOURCE_PACKAGE_DIR)
