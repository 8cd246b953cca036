/// Fontconfig links its patterns by offsets, which the leak checker cannot follow. librsvg keeps a thread pool.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\nleak:librsvg\n"; }
