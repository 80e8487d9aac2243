/* Preloaded into the programs that tests run on Xvfb: dlclose does nothing,
 * so a library SDL loads and unloads again (the GL driver) stays mapped to
 * the end. Leak checking then finds what the library still holds reachable
 * from its own data, instead of reporting blocks of an unmapped library
 * that no report can name. */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
