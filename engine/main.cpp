/*
 * Obtains the game state instance, prints a version line and exits.
 */
#include <cstdio>

#include "engine/GameState.h"

int main() {
    GameState::Instance();
    std::puts("Corvane v1.0");
    return 0;
}
