# The two commands of the README. Both install what is missing and build both trees.
.PHONY: run test build setup
run:
	bash scripts/run.sh $(ARGS)
test: setup
	bash scripts/test.sh
build: setup
	bash scripts/build.sh
setup:
	bash scripts/setup.sh
