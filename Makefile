# SPDX-License-Identifier: MIT
# Set-up and the two everyday commands: `make test` and `make demo`.
# At most 8 parallel jobs unless JOBS says otherwise: build machines are shared.
JOBS ?= $(shell n=$$(nproc); [ $$n -gt 8 ] && n=8; echo $$n)
BUILD ?= build
ASAN_BUILD ?= build-asan
# Debian's layout: with the prefix /usr the library goes to lib/<multiarch>,
# as the packages need; `cmake --install --prefix` still puts it anywhere.
PREFIX ?= /usr
# Each stage prints one line; its whole output is in <build>/logs/. V=1
# shows everything as it comes.
STAGE = scripts/stage

.PHONY: all deps build test test-normal test-asan test-windows package-windows format format-check demo bench package fuzz memcheck clean

all: build

deps:
	@scripts/install-deps

build: deps
	@$(STAGE) "g++: configure" $(BUILD)/logs/configure.log -- env CC=gcc CXX=g++ cmake -S . -B $(BUILD) \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKSFONTMGR_WERROR=ON -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	@$(STAGE) "g++: build" $(BUILD)/logs/build.log -- cmake --build $(BUILD) -j $(JOBS)

# The whole suite three times: g++ normal build, clang with ASan + UBSan,
# then KSFONTMGR.dll under Wine.
test: deps format-check test-normal test-asan test-windows

# Tracked C++ sources must match .clang-format (`make format` rewrites them),
# and every source file carries its SPDX licence line (`scripts/check-licence --fix`).
format-check:
	@$(STAGE) "format check" $(BUILD)/logs/format.log -- sh -c 'scripts/check-format && scripts/check-licence'

format:
	@scripts/check-format --fix

test-normal: build
	@$(STAGE) --ctest "g++: tests" $(BUILD)/logs/ctest.log -- \
	  ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# intercept_tls_get_addr=0: clang 14's LeakSanitizer misreads glibc 2.36's dynamic TLS of the
# libraries Mesa loads and crashes in its own tracer, depending only on the memory layout.
test-asan: deps
	@$(STAGE) "clang+asan: configure" $(ASAN_BUILD)/logs/configure.log -- env CC=clang CXX=clang++ \
	  cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKSFONTMGR_SANITIZE=ON -DKSFONTMGR_WERROR=ON \
	  -DKSFONTMGR_BUILD_BENCH=OFF -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	@$(STAGE) "clang+asan: build" $(ASAN_BUILD)/logs/build.log -- cmake --build $(ASAN_BUILD) -j $(JOBS)
	@$(STAGE) --ctest "clang+asan: tests" $(ASAN_BUILD)/logs/ctest.log -- \
	  env ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=1:intercept_tls_get_addr=0 \
	  UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# KSFONTMGR.dll cross-built with MinGW-w64 and its tests under Wine, in
# $(WINDOWS_BUILD); FreeType and GoogleTest are cross-built once into
# $(WINDOWS_BUILD)/deps. Its export check compares with $(BUILD)'s .so. The
# build runs test programs too (test discovery): both stages run beside a
# persistent wineserver of the prefix $(WINDOWS_BUILD)/wine-prefix.
WINDOWS_BUILD ?= build-windows
WINE_SERVER = env KS_WINEPREFIX=$(abspath $(WINDOWS_BUILD))/wine-prefix scripts/wine-server run --
test-windows: build
	@$(STAGE) "windows: dependencies" $(WINDOWS_BUILD)/logs/deps.log -- env JOBS=$(JOBS) \
	  scripts/cross-deps-windows $(WINDOWS_BUILD)/deps
	@$(STAGE) "windows: configure" $(WINDOWS_BUILD)/logs/configure.log -- cmake -S . -B $(WINDOWS_BUILD) \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DKS_WINDOWS_DEPS=$(abspath $(WINDOWS_BUILD))/deps \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKSFONTMGR_WERROR=ON -DKSFONTMGR_BUILD_BENCH=OFF \
	  -DKS_LINUX_LIBRARY=$(abspath $(BUILD))/libksfontmgr.so
	@$(STAGE) "windows: build" $(WINDOWS_BUILD)/logs/build.log -- $(WINE_SERVER) \
	  cmake --build $(WINDOWS_BUILD) -j $(JOBS)
# About one Wine process in several hundred ends at once with no output and
# without running the test; a case that fails so is run once more.
	@$(STAGE) --ctest "windows: tests (Wine)" $(WINDOWS_BUILD)/logs/ctest.log -- $(WINE_SERVER) \
	  ctest --test-dir $(WINDOWS_BUILD) --output-on-failure -j $(JOBS) --repeat until-pass:2

# The Windows zip (CPack) in $(WINDOWS_BUILD)/packages/, made from the
# Windows build once its tests pass (one of them unpacks the zip and runs it).
package-windows: test-windows
	@$(STAGE) "windows: package" $(WINDOWS_BUILD)/logs/package.log -- \
	  cpack --config $(WINDOWS_BUILD)/CPackConfig.cmake -B $(WINDOWS_BUILD)/packages
	@ls $(WINDOWS_BUILD)/packages/*.zip

# Builds only what the demo runs: ksfont and the generated fixture fonts.
demo: deps
	@CC=gcc CXX=g++ cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKSFONTMGR_WERROR=ON \
	  -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target ksfont ks_fixtures >/dev/null
	@tools/ksfont/demo.sh $(BUILD)

bench: build
	@for b in $(BUILD)/bench/*_bench; do [ -x "$$b" ] && "$$b"; done

# The Debian packages libksfontmgr0, libksfontmgr-dev and ksfont, written to
# $(BUILD)/packages/.
package: build
	@rm -rf $(BUILD)/packages
	@$(STAGE) "packages" $(BUILD)/logs/package.log -- cpack --config $(BUILD)/CPackConfig.cmake -B $(BUILD)/packages
	@ls $(BUILD)/packages/*.deb

# libFuzzer targets (clang, ASan + UBSan), each run for FUZZ_SECONDS at once;
# findings land in $(FUZZ_BUILD)/fuzz/findings and make the target fail.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 180
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKSFONTMGR_FUZZ=ON \
	  -DKSFONTMGR_BUILD_TESTS=OFF -DKSFONTMGR_BUILD_BENCH=OFF -DKSFONTMGR_BUILD_TOOLS=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) >/dev/null
	@FUZZ_SECONDS=$(FUZZ_SECONDS) tests/fuzz/run-fuzz $(FUZZ_BUILD)

# The test binaries of the g++ build under valgrind memcheck (leaks, invalid
# and uninitialised reads); logs in $(BUILD)/memcheck.
memcheck: build
	@scripts/memcheck $(BUILD) $(JOBS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WINDOWS_BUILD)
