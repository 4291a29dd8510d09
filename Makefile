# SPDX-License-Identifier: GPL-3.0-or-later
# Set-up, build and test in one word each, on Debian or Ubuntu. Each target
# first installs the Debian packages it needs and lacks, then builds through
# a preset of CMakePresets.json, which IDEs open too. docs/building.md maps
# the build lanes and the files behind each.
#
#   make                the program, its menu entry, icons and manual, in build/
#   make run            that, then start the window
#   make install [PREFIX=/usr/local]   install that build
#   make package        a Debian package of that build, in build/
#   make test           the whole suite headless, in build/ and, under the
#                       sanitizers, in build-sanitized/
#   make test-other-release   make test for the other supported Debian release,
#                       in a root of it, in build-RELEASE/ and build-sanitized-RELEASE/
#   make check-package  the package's slow checks: built twice alike, installed
#                       into a minimal root of this machine's Debian release
#   make check-source-package   make source-package from a clone, checked
#   make lint           the sources' formatting and the shell scripts' checks
#   make bench          the benchmarks, in build-bench/
#   make windows | windows-test | windows-package | windows-check-package
#   make web | web-run | web-test
#   make cross-qt       the two static Qts alone, into the per-user cache
#   make source-package the complete corresponding source, in build-source/
#   make clean          remove every build folder
# and their parts: deps, test-deps, ... install packages; program, build,
# sanitized-build and host-tools build.

# Only the commands and the build's own lines: no note of every folder entered.
MAKEFLAGS += --no-print-directory

# make test-other-release sets LOGIC_FUNCTIONS_BUILD_SUFFIX to the other
# release (-trixie), and the presets end each native build folder with it, so
# that a release's builds never share a folder with another's.
BUILD_DIR := build$(LOGIC_FUNCTIONS_BUILD_SUFFIX)

# How many compilers a build runs at once: as many as the processors and the
# memory carry (tools/build-jobs.sh), or JOBS=N. Reckoned once per make.
ifeq ($(origin JOBS),undefined)
JOBS := $(shell tools/build-jobs.sh)
endif
# Qt's own compiles, in batches of a few dozen files each, take more memory.
ifeq ($(origin QT_JOBS),undefined)
QT_JOBS := $(shell tools/build-jobs.sh 1500)
endif

PREFIX ?= /usr/local

# Every build of one commit gives the same files: the package's file times, and
# the times that Qt's resource compiler records, are the last commit's.
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null)
ifneq ($(SOURCE_DATE_EPOCH),)
export SOURCE_DATE_EPOCH
endif

# --- Debian packages, by what needs them -----------------------------------
# Building and running: make, make run, make install.
RUN_PACKAGES := cmake g++ make cpp pkgconf qt6-base-dev qt6-base-private-dev libwayland-dev wayland-protocols qt6-wayland fonts-liberation qt6-translations-l10n
# make test adds these: the test libraries, the desktops' servers the tests
# start, and what they read the window and the package with.
TEST_PACKAGES := libgtest-dev xvfb xauth x11-utils binutils-mingw-w64-x86-64 \
                 desktop-file-utils appstream dpkg-dev file qt6-gtk-platformtheme \
                 at-spi2-core dbus-daemon dbus-bin python3-pyatspi xdotool imagemagick \
                 fluxbox icewm openbox wmctrl weston xwayland sway cage lintian gdb
# make bench: an X server, a session bus, the GTK platform theme a GNOME
# desktop has, callgrind to count instructions, and a Wayland compositor
# with its XWayland.
BENCH_PACKAGES := libbenchmark-dev libx11-dev xvfb xauth dbus-daemon qt6-gtk-platformtheme valgrind \
                  weston xwayland
