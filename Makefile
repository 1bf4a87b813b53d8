# The two commands of the README: `make play` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
TEST_DIR  ?= build-test
BENCH_DIR ?= build-bench
TSAN_DIR  ?= build-tsan
FUZZ_SECONDS ?= 300
JOBS      ?= $(shell nproc)
PREFIX    ?= /usr/local

.PHONY: setup setup-tests build play test soak bench bench-report fuzz tsan install uninstall format clean

# What building and playing need; setup-tests adds what the tests and benchmarks need.
setup:
	@bash scripts/setup

setup-tests:
	@bash scripts/setup --tests

build: setup
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOWLINE_TESTS=OFF >/dev/null
	@cmake --build $(BUILD_DIR) --target towline -j $(JOBS)

play: build
	$(BUILD_DIR)/app/towline $(ARGS)

test: setup-tests
	@cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOWLINE_SANITIZE=ON -DTOWLINE_WERROR=ON -DTOWLINE_REQUIRE_WINDOW_TESTS=ON >/dev/null
	@cmake --build $(TEST_DIR) -j $(JOBS)
	@cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

# The kill harness at full length: 1,000 SIGKILLs of a writing process and 50 of window runs (make test
# runs 200 and 10), each followed by a check that every acknowledged save survived.
soak: setup-tests
	@cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOWLINE_SANITIZE=ON -DTOWLINE_WERROR=ON -DTOWLINE_REQUIRE_WINDOW_TESTS=ON >/dev/null
	@cmake --build $(TEST_DIR) -j $(JOBS) --target test_prefs test_window_kills
	TOWLINE_KILL_ROUNDS=1000 $(TEST_DIR)/tests/test_prefs --gtest_filter='StoreKills.*'
	TOWLINE_KILL_ROUNDS=1000 ASAN_OPTIONS=detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" $(TEST_DIR)/tests/program/test_window_kills

# The benchmarks run under a virtual display, so the drawing ones draw; each leaves its JSON in
# $(BENCH_DIR)/results. bench-report writes the README's performance table from it. BENCH_CORES
# (a taskset list such as 2,3 or 0-3) keeps the runs, the display's among them, on cores that other
# work leaves quiet; the drawing ones take the first two.
BENCH_CORES ?=
bench: setup-tests
	@cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOWLINE_BENCH=ON >/dev/null
	@cmake --build $(BENCH_DIR) --target benchmarks -j $(JOBS)
	@$(if $(BENCH_CORES),taskset -c $(BENCH_CORES)) xvfb-run -a -s "-screen 0 1280x720x24" bash bench/run_all.sh $(BENCH_DIR)

bench-report: bench
	@python3 bench/report.py $(BENCH_DIR)/results README.md

# Every fuzz target for FUZZ_SECONDS each (the test suite runs them for a few seconds).
fuzz: setup-tests
	@cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOWLINE_SANITIZE=ON -DTOWLINE_WERROR=ON -DTOWLINE_REQUIRE_WINDOW_TESTS=ON >/dev/null
	@cmake --build $(TEST_DIR) --target towline_fuzzers -j $(JOBS)
	@bash tests/fuzz/run_fuzzers.sh $(TEST_DIR) $(FUZZ_SECONDS)

# The threaded suites (preferences, ads, events, network) under ThreadSanitizer; the store's SIGKILL
# harness is a timing test, left to `make test`.
TSAN_SUITES = test_prefs test_ads test_core test_net
tsan: setup-tests
	@cmake -S . -B $(TSAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOWLINE_TSAN=ON -DTOWLINE_WERROR=ON >/dev/null
	@cmake --build $(TSAN_DIR) --target $(TSAN_SUITES) prefs_kill_writer -j $(JOBS)
	@for t in $(TSAN_SUITES); do echo "== $$t"; TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" $(TSAN_DIR)/tests/$$t --gtest_brief=1 --gtest_filter='-*Sigkill*' || exit 1; done

# The game under $(DESTDIR)$(PREFIX): bin/towline, share/towline/, the launcher, icons,
# AppStream metainfo and man page. `make uninstall` with the same PREFIX and DESTDIR removes them.
install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)" --strip

uninstall: build
	@DESTDIR="$(DESTDIR)" bash desktop/uninstall.sh $(BUILD_DIR) "$(PREFIX)"

format:
	@find engine game app tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(TEST_DIR) $(BENCH_DIR)
