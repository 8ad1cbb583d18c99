# Thin wrapper around CMake. Every target installs missing packages and builds first.
#   make run                    the editor: in a window when a display is there, otherwise headless with a screenshot
#   make test                   everything CI checks: the suite, the suite under AddressSanitizer+UBSan, the save
#                               pipeline and queues under ThreadSanitizer, and a short run of every fuzzer
#   make check [SANITIZE=address|thread]   the suite alone, in one build
#   make fuzz [FUZZ_SECONDS=300]   every libFuzzer target in fuzz/, side by side, each for FUZZ_SECONDS (the
#                               default is five minutes; make test runs them for 15 s); prints each target's
#                               executions per second and fails when any target finds a crash
#   make bench                  every benchmark, in a Release build of its own (build-release/)
#   make screenshots
#   make package                the Debian package, in build/
#   make install [PREFIX=/usr/local]   installs the program, its resources, menu entry, icons, man page
PREFIX ?= /usr/local
SANITIZE ?=
BUILD_DIR := build$(if $(SANITIZE),-$(SANITIZE))
# Empty: the project's default (RelWithDebInfo). Benchmarks measure what users run: Release (-O3).
BUILD_TYPE :=
JOBS := $(shell nproc)
SUPPRESSIONS := $(CURDIR)/tests/sanitizers
export ASAN_OPTIONS := detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS := suppressions=$(SUPPRESSIONS)/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS := print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS := suppressions=$(SUPPRESSIONS)/tsan.supp:halt_on_error=1
# What runs under ThreadSanitizer: the tests where work crosses threads (the save pipeline, the dispatch
# queues, and the editor's and the headless host's use of them), and the test programs that hold them.
THREAD_TESTS := SavePipeline|FontSetup|DispatchQueue|EditorTest\.Save|EditRoadTest|HeadlessScript\.(Wait|Tap)|AnimationWithoutApplication
THREAD_TARGETS := tests_core tests_graphics tests_ui tests_writer tests_editor tests_hosts

.PHONY: deps build run test check bench fuzz screenshots package install clean

deps:
	@bash scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD_DIR) -DTW_SANITIZE=$(SANITIZE) $(if $(BUILD_TYPE),-DCMAKE_BUILD_TYPE=$(BUILD_TYPE)) > /dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS) $(if $(filter thread,$(SANITIZE)),--target $(THREAD_TARGETS))

run: build
	@bash scripts/run-editor $(BUILD_DIR)/bin/tintwright

check: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS) $(if $(filter thread,$(SANITIZE)),-R '$(THREAD_TESTS)')

test:
	@$(MAKE) --no-print-directory check
	@$(MAKE) --no-print-directory check SANITIZE=address
	@$(MAKE) --no-print-directory check SANITIZE=thread
	@bash scripts/run-fuzzers $(or $(FUZZ_SECONDS),15)

bench: BUILD_DIR := build-release
bench: BUILD_TYPE := Release
bench: build
	@bash scripts/run-benchmarks $(BUILD_DIR)

fuzz: deps
	@bash scripts/run-fuzzers $(or $(FUZZ_SECONDS),300)

screenshots: build
	@bash scripts/make-screenshots $(BUILD_DIR)/bin/tintwright docs

package: build
	@cd $(BUILD_DIR) && cpack -G DEB

install: build
	@cmake --install $(BUILD_DIR) --prefix $(PREFIX)

clean:
	rm -rf build build-address build-thread build-fuzz build-release
