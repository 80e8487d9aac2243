// SDL's video and joystick start-up lets the D-Bus library keep allocations
// it never frees, and fontconfig keeps its configuration for the life of
// the process; they are the libraries', not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libfontconfig.so\n";
}
