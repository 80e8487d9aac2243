// SDL's video and joystick start-up lets the D-Bus library keep allocations
// it never frees; they are the library's, not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
