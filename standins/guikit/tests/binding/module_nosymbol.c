/* A shared object that is no language module: it has no lookup. */
__attribute__((visibility("default"))) int notAResourceTable(void) {
    return 0;
}
