// The desktop shell. The window and the game are not in this build yet, so it says so and stops.
#include <cstdio>

int main() {
    std::fprintf(stderr,
                 "tresko: the game is not playable yet in this build; run scripts/test for the tests.\n");
    return 1;
}
