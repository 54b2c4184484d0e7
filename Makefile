# The two commands of the README: `make play` and `make test` set up a fresh
# Debian machine, build and run.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: play test test-asan bench build release fuzz deps clean

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROUNDHOUSE_WERROR=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	@scripts/play $(BUILD)

# `make test` is what CI runs, in two stages: the optimised build (warnings
# as errors) and its whole suite, then the whole tree again under
# AddressSanitizer and UndefinedBehaviorSanitizer in its own build dir.
test: release
	@cd $(BUILD)-release && $(call ctest_phases,--timeout 600)
	@$(MAKE) --no-print-directory test-asan

# A suite runs in two phases: every test but the two-process online ones,
# then those on their own, a few pairs at once (they lose attack presses when
# another test takes their cores). Both phases run; either failing fails.
ctest_phases = (rc=0; \
	ctest --output-on-failure -j $(JOBS) -LE '^two_process$$' $(1) || rc=1; \
	ctest --output-on-failure -j $(JOBS) -L '^two_process$$' $(1) || rc=1; \
	exit $$rc)

# Line tables (-g1) are all the reports' backtraces need, and build faster
# than full debug information. Any report fails the test that caused it: UB stops the program, leaks are
# reported at exit, and nothing of ours is suppressed (the window names one
# leak inside the system's libdbus, which SDL's window start-up makes and
# never frees: src/platform/render/gl/Window.cpp). The leak check does not follow
# dynamic thread-local storage (intercept_tls_get_addr=0): with Mesa's
# drivers loaded GCC 12's LeakSanitizer reads a bogus range there and crashes.
ASAN_BUILD ?= build-asan
test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROUNDHOUSE_SANITIZE=ON \
		-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && \
	  export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:intercept_tls_get_addr=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 && \
	  $(call ctest_phases,--timeout 900)

# Every benchmark program writes its JSON next to the build; the table of
# figures, goals and verdicts (bench/goals.json) closes the run.
bench: build
	@mkdir -p $(BUILD)/bench-results && rm -f $(BUILD)/bench-results/*.json
	@for b in $(BUILD)/bench/*/bench_*; do [ -x "$$b" ] && "$$b" --benchmark_out=$(BUILD)/bench-results/$$(basename $$b).json --benchmark_out_format=json; done; true
	@$(BUILD)/bench/table/bench-table bench/goals.json $(BUILD)/bench-results

# The optimised build, warnings as errors, in its own folder (`make test` builds it).
release: deps
	@cmake -S . -B $(BUILD)-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DROUNDHOUSE_WERROR=ON >/dev/null
	@cmake --build $(BUILD)-release -j $(JOBS)

# Each fuzz target for FUZZ_SECONDS, FUZZ_JOBS at once, in a clang build of
# its own (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer). Seeds are
# fuzz/corpus/<target>; findings land in $(FUZZ_BUILD)/fuzz-findings and fail
# the run. `make test` replays the kept corpora only.
FUZZ_BUILD ?= $(BUILD)-fuzz
FUZZ_SECONDS ?= 600
FUZZ_JOBS ?= 4
FUZZ_TARGETS = scene clip controller input_script settings prefstore room_messages timeline data_files recording

fuzz: deps
	@CC=clang-16 CXX=clang++-16 cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DROUNDHOUSE_FUZZ=ON -DROUNDHOUSE_WERROR=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	@scripts/fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_JOBS) $(FUZZ_TARGETS)

clean:
	rm -rf $(BUILD) $(BUILD)-release $(ASAN_BUILD)
