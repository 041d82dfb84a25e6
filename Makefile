# Set-up, build and test entry points. Every Debian package the project needs
# is listed in tools/debian-packages.txt and installed from here.

PACKAGES := $(shell sed -e 's/\#.*//' tools/debian-packages.txt)
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test asan bench screenshots window-shots clean

all: build

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' "$$p" 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	  else \
	    echo "Missing packages. Install them with:"; \
	    echo "  sudo apt-get install$$missing"; \
	    exit 1; \
	  fi; \
	fi

configure: deps
	cmake --preset dev

build: configure
	cmake --build --preset dev -j $(JOBS)

# The program alone, optimised: the engine's timed levels play at full strength.
run: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target morvaint
	./build/release/src/ui/shell/morvaint

test: build
	ctest --preset dev -j $(JOBS)

asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target bench
	./build/release/tools/bench/bench

# Every screen at single and double density, to look at.
screenshots: build
	QT_SCALE_FACTOR=1 ./build/dev/tools/screenshots/screenshots build/screenshots/1x
	QT_SCALE_FACTOR=2 ./build/dev/tools/screenshots/screenshots build/screenshots/2x

# The real program under a virtual display, grabbed from outside it.
window-shots: build
	tools/window-shots.sh build/window-shots

clean:
	rm -rf build
