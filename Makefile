# Two commands for a newcomer: `make run` builds and starts the program,
# `make test` builds and runs every test.
BUILD    ?= build
WERROR   ?= OFF
SANITIZE ?= OFF
RUNDIR   ?= work

.PHONY: run test build deps

deps:
	@sh tools/ensure-deps.sh

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DFINORAK_WERROR=$(WERROR) -DFINORAK_SANITIZE=$(SANITIZE)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD)

run: build
	@mkdir -p $(RUNDIR)
	@for f in docs/*.TXT; do [ -e "$$f" ] && cp -n "$$f" $(RUNDIR)/ ; done; true
	@# The program's exit status (45 after ENDE at the directory prompt) is no build failure.
	@cd $(RUNDIR) && $(abspath $(BUILD))/finorak $(ARGS) || true

test: build
	cd $(BUILD) && ctest --output-on-failure -j$$(nproc)
