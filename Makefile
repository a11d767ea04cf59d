# Two commands for a newcomer: `make run` builds and starts the program,
# `make test` builds and runs every test; `make demo` starts the program on
# sample books.
BUILD    ?= build
WERROR   ?= OFF
SANITIZE ?= OFF
RUNDIR   ?= work
PREFIX   ?= /usr/local
VERBOSE  ?= 0
# No new compile or test is started while the machine's load is above its
# number of cores: several builds at once share the machine instead of
# swamping it.
LOAD     := $(shell nproc)

.PHONY: run demo test build configure deps test-deps install package

deps:
	@sh tools/ensure-deps.sh

# The end-to-end tests run the program in a real terminal inside tmux; the
# export's journal is read by ledger and hledger; the install test renders
# the man pages and builds the Debian package; the PDF tests read the
# printouts with poppler's tools and check them with qpdf.
test-deps:
	@sh tools/ensure-deps.sh tmux ledger hledger groff-base man-db dpkg-dev lintian poppler-utils qpdf

# Configured on every run, so that changed options (WERROR=ON, SANITIZE=ON)
# reach an existing build folder; without changes this costs next to nothing.
configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DFINORAK_WERROR=$(WERROR) -DFINORAK_SANITIZE=$(SANITIZE) >/dev/null

build: configure
	cmake --build $(BUILD) -- -l$(LOAD)

# The program alone and the manuals it shows: a first start builds no test.
run: configure
	cmake --build $(BUILD) --target finorak -- -l$(LOAD)
	@mkdir -p $(RUNDIR)
	@for f in docs/*.TXT; do [ -e "$$f" ] && cp -u "$$f" $(RUNDIR)/ ; done; true
	@# The program's exit status (45 after ENDE at the directory prompt) is no build failure.
	@cd $(RUNDIR) && $(abspath $(BUILD))/finorak $(ARGS) || true

# The program on a fresh copy of the demo books, a bookshop's year 1993,
# with the manuals beside them.
DEMODIR = $(BUILD)/demo
demo: configure
	cmake --build $(BUILD) --target finorak demo-books -- -l$(LOAD)
	@test -d "$(BUILD)/demo-books" && rm -rf "$(DEMODIR)" && cp -r "$(BUILD)/demo-books" "$(DEMODIR)"
	@cp docs/*.TXT "$(DEMODIR)/"
	@echo "Demo books of 1993 in $(DEMODIR): type 1993 at the year prompt, Return at the folder prompt."
	@cd $(DEMODIR) && $(abspath $(BUILD))/finorak $(ARGS) || true

# Into PREFIX (default /usr/local), below DESTDIR when it is given.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# finorak_<version>-<release>_<arch>.deb in the build folder.
package: build
	@sh tools/ensure-deps.sh dpkg-dev
	cd $(BUILD) && cpack -G DEB

# Quiet: each failing test with its output, and the summary; VERBOSE=1
# prints every test.
test: test-deps build
	@sh tools/run-tests.sh $(BUILD) $(VERBOSE)
