# The two commands of the README: `make play` and `make test`.
JOBS ?= $(shell nproc)
CTEST = ctest --output-on-failure -j $(JOBS) --timeout 300
XVFB = xvfb-run -a -s "-screen 0 1280x720x24"

.PHONY: play test build test-release test-asan test-tsan test-fuzz test-long bench format clean

play: build
	./build/release/src/app/steeldrop

build:
	cmake --preset release > /dev/null
	cmake --build --preset release -j $(JOBS)

# Every test: the optimised build (window tests under Xvfb, one at a time: windows that share a display take
# the keyboard focus from each other), then ASan+UBSan (all but the window frontend and the level tables'
# checks, whose tests run in the optimised build), then TSan on the tests that cross threads, then the
# parsers under the fuzzer. Line tables only (-g1), ASan at -O0, unity builds (the presets compile eight files
# of a program at a time) and the test programs' precompiled GoogleTest headers keep the builds short on a small
# machine; stack traces still name files and lines.
test: test-release test-asan test-tsan test-fuzz

# The window tests run beside the others; their report follows the others' once both have ended.
test-release: build
	cd build/release && { \
	  $(XVFB) ctest --output-on-failure -j 1 --timeout 300 -L window > window_tests.log 2>&1 & window=$$!; \
	  $(CTEST) -LE "window|long"; others=$$?; \
	  wait $$window; windows=$$?; \
	  cat window_tests.log; \
	  [ $$others -eq 0 ] && [ $$windows -eq 0 ]; \
	}

test-asan:
	cmake --preset asan > /dev/null
	cmake --build --preset asan -j $(JOBS)
	cd build/asan && $(CTEST) -LE "window|long|levels"

test-tsan:
	cmake --preset tsan > /dev/null
	cmake --build --preset tsan -j $(JOBS) --target thread_tests
	cd build/tsan && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" $(CTEST) -L threads

# The console line and stored-date parsers under libFuzzer (clang), ten seconds each, side by side, from the seed
# corpus in fuzz/corpus; what a run adds to the corpus stays in the build folder.
FUZZ_SECONDS ?= 10
test-fuzz:
	cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ > /dev/null
	cmake --build build/fuzz
	for f in console_line dates; do \
	  mkdir -p build/fuzz/found/$$f && \
	  { ./build/fuzz/fuzz_$$f -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=build/fuzz/ build/fuzz/found/$$f \
	      fuzz/corpus/$$f > build/fuzz/$$f.log 2>&1; echo $$? > build/fuzz/$$f.status; } & \
	done; wait
	for f in console_line dates; do cat build/fuzz/$$f.log; [ "$$(cat build/fuzz/$$f.status)" -eq 0 ] || exit 1; done

# The long tests (label `long`: the full damaged-profile corpus, a thousand kills), in the optimised build.
test-long: build
	cd build/release && $(CTEST) -L long

bench: build
	for b in build/release/bench/bench_*; do $$b; done

format:
	find src tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
