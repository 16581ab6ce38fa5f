# Two commands on a fresh machine:  make run  (build and start the almanac)
#                                   make test (install what the tests need, build and run every test)
# `make run` needs a C++20 compiler, CMake and make; it first installs the
# packages the almanac needs that are missing (the time zone library cctz and
# the zone database: tools/install-test-deps --programs, apt-get through sudo
# when not root), then builds only the programs and their catalog files (the
# CMake target `programs`), never the tests.  `make test` first installs
# those and the test packages that are missing (tools/install-test-deps).
BUILD   ?= build
ASAN    ?= build-asan
BENCH   ?= build-bench
PREFIX  ?= /usr/local
JOBS    ?= $(shell nproc)

CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all build run program-deps test test-deps test-asan install bench regenerate clean

all: build

program-deps:
	tools/install-test-deps --programs

# A configuration that failed (a library missing) leaves a cache but no
# build system: configured again then.
$(BUILD)/Makefile: | program-deps
	$(CONFIGURE) -DCMAKE_INSTALL_PREFIX=$(PREFIX)

build: program-deps $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS) --target programs

run: build
	cd $(BUILD)/run && ../celestitablero

test-deps:
	tools/install-test-deps

# Configured again so that libraries installed since the first configuration
# are found; CT_REQUIRE_TESTS makes a missing one an error, not a left-out test.
test: test-deps
	$(CONFIGURE) -DCT_REQUIRE_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: test-deps
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DCT_SANITIZE=ON -DCT_REQUIRE_TESTS=ON
	cmake --build $(ASAN) -j $(JOBS)
	cd $(ASAN) && ctest --output-on-failure -j $(JOBS)

# Benchmarks in an optimised build of their own; not part of `make test`.
bench:
	cmake -S . -B $(BENCH) -DCMAKE_BUILD_TYPE=Release -DCT_BENCHMARK=ON
	cmake --build $(BENCH) -j $(JOBS) --target ct_phenomena_benchmark
	$(BENCH)/ct_phenomena_benchmark
	cmake --build $(BENCH) -j $(JOBS) --target ct_place_benchmark
	$(BENCH)/ct_place_benchmark

# Re-runs every generator of tools/ over the committed tables: the DE200 fit
# of 1989 and the DE405 fits of the other editions (need
# casacore-data-jpl-de200, casacore-data-jpl-de405, python3-casacore and
# python3-numpy, read by the Debian interpreter), the built-in star list and
# the nutation table.  CI fails when a committed table differs from what they
# write.
regenerate:
	/usr/bin/python3 tools/fit_ephemeris.py
	/usr/bin/python3 tools/fit_editions.py
	python3 tools/gen_builtin_stars.py
	python3 tools/gen_navigation_stars.py
	python3 tools/make_nutation_table.py

# The prefix is compiled in (where F9 finds the installed catalogs), so the
# build is configured with it before installing.  Only what is installed is
# built.
install: program-deps
	$(CONFIGURE) -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build $(BUILD) -j $(JOBS) --target programs
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(ASAN) $(BENCH)
