// Sanitizer defaults of test_jni alone: the VM keeps its allocations for the life of the process
// and LeakSanitizer would report them; they are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\n";
}
