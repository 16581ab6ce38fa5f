# Two commands on a fresh machine:  make run  (build and start the almanac)
#                                   make test (build and run every test)
BUILD   ?= build
ASAN    ?= build-asan
BENCH   ?= build-bench
PREFIX  ?= /usr/local
JOBS    ?= $(shell nproc)

.PHONY: all build run test test-asan install bench regenerate clean

all: build

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=$(PREFIX)

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/run && ../celestitablero

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan:
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DCT_SANITIZE=ON
	cmake --build $(ASAN) -j $(JOBS)
	cd $(ASAN) && ctest --output-on-failure -j $(JOBS)

# Benchmarks in an optimised build of their own; not part of `make test`.
bench:
	cmake -S . -B $(BENCH) -DCMAKE_BUILD_TYPE=Release -DCT_BENCHMARK=ON
	cmake --build $(BENCH) -j $(JOBS) --target ct_place_benchmark
	$(BENCH)/ct_place_benchmark

# Re-runs every generator of tools/ over the committed tables: the DE200 fit
# (needs casacore-data-jpl-de200, python3-casacore and python3-numpy, read by
# the Debian interpreter), the built-in star list and the nutation table.
# CI fails when a committed table differs from what they write.
regenerate:
	/usr/bin/python3 tools/fit_ephemeris.py
	python3 tools/gen_builtin_stars.py
	python3 tools/make_nutation_table.py

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(ASAN) $(BENCH)
