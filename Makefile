# `make run` and `make test` do all the set-up on a fresh Debian 12 machine with `make`. The rest are in README.md.

SHELL := bash
.SHELLFLAGS := -eu -o pipefail -c
MAKEFLAGS += --no-print-directory

JOBS ?= $(shell nproc)
# Lets checkouts in different folders share compiled objects.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

CONFIGURE := cmake -S . -G Ninja -DCMAKE_CXX_COMPILER=clang++-19 -DCMAKE_CXX_COMPILER_LAUNCHER=ccache --log-level=WARNING
CTEST := ctest -j $(JOBS) --output-on-failure --no-tests=error
SOURCES = $(shell find src content tests -name '*.cpp' -o -name '*.h')
PICTURES := node_modules/.package-lock.json

.PHONY: all setup programs run test sanitize fuzz soak bench catalogue screens format lint clean

all: setup
	ninja -C build -j $(JOBS)

setup:
	@scripts/install-packages
	@$(MAKE) -s $(PICTURES) build/build.ninja

$(PICTURES): package-lock.json
	npm ci --no-audit --no-fund

build/build.ninja:
	$(CONFIGURE) -B build

programs: setup
	@ninja -C build -j $(JOBS) zendalo zendalo-server zendalo-content

run: programs
	@build/zendalo-content --first 4
	@scripts/run

# Lessons after the first four chapters are played with short stand-in videos.
test: all
	build/zendalo-content --real-videos 4
	$(CTEST) --test-dir build
	$(MAKE) sanitize

# The tests that do not draw, under the address and undefined-behaviour sanitizers. The long runs (the journey, the
# kills, the story whose every write fails in turn) are left to the plain build.
sanitize: setup
	@test -f build/sanitize/build.ninja || $(CONFIGURE) -B build/sanitize -DZENDALO_SANITIZERS=address,undefined -DZENDALO_CONTENT=$(CURDIR)/build
	ninja -C build/sanitize -j $(JOBS) zendalo-tests
	$(CTEST) --test-dir build/sanitize --exclude-regex '^(Drawn|Playtest|SameGame|RealWindow|Monkey|Journey|Kills)|AFailedWrite.*DrawingStory'

# libFuzzer on the bundle loader, the app's record and reply readers and the server's request bodies, under the
# address and undefined-behaviour sanitizers, for FUZZ_SECONDS each, side by side.
FUZZ_SECONDS ?= 600
fuzz: setup
	@test -f build/fuzz/build.ninja || $(CONFIGURE) -B build/fuzz -DZENDALO_SANITIZERS=address,undefined -DZENDALO_FUZZ=ON
	ninja -C build/fuzz -j $(JOBS) zendalo-fuzz-bundle zendalo-fuzz-records zendalo-fuzz-server
	scripts/fuzz $(FUZZ_SECONDS)

# The monkey's long run: every lesson, about 20,000 events each, and each group of the screens around them, one to a
# job; then 200 kills of the app at random moments on the virtual clock, 200 of the real app under Xvfb, and 200 of
# the server under load. SEED=N plays other events and kills at other moments.
SEED ?= 1
soak: all
	build/zendalo-content
	{ ls lessons/*/*.yaml | sed -E 's|lessons/(.*)/0*([0-9]+)\.yaml|--lesson \1/\2|'; \
	  printf -- '--screens %s\n' first-launch home parents; } | \
		xargs -P $(JOBS) -L 1 build/zendalo-monkey --seed $(SEED) --events 2500
	tests/app/kill_soak.sh build 200 $(SEED)
	tests/app/kill_real.sh build 200 $(SEED)
	build/zendalo-server-kills --server build/zendalo-server --kills 200 --seed $(SEED)

# Speed and memory, on this machine; see docs/performance.md.
bench: all
	build/zendalo-content --real-videos 4
	scripts/bench

catalogue: programs
	@build/zendalo-content

screens: all
	build/zendalo-content
	rm -rf build/screens
	for language in english korean khmer; do build/zendalo-playtest --tour --all --level B --language $$language --shots build/screens/$$language; done

format: setup
	clang-format-19 -i $(SOURCES)

lint: setup
	clang-format-19 --dry-run --Werror $(SOURCES)
	run-clang-tidy-19 -p build -quiet -j $(JOBS) '/(src|content)/'

clean:
	rm -rf build
