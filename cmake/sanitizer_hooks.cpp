// Linked into every program of a sanitized build, so that the leaks it reports are the game's own.

// A graphics driver that is unloaded takes its globals with it, and all that they pointed to would
// be reported.
extern "C" int dlclose(void* /*library*/) { return 0; }

// NOLINTBEGIN(bugprone-reserved-identifier): the sanitizer's own names.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
// GCC 12's guess at where a loaded library's thread-locals lie is sometimes wrong, and then the
// search for leaks itself crashes.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
// NOLINTEND(bugprone-reserved-identifier)
