# Calculia: `make run` plays, `make test` checks everything (as CI does).
JOBS := $(shell nproc)

PREFIX ?= /usr/local

.PHONY: deps run build install deb test bench monkey screenshots format web-deps web serve-web web-test

deps:
	scripts/install-deps.sh

# A player's build: optimised, never stopped by a compiler's over-cautious warning, and only
# the program (the tests, the monkey and the benchmarks are built by the targets that run them).
build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DCALC_WERROR=OFF
	cmake --build build -j$(JOBS) --target calculia

run: build
	build/calculia

# Puts the program, its menu entry, icon, metadata and manual page under PREFIX (DESTDIR for
# staging).
install: build
	cmake --install build --prefix $(PREFIX)

# A Debian package from a clean copy of the committed tree, into dist/.
deb: deps
	scripts/build-deb.sh dist

# Every test: the page in headless Chromium, then the build every developer makes (RelWithDebInfo)
# with warnings as errors, then the sanitizers.
# A test that hangs fails after its time-out instead of holding CI up.
test: deps
	$(MAKE) web-test WEB_WERROR=ON
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCALC_WERROR=ON
	cmake --build build -j$(JOBS)
	ctest --test-dir build --output-on-failure --timeout 120 -j$(JOBS)
	cmake -S . -B build-asan -DCALC_SANITIZE=ON -DCALC_WERROR=ON -DCALC_BENCH=OFF
	cmake --build build-asan -j$(JOBS)
	ctest --test-dir build-asan --output-on-failure --timeout 300 -j$(JOBS)

bench: build
	cmake --build build -j$(JOBS) --target calc_bench
	build/bench/calc_bench

# Random keys for every program on a player's build, on fresh and damaged disks, the damages
# held back from the test run included: `make monkey KEYS=N` (a million unless told). Each find
# is printed with how to run it again; its start folder and key script go to build/monkey-finds/.
KEYS ?= 1000000
monkey: build
	cmake --build build -j$(JOBS) --target calc_monkey
	build/tests/calc_monkey --keys $(KEYS) --jobs $(JOBS) --all --finds build/monkey-finds

# The AppStream pictures in data/screenshots/, drawn by the window test on a virtual display:
# the operation menu, and a problem after "plus 2 1".
screenshots: build
	cmake --build build -j$(JOBS) --target png_colours
	CALC_SCREENSHOT_KEEP=data/screenshots/operation-menu.png \
	  scripts/window_screenshot.sh build/calculia build/tests/png_colours 2500
	CALC_SCREENSHOT_KEEP=data/screenshots/addition-problem.png \
	  scripts/window_screenshot.sh build/calculia build/tests/png_colours 5500 "plus 2 1"

format: deps
	git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h' | xargs -0 clang-format -i

# The page for the browser, from the same sources: build-web/ (HTML, loader, .wasm) for any
# static file server. The font maker runs on this machine, so it is built natively first.
# emscripten works offline from its own cache (EM_CACHE left unset); its optimiser finds
# Debian's acorn through NODE_PATH.
# Like `build`, a player's page is never stopped by a warning; CI sets WEB_WERROR=ON.
WEB_OBJ := build-web-obj
WEB_WERROR ?= OFF
PORT ?= 8080
export NODE_PATH := /usr/share/nodejs

web-deps: deps
	scripts/install-deps.sh web

$(WEB_OBJ)/fontgen: tools/fontgen.cpp src/platform/cp437_table.h | web-deps
	mkdir -p $(WEB_OBJ)
	c++ -std=c++20 -O2 -Isrc tools/fontgen.cpp -lz -o $@

web: web-deps $(WEB_OBJ)/fontgen
	emcmake cmake -S . -B $(WEB_OBJ)/cmake -DCMAKE_BUILD_TYPE=Release -DCALC_WERROR=$(WEB_WERROR) \
	  -DCALC_FONTGEN=$(abspath $(WEB_OBJ)/fontgen) -DCALC_WEB_DIR=$(abspath build-web)
	cmake --build $(WEB_OBJ)/cmake -j$(JOBS)

serve-web: web
	@echo "Calculia: http://localhost:$(PORT)/"
	python3 -m http.server $(PORT) --bind 127.0.0.1 --directory build-web

# Drives the page in headless Chromium: a whole Problems set from PLAYHUB's menu, the per-fact
# file after a reload, and a screenshot (build-web-test/); then the page served by a school
# server (the program's own `calculia serve`, built beside the page without window or tests):
# sign-in, play, and a second device taking the pupil over.
web-test: web
	cmake -S . -B $(WEB_OBJ)/server -DCMAKE_BUILD_TYPE=Release -DCALC_WERROR=$(WEB_WERROR) \
	  -DCALC_WITH_SDL=OFF -DCALC_TESTS=OFF -DCALC_BENCH=OFF
	cmake --build $(WEB_OBJ)/server -j$(JOBS) --target calculia
	cd tests/web && npm ci --no-audit --no-fund
	node tests/web/browser_test.mjs build-web build-web-test
	node tests/web/school_test.mjs build-web $(WEB_OBJ)/server/calculia
