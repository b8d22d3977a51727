# Front door: `make play` starts the game, `make test` runs every test.
# Both install what they need first (Debian packages through scripts/install-deps.sh).
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps build test play headless bench asan clean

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

bench: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target auraclash_bench
	./build/release/auraclash_bench

clean:
	rm -rf build
