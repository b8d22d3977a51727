# Front door: `make play` starts the game, `make test` runs every test.
# Both install what they need first (Debian packages through scripts/install-deps.sh).
JOBS ?= $(shell nproc)
ARGS ?=

FUZZ_SECONDS ?= 600
FUZZ_JOBS ?= 3

.PHONY: deps build test play headless bench asan clang-asan fuzz format format-check clean

deps:
	bash scripts/install-deps.sh

build: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)

test: build
	ctest --preset dev

play: build
	./build/dev/auraclash $(ARGS)

headless: build
	./build/dev/auraclash --headless $(ARGS)

asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

# clang with AddressSanitizer and UBSan (float-cast-overflow included); also builds the fuzz targets.
clang-asan: deps
	cmake --preset clang-asan >/dev/null
	cmake --build --preset clang-asan -j $(JOBS)
	ctest --preset clang-asan

# Each fuzz target for FUZZ_SECONDS (default ten minutes), FUZZ_JOBS at a time.
fuzz: deps
	cmake --preset clang-asan >/dev/null
	cmake --build --preset clang-asan -j $(JOBS)
	bash scripts/fuzz.sh $(FUZZ_SECONDS) $(FUZZ_JOBS)

bench: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target auraclash_bench
	./build/release/auraclash_bench

clean:
	rm -rf build

# The tree in the project's .clang-format style; CI checks it.
format: deps
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check: deps
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
