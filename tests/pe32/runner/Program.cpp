// A program run to its end: the entry point (the C runtime's start-up) called with the command
// line in place, ended by exit or ExitProcess through the outermost Call.
#include "Implementation.h"

namespace pe32 {
namespace {

struct ProgramState {
    bool running = false;
    std::u16string commandLine;
};
ProgramState& State() {
    static ProgramState state;
    return state;
}

}  // namespace

bool ProgramRunning() {
    return State().running;
}

const char16* ProgramCommandLine() {
    return reinterpret_cast<const char16*>(State().commandLine.c_str());
}

uint32_t RunProgram(Handle program, const std::string& commandLine) {
    const uint32_t entry = EntryPoint(program);
    if (!entry) throw LoadError("the program has no entry point");
    ProgramState& s = State();
    if (s.running) throw LoadError("a program is running already");
    s.commandLine = Wide(commandLine);
    s.running = true;
    uint32_t code = 0;
    try {
        code = static_cast<uint32_t>(Call(entry, {}));
    } catch (const ProgramEnded& ended) {
        code = ended.code;
    } catch (...) {
        s.running = false;
        throw;
    }
    s.running = false;
    return code;
}

}  // namespace pe32
