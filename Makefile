# The two commands: `make run` plays the game, `make test` proves the build.
BUILD_DIR ?= build
TEST_BUILD_DIR ?= build-test
GAME_DIR ?= game
JOBS ?= $(shell nproc)

.PHONY: run test

run:
	tools/install-deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) --target corvane demo_data headless-run
	mkdir -p "$(GAME_DIR)"
	@# A game folder without data gets the demo data the build writes, each
	@# pack on its own; the player's own data.pck and music.pck are never
	@# replaced.
	@for pack in data.pck music.pck; do \
		if [ ! -e "$(GAME_DIR)/$$pack" ]; then \
			echo "Seeding $(GAME_DIR) with the demo $$pack"; \
			cp "$(BUILD_DIR)/demo-data/$$pack" "$(GAME_DIR)/$$pack"; \
		fi; \
	done
	cd "$(GAME_DIR)" && "$(abspath $(BUILD_DIR))/corvane"

test:
	tools/install-deps
	cmake -S . -B $(TEST_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
		-DCORVANE_SANITIZE=ON -DCORVANE_WERROR=ON
	cmake --build $(TEST_BUILD_DIR)
	cd $(TEST_BUILD_DIR) && ctest --output-on-failure -j$(JOBS) --timeout 300