# make package: what CPack needs to find the libraries' packages.
PACKAGE_PACKAGES := dpkg-dev file
# make check-package, check-source-package: the clones and the roots.
PACKAGE_CHECK_PACKAGES := mmdebstrap git
# make lint.
LINT_PACKAGES := clang-format shellcheck
# Everything that runs in a Debian root: make test-other-release, the cross
# builds, make source-package.
ROOT_PACKAGES := mmdebstrap
# In the Debian 13 root: the Windows program, against a static Qt built there.
WINDOWS_BUILD_PACKAGES := $(RUN_PACKAGES) g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64 \
                          qt6-documentation-tools \
                          qt6-base-dev-tools dpkg-dev ninja-build zstd xz-utils libgtest-dev python3
# Here: what packs the MSI and the ZIP (make windows-package); the clones
# that make windows-check-package compares; and what the tests under Wine
# run, with the test suite's packages for the native drawing they compare
# the window with (make windows-test).
WINDOWS_PACK_PACKAGES := cmake wixl msitools faketime
WINDOWS_CHECK_PACKAGES := $(WINDOWS_PACK_PACKAGES) git
WINDOWS_TEST_PACKAGES := $(RUN_PACKAGES) $(TEST_PACKAGES) $(WINDOWS_PACK_PACKAGES) \
                         wine64 wine fonts-wine icoutils xvfb xdotool imagemagick python3 git
# In the Debian 13 root: make source-package.
SOURCE_PACKAGE_PACKAGES := qt6-base-dev-tools qt6-translations-l10n dpkg-dev git xz-utils
# In the Debian 13 root: the web page, against a static Qt built there, with
# the source that travels with it; and
# form1-render, which draws what the page is compared with.
WEB_BUILD_PACKAGES := $(RUN_PACKAGES) emscripten qt6-base-dev-tools dpkg-dev ninja-build zstd xz-utils python3 \
                      qt6-documentation-tools $(SOURCE_PACKAGE_PACKAGES)
FORM1_RENDER_PACKAGES := libqt6widgets6 libqt6test6 libwayland-client0 fonts-liberation qt6-translations-l10n
# Here: the small server of make web-run, and the browsers of make web-test.
# A node from elsewhere (NodeSource) brings its own npm, which Debian's would
# conflict with.
WEB_RUN_PACKAGES := python3
WEB_TEST_PACKAGES := python3 chromium firefox-esr nodejs $(if $(shell command -v npm),,npm)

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

.PHONY: deps test-deps bench-deps package-deps package-check-deps lint-deps root-deps \
        windows-pack-deps windows-check-deps windows-test-deps web-run-deps web-test-deps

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
lint-deps:
	$(call install_missing,$(LINT_PACKAGES))
root-deps:
	$(call install_missing,$(ROOT_PACKAGES))
windows-pack-deps:
	$(call install_missing,$(WINDOWS_PACK_PACKAGES))
windows-check-deps:
	$(call install_missing,$(WINDOWS_CHECK_PACKAGES))
windows-test-deps:
	$(call install_missing,$(WINDOWS_TEST_PACKAGES))
web-run-deps:
	$(call install_missing,$(WEB_RUN_PACKAGES))
web-test-deps:
	$(call install_missing,$(WEB_TEST_PACKAGES))

# --- Entering a Debian root ------------------------------------------------
# tools/debian-root.sh runs a command in a root of either release, made once
# per user and cached. The other release's suite runs in one; the Windows
# program and the web page carry Qt 6.8 LTS, which Debian 13 keeps patched,
# and are built in a Debian 13 root with its MinGW-w64 and emscripten,
# whatever release this machine runs; Wine and the browsers that test them
# are this machine's.
OTHER_RELEASE = $(shell tools/debian-root.sh other-release)
CROSS_RELEASE := trixie
# Runs make with the targets and variables $(3) in a root of release $(1),
# once the packages $(2) are installed there. Only the variables named here
# reach it: the root starts with a clean environment.
in_root = tools/debian-root.sh run $(1) --packages "$(2)" -- \
	env LOGIC_FUNCTIONS_BUILD_SUFFIX=-$(1) $(MAKE) $(3) SOURCE_DATE_EPOCH=$(SOURCE_DATE_EPOCH) JOBS=$(JOBS) QT_JOBS=$(QT_JOBS)

