// A module with nothing in it but one export: the module-path tests load copies of it from
// folders of their own.
extern "C" __declspec(dllexport) int CommonProbeModule() {
    return 1;
}
