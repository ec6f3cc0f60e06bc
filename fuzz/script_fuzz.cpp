// An input script (`--script FILE`): parsed and checked as a scripted start does before playing.

#include "FuzzSupport.h"
#include "devtools/script/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    game::Script script;
    game::ScriptError error;
    if (!game::ParseScript(fuzz::Text(data, size), script, error)) (void)error.Describe();
    for (const auto& command : script.commands) (void)game::ScriptCommandName(command.kind);
    return 0;
}
