# Set-up and the two everyday commands: `make test` and `make demo`.
# At most 8 parallel jobs unless JOBS says otherwise: build machines are shared.
JOBS ?= $(shell n=$$(nproc); [ $$n -gt 8 ] && n=8; echo $$n)
BUILD ?= build
ASAN_BUILD ?= build-asan

.PHONY: all deps build test test-normal test-asan format format-check demo bench fuzz memcheck clean

all: build

deps:
	@scripts/install-deps

build: deps
	@CC=gcc CXX=g++ cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKSFONTMGR_WERROR=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# The whole suite twice: g++ normal build, then clang with ASan + UBSan.
test: deps format-check test-normal test-asan

# Tracked C++ sources must match .clang-format; `make format` rewrites them.
format-check:
	@scripts/check-format

format:
	@scripts/check-format --fix

test-normal: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-asan: deps
	@CC=clang CXX=clang++ cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug \
	  -DKSFONTMGR_SANITIZE=ON -DKSFONTMGR_WERROR=ON -DKSFONTMGR_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@# intercept_tls_get_addr=0: clang 14's LeakSanitizer misreads glibc 2.36's dynamic TLS of the
	@# libraries Mesa loads and crashes in its own tracer, depending only on the memory layout.
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# Builds only what the demo runs: ksfont and the generated fixture fonts.
demo: deps
	@CC=gcc CXX=g++ cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKSFONTMGR_WERROR=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target ksfont ks_fixtures >/dev/null
	@tools/ksfont/demo.sh $(BUILD)

bench: build
	@for b in $(BUILD)/bench/*_bench; do [ -x "$$b" ] && "$$b"; done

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
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