# --- The program on Linux ----------------------------------------------------
.PHONY: all program build sanitized-build run install package test test-other-release \
        check-package check-source-package lint bench host-tools clean

all: program

# One build folder serves both: the program's build leaves the tests out,
# which need packages that running does not, and the test build turns them
# on. Switching reconfigures but compiles nothing again.
program: deps
	cmake --preset default
	cmake --build --preset default --parallel $(JOBS)

build: test-deps
	cmake --preset tests
	cmake --build --preset tests --parallel $(JOBS)

sanitized-build: deps
	cmake --preset sanitized
	cmake --build --preset sanitized --parallel $(JOBS)

run: program
	$(BUILD_DIR)/logic-functions

install: program
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

package: package-deps program
	cd $(BUILD_DIR) && cpack -G DEB

# The package's slow checks (labels package-check, source-check) are left to
# their own targets.
test: test-deps build sanitized-build
	ctest --preset tests
	ctest --preset sanitized

# The inner make test installs its packages in the root and starts its
# servers there.
test-other-release: root-deps
	$(call in_root,$(OTHER_RELEASE),,test)

check-package: package-check-deps build
	ctest --preset package-check

# Needs an archive that carries Debian's source packages of the Qt and the
# translations.
check-source-package: package-check-deps build
	ctest --preset source-check

# clang-format of one Debian release formats a little differently from
# another's: the tree is kept as Debian 12's (clang-format 14) formats it.
lint: lint-deps
	git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
	git ls-files -z '*.sh' .ci/run tests/desktop/wayland/late_xprop/xprop | xargs -0 shellcheck

bench: bench-deps
	cmake --preset bench
	cmake --build --preset bench --parallel $(JOBS)
	build-bench$(LOGIC_FUNCTIONS_BUILD_SUFFIX)/bench/report_bench
	build-bench$(LOGIC_FUNCTIONS_BUILD_SUFFIX)/bench/window_bench
	build-bench$(LOGIC_FUNCTIONS_BUILD_SUFFIX)/bench/startup_race

# The icon tools that the cross builds run, from a native build of their
# root's release that the test suite's packages never touch.
host-tools: deps
	cmake --preset cross-tools
	cmake --build --preset cross-tools --parallel $(JOBS)

clean:
	rm -rf $(foreach suffix,$(LOGIC_FUNCTIONS_BUILD_SUFFIX) -bookworm -trixie,build$(suffix) build-sanitized$(suffix) build-bench$(suffix) build-tools$(suffix)) \
	       build-windows build-windows-qt build-web build-web-cmake build-web-qt build-source

# --- The static Qts ----------------------------------------------------------
# Both, built in the Debian 13 root (at a low priority) into the per-user
# cache: what make windows and make web would build first. .ci/run builds
# them while the native suites run, whose tests leave processors idle while
# they wait on their servers.
.PHONY: cross-qt cross-qt-in-root
cross-qt: root-deps
	$(call in_root,$(CROSS_RELEASE),$(sort $(WINDOWS_BUILD_PACKAGES) $(WEB_BUILD_PACKAGES)),cross-qt-in-root)
cross-qt-in-root:
	CMAKE_BUILD_PARALLEL_LEVEL=$(QT_JOBS) tools/build-wasm-qt.sh build-web-qt
	CMAKE_BUILD_PARALLEL_LEVEL=$(QT_JOBS) tools/build-windows-qt.sh $(CURDIR)/cmake/mingw-w64-x86_64.cmake build-windows-qt

# --- Windows -----------------------------------------------------------------
# build-windows/logic-functions.exe, cross-built in the root; its tests run
# under this machine's Wine, and this machine's CPack and wixl pack it.
.PHONY: windows windows-in-root windows-test windows-package windows-check-package

