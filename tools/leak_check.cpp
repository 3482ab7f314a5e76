// Linked into every program of a build with AddressSanitizer.

/// What the software rasteriser and the desktop's message bus keep to the end is not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:swrast_dri\nleak:libEGL_mesa\nleak:libdbus-1\n"; }

extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

/// With GCC 12 and glibc 2.36 it guesses a driver's thread-local blocks wrongly, and now and then crashes on them.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

/// Drivers stay loaded. Otherwise all that their static variables point to would count as lost, and by nobody.
extern "C" int dlclose(void*) { return 0; }
