# Calculia: `make run` plays, `make test` checks everything (as CI does).
JOBS := $(shell nproc)

PREFIX ?= /usr/local

.PHONY: deps run build install deb test bench monkey format

deps:
	scripts/install-deps.sh

# A player's build: optimised, and never stopped by a compiler's over-cautious warning.
build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DCALC_WERROR=OFF
	cmake --build build -j$(JOBS)

run: build
	build/calculia

# Puts the program, its menu entry, icon, metadata and manual page under PREFIX (DESTDIR for
# staging).
install: build
	cmake --install build --prefix $(PREFIX)

# A Debian package from a clean copy of the committed tree, into dist/.
deb: deps
	scripts/build-deb.sh dist

# The build every developer makes (RelWithDebInfo), warnings as errors, then the sanitizers.
# A test that hangs fails after its time-out instead of holding CI up.
test: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCALC_WERROR=ON
	cmake --build build -j$(JOBS)
	ctest --test-dir build --output-on-failure --timeout 120 -j$(JOBS)
	cmake -S . -B build-asan -DCALC_SANITIZE=ON -DCALC_WERROR=ON -DCALC_BENCH=OFF
	cmake --build build-asan -j$(JOBS)
	ctest --test-dir build-asan --output-on-failure --timeout 300 -j$(JOBS)

bench: build
	build/bench/calc_bench

# Random keys for every program on a player's build, on fresh and damaged disks, the damages
# held back from the test run included: `make monkey KEYS=N` (a million unless told). Each find
# is printed with how to run it again; its start folder and key script go to build/monkey-finds/.
KEYS ?= 1000000
monkey: build
	build/tests/calc_monkey --keys $(KEYS) --jobs $(JOBS) --all --finds build/monkey-finds

format: deps
	git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h' | xargs -0 clang-format -i