# The programs the tests run, by the variables the build looks them up in:
# the build in the root is told where they are here, and skips the tests
# whose programs this machine lacks.
WINDOWS_TEST_PROGRAMS := WRESTOOL=wrestool ICOTOOL=icotool WINE=wine XVFB=Xvfb XDOTOOL=xdotool \
                         IMAGEMAGICK_CONVERT=convert MSIINFO=msiinfo MSIEXTRACT=msiextract GIT=git

windows: root-deps
	$(call in_root,$(CROSS_RELEASE),$(WINDOWS_BUILD_PACKAGES),windows-in-root \
	    WINDOWS_TEST_PROGRAM_PATHS="$$(for p in $(WINDOWS_TEST_PROGRAMS); do \
	        path=$$(command -v $${p#*=}) && printf -- '-D%s=%s ' $${p%%=*} $$path; done)")

windows-in-root: host-tools
	CMAKE_BUILD_PARALLEL_LEVEL=$(QT_JOBS) tools/build-windows-qt.sh $(CURDIR)/cmake/mingw-w64-x86_64.cmake build-windows-qt
	cmake --preset windows $(WINDOWS_TEST_PROGRAM_PATHS)
	cmake --build --preset windows --parallel $(JOBS)

windows-test: windows-test-deps windows
	ctest --preset windows --parallel $(JOBS)

windows-check-package: windows-check-deps windows
	ctest --preset windows-package-check

# The complete corresponding source goes beside the MSI and the ZIP, as their
# notices say.
windows-package: windows-pack-deps windows source-package
	cd build-windows && cpack
	cp build-source/$$(tools/corresponding-source.sh name) build-windows/

# --- Web ---------------------------------------------------------------------
# build-web/: the program for WebAssembly in a web page, one folder of static
# files for any web server, built in the root; served and tested here.
.PHONY: web web-in-root web-reference-in-root web-run web-test

web: root-deps
	$(call in_root,$(CROSS_RELEASE),$(WEB_BUILD_PACKAGES),web-in-root)

web-in-root: host-tools
	CMAKE_BUILD_PARALLEL_LEVEL=$(QT_JOBS) tools/build-wasm-qt.sh build-web-qt
	tools/corresponding-source.sh make build-source
	cmake --preset web
	cmake --build --preset web --parallel $(JOBS)

# The native drawing that the page is compared with, which needs none of the
# test suite's packages.
web-reference-in-root: deps
	cmake --preset web-reference
	cmake --build --preset web-reference --parallel $(JOBS)

web-run: web-run-deps web
	tools/serve-web.py build-web $(or $(PORT),8000)

# The browsers are Debian's: nothing here downloads one. Each test file starts
# form1-render in the root once, to draw what it compares the page with.
web-test: web-test-deps root-deps
	$(call in_root,$(CROSS_RELEASE),$(WEB_BUILD_PACKAGES),web-in-root web-reference-in-root)
	cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund
	LOGIC_FUNCTIONS_SITE=$(CURDIR)/build-web LOGIC_FUNCTIONS_WEB_BUILD=$(CURDIR)/build-web-cmake \
	    LOGIC_FUNCTIONS_NATIVE=$(CURDIR)/build-tools-$(CROSS_RELEASE) \
	    LOGIC_FUNCTIONS_NATIVE_ROOT=$(CROSS_RELEASE) LOGIC_FUNCTIONS_NATIVE_PACKAGES="$(FORM1_RENDER_PACKAGES)" \
	    node --test tests/web/

# --- The complete corresponding source ---------------------------------------
# build-source/logic-functions-VERSION-source.tar, to hand out or publish
# beside the Windows program and the web page: the program's source at the
# last commit and Debian 13's source packages of the Qt and the translations
# built into them, made in the root, whose installed Qt tools and
# translations are the versions the cross builds use.
.PHONY: source-package
source-package: root-deps
	tools/debian-root.sh run $(CROSS_RELEASE) --packages "$(SOURCE_PACKAGE_PACKAGES)" -- \
	    tools/corresponding-source.sh make build-source
