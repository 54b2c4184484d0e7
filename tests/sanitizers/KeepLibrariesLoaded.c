/* Sanitizer builds only. The GL and sound drivers (Mesa, SDL's back ends) are
 * loaded with dlopen and unloaded again before the leak check runs at exit.
 * Memory a driver still holds through its own globals then looks leaked (the
 * globals are gone with the library), reported with no library name, which
 * no suppression could tell apart from a leak of ours. With dlclose a no-op
 * every library stays mapped, its memory stays reachable, and the leak check
 * needs no suppressions at all. */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
