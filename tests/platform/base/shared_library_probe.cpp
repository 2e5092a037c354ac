// A tiny library the loader's test opens: one exported function.
extern "C" __attribute__((visibility("default"))) int ProbeAnswer() { return 42; }
