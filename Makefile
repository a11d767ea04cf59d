# Two commands for a newcomer: `make run` builds and starts the program,
# `make test` builds and runs every test.
BUILD    ?= build
WERROR   ?= OFF
SANITIZE ?= OFF
RUNDIR   ?= work

.PHONY: run test build deps test-deps

deps:
	@sh tools/ensure-deps.sh

# The end-to-end tests run the program in a real terminal inside tmux.
test-deps:
	@sh tools/ensure-deps.sh tmux ledger hledger

# Configured on every run, so that changed options (WERROR=ON, SANITIZE=ON)
# reach an existing build folder; without changes this costs next to nothing.
build: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DFINORAK_WERROR=$(WERROR) -DFINORAK_SANITIZE=$(SANITIZE) >/dev/null
	cmake --build $(BUILD)

run: build
	@mkdir -p $(RUNDIR)
	@for f in docs/*.TXT; do [ -e "$$f" ] && cp -u "$$f" $(RUNDIR)/ ; done; true
	@# The program's exit status (45 after ENDE at the directory prompt) is no build failure.
	@cd $(RUNDIR) && $(abspath $(BUILD))/finorak $(ARGS) || true

test: test-deps build
	cd $(BUILD) && ctest --output-on-failure -j$$(nproc)
