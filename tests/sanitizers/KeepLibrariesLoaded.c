/* Sanitizer builds only. The GL and sound drivers (Mesa, SDL's back ends) are
 * loaded with dlopen and unloaded again at exit, before the leak check runs;
 * their leaks would then be reported with no library name, and no suppression
 * could tell them apart from ours. With dlclose a no-op every library stays
 * mapped, so the suppression file can name the third-party libraries exactly. */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
