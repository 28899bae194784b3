// Sanitizer defaults of test_window alone: SDL opens the desktop bus for the screen saver and
// input methods and never shuts the bus library down, which keeps a buffer for the life of the
// process; it is not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
