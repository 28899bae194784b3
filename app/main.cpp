#include <cstdio>

int main() {
    std::puts("Merge Rally");
    return 0;
}
