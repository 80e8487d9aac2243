# The two commands: `make run` plays the game, `make test` proves the build.
BUILD_DIR ?= build
TEST_BUILD_DIR ?= build-test
GAME_DIR ?= game
JOBS ?= $(shell nproc)

.PHONY: run test

run:
	tools/install-deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) --target corvane demo_data
	mkdir -p "$(GAME_DIR)"
	@# A game folder without data gets the demo data the build writes; the
	@# player's own data.pck and music.pck are never replaced.
	@if [ ! -f "$(GAME_DIR)/data.pck" ]; then \
		echo "Seeding $(GAME_DIR) with the demo data"; \
		cp "$(BUILD_DIR)/demo-data/data.pck" "$(GAME_DIR)/data.pck"; \
		[ -f "$(GAME_DIR)/music.pck" ] || cp "$(BUILD_DIR)/demo-data/music.pck" "$(GAME_DIR)/music.pck"; \
	fi
	cd "$(GAME_DIR)" && "$(abspath $(BUILD_DIR))/corvane"

test:
	tools/install-deps
	cmake -S . -B $(TEST_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
		-DCORVANE_SANITIZE=ON -DCORVANE_WERROR=ON
	cmake --build $(TEST_BUILD_DIR)
	cd $(TEST_BUILD_DIR) && ctest --output-on-failure -j$(JOBS) --timeout 300
