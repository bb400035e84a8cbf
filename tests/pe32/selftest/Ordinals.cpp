// The self-test's second DLL: one function exported by name, one by ordinal only.
extern "C" int NamedTriple(int value) {
    return 3 * value;
}
extern "C" int HiddenSquare(int value) {
    return value * value;
}
