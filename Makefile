# Thin wrapper around CMake. Every target installs missing packages and builds first.
#   make run                 the editor: in a window when a display is there, otherwise headless with a screenshot
#   make test                the whole test suite
#   make test SANITIZE=address   (or thread) the suite under AddressSanitizer+UBSan / ThreadSanitizer
#   make bench | fuzz | screenshots
SANITIZE ?=
BUILD_DIR := build$(if $(SANITIZE),-$(SANITIZE))
JOBS := $(shell nproc)

.PHONY: deps build run test bench fuzz screenshots clean

deps:
	@bash scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD_DIR) -DTW_SANITIZE=$(SANITIZE) > /dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@bash scripts/run-editor $(BUILD_DIR)/tintwright

test: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

bench: build
	@bash scripts/run-benchmarks $(BUILD_DIR)

fuzz: deps
	@bash scripts/run-fuzzers $(or $(FUZZ_SECONDS),60)

screenshots: build
	@bash scripts/make-screenshots $(BUILD_DIR)/tintwright docs

clean:
	rm -rf build build-address build-thread build-fuzz
